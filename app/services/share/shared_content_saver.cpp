/*
 * Writes shared recipes and shopping lists into the local database as new rows with new ids. The
 * JSON is first turned into complete rows, and a member of the wrong kind stops the save before
 * any download or write. For recipes the pictures are then fetched into files and the links are
 * mapped from the sharer's ids to the new ones. Finally one database job writes everything in a
 * transaction and hands back an exception as a value, which becomes the error in the result. The
 * picture files lie outside that transaction, so they are deleted separately when the write fails.
 */
#include "services/share/shared_content_saver.h"

#include "database/app_database.h"
#include "database/database_error.h"
#include "database/sqlite_connection.h"
#include "services/images/image_service.h"
#include "services/share/share_envelope_client.h"
#include "utils/clock.h"
#include "utils/diagnostics.h"
#include "utils/exception_message.h"
#include "utils/id_stamps.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace quillmere {

namespace {

// A snapshot member of the wrong kind; its text goes to the log, the user reads that the data
// could not be read.
struct SnapshotError {
    QString message;
};

// Does not return, so the readers below can go straight on to use the value after their kind
// check. The key's length is passed along because a string_view need not end in a zero byte.
[[noreturn]] void wrongKind(std::string_view key, const char* kind)
{
    throw SnapshotError{QStringLiteral("the shared \"%1\" is not %2").arg(QString::fromUtf8(key.data(), qsizetype(key.size())),
                                                                           QString::fromLatin1(kind))};
}

// Makes an absent member and an explicit null the same for all the readers below.
const Json* present(const Json& object, std::string_view key)
{
    const Json* value = jsonMember(object, key);
    return value && !value->is_null() ? value : nullptr;
}

// An empty text is a value and comes back as such, so a default given through value_or applies
// only to an absent or null member. A recipe titled "" therefore keeps that title and is not given
// the untitled name.
std::optional<QString> optText(const Json& object, std::string_view key)
{
    const Json* value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        wrongKind(key, "text");
    return jsonStringValue(*value);
}

// Numbers are cut toward zero; one beyond what a column holds is refused, not wrapped.
std::optional<qint64> optWhole(const Json& object, std::string_view key)
{
    const Json* value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        wrongKind(key, "a number");
    const double number = std::trunc(value->get<double>());
    // Integers are taken as they are and not through the double, which is exact only up to 2^53.
    // An unsigned one above LLONG_MAX becomes LLONG_MAX.
    if (value->is_number_integer())
        return value->is_number_unsigned() ? qint64(std::min<quint64>(value->get<quint64>(), quint64(LLONG_MAX)))
                                           : value->get<qint64>();
    // Reached only by fractional or exponent forms: 2.9 gives 2 and -2.9 gives -2. The bound lies
    // just below 2^53, so the cast is exact, and infinity is refused before it.
    if (!std::isfinite(number) || std::fabs(number) > 9.0e15)
        wrongKind(key, "a whole number in range");
    return qint64(number);
}

// Absent and null count as false, but 0, 1 or "true" are refused as the wrong kind.
bool optBool(const Json& object, std::string_view key)
{
    const Json* value = present(object, key);
    if (!value)
        return false;
    if (!value->is_boolean())
        wrongKind(key, "true or false");
    return value->get<bool>();
}

// Stored as text; an object in its place is written as its own JSON text.
std::optional<QString> nutritionText(const Json& object)
{
    const Json* value = present(object, "nutritionJson");
    // Only an object is rewritten as text; a list or a number falls through to optText, which
    // refuses it.
    if (value && value->is_object())
        return QString::fromUtf8(writeJson(*value));
    return optText(object, "nutritionJson");
}

// The elements stay in the snapshot; the list only points at them.
QList<const Json*> objectArray(const Json& object, std::string_view key)
{
    // The pointers hold only while the snapshot lives unchanged. saveRecipe owns its snapshot as a
    // parameter for the whole coroutine, so they outlast the loops that use them.
    QList<const Json*> list;
    const Json* value = present(object, key);
    if (!value)
        return list;
    if (!value->is_array())
        wrongKind(key, "a list");
    for (const Json& element : *value) {
        // One element of another kind refuses the whole list and with it the whole save.
        if (!element.is_object())
            wrongKind(key, "a list of objects");
        list.append(&element);
    }
    return list;
}

// One snapshot turned into rows, and the pictures it asks for.
struct SnapshotRows {
    QString id;
    // The id the recipe had at the sharer, by which the snapshot's links refer to it; never used
    // as a local id.
    std::optional<QString> oldId;
    RecipesCompanion recipe;
    QList<IngredientsCompanion> ingredients;
    // Runs parallel to ingredients: the name at position i belongs to the row at position i.
    QList<QString> ingredientNames;
    QList<StepsCompanion> steps;
    std::optional<QString> coverPath;
    QHash<int, QString> stepPicturePaths; // step position -> server path
};

// Builds the rows without touching the database or the network, and throws SnapshotError at the
// first member of the wrong kind. Server picture paths are kept beside the rows, because the image
// columns take only local files.
SnapshotRows rowsOf(const Json& snap, const QString& id, const QString& cookbookId, const QString& untitled,
    const QDateTime& now)
{
    SnapshotRows rows;
    rows.id = id;
    if (const std::optional<QString> oldId = optText(snap, "id"); oldId && !oldId->isEmpty())
        rows.oldId = oldId;
    rows.recipe = RecipesCompanion::insert(id, cookbookId, optText(snap, "title").value_or(untitled));
    rows.recipe.description = optText(snap, "description");
    rows.recipe.servings = optText(snap, "servings");
    rows.recipe.prepTimeMinutes = optWhole(snap, "prepTimeMinutes");
    rows.recipe.cookTimeMinutes = optWhole(snap, "cookTimeMinutes");
    rows.recipe.sourceUrl = optText(snap, "sourceUrl");
    rows.recipe.courseId = optText(snap, "courseId");
    rows.recipe.categoryId = optText(snap, "categoryId");
    rows.recipe.rating = optWhole(snap, "rating");
    rows.recipe.notes = optText(snap, "notes");
    rows.recipe.nutritionJson = nutritionText(snap);
    // Stays null until saveRecipe has fetched a file for it.
    rows.recipe.imagePath = std::optional<QString>();
    rows.recipe.lastViewedAt = std::optional<QDateTime>(now);
    rows.coverPath = optText(snap, "imagePath");

    const QList<const Json*> ingredients = objectArray(snap, "ingredients");
    for (qsizetype i = 0; i < ingredients.size(); ++i) {
        const Json& entry = *ingredients.at(i);
        const QString name = optText(entry, "name").value_or(QString());
        // Row ids come from the position and not from sortOrder, so entries with equal sort orders
        // still get different ids. The third ingredient of recipe X is X_ing_2, and without a
        // sortOrder of its own it also sorts as 2.
        auto row = IngredientsCompanion::insert(id + QStringLiteral("_ing_%1").arg(i), id,
            optWhole(entry, "sortOrder").value_or(i), name);
        row.amount = optText(entry, "amount");
        row.unit = optText(entry, "unit");
        row.notes = optText(entry, "notes");
        rows.ingredients.append(std::move(row));
        rows.ingredientNames.append(name);
    }
    const QList<const Json*> steps = objectArray(snap, "steps");
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const Json& entry = *steps.at(i);
        auto row = StepsCompanion::insert(id + QStringLiteral("_step_%1").arg(i), id,
            optWhole(entry, "sortOrder").value_or(i), optText(entry, "instruction").value_or(QString()));
        row.durationMinutes = optWhole(entry, "durationMinutes");
        row.notes = optText(entry, "notes");
        row.imagePath = std::optional<QString>();
        // The key is the index the step takes in rows.steps, which is how saveRecipe finds the row
        // again.
        if (const std::optional<QString> path = optText(entry, "imagePath"); path && !path->isEmpty())
            rows.stepPicturePaths.insert(int(i), *path);
        rows.steps.append(std::move(row));
    }
    return rows;
}

