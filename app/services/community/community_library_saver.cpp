/*
 * Copies chosen recipes of a community publication into the local library. The save first checks
 * the positions, then downloads pictures to files while it builds the rows in memory, then
 * resolves links between the recipes, and last hands all rows to the database worker for one
 * transaction. New ids are made before the write, which lets links and the result refer to rows
 * that do not exist yet. Files are written before the rows, so a failed write has to delete them
 * again.
 */
#include "services/community/community_library_saver.h"

#include "database/app_database.h"
#include "database/schema_rows.h"
#include "database/sqlite_connection.h"
#include "services/community/community_service.h"
#include "services/images/image_service.h"
#include "utils/clock.h"
#include "utils/diagnostics.h"
#include "utils/exception_message.h"
#include "utils/uuid.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace quillmere {

namespace {

// The rows of one position, made before the transaction so the worker only writes.
struct SavedRecipeRows {
    // The recipe's id is already set here and is read back later for tags, links and the result.
    RecipesCompanion recipe;
    QList<IngredientsCompanion> ingredients;
    QList<StepsCompanion> steps;
    QStringList tags;
};

// The worker's answer: no failure when everything was written.
struct SavedLibraryWrite {
    std::exception_ptr failure;
};

// A plain insert suits rows whose ids were freshly made; tags, tag links and recipe links go
// through upsert instead.
template <typename Companion>
void insertSavedRow(SqliteConnection& c, const Companion& row)
{
    c.insert(Companion::table(), row.toColumns(), InsertMode::Plain, [&] { return row.toString(); });
}

// A tag is shared by its text. One that was deleted comes back, so the recipe is not linked to a
// tag the library hides.
void ensureSavedTag(SqliteConnection& c, const QString& tag)
{
    const QList<Tag> found = c.queryRows<Tag>(QStringLiteral("SELECT * FROM tags WHERE id = ?"), {SqlValue(tag)});
    if (found.isEmpty()) {
        // The text serves as both id and name, which is why the lookup above can search by id.
        const TagsCompanion row = TagsCompanion::insert(tag, tag);
        c.upsert(Tag::table(), row.toColumns(), nullptr, [&] { return row.toString(); });
        return;
    }
    if (found.constFirst().deletedAt) {
        TagsCompanion restore;
        // Sets the column to an empty date, which is what undeletes the tag; no other field of it
        // is set.
        restore.deletedAt = std::optional<QDateTime>();
        c.update(Tag::table(), restore.toColumns(false), QStringLiteral("id = ?"), {SqlValue(tag)},
            [&] { return restore.toString(); });
    }
}

// Parents go in before their children: the cookbook, then each recipe with its ingredients, steps
// and tags. An exception is caught outside the transaction call and returned as a value for the
// waiting coroutine.
SavedLibraryWrite writeSavedRows(SqliteConnection& c, const std::optional<CookbooksCompanion>& cookbook,
    const QList<SavedRecipeRows>& recipes, const QList<RecipeLinksCompanion>& links)
{
    try {
        c.runInTransaction([&] {
            if (cookbook)
                insertSavedRow(c, *cookbook);
            for (const SavedRecipeRows& rows : recipes) {
                insertSavedRow(c, rows.recipe);
                for (const auto& row : rows.ingredients)
                    insertSavedRow(c, row);
                for (const auto& row : rows.steps)
                    insertSavedRow(c, row);
                for (const QString& tag : rows.tags) {
                    // The tag must exist and be visible before the row that ties the recipe to it
                    // is written.
                    ensureSavedTag(c, tag);
                    const RecipeTagsCompanion row = RecipeTagsCompanion::insert(rows.recipe.id.value(), tag);
                    c.upsert(RecipeTag::table(), row.toColumns(), nullptr, [&] { return row.toString(); });
                }
            }
            // Links wait until all recipes are in, because one may point to a recipe later in the
            // list.
            for (const auto& link : links)
                c.upsert(RecipeLink::table(), link.toColumns(), nullptr, [&] { return link.toString(); });
        });
    } catch (...) {
        return {std::current_exception()};
    }
    return {};
}

// Every call makes new ids, so saving a publication twice gives separate copies. Picture paths
// come from the arguments, as the recipe's own paths belong to the publication.
SavedRecipeRows savedRowsOf(const CommunityRecipe& recipe, const QString& cookbookId, const QDateTime& now,
    const std::optional<QString>& cover, const QList<std::optional<QString>>& stepPictures)
{
    SavedRecipeRows rows;
    const QString id = QStringLiteral("cr_") + uuidV4();
    rows.recipe = RecipesCompanion::insert(id, cookbookId, recipe.title);
    rows.recipe.description = recipe.description;
    rows.recipe.servings = recipe.servings;
    rows.recipe.prepTimeMinutes = recipe.prepTimeMinutes;
    rows.recipe.cookTimeMinutes = recipe.cookTimeMinutes;
    rows.recipe.sourceUrl = recipe.sourceUrl;
    rows.recipe.categoryId = recipe.categoryId;
    rows.recipe.courseId = recipe.courseId;
    rows.recipe.rating = recipe.rating;
    rows.recipe.notes = recipe.notes;
    rows.recipe.nutritionJson = recipe.nutritionJson;
    rows.recipe.imagePath = cover;
    rows.recipe.lastViewedAt = std::optional<QDateTime>(now);
    // Ingredients keep the order of the publication, since recipe links name them by their index
    // in this list, not by sort order.
    for (const CommunityIngredient& ingredient : recipe.ingredients) {
        auto row = IngredientsCompanion::insert(QStringLiteral("ci_") + uuidV4(), id, ingredient.sortOrder, ingredient.name);
        row.amount = ingredient.amount;
        row.unit = ingredient.unit;
        row.notes = ingredient.notes;
        rows.ingredients.append(std::move(row));
    }
    for (qsizetype k = 0; k < recipe.steps.size(); ++k) {
        const CommunityStep& step = recipe.steps.at(k);
        auto row = StepsCompanion::insert(QStringLiteral("cs_") + uuidV4(), id, step.sortOrder, step.instruction);
        row.durationMinutes = step.durationMinutes;
        row.notes = step.notes;
        // Pictures are matched by the step's place in the list; a step beyond the end of the
        // picture list gets none.
        row.imagePath = k < stepPictures.size() ? stepPictures.at(k) : std::nullopt;
        rows.steps.append(std::move(row));
    }
    rows.tags = recipe.tags;
    return rows;
}

bool presentText(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

} // namespace

CommunityLibrarySaver::CommunityLibrarySaver(AppDatabase& database, ImageService& images, QUrl apiBaseUrl)
    : m_database(database)
    , m_images(images)
    , m_apiBaseUrl(std::move(apiBaseUrl))
{
}

// The id becomes part of a file name, so one with a slash or dot, or longer than 64 characters, is
// replaced: "ab/12" gives "p". Names stay distinct because callers add a new uuid.
QString CommunityLibrarySaver::fileNameId(const QString& publicationId)
{
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return safe.match(publicationId).hasMatch() ? publicationId : QStringLiteral("p");
}

// A path that gives no address and a failed download both return none, which the caller counts as
// a missing picture. The value returned on success is the path stored in the row.
QCoro::Task<std::optional<QString>> CommunityLibrarySaver::fetchPicture(QString publicationId, QString path, QString fileName) const
{
    const std::optional<QUrl> url = CommunityService::communityImageUrl(m_apiBaseUrl, publicationId, path);
    if (!url)
        co_return std::nullopt;
    QCoro::Task<ImageFetchResult> fetching = m_images.downloadAndSaveImage(*url, fileName);
    const ImageFetchResult fetched = co_await std::move(fetching);
    if (!fetched.ok())
        co_return std::nullopt;
    co_return fetched.value;
}

// Missing pictures do not stop a save; they are counted in the result. A bad position or a failed
// write sets the error.
QCoro::Task<CommunityLibrarySave> CommunityLibrarySaver::save(CommunityDetail publication, QList<int> positions,
    std::optional<QString> cookbookId, bool withImages, Progress progress) const
{
    CommunityLibrarySave result;
    const qsizetype count = publication.recipes.size();
    // All positions are checked before the first download, so a bad one leaves nothing behind. The
    // message counts from 1: position 4 of a four-recipe publication is reported as recipe 5.
    for (const int p : positions) {
        if (p < 0 || p >= count) {
            result.error = QStringLiteral("recipe %1 is not in the publication").arg(p + 1);
            co_return result;
        }
    }
    const bool newCookbook = !cookbookId;
    result.cookbookId = cookbookId.value_or(QStringLiteral("community_") + uuidV4());
    const QString nameId = fileNameId(publication.id);
    // Taken once, so all recipes of this save carry the same viewing time.
    const QDateTime now = m_database.clock().nowLocal();

    QStringList written;
    QList<SavedRecipeRows> recipes;
    // Place is the order of saving, while the position is the index in the publication. For
    // positions 2 and 0, the first entry of the row list is the publication's third recipe.
    for (qsizetype place = 0; place < positions.size(); ++place) {
        // Reported before the recipe's pictures are fetched, counted from 1, and also when
        // pictures are turned off.
        if (progress.pictures)
            progress.pictures(int(place + 1), int(positions.size()));
        const CommunityRecipe& recipe = publication.recipes.at(positions.at(place));
        std::optional<QString> cover;
        if (withImages && presentText(recipe.imagePath)) {
            auto fetching = fetchPicture(publication.id, *recipe.imagePath,
                QStringLiteral("community_%1_%2_cover.jpg").arg(nameId, uuidV4()));
            cover = co_await std::move(fetching);
            if (cover)
                written.append(*cover);
            else
                ++result.missingPictures;
        }
        QList<std::optional<QString>> stepPictures;
        for (const CommunityStep& step : recipe.steps) {
            std::optional<QString> picture;
            if (withImages && presentText(step.imagePath)) {
                // The step number is filled in by a second call, which finds just its own
                // placeholder because neither the checked id nor the uuid can hold a percent sign.
                auto fetching = fetchPicture(publication.id, *step.imagePath,
                    QStringLiteral("community_%1_%2_step%3.jpg").arg(nameId, uuidV4()).arg(step.sortOrder));
                picture = co_await std::move(fetching);
                if (picture)
                    written.append(*picture);
                else
                    ++result.missingPictures;
            }
            // Appended even when empty, so that list places keep matching the steps.
            stepPictures.append(picture);
        }
        recipes.append(savedRowsOf(recipe, result.cookbookId, now, cover, stepPictures));
    }
    if (progress.saving)
        progress.saving();

    // Links by position: a sub-recipe that was not saved, or an ingredient index that names no
    // ingredient, leaves the link out.
    QHash<int, QString> recipeIds;
    // Maps a publication index to the new recipe id. If a position is given twice, both copies are
    // saved and links lead to the later one.
    for (qsizetype place = 0; place < positions.size(); ++place)
        recipeIds.insert(positions.at(place), recipes.at(place).recipe.id.value());
    QList<RecipeLinksCompanion> links;
    for (qsizetype place = 0; place < positions.size(); ++place) {
        const SavedRecipeRows& rows = recipes.at(place);
        for (const CommunityRecipeLink& link : publication.recipes.at(positions.at(place)).recipeLinks) {
            // The bounds are tested before the cast to int. With positions 0 and 2 of three
            // recipes, a link from 0 to 2 is kept and one from 0 to 1 finds no target.
            const auto target = link.linkedRecipeIndex >= 0 && link.linkedRecipeIndex < count
                ? recipeIds.constFind(int(link.linkedRecipeIndex)) : recipeIds.cend();
            if (target == recipeIds.cend() || link.ingredientIndex < 0 || link.ingredientIndex >= rows.ingredients.size())
                continue;
            auto row = RecipeLinksCompanion::insert(rows.recipe.id.value(), rows.ingredients.at(link.ingredientIndex).id.value(), *target);
            row.scale = link.scale;
            links.append(std::move(row));
        }
    }
    std::optional<CookbooksCompanion> cookbook;
    // A cookbook chosen by the caller gets no row here, so its title and description stay as they
    // are.
    if (newCookbook) {
        cookbook = CookbooksCompanion::insert(result.cookbookId, publication.title);
        cookbook->description = publication.description;
    }
    // Must come before the rows are moved into the worker's function below, which leaves this list
    // without its contents.
    for (const SavedRecipeRows& rows : recipes)
        result.recipeIds.append(rows.recipe.id.value());

    // The function owns its data because it runs on the database worker, apart from this
    // coroutine.
    auto writing = m_database.run([cookbook, recipes = std::move(recipes), links = std::move(links)](SqliteConnection& c) {
        return writeSavedRows(c, cookbook, recipes, links);
    });
    const std::exception_ptr failure = (co_await std::move(writing)).failure;
    if (failure) {
        result.error = exceptionMessage(failure);
        result.failure = failure;
        // The ids named rows that were not saved, so they are withdrawn from the result.
        result.recipeIds.clear();
        logLine(u"Community", QStringLiteral("download save failed: ") + result.error);
        // With the write failed, no new row refers to these pictures, and they would otherwise
        // stay on disk unused.
        for (const QString& file : written)
            QFile::remove(file);
    }
    co_return result;
}

} // namespace quillmere
