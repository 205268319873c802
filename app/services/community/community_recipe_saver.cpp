/*
 * Copies one community recipe into the local library. The rows are built in memory first, with a
 * fresh recipe id from which the row ids and picture file names derive; a page recipe then has its
 * pictures downloaded, and the database worker finally inserts everything in one transaction. Both
 * saves meet in write(), which turns a failure into a result and deletes the picture files it was
 * handed.
 */
#include "services/community/community_recipe_saver.h"

#include "database/app_database.h"
#include "database/sqlite_connection.h"
#include "services/community/community_service.h"
#include "services/images/image_service.h"
#include "utils/clock.h"
#include "utils/diagnostics.h"
#include "utils/exception_message.h"
#include "utils/id_stamps.h"

#include <QFile>
#include <QStringList>

namespace quillmere {

namespace {

// The rows of one copy, made before anything is written.
struct CopyRows {
    RecipesCompanion recipe;
    QList<IngredientsCompanion> ingredients;
    QList<StepsCompanion> steps;
};

// The rows both saves share: the recipe's own columns and every ingredient and step by position.
template <typename Source>
CopyRows rowsOf(const Source& source, const QString& id, const QString& cookbookId, const QDateTime& now)
{
    // Source is a feed item or a page recipe; just the members both have are read here, and
    // saveRecipe adds the page's extra columns afterwards.
    CopyRows rows;
    rows.recipe = RecipesCompanion::insert(id, cookbookId, source.title);
    rows.recipe.description = source.description;
    rows.recipe.servings = source.servings;
    rows.recipe.prepTimeMinutes = source.prepTimeMinutes;
    rows.recipe.cookTimeMinutes = source.cookTimeMinutes;
    rows.recipe.courseId = source.courseId;
    rows.recipe.lastViewedAt = std::optional<QDateTime>(now);
    for (qsizetype i = 0; i < source.ingredients.size(); ++i) {
        const CommunityIngredient& entry = source.ingredients.at(i);
        // The id uses the list position, not sortOrder, so entries that share a sort order still
        // get different ids; the third ingredient of "cr_5" is "cr_5_ing_2".
        auto row = IngredientsCompanion::insert(id + QStringLiteral("_ing_%1").arg(i), id, entry.sortOrder, entry.name);
        row.amount = entry.amount;
        row.unit = entry.unit;
        row.notes = entry.notes;
        rows.ingredients.append(std::move(row));
    }
    for (qsizetype i = 0; i < source.steps.size(); ++i) {
        const CommunityStep& entry = source.steps.at(i);
        auto row = StepsCompanion::insert(id + QStringLiteral("_step_%1").arg(i), id, entry.sortOrder, entry.instruction);
        row.durationMinutes = entry.durationMinutes;
        row.notes = entry.notes;
        rows.steps.append(std::move(row));
    }
    return rows;
}

template <typename Companion>
void insertOn(SqliteConnection& c, const Companion& row)
{
    // The row's text goes in as a callable, so it is built only if insert calls it.
    c.insert(Companion::table(), row.toColumns(), InsertMode::Plain, [&] { return row.toString(); });
}

// A job's answer: none when everything was written, else what stopped it.
struct CopyWrite {
    std::exception_ptr failure;
};

CopyWrite writeCopy(SqliteConnection& c, const CopyRows& rows)
{
    // The exception is caught outside runInTransaction, so it has already left the transaction,
    // and it travels back to write() as a value. The recipe row goes in first because the others
    // carry its id.
    try {
        c.runInTransaction([&] {
            insertOn(c, rows.recipe);
            for (const auto& row : rows.ingredients)
                insertOn(c, row);
            for (const auto& row : rows.steps)
                insertOn(c, row);
        });
    } catch (...) {
        return {std::current_exception()};
    }
    return {};
}

QString newRecipeId(AppDatabase& database)
{
    return database.idStamps().nextId(QStringLiteral("cr_"));
}

QCoro::Task<CommunityRecipeSave> write(AppDatabase& database, CopyRows rows, QStringList files)
{
    CommunityRecipeSave result;
    // Taken before the rows are moved into the job, since rows must not be read after that.
    const QString id = rows.recipe.id.value();
    auto writing = database.run([rows = std::move(rows)](SqliteConnection& c) { return writeCopy(c, rows); });
    const std::exception_ptr failure = (co_await std::move(writing)).failure;
    if (failure) {
        // recipeId stays unset on this path, and that is what makes ok() false; error and failure
        // only describe the reason.
        result.error = exceptionMessage(failure);
        result.failure = failure;
        logLine(u"Community", QStringLiteral("saving a recipe failed: ") + result.error);
        // The pictures belong to rows that were never written.
        for (const QString& file : files)
            QFile::remove(file);
        co_return result;
    }
    result.recipeId = id;
    co_return result;
}

} // namespace

CommunityRecipeSaver::CommunityRecipeSaver(AppDatabase& database, ImageService& images, const CommunityService& community)
    : m_database(database), m_images(images), m_community(community)
{
}

// Members the feed does not carry, such as source, category, rating, notes, nutrition and links,
// keep their defaults. The feed's cookbook, creation time and download count have no place in the
// result and are dropped.
CommunityRecipe CommunityRecipeSaver::recipeOf(const CommunityRecipeFeedItem& item)
{
    CommunityRecipe recipe;
    recipe.id = item.id;
    recipe.title = item.title;
    recipe.description = item.description;
    recipe.servings = item.servings;
    recipe.prepTimeMinutes = item.prepTimeMinutes;
    recipe.cookTimeMinutes = item.cookTimeMinutes;
    recipe.imagePath = item.imagePath;
    recipe.courseId = item.courseId;
    recipe.ingredients = item.ingredients;
    recipe.steps = item.steps;
    recipe.tags = item.tags;
    recipe.cookCount = item.cookCount;
    return recipe;
}

QCoro::Task<CommunityRecipeSave> CommunityRecipeSaver::saveFeedRecipe(CommunityRecipeFeedItem item, QString cookbookId) const
{
    CopyRows rows = rowsOf(item, newRecipeId(m_database), cookbookId, m_database.clock().nowLocal());
    // No files are passed, because a feed copy fetches no pictures and a failed write has nothing
    // to remove.
    auto writing = write(m_database, std::move(rows), {});
    CommunityRecipeSave result = co_await std::move(writing);
    // A failed write is not counted. The item was taken by value, so its id is still there after
    // the wait.
    if (result.ok() && item.id) {
        // Counted for the feed's figures only; the copy stands whatever the server says.
        auto counting = m_community.trackRecipeDownload(*item.id);
        Q_UNUSED(counting);
    }
    co_return result;
}

QCoro::Task<CommunityRecipeSave> CommunityRecipeSaver::saveRecipe(CommunityRecipe recipe, QString publicationId,
    QString cookbookId) const
{
    // The id is needed before the downloads, because the picture file names start with it.
    const QString id = newRecipeId(m_database);
    CopyRows rows = rowsOf(recipe, id, cookbookId, m_database.clock().nowLocal());
    rows.recipe.sourceUrl = recipe.sourceUrl;
    rows.recipe.categoryId = recipe.categoryId;
    rows.recipe.rating = recipe.rating;
    rows.recipe.notes = recipe.notes;
    rows.recipe.nutritionJson = recipe.nutritionJson;
    // Starts as no picture and is replaced only by the result of a fetch, so the server's path
    // never ends up in the local row.
    rows.recipe.imagePath = std::optional<QString>();

    int missing = 0;
    QStringList files;
    // One at a time, the cover first; the transaction never waits on the network.
    const auto fetch = [&](const QString& path, const QString& fileName) -> QCoro::Task<std::optional<QString>> {
        const std::optional<QUrl> url = m_community.communityImageUrl(publicationId, path);
        if (!url) {
            // An address that cannot be made counts as a missing picture just like a failed
            // download; neither stops the save.
            ++missing;
            co_return std::nullopt;
        }
        auto downloading = m_images.downloadAndSaveImage(*url, fileName);
        const ImageFetchResult fetched = co_await std::move(downloading);
        if (!fetched.ok()) {
            ++missing;
            co_return std::nullopt;
        }
        // The same value goes into the row and into files, so write() can remove exactly what was
        // stored here.
        files.append(fetched.value);
        co_return fetched.value;
    };
    if (recipe.imagePath && !recipe.imagePath->isEmpty()) {
        auto fetching = fetch(*recipe.imagePath, id + QStringLiteral("_cover.jpg"));
        rows.recipe.imagePath = co_await std::move(fetching);
    }
    for (qsizetype i = 0; i < recipe.steps.size(); ++i) {
        // rowsOf made one row per step in the same order, so index i means the same step in both
        // lists.
        rows.steps[i].imagePath = std::optional<QString>();
        const std::optional<QString>& path = recipe.steps.at(i).imagePath;
        // A step that never had a picture is not counted as missing.
        if (!path || path->isEmpty())
            continue;
        auto fetching = fetch(*path, id + QStringLiteral("_step_%1.jpg").arg(i));
        rows.steps[i].imagePath = co_await std::move(fetching);
    }
    auto writing = write(m_database, std::move(rows), files);
    CommunityRecipeSave result = co_await std::move(writing);
    // Set after a failed write as well, so the count tells how the downloads went and not whether
    // the recipe was saved.
    result.missingPictures = missing;
    co_return result;
}

} // namespace quillmere