// Lets names match across case and outer spaces: " Pizza Dough" and "pizza dough" are equal, while
// inner spacing still counts.
QString normalizedName(const QString& name)
{
    return name.toLower().trimmed();
}

template <typename Companion>
void insertOn(SqliteConnection& c, const Companion& row)
{
    c.insert(Companion::table(), row.toColumns(), InsertMode::Plain, [&] { return row.toString(); });
}

// A job's answer: no failure when everything was written, else the exception that stopped it.
// A struct, since a task cannot hold an exception_ptr as its value.
struct SharedWrite {
    std::exception_ptr failure;
};

// Runs on the database worker. The order matters: the cookbook comes before the recipes in it, and
// all recipes come before the links, whose two ends may be different recipes.
SharedWrite writeAll(SqliteConnection& c, const QList<SnapshotRows>& recipes,
    const QList<RecipeLinksCompanion>& links, const std::optional<CookbooksCompanion>& starter)
{
    // The try stands outside the transaction, so an exception passes through runInTransaction
    // before it is caught. Catching it inside would make a failed job look complete to the
    // transaction.
    try {
        c.runInTransaction([&] {
            // OrIgnore leaves a starter cookbook that already exists as it is.
            if (starter)
                c.insert(Cookbook::table(), starter->toColumns(), InsertMode::OrIgnore, [&] { return starter->toString(); });
            for (const SnapshotRows& rows : recipes) {
                insertOn(c, rows.recipe);
                for (const auto& row : rows.ingredients)
                    insertOn(c, row);
                for (const auto& row : rows.steps)
                    insertOn(c, row);
            }
            // Two link objects in a snapshot can lead to the same ingredient and sub-recipe, so
            // links are upserted where the other rows are inserted plainly.
            for (const auto& link : links)
                c.upsert(RecipeLink::table(), link.toColumns(), nullptr, [&] { return link.toString(); });
        });
    } catch (...) {
        return {std::current_exception()};
    }
    return {};
}

