/*
 * Exports the recipe library as JSON or ZIP and loads backups back into it. An export reads its
 * rows in one database job into a Library, from which Builder makes the JSON; for the full backup
 * a worker then writes the collected texts and pictures to a ZIP. The import entry points meet in
 * restoreDocument, which runs index, plan, picture staging, database write and final move in that
 * order. Pictures reach their final places only after the write succeeded, so a failed one can
 * still discard them.
 */
#include "services/backup/export_import_service.h"

#include "database/app_database.h"
#include "platform/file_picker_client.h"
#include "platform/share_sheet_client.h"
#include "services/archive/streamed_zip_writer.h"
#include "services/backup/backup_reminder_service.h"
#include "services/backup/backup_archive_reader.h"
#include "services/backup/export_error.h"
#include "services/backup/restore_error.h"
#include "services/backup/restore_planner.h"
#include "services/backup/restore_staging.h"
#include "services/backup/restore_writer.h"
#include "services/images/image_sniffer.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/diagnostics.h"
#include "utils/exception_message.h"
#include "utils/id_stamps.h"
#include "utils/iso8601.h"
#include "utils/json_text_writer.h"
#include "utils/uuid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

namespace quillmere {

namespace {

// Local wall clock without a zone, as the export's times read.
QString localTimeText(const QDateTime& when)
{
    // Milliseconds are padded to three digits, as in "2024-03-05T14:07:09.050". The text carries
    // no offset, so a reader has to take it as local time.
    return when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

Json textOrNull(const std::optional<QString>& value)
{
    // A missing value becomes an explicit null, so the key stays in the object. An empty string
    // counts as a value and is not turned into null.
    return value ? toJson(*value) : Json(nullptr);
}

Json intOrNull(const std::optional<qint64>& value)
{
    return value ? Json(*value) : Json(nullptr);
}

Json timeOrNull(const std::optional<QDateTime>& value)
{
    return value ? toJson(localTimeText(*value)) : Json(nullptr);
}

// Ids go into entry names as they stand only where they are plain: anything else becomes "_",
// so the backup's own names never trip the reader's name rules.
QString entrySafe(const QString& id)
{
    QString out = id;
    // Works on UTF-16 units and keeps the length: "a b/ü" becomes "a_b__", and a character outside
    // the basic plane, such as an emoji, becomes two underscores.
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        const bool plain = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '.'
            || u == '_' || u == '-';
        if (!plain)
            c = QLatin1Char('_');
    }
    return out;
}

QString recipeFileTitle(const QString& title)
{
    // "Soup: hot/cold?" becomes "Soup_ hot_cold_". Spaces and letters of other scripts stay,
    // unlike in entrySafe, because this name is meant to be read by people.
    QString out = title.isEmpty() ? QStringLiteral("Untitled") : title;
    for (QChar& c : out) {
        if (QStringView(u"\\/:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    return out;
}

// Splits rows by the string member that `key` points to, usually the parent's id. Within a group
// the rows keep the order of the query, which sortBySortOrder relies on for ties.
template <typename Row>
QHash<QString, QList<Row>> groupedBy(const QList<Row>& rows, QString Row::*key)
{
    QHash<QString, QList<Row>> out;
    for (const Row& row : rows)
        out[row.*key].append(row);
    return out;
}

// The sort is stable, so rows with equal sortOrder stay in query order: A(2), B(1), C(1) comes out
// as B, C, A.
template <typename Row>
void sortBySortOrder(QHash<QString, QList<Row>>& groups)
{
    for (auto& group : groups)
        std::stable_sort(group.begin(), group.end(), [](const Row& a, const Row& b) { return a.sortOrder < b.sortOrder; });
}

// The array under `key` without copying it; an empty one when there is none.
const Json& arrayAt(const Json& object, std::string_view key)
{
    // Static because a reference to it is returned. A member of another type than array also
    // yields it, so callers can loop without checking. A found array is still part of `object`,
    // which must outlive the loop.
    static const Json empty = Json::array();
    const Json* found = jsonMember(object, key);
    return found && found->is_array() ? *found : empty;
}

void report(const ExportImportService::StatusFn& onStatus, const QString& text)
{
    // Callers may pass an empty callback, and calling an empty std::function would throw.
    if (onStatus)
        onStatus(text);
}

} // namespace

// Every row the export carries, read in one job so the sections agree with each other. Rows
// with a deletion time are not read, nor the recipes of a deleted cookbook, nor links and tag
// marks that point at something left out.
struct ExportImportService::Library {
    QList<Cookbook> cookbooks;
    // The hashes are keyed by the parent's id, and Builder looks up only parents it is walking.
    // Children whose parent was left out may therefore sit in a hash without reaching the export.
    QHash<QString, QList<Recipe>> recipesByCookbook;
    QHash<QString, QList<Ingredient>> ingredientsByRecipe;
    QHash<QString, QList<Step>> stepsByRecipe;
    // The query filters links by their target alone. Links that start at a left-out recipe are
    // loaded too but are not looked up, since that recipe is not walked.
    QHash<QString, QList<RecipeLink>> linksBySource;
    QHash<QString, QList<RecipeTag>> tagsByRecipe;
    QList<ShoppingList> shoppingLists;
    QHash<QString, QList<ShoppingListItem>> itemsByList;
    QList<MealPlan> mealPlans;
    QList<Tag> tags;
    QList<CustomCategory> customCategories;
    QList<CustomCourse> customCourses;
};

// Turns the rows into the export's objects, in the format's key order. Pictures are embedded,
// named by their stored path, or, for the backup, named by their archive entry and listed.
class ExportImportService::Builder {
public:
    // The mode also decides the key a picture goes under: imageBase64, localImagePath or
    // imagePath. Entries is the one mode that fills the list of files to pack.
    enum class Pictures { Embed, LocalPath, Entries };

    // Keeps a reference to the library, which must outlive the builder; the picture roots are its
    // own copy.
    Builder(const Library& library, Pictures pictures, QStringList pictureRoots)
        : m_library(library), m_pictures(pictures), m_pictureRoots(std::move(pictureRoots))
    {
    }

    Json cookbook(const Cookbook& row)
    {
        // The cover is collected in cookbookHead, ahead of the recipes, so its file is listed
        // first, although its key is added after them.
        Json cover = nullptr;
        Json out = cookbookHead(row, cover);
        out["recipes"] = recipes(row.id);
        if (m_pictures == Pictures::Entries)
            out["imagePath"] = cover;
        return out;
    }

    // The cookbook's members before its recipes; for the backup, `cover` gets the entry that
    // follows the recipes.
    Json cookbookHead(const Cookbook& row, Json& cover)
    {
        Json out = Json::object();
        out["id"] = toJson(row.id);
        out["name"] = toJson(row.name);
        out["description"] = textOrNull(row.description);
        // An id of "a b" gives "images/cookbooks/a_b_cover.jpg". The suffix is fixed: the format
        // of the file plays no part in the name.
        if (m_pictures == Pictures::Entries)
            cover = collect(row.imagePath, QStringLiteral("images/cookbooks/%1_cover.jpg")
                                               .arg(row.id.isEmpty() ? QStringLiteral("cb") : entrySafe(row.id)));
        else
            putPicture(out, row.imagePath);
        return out;
    }

    Json recipes(const QString& cookbookId)
    {
        Json out = Json::array();
        // A cookbook without recipes has no group, so value() returns an empty list and the result
        // is an empty array.
        for (const Recipe& recipe : m_library.recipesByCookbook.value(cookbookId))
            out.push_back(this->recipe(recipe));
        return out;
    }

    Json recipe(const Recipe& row)
    {
        // Used in the names of this recipe's pictures. The "id" member keeps the stored id
        // unchanged, so the two can differ.
        const QString idPart = row.id.isEmpty() ? QStringLiteral("unknown") : entrySafe(row.id);
        Json out = Json::object();
        out["id"] = toJson(row.id);
        out["title"] = toJson(row.title);
        out["description"] = textOrNull(row.description);
        out["servings"] = textOrNull(row.servings);
        out["prepTimeMinutes"] = intOrNull(row.prepTimeMinutes);
        out["cookTimeMinutes"] = intOrNull(row.cookTimeMinutes);
        out["sourceUrl"] = textOrNull(row.sourceUrl);
        out["categoryId"] = textOrNull(row.categoryId);
        out["courseId"] = textOrNull(row.courseId);
        out["isFavorite"] = row.isFavorite;
        out["rating"] = intOrNull(row.rating);
        out["notes"] = textOrNull(row.notes);
        out["nutritionJson"] = textOrNull(row.nutritionJson);
        out["createdAt"] = toJson(localTimeText(row.createdAt));
        // The cover is listed before the step photos, whatever the key order.
        Json cover = nullptr;
        if (m_pictures == Pictures::Entries)
            cover = collect(row.imagePath, QStringLiteral("images/recipes/%1_cover.jpg").arg(idPart));
        else
            putPicture(out, row.imagePath);
        Json tagIds = Json::array();
        for (const RecipeTag& tag : m_library.tagsByRecipe.value(row.id))
            tagIds.push_back(toJson(tag.tagId));
        out["tagIds"] = std::move(tagIds);
        Json ingredients = Json::array();
        for (const Ingredient& ingredient : m_library.ingredientsByRecipe.value(row.id)) {
            Json item = Json::object();
            item["id"] = toJson(ingredient.id);
            item["sortOrder"] = ingredient.sortOrder;
            item["amount"] = textOrNull(ingredient.amount);
            item["unit"] = textOrNull(ingredient.unit);
            item["name"] = toJson(ingredient.name);
            item["notes"] = textOrNull(ingredient.notes);
            ingredients.push_back(std::move(item));
        }
        out["ingredients"] = std::move(ingredients);
        Json steps = Json::array();
        for (const Step& step : m_library.stepsByRecipe.value(row.id)) {
            Json item = Json::object();
            item["id"] = toJson(step.id);
            item["sortOrder"] = step.sortOrder;
            item["instruction"] = toJson(step.instruction);
            item["durationMinutes"] = intOrNull(step.durationMinutes);
            // Unlike the nullable members around it, this key is left out when there is no value,
            // so a reader must accept its absence.
            if (step.notes)
                item["notes"] = toJson(*step.notes);
            // Recipe "r1" with sortOrder 2 gives "images/recipes/r1_step_2.jpg". The chained arg()
            // calls depend on entrySafe having replaced any "%" in the id; otherwise an id holding
            // "%2" would take the step number in the wrong place.
            if (m_pictures == Pictures::Entries)
                item["imagePath"] = collect(step.imagePath,
                    QStringLiteral("images/recipes/%1_step_%2.jpg").arg(idPart).arg(step.sortOrder));
            else
                putPicture(item, step.imagePath);
            steps.push_back(std::move(item));
        }
        out["steps"] = std::move(steps);
        Json links = Json::array();
        for (const RecipeLink& link : m_library.linksBySource.value(row.id)) {
            Json item = Json::object();
            item["ingredientId"] = toJson(link.ingredientId);
            item["linkedRecipeId"] = toJson(link.linkedRecipeId);
            item["scale"] = link.scale;
            item["sortOrder"] = link.sortOrder;
            links.push_back(std::move(item));
        }
        out["recipeLinks"] = std::move(links);
        // Added last to keep the key order of the format, though the picture was collected before
        // the steps.
        if (m_pictures == Pictures::Entries)
            out["imagePath"] = cover;
        return out;
    }

    Json shoppingLists() const
    {
        Json out = Json::array();
        for (const ShoppingList& list : m_library.shoppingLists) {
            Json item = Json::object();
            item["id"] = toJson(list.id);
            item["name"] = toJson(list.name);
            item["color"] = textOrNull(list.color);
            item["isDefault"] = list.isDefault;
            Json items = Json::array();
            // Items are found through their list, so an item whose list was deleted does not
            // appear, even if the item itself was not.
            for (const ShoppingListItem& row : m_library.itemsByList.value(list.id)) {
                Json entry = Json::object();
                entry["id"] = toJson(row.id);
                entry["name"] = toJson(row.name);
                entry["quantity"] = textOrNull(row.quantity);
                entry["unit"] = textOrNull(row.unit);
                entry["shoppingCategoryId"] = textOrNull(row.shoppingCategoryId);
                entry["isChecked"] = row.isChecked;
                entry["isFavorite"] = row.isFavorite;
                entry["note"] = textOrNull(row.note);
                entry["sortOrder"] = row.sortOrder;
                entry["recipeId"] = textOrNull(row.recipeId);
                items.push_back(std::move(entry));
            }
            item["items"] = std::move(items);
            out.push_back(std::move(item));
        }
        return out;
    }

    Json mealPlans() const
    {
        Json out = Json::array();
        for (const MealPlan& row : m_library.mealPlans) {
            Json item = Json::object();
            item["id"] = toJson(row.id);
            // Both the date and the optional time are written as full local timestamps; a plan
            // without a time gets null.
            item["date"] = toJson(localTimeText(row.date));
            item["time"] = timeOrNull(row.time);
            item["name"] = textOrNull(row.name);
            item["mealType"] = toJson(row.mealType);
            item["customMeal"] = textOrNull(row.customMeal);
            item["recipeId"] = textOrNull(row.recipeId);
            item["notes"] = textOrNull(row.notes);
            item["alertEnabled"] = row.alertEnabled;
            out.push_back(std::move(item));
        }
        return out;
    }

    Json tags() const
    {
        Json out = Json::array();
        for (const Tag& row : m_library.tags) {
            Json item = Json::object();
            item["id"] = toJson(row.id);
            item["name"] = toJson(row.name);
            item["color"] = textOrNull(row.color);
            item["icon"] = textOrNull(row.icon);
            item["sortOrder"] = row.sortOrder;
            item["isBuiltIn"] = row.isBuiltIn;
            out.push_back(std::move(item));
        }
        return out;
    }

    // One template serves categories and courses, which share these five members. A member added
    // to one type alone would need its own function.
    template <typename Row>
    static Json taxonomy(const QList<Row>& rows)
    {
        Json out = Json::array();
        for (const Row& row : rows) {
            Json item = Json::object();
            item["id"] = toJson(row.id);
            item["cookbookId"] = toJson(row.cookbookId);
            item["name"] = toJson(row.name);
            item["emoji"] = toJson(row.emoji);
            item["sortOrder"] = row.sortOrder;
            out.push_back(std::move(item));
        }
        return out;
    }

    Json libraryExport(const ExportOptions& options, const QString& exportedAt)
    {
        Json out = Json::object();
        out["version"] = 2;
        out["exportedAt"] = toJson(exportedAt);
        out["appName"] = "Quillmere";
        // A section that is switched off has no key at all, while one that is switched on but has
        // no rows gives an empty array. A reader can tell "not exported" from "none".
        if (options.includeCookbooks) {
            Json cookbooks = Json::array();
            for (const Cookbook& row : m_library.cookbooks)
                cookbooks.push_back(cookbook(row));
            out["cookbooks"] = std::move(cookbooks);
        }
        putSections(out, options);
        return out;
    }

    // The same document as libraryExport, written as text one recipe at a time so a large
    // library is never held as a whole tree; `onRecipe` sees each recipe with its cookbook.
    void writeLibraryExport(JsonTextWriter& out, const ExportOptions& options, const QString& exportedAt,
        const std::function<void(const Json&, const Json&)>& onRecipe)
    {
        // Builds the same key sequence as libraryExport by hand, so a change to the members or
        // their order in one has to be made in the other.
        out.beginObject();
        out.key("version");
        out.integer(2);
        out.key("exportedAt");
        out.string(exportedAt);
        out.key("appName");
        out.string(u"Quillmere");
        if (options.includeCookbooks) {
            out.key("cookbooks");
            out.beginArray();
            for (const Cookbook& row : m_library.cookbooks) {
                Json cover = nullptr;
                const Json head = cookbookHead(row, cover);
                out.beginObject();
                // Copies the head member by member into the open object, because the recipes still
                // have to be written inside it. Writing the head as one value would close the
                // object too early.
                for (const auto& member : head.items()) {
                    out.key(member.key().c_str());
                    out.value(member.value());
                }
                out.key("recipes");
                out.beginArray();
                for (const Recipe& recipe : m_library.recipesByCookbook.value(row.id)) {
                    const Json item = this->recipe(recipe);
                    out.value(item);
                    // Runs right after the recipe was written and before the next one is built.
                    // The references last for this call, so the callback has to copy what it wants
                    // to keep.
                    onRecipe(head, item);
                }
                out.endArray();
                if (m_pictures == Pictures::Entries) {
                    out.key("imagePath");
                    out.value(cover);
                }
                out.endObject();
            }
            out.endArray();
        }
        // The remaining sections are built as one tree and then written out; recipes alone are
        // streamed singly.
        Json rest = Json::object();
        putSections(rest, options);
        for (const auto& member : rest.items()) {
            out.key(member.key().c_str());
            out.value(member.value());
        }
        out.endObject();
    }

    // A stored picture path that may be read: a regular file whose real path lies inside the
    // app's picture folders and whose bytes are a picture. Anything else (a key file named by a crafted
    // restore, a symlink out, a text file) is treated as no picture.
    bool mayRead(const std::optional<QString>& path) const
    {
        // Without a known picture folder nothing may be read, so an empty list of roots refuses
        // instead of allowing.
        if (!path || path->isEmpty() || m_pictureRoots.isEmpty())
            return false;
        const QFileInfo info(*path);
        if (!info.isFile())
            return false;
        // Resolves symlinks and ".." first, so the comparison below is made on the place the file
        // really has. The result is empty if the file has vanished since the check above.
        const QString real = info.canonicalFilePath();
        // The added slash keeps out neighbours with the same beginning: "/d/images2/a.jpg" does
        // not start with "/d/images/".
        const auto inside = [&real](const QString& root) { return real.startsWith(root + QLatin1Char('/')); };
        if (real.isEmpty() || std::none_of(m_pictureRoots.cbegin(), m_pictureRoots.cend(), inside))
            return false;
        QFile file(real);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        // The first bytes decide, not the file's suffix, so a text file renamed to .jpg is
        // refused.
        const auto mime = sniffImageMime(file.read(16));
        return mime.has_value();
    }

    Json encodeImage(const std::optional<QString>& path) const
    {
        if (!mayRead(path))
            return nullptr;
        // mayRead closed its own handle, so the file is opened again by its resolved path.
        QFile file(QFileInfo(*path).canonicalFilePath());
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        const QByteArray bytes = file.readAll();
        // readAll returns what it got before an error and gives no other sign. Without this check
        // a cut-off picture would be embedded as if whole.
        if (file.error() != QFileDevice::NoError)
            return nullptr;
        // The picture and its text are in memory together, and base64 adds a third: 3 MB of bytes
        // become 4 MB of text.
        return Json(bytes.toBase64().toStdString());
    }

    const QList<QPair<QString, QString>>& listedImages() const { return m_listed; }

private:
    // The sections after the cookbooks, in the format's order.
    void putSections(Json& out, const ExportOptions& options) const
    {
        if (options.includeShoppingLists)
            out["shoppingLists"] = shoppingLists();
        if (options.includeMealPlans)
            out["mealPlans"] = mealPlans();
        if (options.includeTags)
            out["tags"] = tags();
        if (options.includeCustomCategories)
            out["customCategories"] = taxonomy(m_library.customCategories);
        if (options.includeCustomCourses)
            out["customCourses"] = taxonomy(m_library.customCourses);
    }

    void putPicture(Json& object, const std::optional<QString>& path) const
    {
        // Serves the two modes without archive entries. In LocalPath mode the stored path is
        // written as it is, without asking mayRead, since the file is not opened.
        if (m_pictures == Pictures::Embed)
            object["imageBase64"] = encodeImage(path);
        else
            object["localImagePath"] = textOrNull(path);
    }

    // The entry a picture goes under, listing it the first time; null when it cannot be read.
    Json collect(const std::optional<QString>& path, const QString& entry)
    {
        if (!mayRead(path))
            return nullptr;
        if (!m_listedNames.contains(entry)) {
            m_listedNames.insert(entry);
            // Lists the resolved path that mayRead has just approved, not the stored one, so the
            // later copy does not go through a symlink in the stored path. The list order becomes
            // the order in the ZIP.
            m_listed.append({QFileInfo(*path).canonicalFilePath(), entry});
        }
        return toJson(entry);
    }

    const Library& m_library;
    Pictures m_pictures;
    QStringList m_pictureRoots;
    QList<QPair<QString, QString>> m_listed;
    QSet<QString> m_listedNames;
};

ExportImportService::ExportImportService(Parts parts) : m_parts(std::move(parts)) {}

QString ExportImportService::privateFolderTemplate(const QString& name) const
{
    const QString root = m_parts.temporaryRoot.isEmpty() ? QDir::tempPath() : m_parts.temporaryRoot;
    // QTemporaryDir does not create missing parent folders, so the root has to exist before the
    // template is used. A failure here shows up as an invalid folder at the caller.
    QDir().mkpath(root);
    return QDir(root).filePath(name);
}

QStringList ExportImportService::pictureRoots() const
{
    // The editor's pictures live in images/, the import preview's in recipe_images/.
    QStringList roots;
    for (const char* folder : {"images", "recipe_images"}) {
        // Resolved because mayRead compares resolved paths; an unresolved root behind a symlink
        // would match nothing. A folder that does not exist resolves to an empty text and is left
        // out.
        const QString root = QFileInfo(QDir(m_parts.documentsFolder).filePath(QLatin1String(folder))).canonicalFilePath();
        if (!root.isEmpty())
            roots.append(root);
    }
    return roots;
}

QCoro::Task<ExportImportService::Library> ExportImportService::readLibrary(
    ExportOptions options, std::optional<QString> onlyCookbook)
{
    // The options and the cookbook id are captured by value, so the database job does not depend
    // on this coroutine's variables.
    auto reading = m_parts.database.run([options, onlyCookbook](SqliteConnection& connection) {
        Library library;
        // Recipes that are in the trash or in a deleted cookbook: nothing may point at them.
        const QString leftOut = QStringLiteral(
            "SELECT id FROM recipes WHERE deleted_at IS NOT NULL "
            "OR cookbook_id IN (SELECT id FROM cookbooks WHERE deleted_at IS NOT NULL)");
        // Goes into the ingredient and step queries as a subquery, so rows of trashed recipes are
        // not loaded. It does not follow `onlyCookbook`: for a single cookbook the other recipes'
        // rows are read too and stay unused.
        const QString kept = QStringLiteral(
            "SELECT id FROM recipes WHERE deleted_at IS NULL "
            "AND cookbook_id NOT IN (SELECT id FROM cookbooks WHERE deleted_at IS NOT NULL)");
        if (options.includeCookbooks) {
            // Shared by the cookbook and the recipe query. With a filter each has exactly one
            // placeholder for the id; without it neither has one and the list is empty. A further
            // placeholder in one query would break the other.
            QList<SqlValue> args;
            QString cookbookFilter;
            if (onlyCookbook) {
                cookbookFilter = QStringLiteral(" AND id = ?");
                args.append(sqlconv::toSql(*onlyCookbook));
            }
            // The deletion filter applies to a single cookbook too, so a trashed one comes back as
            // no row and exportCookbook reports it as not found.
            library.cookbooks = connection.queryRows<Cookbook>(
                QStringLiteral("SELECT * FROM cookbooks WHERE deleted_at IS NULL") + cookbookFilter, args);
            // The orders the reads have always had, said outright: a cookbook's by the title
            // index, the library's by storage.
            const QString recipeFilter = onlyCookbook ? QStringLiteral(" AND cookbook_id = ? ORDER BY title, rowid")
                                                      : QStringLiteral(" ORDER BY rowid");
            library.recipesByCookbook = groupedBy(connection.queryRows<Recipe>(
                QStringLiteral("SELECT * FROM recipes WHERE deleted_at IS NULL") + recipeFilter, args),
                &Recipe::cookbookId);
            library.ingredientsByRecipe = groupedBy(connection.queryRows<Ingredient>(
                QStringLiteral("SELECT * FROM ingredients WHERE recipe_id IN (%1)").arg(kept)), &Ingredient::recipeId);
            sortBySortOrder(library.ingredientsByRecipe);
            library.stepsByRecipe = groupedBy(connection.queryRows<Step>(
                QStringLiteral("SELECT * FROM steps WHERE recipe_id IN (%1)").arg(kept)), &Step::recipeId);
            sortBySortOrder(library.stepsByRecipe);
            library.linksBySource = groupedBy(connection.queryRows<RecipeLink>(
                QStringLiteral("SELECT * FROM recipe_links WHERE linked_recipe_id NOT IN (%1)").arg(leftOut)),
                &RecipeLink::sourceRecipeId);
            // Marks with a trashed tag are dropped here, which keeps a recipe's tagIds from naming
            // a tag that the tags section leaves out.
            library.tagsByRecipe = groupedBy(connection.queryRows<RecipeTag>(QStringLiteral(
                "SELECT * FROM recipe_tags WHERE tag_id NOT IN (SELECT id FROM tags WHERE deleted_at IS NOT NULL)")),
                &RecipeTag::recipeId);
        }
        if (options.includeShoppingLists) {
            library.shoppingLists = connection.queryRows<ShoppingList>(
                QStringLiteral("SELECT * FROM shopping_lists WHERE deleted_at IS NULL"));
            library.itemsByList = groupedBy(connection.queryRows<ShoppingListItem>(
                QStringLiteral("SELECT * FROM shopping_list_items WHERE deleted_at IS NULL")), &ShoppingListItem::listId);
            sortBySortOrder(library.itemsByList);
        }
        if (options.includeMealPlans)
            library.mealPlans = connection.queryRows<MealPlan>(
                QStringLiteral("SELECT * FROM meal_plans WHERE deleted_at IS NULL"));
        if (options.includeTags)
            library.tags = connection.queryRows<Tag>(QStringLiteral("SELECT * FROM tags WHERE deleted_at IS NULL"));
        if (options.includeCustomCategories)
            library.customCategories = connection.queryRows<CustomCategory>(
                QStringLiteral("SELECT * FROM custom_categories WHERE deleted_at IS NULL"));
        if (options.includeCustomCourses)
            library.customCourses = connection.queryRows<CustomCourse>(
                QStringLiteral("SELECT * FROM custom_courses WHERE deleted_at IS NULL"));
        return library;
    });
    co_return co_await std::move(reading);
}

QCoro::Task<Json> ExportImportService::exportSelective(ExportOptions options)
{
    // The short form embeds the pictures, which makes the document independent of files on this
    // device.
    return exportSelective(options, true);
}

QCoro::Task<Json> ExportImportService::exportSelective(ExportOptions options, bool embedImages)
{
    // Taken before the read, so the time is when the export began, not when it was finished.
    const QString exportedAt = localTimeText(m_parts.clock.nowLocal());
    auto reading = readLibrary(options, std::nullopt);
    const Library library = co_await std::move(reading);
    // The builder refers to `library`, which is declared before it and so is destroyed after it.
    Builder builder(library, embedImages ? Builder::Pictures::Embed : Builder::Pictures::LocalPath, pictureRoots());
    co_return builder.libraryExport(options, exportedAt);
}

QCoro::Task<Json> ExportImportService::exportCookbook(QString cookbookId)
{
    const QString exportedAt = localTimeText(m_parts.clock.nowLocal());
    // With just the cookbooks on, readLibrary skips the queries for shopping lists, meal plans,
    // tags, categories and courses.
    const ExportOptions cookbooksOnly{true, false, false, false, false, false};
    auto reading = readLibrary(cookbooksOnly, cookbookId);
    const Library library = co_await std::move(reading);
    if (library.cookbooks.isEmpty())
        throw ExportError(QStringLiteral("Cookbook not found"));
    const Cookbook& cookbook = library.cookbooks.constFirst();
    Builder builder(library, Builder::Pictures::Embed, pictureRoots());
    Json out = Json::object();
    // A different shape from the library export's version 2: one "cookbook" object holding id and
    // name, with "recipes" beside it instead of inside it.
    out["version"] = 1;
    out["exportedAt"] = toJson(exportedAt);
    Json head = Json::object();
    head["id"] = toJson(cookbook.id);
    head["name"] = toJson(cookbook.name);
    out["cookbook"] = std::move(head);
    out["recipes"] = builder.recipes(cookbook.id);
    co_return out;
}

QCoro::Task<void> ExportImportService::shareExport(Json document, QString name)
{
    // A private folder (0700): the file holds the library and the shared folder is everyone's.
    QTemporaryDir folder(privateFolderTemplate(QStringLiteral("quillmere-export-XXXXXX")));
    // Checked before the path is used, because an invalid temporary folder has no place to write
    // to.
    if (!folder.isValid())
        throw ExportError(QStringLiteral("The export file could not be written: ") + folder.errorString());
    const QString path = folder.filePath(name);
    QFile out(path);
    const QByteArray text = writeJson(document, JsonStyle::Indented);
    // Opening, a short write and a failed flush are all caught here. The flush matters because a
    // full disk may show itself only when the buffered text goes out.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size() || !out.flush())
        throw ExportError(QStringLiteral("The export file could not be written: ") + out.errorString());
    // Closed before sharing, so the receiver opens a finished file. The folder belongs to this
    // coroutine and lives across the wait; it is removed with the file when the coroutine ends, by
    // return or by throw.
    out.close();
    const ShareSheetClient client(m_parts.plugins);
    auto sharing = client.shareFile(path, QStringLiteral("Quillmere Export"));
    const ShareOutcome outcome = co_await std::move(sharing);
    // The remaining outcomes, a dismissed sheet among them, end quietly: not sharing is the user's
    // choice and no error.
    if (outcome == ShareOutcome::failed || outcome == ShareOutcome::unavailable)
        throw ExportError(QStringLiteral("The export could not be shared."));
}

QString ExportImportService::_exportFilename() const
{
    // Uses the local date, with month and day padded to two digits: 5 March 2024 gives
    // "Quillmere_Export_2024-03-05.zip".
    const QDate today = m_parts.clock.nowLocal().date();
    return QStringLiteral("Quillmere_Export_%1-%2-%3.zip")
        .arg(today.year())
        .arg(today.month(), 2, 10, QLatin1Char('0'))
        .arg(today.day(), 2, 10, QLatin1Char('0'));
}

Json ExportImportService::_toSchemaOrgRecipe(const Json& recipe, const QString& cookbookName)
{
    // Gives a null value for a missing key, so the code below handles "missing" and "null" alike.
    // The null is static because a reference to it is returned.
    const auto member = [&](const char* key) -> const Json& {
        static const Json none;
        const Json* found = jsonMember(recipe, key);
        return found ? *found : none;
    };
    const QString title = jsonString(recipe, "title");
    Json out = Json::object();
    out["@context"] = "https://schema.org";
    out["@type"] = "Recipe";
    out["name"] = toJson(title.isEmpty() ? QStringLiteral("Untitled") : title);
    out["description"] = member("description");
    // The key imagePath exists in recipes built in Entries mode, where it holds the archive entry
    // name or null. Null leaves "image" out.
    if (!member("imagePath").is_null())
        out["image"] = member("imagePath");
    Json author = Json::object();
    author["@type"] = "Organization";
    author["name"] = "Quillmere";
    out["author"] = std::move(author);
    const Json& prep = member("prepTimeMinutes");
    const Json& cook = member("cookTimeMinutes");
    // Minutes stay minutes: "PT90M", never hours.
    const auto duration = [](qint64 minutes) { return "PT" + std::to_string(minutes) + "M"; };
    // The type check has to come first, since reading a number from a null would throw.
    if (prep.is_number_integer())
        out["prepTime"] = duration(prep.get<qint64>());
    if (cook.is_number_integer())
        out["cookTime"] = duration(cook.get<qint64>());
    // An absent time counts as 0: prep 20 without a cook time gives "PT20M" as the total, and with
    // neither the total is 0 and the key is left out.
    const qint64 total = (prep.is_number_integer() ? prep.get<qint64>() : 0) + (cook.is_number_integer() ? cook.get<qint64>() : 0);
    if (total > 0)
        out["totalTime"] = duration(total);
    if (!member("servings").is_null())
        out["recipeYield"] = member("servings");
    out["recipeCategory"] = member("categoryId");
    Json ingredients = Json::array();
    for (const Json& ingredient : arrayAt(recipe, "ingredients")) {
        QStringList parts;
        // Amount "2", no unit and name "eggs" give "2 eggs", since a null part is skipped and adds
        // no extra space. The trim removes the leading space that an empty amount text would
        // leave.
        for (const char* key : {"amount", "unit"}) {
            if (const Json* part = jsonMember(ingredient, key); part && part->is_string())
                parts.append(jsonStringValue(*part));
        }
        parts.append(jsonString(ingredient, "name"));
        ingredients.push_back(toJson(parts.join(QLatin1Char(' ')).trimmed()));
    }
    out["recipeIngredient"] = std::move(ingredients);
    Json instructions = Json::array();
    for (const Json& step : arrayAt(recipe, "steps")) {
        Json item = Json::object();
        item["@type"] = "HowToStep";
        item["text"] = toJson(jsonString(step, "instruction"));
        // A step without a picture has a null imagePath here, which must not become an "image"
        // member.
        if (const Json* image = jsonMember(step, "imagePath"); image && !image->is_null())
            item["image"] = *image;
        instructions.push_back(std::move(item));
    }
    out["recipeInstructions"] = std::move(instructions);
    if (!member("notes").is_null())
        out["comment"] = member("notes");
    if (!member("sourceUrl").is_null())
        out["url"] = member("sourceUrl");
    // A rating of 4 becomes an aggregate with value 4 and count 1. Null and 0 both mean unrated
    // and give no aggregate.
    if (const Json& rating = member("rating"); rating.is_number_integer() && rating.get<qint64>() > 0) {
        Json aggregate = Json::object();
        aggregate["@type"] = "AggregateRating";
        aggregate["ratingValue"] = rating;
        aggregate["ratingCount"] = 1;
        out["aggregateRating"] = std::move(aggregate);
    }
    out["recipeCuisine"] = toJson(cookbookName.isEmpty() ? QStringLiteral("Cookbook") : cookbookName);
    // The app's own values go under a separate key, apart from the schema.org members. A missing
    // tag list becomes an empty array, so tagIds always has the same type.
    Json own = Json::object();
    own["recipeId"] = member("id");
    own["isFavorite"] = member("isFavorite");
    own["nutritionJson"] = member("nutritionJson");
    own["tagIds"] = member("tagIds").is_array() ? member("tagIds") : Json::array();
    out["_quillmere"] = std::move(own);
    return out;
}

QCoro::Task<void> ExportImportService::exportFullZipToPath(QString path, StatusFn onStatus, ExportOptions options)
{
    report(onStatus, QStringLiteral("Collecting data..."));
    const QString exportedAt = localTimeText(m_parts.clock.nowLocal());
    // Holds all the worker needs by value: texts, picture paths and target. The worker therefore
    // depends neither on the library nor on the builder.
    ZipWriteArgs args;
    args.outputPath = path;
    {
        // The inner block ends the life of the library, the builder and the text writer before the
        // ZIP is written, so their memory is free during the long part.
        auto reading = readLibrary(options, std::nullopt);
        const Library library = co_await std::move(reading);
        report(onStatus, QStringLiteral("Writing data..."));
        // The manifest goes first but counts what the data turned out to hold.
        args.textEntries.append({QStringLiteral("manifest.json"), {}});
        // The positions are fixed from here on: 0 is the manifest and 1 is data.json, both filled
        // in below by index. Inserting an entry ahead of them would send the texts to the wrong
        // names.
        args.textEntries.append({QStringLiteral("data.json"), {}});
        qint64 recipeCount = 0;
        // Equal safe titles share one entry: the later recipe's text in the earlier one's place.
        QHash<QString, qsizetype> entryAt;
        // Captures by reference, which works because writeLibraryExport calls it directly and is
        // done with it before the block ends.
        const auto onRecipe = [&](const Json& cookbook, const Json& recipe) {
            ++recipeCount;
            const QString name = QStringLiteral("recipes/") + recipeFileTitle(jsonString(recipe, "title"))
                + QStringLiteral(".json");
            QByteArray text
                = writeJson(_toSchemaOrgRecipe(recipe, jsonString(cookbook, "name")), JsonStyle::Indented);
            // The first recipe lands at index 2, after the manifest and data.json. A recipe "Pie"
            // there and a later "Pie" both lead to index 2, so the later text takes its place and
            // the list does not grow, though recipeCount rises to 2.
            if (const auto at = entryAt.constFind(name); at != entryAt.cend()) {
                args.textEntries[*at].second = std::move(text);
            } else {
                entryAt.insert(name, args.textEntries.size());
                args.textEntries.append({name, std::move(text)});
            }
        };
        JsonTextWriter data(0, JsonStyle::Indented);
        Builder builder(library, Builder::Pictures::Entries, pictureRoots());
        builder.writeLibraryExport(data, options, exportedAt, onRecipe);
        // Must follow writeLibraryExport, which fills the writer. The picture list on the next
        // line is complete only then as well, since pictures are collected while the recipes are
        // built.
        args.textEntries[1].second = data.take();
        args.imageFiles = builder.listedImages();

        Json manifest = Json::object();
        manifest["app"] = "Quillmere";
        manifest["version"] = 2;
        // In UTC, unlike the exportedAt inside data.json, which is local time, and read from the
        // clock separately. The two texts need not match.
        manifest["exportedAt"] = toJson(formatIso8601Utc(m_parts.clock.nowMs()));
        manifest["cookbookCount"] = library.cookbooks.size();
        manifest["recipeCount"] = recipeCount;
        // Counts the pictures that will be packed. A stored path that mayRead refused was not
        // listed and is not counted.
        manifest["imageCount"] = args.imageFiles.size();
        manifest["shoppingListCount"] = library.shoppingLists.size();
        manifest["mealPlanCount"] = library.mealPlans.size();
        args.textEntries[0].second = writeJson(manifest, JsonStyle::Indented);
    }
    report(onStatus, QStringLiteral("Writing backup file (%1 images)...").arg(args.imageFiles.size()));
    // Moves the texts into the worker instead of copying them. `args` must not be used after this
    // line, which is why the picture count is reported before it.
    auto writing = runOnWorker([args = std::move(args)]() mutable { return _zipWriteWorker(std::move(args)); });
    const ZipWriteOutcome outcome = co_await std::move(writing);
    // The worker returns its failure as text instead of throwing; an empty text means the archive
    // is in place. Here it becomes the ExportError that callers expect.
    if (!outcome.error.isEmpty()) {
        logLine(u"Backup", QStringLiteral("writing failed: ") + outcome.error);
        throw ExportError(QStringLiteral("The backup could not be written: ") + outcome.error);
    }
}

ZipWriteOutcome ExportImportService::_zipWriteWorker(ZipWriteArgs args)
{
    QString error;
    const std::unique_ptr<StreamedZipWriter> writer = StreamedZipWriter::create(args.outputPath, &error);
    if (!writer)
        return {0, error};
    // Keeps the list order, so the manifest and data.json come first in the archive and a reader
    // finds them ahead of the pictures. An early return skips close(), which leaves the target as
    // it was.
    for (const auto& [name, text] : std::as_const(args.textEntries)) {
        if (!writer->addTextFile(name, text))
            return {0, writer->error()};
    }
    int images = 0;
    // The list holds the source path first and the entry name second, while addStoredFile takes
    // them the other way round.
    for (const auto& [source, name] : std::as_const(args.imageFiles)) {
        if (!writer->addStoredFile(name, source))
            return {0, writer->error()};
        ++images;
    }
    // The pictures are read again and the archive is written in this call, so most of the time
    // passes here and a picture that vanished meanwhile fails here, not in the loop above.
    if (!writer->close())
        return {0, writer->error()};
    return {images, {}};
}

QCoro::Task<bool> ExportImportService::saveFullZipExport(StatusFn onStatus, ExportOptions options)
{
    const FilePickerClient picker(&m_parts.plugins);
    auto asking = picker.saveLocation(_exportFilename(), {QStringLiteral("zip")}, QStringLiteral("Save full backup"));
    const SaveLocationResult place = co_await std::move(asking);
    // Cancelling is no error: false tells the caller that nothing was saved, and the reminder
    // keeps its state.
    if (place.status == FilePickStatus::cancelled)
        co_return false;
    if (!place.picked())
        throw ExportError(QStringLiteral("The save dialog could not be opened: ") + place.errorText);
    // A failed backup throws out of this wait, so the reminder below is not reset by it.
    auto writing = exportFullZipToPath(place.path, onStatus, options);
    co_await std::move(writing);
    // Only now is the file where the user chose.
    BackupReminderService reminder(m_parts.preferences, m_parts.clock);
    // The backup already exists at this point, so a reminder that could not be stored is logged
    // and the call still succeeds. The cost is a reminder that may come too early.
    if (!reminder.markBackupDone())
        logLine(u"Backup", QStringLiteral("the backup was saved but the reminder could not be told"));
    co_return true;
}

QCoro::Task<void> ExportImportService::shareFullZipExport(StatusFn onStatus, ExportOptions options)
{
    // Lives across both waits, the writing and the sharing, and takes the backup file with it when
    // the coroutine ends. The receiver must have its copy by the time shareFile finishes.
    QTemporaryDir folder(privateFolderTemplate(QStringLiteral("quillmere-backup-XXXXXX")));
    if (!folder.isValid())
        throw ExportError(QStringLiteral("The backup could not be written: ") + folder.errorString());
    const QString path = folder.filePath(_exportFilename());
    auto writing = exportFullZipToPath(path, onStatus, options);
    co_await std::move(writing);
    const ShareSheetClient client(m_parts.plugins);
    auto sharing = client.shareFile(path, QStringLiteral("Quillmere Full Backup"));
    const ShareOutcome outcome = co_await std::move(sharing);
    // Only saved and shared count as a backup made. After copied or dismissed the call succeeds,
    // but the reminder keeps running, since no kept file is known of. There is no default case, so
    // a compiler can warn when an outcome is added.
    switch (outcome) {
    case ShareOutcome::saved:
    case ShareOutcome::shared: {
        BackupReminderService reminder(m_parts.preferences, m_parts.clock);
        if (!reminder.markBackupDone())
            logLine(u"Backup", QStringLiteral("the backup was shared but the reminder could not be told"));
        break;
    }
    case ShareOutcome::copied:
    case ShareOutcome::dismissed: break;
    case ShareOutcome::failed:
    case ShareOutcome::unavailable: throw ExportError(QStringLiteral("The backup could not be shared."));
    }
}

namespace {

// Ids and names of the library that the restore plan is matched against, read in one job.
QString restoreText(const ResultRow& row, int at)
{
    // A null or unreadable column becomes an empty text, so one odd row does not stop the restore.
    return sqlconv::readText(row.at(at)).value_or(QString());
}

RestoreLibraryIndex readRestoreIndex(SqliteConnection& connection)
{
    RestoreLibraryIndex index;
    // Includes recipes in the trash: their rows still occupy their ids.
    for (const ResultRow& row : connection.query(QStringLiteral("SELECT id FROM recipes")))
        index.recipeIds.insert(restoreText(row, 0));
    // Column 2 tells whether the cookbook is in the trash, column 3 whether it still has a recipe
    // that is not. The reads below go by these positions, so the column order must not change
    // alone.
    const ResultSet cookbooks = connection.query(QStringLiteral(
        "SELECT c.id, c.name, c.deleted_at IS NOT NULL, EXISTS (SELECT 1 FROM recipes r "
        "WHERE r.cookbook_id = c.id AND r.deleted_at IS NULL) FROM cookbooks c"));
    for (const ResultRow& row : cookbooks)
        index.cookbooks.append({restoreText(row, 0), restoreText(row, 1), sqlconv::readInteger(row.at(2)).value_or(0) != 0,
            sqlconv::readInteger(row.at(3)).value_or(0) != 0});
    for (const ResultRow& row : connection.query(QStringLiteral("SELECT name FROM shopping_lists WHERE deleted_at IS NULL")))
        index.liveListNames.append(restoreText(row, 0));
    for (const ResultRow& row : connection.query(QStringLiteral("SELECT id, name FROM tags"))) {
        const QString id = restoreText(row, 0);
        const QString name = restoreText(row, 1);
        index.tagNameById.insert(id, name);
        // The first row wins when names differ only in case: with "Vegan" (id a) before "vegan"
        // (id b), the lower-case name leads to a, while both ids stay in tagNameById.
        if (!index.tagIdByLowerName.contains(name.toLower()))
            index.tagIdByLowerName.insert(name.toLower(), id);
    }
    // A table name cannot be bound as an SQL parameter, so it is joined into the text. That is
    // acceptable because the two calls below pass fixed names; text from a file must not come in
    // this way.
    const auto names = [&connection](const QString& table, QHash<QString, QString>& out) {
        for (const ResultRow& row : connection.query(QStringLiteral("SELECT id, name FROM ") + table)) {
            const QString lower = restoreText(row, 1).toLower();
            if (!out.contains(lower))
                out.insert(lower, restoreText(row, 0));
        }
    };
    names(QStringLiteral("custom_categories"), index.categoryIdByLowerName);
    names(QStringLiteral("custom_courses"), index.courseIdByLowerName);
    return index;
}

// A picture path from a file may stay only when it is a picture the app itself stored: a
// regular file inside the documents folder's images/ whose bytes are a picture. Anything else
// would be read by the next export.
bool mayKeepRestoredPath(const QString& imagesRoot, const QString& path)
{
    // An empty root means there is no images folder, and then no path can be inside it. Without
    // this check the comparison below would be against "/" and accept any absolute path.
    if (imagesRoot.isEmpty() || path.isEmpty())
        return false;
    const QFileInfo info(path);
    // A relative path would be resolved against the working directory, which says nothing about
    // where the picture was stored.
    if (!info.isAbsolute() || !info.isFile())
        return false;
    const QString real = info.canonicalFilePath();
    if (real.isEmpty() || !real.startsWith(imagesRoot + QLatin1Char('/')))
        return false;
    QFile file(real);
    return file.open(QIODevice::ReadOnly) && sniffImageMime(file.read(16)).has_value();
}

struct RestoreStagingOutcome {
    // Keyed by the position in the plan's picture list. A picture that could not be staged has no
    // key here.
    QHash<int, QString> paths;
    QString error;
};

struct RestoreReadOutcome {
    // Set on success and null on failure, when `error` holds the text. Callers test this pointer,
    // not the text.
    std::shared_ptr<Json> document;
    QString error;
};

} // namespace

QCoro::Task<ImportResult> ExportImportService::restoreDocument(std::shared_ptr<Json> document,
    std::shared_ptr<BackupArchiveReader> archive, ProgressFn onProgress)
{
    // A refused file, picture or folder is the user's error text, whichever way the document came.
    QString failure;
    // Stays empty exactly when a RestoreError was caught. Other exceptions are not handled here
    // and reach the caller.
    std::optional<ImportResult> result;
    try {
        auto restoring = restoreDocumentOrThrow(std::move(document), std::move(archive), std::move(onProgress));
        result = co_await std::move(restoring);
    } catch (const RestoreError& error) {
        failure = error.userText();
    }
    if (!result)
        co_return ImportResult{false, failure, std::nullopt};
    co_return *result;
}

QCoro::Task<ImportResult> ExportImportService::restoreDocumentOrThrow(std::shared_ptr<Json> document,
    std::shared_ptr<BackupArchiveReader> archive, ProgressFn onProgress)
{
    AppDatabase& database = m_parts.database;
    std::optional<RestoreLibraryIndex> index;
    QString failure;
    try {
        auto reading = database.run([](SqliteConnection& connection) { return readRestoreIndex(connection); });
        index = co_await std::move(reading);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    // Nothing has been written or staged yet, so there is nothing to undo.
    if (!index)
        co_return ImportResult{false, QStringLiteral("Import error: ") + failure, std::nullopt};

    const QString documents = m_parts.documentsFolder;
    // Empty when the folder does not exist yet; mayKeepRestoredPath then refuses every path in the
    // document.
    const QString imagesRoot = QFileInfo(QDir(documents).filePath(QStringLiteral("images"))).canonicalFilePath();
    IdStamps* stamps = &database.idStamps();
    // Cut to whole seconds: 1700000000999 ms becomes 1700000000 s. The plan gets this single time
    // for all its rows.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(m_parts.clock.nowMs() / 1000);
    // A copy that the worker can own. Without an archive the set is empty, so the plan finds no
    // archive entry to take a picture from.
    QSet<QString> entries = archive ? archive->pictureEntries() : QSet<QString>();
    // The document goes with the planning and is freed there: a large tree takes a while to free.
    auto planning = runOnWorker([document = std::move(document), library = std::move(*index), entries = std::move(entries),
                                    imagesRoot, stamps, now]() mutable {
        // The planner gets its surroundings as callbacks: the path check, the id stamps and the
        // UUIDs. It needs no database connection, which lets it run on a worker.
        const RestorePlanner::Inputs inputs{library, entries,
            [imagesRoot](const QString& path) { return mayKeepRestoredPath(imagesRoot, path); },
            [stamps] { return stamps->next(); }, [] { return uuidV4(); }, now};
        RestorePlanner::Outcome planned = RestorePlanner::plan(*document, inputs);
        // Frees the tree because this is the last owner: the import functions move their pointer
        // all the way in here. A caller that kept a copy would hold the memory and free it on its
        // own thread.
        document.reset();
        return planned;
    });
    RestorePlanner::Outcome outcome = co_await std::move(planning);
    // A document of the wrong shape is thrown and turned into a result by restoreDocument, while a
    // content error is returned directly. Both reach the user as a failed result, with different
    // openings.
    if (const auto* shape = std::get_if<RestorePlanner::ShapeError>(&outcome))
        throw RestoreError(QStringLiteral("Error reading file: ") + shape->text);
    if (const auto* content = std::get_if<RestorePlanner::ContentError>(&outcome))
        co_return ImportResult{false, QStringLiteral("Import error: ") + content->text, std::nullopt};
    // Shared between this coroutine and the staging worker, which empties the pictures' bytes as
    // it goes. The two do not use it at once, since the worker is awaited.
    auto plan = std::make_shared<RestorePlan>(std::move(std::get<RestorePlan>(outcome)));
    // Taken now because the plan is moved into the writer later. An empty summary means there is
    // nothing to add, and returning here comes before any folder is prepared.
    const QString summary = plan->summary();
    if (summary.isEmpty())
        co_return ImportResult{false, QStringLiteral("Nothing to import"), std::nullopt};

    auto staging = std::make_shared<RestoreStaging>(documents);
    auto stagingPictures = runOnWorker([plan, staging, archive]() {
        RestoreStagingOutcome out;
        try {
            staging->prepare();
            for (int i = 0; i < int(plan->pictures.size()); ++i) {
                PlannedPicture& picture = plan->pictures[i];
                // Bytes in the plan are written directly; a picture without bytes is one to unpack
                // from the archive by its entry name.
                if (!picture.bytes.isEmpty()) {
                    staging->write(i, picture.bytes);
                    // Releases each picture once it is on disk, so the memory falls as the loop
                    // goes on instead of staying until the end.
                    picture.bytes = QByteArray();
                } else {
                    QString why;
                    // A picture that is unreadable, too large or of another type is logged and
                    // skipped, and the restore goes on without it. A broken archive limit or a
                    // failed write is thrown instead and ends the staging below.
                    if (!archive || !archive->unpackPicture(picture.entry, staging->stagedPath(i), &why)) {
                        logLine(u"Import", QStringLiteral("Failed to decode/save image %1: %2").arg(picture.entry, why));
                        continue;
                    }
                }
                // Reached only for staged pictures, so a skipped one does not take up a final
                // name. The index ties the staged file, its final path and the planned picture
                // together.
                staging->staged(i, staging->claimFinalPath(picture.folder, picture.fileName));
            }
            out.paths = staging->finalPaths();
        } catch (const RestoreError& error) {
            // Failures are carried back as text, so the coroutine can discard the staged files
            // before it returns.
            out.error = error.userText();
        } catch (const std::exception& error) {
            out.error = QStringLiteral("Import error: ") + QString::fromUtf8(error.what());
        }
        return out;
    });
    RestoreStagingOutcome staged = co_await std::move(stagingPictures);
    if (!staged.error.isEmpty()) {
        staging->discard();
        co_return ImportResult{false, staged.error, std::nullopt};
    }
    // Copied out before the plan is moved into the writer.
    const std::optional<QString> cookbookId = plan->lastCookbookId;
    failure.clear();
    bool written = false;
    try {
        // The writer gets the final paths while the files still lie in staging. They are moved
        // after the write, so a failed write leaves no new picture among the kept ones.
        auto writing = RestoreWriter::write(database, std::move(*plan), std::move(staged.paths), onProgress);
        co_await std::move(writing);
        written = true;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!written) {
        // Removes the staged pictures, which no row refers to because the write failed.
        staging->discard();
        logLine(u"Import", QStringLiteral("restore failed: ") + failure);
        co_return ImportResult{false, QStringLiteral("Import error: ") + failure, std::nullopt};
    }
    // Must come after the write: from here on the staged files belong to rows that exist, and
    // discard() is no longer an option.
    auto moving = runOnWorker([staging]() { staging->moveIntoPlace(); });
    co_await std::move(moving);
    co_return ImportResult{true, summary, cookbookId};
}

QCoro::Task<ImportResult> ExportImportService::importData(Json document, ProgressFn onProgress)
{
    // A ready document has no archive beside it, so pictures can come from its embedded bytes or
    // from paths that may stay, but not from entries.
    auto restoring = restoreDocument(std::make_shared<Json>(std::move(document)), nullptr, std::move(onProgress));
    co_return co_await std::move(restoring);
}

QCoro::Task<ImportResult> ExportImportService::importFromZipPath(QString path, ProgressFn onProgress)
{
    // Shared because two workers use it in turn: this one for the document, and later the staging
    // one for the pictures. Each is awaited before the next starts, which keeps to the reader's
    // rule of one thread at a time.
    auto reader = std::make_shared<BackupArchiveReader>(path, BackupArchiveReader::limitsFor(m_parts.documentsFolder));
    auto reading = runOnWorker([reader]() {
        RestoreReadOutcome out;
        try {
            // Parsing and unpacking run on the worker, so a large backup does not hold up the
            // calling thread.
            out.document = std::make_shared<Json>(reader->readDocument());
        } catch (const RestoreError& error) {
            out.error = error.userText();
        } catch (const std::exception& error) {
            out.error = QStringLiteral("Error reading file: ") + QString::fromUtf8(error.what());
        }
        return out;
    });
    RestoreReadOutcome read = co_await std::move(reading);
    if (!read.document)
        co_return ImportResult{false, read.error, std::nullopt};
    // The reader goes along with the document, since its picture index was filled by readDocument
    // and the archive is still open.
    auto restoring = restoreDocument(std::move(read.document), reader, std::move(onProgress));
    co_return co_await std::move(restoring);
}

QCoro::Task<ImportResult> ExportImportService::importFromFile(ProgressFn onProgress)
{
    const FilePickerClient picker(&m_parts.plugins);
    FilePickRequest request;
    request.extensions = {QStringLiteral("json"), QStringLiteral("zip")};
    request.filterName = QStringLiteral("Backups");
    auto picking = picker.pickFiles(request);
    const FilePickResult picked = co_await std::move(picking);
    // An empty selection is treated like a cancelled one, which also makes taking the first path
    // below valid.
    if (picked.status == FilePickStatus::cancelled || (picked.status == FilePickStatus::picked && picked.paths.isEmpty()))
        co_return ImportResult{false, QStringLiteral("No file selected"), std::nullopt};
    if (!picked.picked())
        co_return ImportResult{false, QStringLiteral("Error reading file: ") + picked.errorText, std::nullopt};
    const QString path = picked.paths.constFirst();
    // The last suffix decides, in any case: "Backup.ZIP" and "a.json.zip" go the ZIP way. Any
    // other name is read as JSON, even if the picker let it through.
    if (QFileInfo(path).suffix().toLower() == QLatin1String("zip")) {
        auto restoring = importFromZipPath(path, std::move(onProgress));
        co_return co_await std::move(restoring);
    }
    auto reading = runOnWorker([path]() {
        RestoreReadOutcome out;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            out.error = QStringLiteral("Error reading file: ") + file.errorString();
            return out;
        }
        // Checked before readAll, so a file that is too large is refused without loading it. A
        // file of exactly the limit is accepted.
        if (file.size() > kMaxJsonFileBytes) {
            out.error = QStringLiteral("Error reading file: the file is larger than 512 MiB");
            return out;
        }
        const QByteArray bytes = file.readAll();
        // A read that breaks off still returns the bytes so far. Checking here reports the real
        // cause instead of a parse error about cut-off text.
        if (file.error() != QFileDevice::NoError) {
            out.error = QStringLiteral("Error reading file: ") + file.errorString();
            return out;
        }
        JsonParseResult parsed = parseJson(bytes);
        if (!parsed.ok())
            out.error = QStringLiteral("Error reading file: ") + parsed.error;
        else if (!parsed.value.is_object())
            out.error = QStringLiteral("Error reading file: the file is not a JSON object");
        else
            out.document = std::make_shared<Json>(std::move(parsed.value));
        return out;
    });
    RestoreReadOutcome read = co_await std::move(reading);
    if (!read.document)
        co_return ImportResult{false, read.error, std::nullopt};
    // Passes no archive, as importData does: the one JSON file is the whole source.
    auto restoring = restoreDocument(std::move(read.document), nullptr, std::move(onProgress));
    co_return co_await std::move(restoring);
}

} // namespace quillmere