// Same pattern as writeAll: the list goes in before the items that carry its id, and a failure
// comes back as a value.
SharedWrite writeList(SqliteConnection& c, const ShoppingListsCompanion& list,
    const QList<ShoppingListItemsCompanion>& items)
{
    try {
        c.runInTransaction([&] {
            insertOn(c, list);
            for (const auto& item : items)
                insertOn(c, item);
        });
    } catch (...) {
        return {std::current_exception()};
    }
    return {};
}

} // namespace

SharedContentSaver::SharedContentSaver(AppDatabase& database, ImageService& images, QUrl apiBaseUrl, QString untitled)
    : m_database(database)
    , m_images(images)
    , m_apiBaseUrl(std::move(apiBaseUrl))
    , m_untitled(std::move(untitled))
{
}

// With ask the cookbook id is empty and the caller has to get one from the user. With none the
// starter id is returned although that cookbook may not exist yet; saveRecipe creates it.
SharedCookbookChoice SharedContentSaver::chooseCookbook(const QList<Cookbook>& cookbooks)
{
    if (cookbooks.size() > 1)
        return {SharedCookbookChoice::Kind::ask, {}};
    if (cookbooks.size() == 1)
        return {SharedCookbookChoice::Kind::cookbook, cookbooks.constFirst().id};
    return {SharedCookbookChoice::Kind::cookbook, kStarterCookbookId};
}

QCoro::Task<SharedRecipeSave> SharedContentSaver::saveRecipe(Json recipe, QString cookbookId, QString code) const
{
    SharedRecipeSave result;
    // Set before anything can fail, so that a failed save also carries the title.
    result.title = jsonString(recipe, "title");
    QList<SnapshotRows> all;
    try {
        if (!recipe.is_object())
            throw SnapshotError{QStringLiteral("the shared recipe is not an object")};
        const QDateTime now = m_database.clock().nowLocal();
        // "Now" is read for every recipe, so the ids of one save may differ in their millisecond.
        all.append(rowsOf(recipe, QStringLiteral("shr_%1_main").arg(m_database.idStamps().next()), cookbookId, m_untitled, now));
        const QList<const Json*> linked = objectArray(recipe, "linkedRecipes");
        // The position at the end of the id tells the sub-recipes of one save apart.
        for (qsizetype i = 0; i < linked.size(); ++i) {
            const QString id = QStringLiteral("shr_%1_s%2").arg(m_database.idStamps().next()).arg(i);
            all.append(rowsOf(*linked.at(i), id, cookbookId, m_untitled, now));
        }
    } catch (const SnapshotError& error) {
        logLine(u"Share", QStringLiteral("the shared recipe could not be read: ") + error.message);
        // Nothing has been fetched or written yet, so there is nothing to undo; failure stays
        // empty because no write took place.
        result.error = error.message;
        co_return result;
    }

    // Pictures first, one at a time; one that cannot be fetched is only left out.
    QStringList written;
    for (SnapshotRows& rows : all) {
        // The lambda is a coroutine that uses its captures after suspending, so each task has to
        // be awaited while the lambda and code are still alive, as both calls below do. The path
        // and file name are taken by value and live in the task itself.
        const auto fetch = [this, &code](QString path, QString fileName) -> QCoro::Task<std::optional<QString>> {
            const std::optional<QUrl> url = ShareEnvelopeClient::pictureUrl(m_apiBaseUrl, code, path);
            if (!url)
                co_return std::nullopt;
            auto downloading = m_images.downloadAndSaveImage(*url, fileName);
            const ImageFetchResult fetched = co_await std::move(downloading);
            if (!fetched.ok())
                co_return std::nullopt;
            co_return fetched.value;
        };
        if (rows.coverPath && !rows.coverPath->isEmpty()) {
            auto fetching = fetch(*rows.coverPath, rows.id + QStringLiteral("_cover.jpg"));
            const std::optional<QString> file = co_await std::move(fetching);
            // Each fetched file is noted so that it can be deleted if the database write fails.
            if (file)
                written.append(*file);
            else
                ++result.missingPictures;
            // Null when the fetch failed, so the recipe is saved without a cover.
            rows.recipe.imagePath = file;
        }
        for (qsizetype i = 0; i < rows.steps.size(); ++i) {
            const auto path = rows.stepPicturePaths.constFind(int(i));
            if (path == rows.stepPicturePaths.cend())
                continue;
            auto fetching = fetch(*path, rows.id + QStringLiteral("_step_%1.jpg").arg(i));
            const std::optional<QString> file = co_await std::move(fetching);
            if (file)
                written.append(*file);
            else
                ++result.missingPictures;
            rows.steps[i].imagePath = file;
        }
    }

    // Maps the sharer's ids to the new ones. It starts at 1 because position 0 is the main recipe,
    // which is not a link target; if two sub-recipes carry the same old id, the later one wins.
    QHash<QString, QString> newIds;
    for (qsizetype i = 1; i < all.size(); ++i) {
        if (all.at(i).oldId)
            newIds.insert(*all.at(i).oldId, all.at(i).id);
    }
    QList<RecipeLinksCompanion> links;
    // Refers into all, so it must not be used once all has been moved into the job below.
    const SnapshotRows& main = all.constFirst();
    if (!newIds.isEmpty()) {
        // Links are read leniently: a wrong kind is skipped and not thrown, since the try that
        // turns a SnapshotError into a result has already ended.
        const Json* objects = present(recipe, "links");
        for (const Json& object : objects && objects->is_array() ? *objects : Json::array()) {
            if (!object.is_object())
                continue;
            const QString name = normalizedName(jsonString(object, "ingredientName"));
            const auto target = newIds.constFind(jsonString(object, "subId"));
            if (name.isEmpty() || target == newIds.cend())
                continue;
            for (qsizetype i = 0; i < main.ingredients.size(); ++i) {
                // Only the first ingredient with the name gets the link. With two rows called
                // "Dough", both link objects for that name attach to the first row.
                if (normalizedName(main.ingredientNames.at(i)) == name) {
                    links.append(RecipeLinksCompanion::insert(main.id, main.ingredients.at(i).id.value(), *target));
                    break;
                }
            }
        }
    }

    std::optional<CookbooksCompanion> starter;
    // Decided by the id alone, without asking whether the cookbook exists; the insert ignores the
    // row if it does.
    if (cookbookId == kStarterCookbookId) {
        starter = CookbooksCompanion::insert(kStarterCookbookId, kStarterCookbookName);
        starter->updatedAt = std::optional<QDateTime>(m_database.clock().nowLocal());
    }
    // The ids are collected now because the rows are gone after the move.
    QStringList ids;
    for (const SnapshotRows& rows : all)
        ids.append(rows.id);
    // The rows move to the worker whole; nothing here reads them afterwards.
    auto writing = m_database.run([all = std::move(all), links = std::move(links), starter](SqliteConnection& c) {
        return writeAll(c, all, links, starter);
    });
    const std::exception_ptr failure = (co_await std::move(writing)).failure;
    if (failure) {
        result.error = exceptionMessage(failure);
        result.failure = failure;
        logLine(u"Share", QStringLiteral("save failed: ") + result.error);
        // A rollback does not reach files on disk, so the fetched pictures would otherwise stay
        // behind with no row using them.
        for (const QString& file : written)
            QFile::remove(file);
        co_return result;
    }
    result.recipeId = ids.constFirst();
    result.savedIds = std::move(ids);
    co_return result;
}

QCoro::Task<SharedListCopy> SharedContentSaver::copyList(ShareEnvelope envelope) const
{
    // One stamp serves the list and its items: with stamp M the list is list_shr_M and its first
    // item item_shr_M_0.
    const qint64 micros = m_database.idStamps().nextMicros();
    const QString listId = QStringLiteral("list_shr_%1").arg(micros);
    auto list = ShoppingListsCompanion::insert(listId, envelope.listName.value_or(QStringLiteral("Shared list")));
    list.color = envelope.listColor;
    QList<ShoppingListItemsCompanion> items;
    try {
        for (qsizetype i = 0; i < envelope.items.size(); ++i) {
            const Json& entry = envelope.items.at(i);
            auto item = ShoppingListItemsCompanion::insert(QStringLiteral("item_shr_%1_%2").arg(micros).arg(i), listId,
                optText(entry, "name").value_or(QString()));
            item.quantity = optText(entry, "quantity");
            item.unit = optText(entry, "unit");
            item.note = optText(entry, "note");
            item.isChecked = optBool(entry, "isChecked");
            // An item without a sort order gets 0 and not its position, unlike the ingredients and
            // steps of a recipe.
            item.sortOrder = optWhole(entry, "sortOrder").value_or(0);
            items.append(std::move(item));
        }
    } catch (const SnapshotError& error) {
        logLine(u"Share", QStringLiteral("the shared list could not be read: ") + error.message);
        // The list id is empty and no exception is given, which tells an unreadable list from a
        // failed write.
        co_return SharedListCopy{std::nullopt, error.message, {}};
    }
    auto writing = m_database.run([list, items](SqliteConnection& c) { return writeList(c, list, items); });
    const std::exception_ptr failure = (co_await std::move(writing)).failure;
    if (failure) {
        const QString text = exceptionMessage(failure);
        logLine(u"Share", QStringLiteral("list copy failed: ") + text);
        co_return SharedListCopy{std::nullopt, text, failure};
    }
    co_return SharedListCopy{listId, {}, {}};
}

} // namespace quillmere
