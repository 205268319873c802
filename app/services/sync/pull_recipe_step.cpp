/*
 * Applies the recipes of one page in three stages: read all ids, load what the device holds for
 * them, then write recipe by recipe. m_local and m_tagIds are filled before the first write and
 * only looked up afterwards, so they show the state from before this step. Each accepted recipe is
 * upserted first and its child lists follow, each cleared and written anew. Photo paths are
 * settled on the way by comparing the pulled path with the local file and its server key. The tags
 * of the page must already be stored when this runs.
 */
#include "services/sync/pull_recipe_step.h"

#include <QFileInfo>

#include "database/sqlite_connection.h"
#include "services/images/file_exists_cache.h"
#include "services/images/image_paths.h"
#include "services/sync/id_chunks.h"
#include "services/sync/pulled_row.h"
#include "services/sync/sync_wire_rows.h"

namespace quillmere {

namespace {

// The server path test comes before the disk is asked, because a path column can also hold a
// server key, which is not a file here.
bool isUsableLocalFile(const std::optional<QString>& path)
{
    return path && !path->isEmpty() && !isServerPath(*path) && localFileExists(*path);
}

// A server key as a pulled row may carry one: "../x" has the key's shape but names no picture
// of the server, only a file beside the current folder.
bool isServerKey(const std::optional<QString>& path)
{
    return path && safeImagePathForUrl(*path).has_value();
}

// Any number of extra keys may sit beside the known ones; only these are read.
std::optional<QString> tagIdOf(const Json& element)
{
    if (element.is_string())
        return fromUtf8String(element.get_ref<const std::string&>());
    // A "tagId" that is missing or null gives no id, and the caller skips the element; one that is
    // not a text throws PulledPageError.
    if (element.is_object())
        return PulledRow(element, "recipes.tags").text("tagId");
    return std::nullopt;
}

} // namespace

// Ids the table does not hold get no entry in m_local, and that absence is how apply knows a
// recipe is new to this device. The query stops at "WHERE id" because IdChunks completes it with
// the ids.
void PullRecipeStep::loadLocal(const QStringList& ids)
{
    // Only the columns the pull keeps or compares, and the stamps in UTC (never shown).
    IdChunks::forEachRow(m_connection,
        QStringLiteral("SELECT id, image_path, image_server_path, last_viewed_at, updated_at FROM recipes WHERE id"),
        ids, [&](const ResultRow& row) {
            m_local.insert(sqlconv::readText(row.at(0)).value_or(QString()),
                LocalRecipe{sqlconv::readText(row.at(1)), sqlconv::readText(row.at(2)),
                    PullApplyContext::storedStamp(row.at(3)), PullApplyContext::storedStamp(row.at(4))});
        });
}

// Gives the path back as it was pulled, not in canonical form, if it names an existing file under
// one of the picture folders; otherwise nothing.
std::optional<QString> PullRecipeStep::foreignPath(const QString& path) const
{
    // Canonical, so neither ".." nor a symbolic link leads out of the folders.
    const QFileInfo info(path);
    // A relative path would be resolved against the current folder of the process.
    if (!info.isAbsolute())
        return std::nullopt;
    // Qt returns an empty canonical path for a file that does not exist, so such a path is dropped
    // too.
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty())
        return std::nullopt;
    for (const QString& folder : m_pictureFolders) {
        // The added slash makes the match end at a folder border: with the folder "/data/pics",
        // "/data/pics/a.jpg" passes and "/data/pics-old/a.jpg" does not.
        if (canonical.startsWith(folder + u'/'))
            return path;
    }
    return std::nullopt;
}

// Chooses the path and server key to store. If "k1" is pulled and the local row has "k1" with the
// file "/p/a.jpg", the result is that file with "k1". If the local row has "k0", or its file is
// gone, both fields become "k1". With nothing pulled, a local photo without a server key stays,
// while one that had a key is cleared.
PullRecipeStep::Photo PullRecipeStep::recipePhoto(const std::optional<QString>& pulled, const LocalRecipe* local) const
{
    const bool pulledIsServer = isServerKey(pulled);
    // The file is asked for last: only a photo that could stay is worth a look at the disk.
    if (local && ((pulledIsServer && local->imageServerPath == pulled) || (!pulled && !local->imageServerPath))
        && isUsableLocalFile(local->imagePath))
        return {local->imagePath, pulledIsServer ? pulled : std::nullopt};
    if (pulledIsServer)
        return {pulled, pulled};
    if (!pulled)
        return {};
    // A text that is no server key is never stored as one; at most it stays as a local path.
    return {foreignPath(*pulled), std::nullopt};
}

// Returns how many recipes were written; skipped, refused and incomplete ones are not counted.
qint64 PullRecipeStep::apply(const Json* value, const std::optional<QSet<QString>>& skipRecipeIds)
{
    const std::vector<const Json*> rows = PulledRow::rowsOf(value);
    if (rows.empty())
        return 0;
    // PulledRow::id throws on a row without an id, so reading all ids first lets that happen
    // before this step has written anything. ids[i] belongs to rows[i], which the loop below
    // relies on.
    QStringList ids;
    ids.reserve(qsizetype(rows.size()));
    for (const Json* row : rows)
        ids.append(PulledRow(*row, RecipeWire::key).id());
    loadLocal(ids);
    // writeTags drops links to tags missing from this set, so a tag that arrives in the same page
    // must be in the table before this query.
    m_connection.forEachRow(QStringLiteral("SELECT id FROM tags"), {}, [&](const ResultRow& row) {
        m_tagIds.insert(sqlconv::readText(row.at(0)).value_or(QString()));
    });

    const QString key = QString::fromLatin1(RecipeWire::key);
    qint64 count = 0;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const QString& id = ids[i];
        if (skipRecipeIds && skipRecipeIds->contains(id))
            continue;
        const auto localIt = m_local.constFind(id);
        // The pointer stays valid because nothing is inserted into m_local during the loop. An id
        // that occurs twice in a page is compared both times with the state loaded before it.
        const LocalRecipe* local = localIt != m_local.cend() ? &*localIt : nullptr;
        if (!m_context.accept(key, id, local ? local->updatedAt : std::nullopt))
            continue;
        const PulledRow row(*rows[size_t(i)], RecipeWire::key);
        const RecipeWire pulled = RecipeWire::read(row);
        // A row without a cookbook or title cannot make a recipe; it is passed over before any
        // write, so the stored recipe and its lists stay as they are.
        if (!pulled.cookbookId || !pulled.title)
            continue;

        Recipe recipe;
        recipe.id = id;
        recipe.cookbookId = *pulled.cookbookId;
        recipe.title = *pulled.title;
        recipe.description = pulled.description;
        recipe.servings = pulled.servings;
        recipe.prepTimeMinutes = pulled.prepTimeMinutes;
        recipe.cookTimeMinutes = pulled.cookTimeMinutes;
        recipe.sourceUrl = pulled.sourceUrl;
        const Photo photo = recipePhoto(pulled.imagePath, local);
        recipe.imagePath = photo.path;
        recipe.imageServerPath = photo.serverPath;
        recipe.courseId = pulled.courseId;
        recipe.categoryId = pulled.categoryId;
        recipe.rating = pulled.rating;
        recipe.notes = pulled.notes;
        recipe.nutritionJson = pulled.nutritionJson;
        recipe.isFavorite = pulled.isFavorite.value_or(false);
        recipe.isPinned = pulled.isPinned.value_or(false);
        recipe.deletedAt = pulled.deletedAt;
        recipe.lastViewedAt = pulled.lastViewedAt;
        // The later viewing time wins: stored 10:05 against pulled 09:00 keeps 10:05, and a stored
        // time also wins over none.
        if (local && local->lastViewedAt && (!recipe.lastViewedAt || *local->lastViewedAt > *recipe.lastViewedAt))
            recipe.lastViewedAt = local->lastViewedAt;
        recipe.createdAt = pulled.createdAt.value_or(PulledRow::epoch());
        recipe.updatedAt = m_context.localize(pulled.updatedAt.value_or(PulledRow::epoch()));
        m_connection.upsert(Recipe::table(), recipe.toColumns(false), nullptr, [&] { return recipe.toString(); });

        // A list that is missing or null leaves the stored rows alone, while an empty list deletes
        // them all. The same holds for the three lists below.
        if (const Json* ingredients = row.list(IngredientWire::key))
            writeIngredients(id, *ingredients);
        if (const Json* steps = row.list(StepWire::key))
            writeSteps(id, *steps, local != nullptr);
        // "tags" is read only if "recipeTags" is missing or null; an empty "recipeTags" still wins
        // and clears the tags. The two link keys work the same way.
        if (const Json* tags = row.has("recipeTags") ? row.list("recipeTags") : row.list("tags"))
            writeTags(id, *tags);
        if (const Json* links = row.has("sourceLinks") ? row.list("sourceLinks") : row.list(RecipeLinkWire::key))
            writeLinks(id, *links);
        ++count;
    }
    return count;
}

void PullRecipeStep::writeIngredients(const QString& recipeId, const Json& list)
{
    // Clearing first removes ingredients that the pulled list no longer has, which upserts alone
    // would leave behind.
    m_connection.deleteWhere(Ingredient::table(), QStringLiteral("recipe_id = ?"), {recipeId});
    qint64 inserted = 0;
    for (const Json& element : list) {
        if (!element.is_object())
            continue;
        const IngredientWire row = IngredientWire::read(PulledRow(element, "recipes.ingredients"));
        QString name = row.name.value_or(QString()).trimmed();
        // The name is tested after trimming, so one made of spaces drops the ingredient.
        if (!row.id || name.isEmpty())
            continue;
        if (name.size() > ingredientNameLimit)
            name.truncate(ingredientNameLimit);
        Ingredient ingredient;
        ingredient.id = *row.id;
        ingredient.recipeId = recipeId;
        // The fallback counts written rows, not list positions: of three elements without an order
        // whose second is dropped, the third gets 1.
        ingredient.sortOrder = row.sortOrder.value_or(inserted);
        ingredient.amount = row.amount;
        ingredient.unit = row.unit;
        ingredient.name = std::move(name);
        ingredient.notes = row.notes;
        m_connection.upsert(Ingredient::table(), ingredient.toColumns(false), nullptr,
            [&] { return ingredient.toString(); });
        ++inserted;
    }
}

// Collects the step photos whose file is still on disk. It must run before writeSteps deletes the
// rows it reads.
PullRecipeStep::LocalStepPhotos PullRecipeStep::localStepPhotos(const QString& recipeId)
{
    LocalStepPhotos photos;
    m_connection.forEachRow(QStringLiteral("SELECT sort_order, image_path, image_server_path FROM steps "
                                           "WHERE recipe_id = ? AND image_path IS NOT NULL"),
        {recipeId}, [&](const ResultRow& row) {
            const std::optional<QString> path = sqlconv::readText(row.at(1));
            if (!isUsableLocalFile(path))
                return;
            // A photo with a server key can be found again by that key. One still waiting for
            // upload has none, so the order of its step serves instead.
            if (const std::optional<QString> server = sqlconv::readText(row.at(2)))
                photos.downloaded.insert(*server, *path);
            else
                photos.waiting.insert(sqlconv::readInteger(row.at(0)).value_or(0), *path);
        });
    return photos;
}

void PullRecipeStep::writeSteps(const QString& recipeId, const Json& list, bool hasLocal)
{
    // Steps of a recipe this device does not have cannot hold its photos.
    const LocalStepPhotos photos = hasLocal ? localStepPhotos(recipeId) : LocalStepPhotos{};
    // From here on the old photo paths exist only in `photos`.
    m_connection.deleteWhere(Step::table(), QStringLiteral("recipe_id = ?"), {recipeId});
    qint64 inserted = 0;
    for (const Json& element : list) {
        if (!element.is_object())
            continue;
        StepWire row = StepWire::read(PulledRow(element, "recipes.steps"));
        if (!row.id || !row.instruction)
            continue;
        Step step;
        step.id = *row.id;
        step.recipeId = recipeId;
        step.sortOrder = row.sortOrder.value_or(inserted);
        step.instruction = std::move(*row.instruction);
        step.durationMinutes = row.durationMinutes;
        const std::optional<QString>& pulled = row.imagePath;
        if (isServerKey(pulled)) {
            // The downloaded file is reused if this key was already fetched for one of the old
            // steps, even at another place; otherwise the key itself fills the path.
            step.imagePath = photos.downloaded.value(*pulled, *pulled);
            step.imageServerPath = pulled;
        } else if (!pulled) {
            // The place decides, not the step's id: a pulled step with order 2 and no photo takes
            // the waiting file of the old step with order 2. The server key stays empty.
            const auto waiting = photos.waiting.constFind(step.sortOrder);
            if (waiting != photos.waiting.cend())
                step.imagePath = *waiting;
        } else {
            step.imagePath = foreignPath(*pulled);
        }
        step.notes = row.notes;
        m_connection.upsert(Step::table(), step.toColumns(false), nullptr, [&] { return step.toString(); });
        ++inserted;
    }
}

void PullRecipeStep::writeTags(const QString& recipeId, const Json& list)
{
    m_connection.deleteWhere(RecipeTag::table(), QStringLiteral("recipe_id = ?"), {recipeId});
    for (const Json& element : list) {
        const std::optional<QString> tagId = tagIdOf(element);
        if (!tagId)
            continue;
        // Tags are stored under bare ids, so "u7:t3" has to become "t3" before the lookup and the
        // write.
        const QString bare = PulledRow::bareId(*tagId);
        if (!m_tagIds.contains(bare))
            continue;
        const RecipeTag link{recipeId, bare};
        // Two elements can come down to the same bare id, such as "u7:t3" and "t3"; OrIgnore lets
        // the second pass where the table forbids the pair twice.
        m_connection.insert(RecipeTag::table(), link.toColumns(false), InsertMode::OrIgnore,
            [&] { return link.toString(); });
    }
}

void PullRecipeStep::writeLinks(const QString& recipeId, const Json& list)
{
    // Only links that start at this recipe are replaced; links from other recipes to it stay.
    m_connection.deleteWhere(RecipeLink::table(), QStringLiteral("source_recipe_id = ?"), {recipeId});
    for (const Json& element : list) {
        if (!element.is_object())
            continue;
        const RecipeLinkWire row = RecipeLinkWire::read(PulledRow(element, "recipes.recipeLinks"));
        if (!row.ingredientId || !row.linkedRecipeId)
            continue;
        // created_at is left to the column default: a link's age is this device's own.
        RecipeLinksCompanion link;
        link.sourceRecipeId = recipeId;
        link.ingredientId = *row.ingredientId;
        link.linkedRecipeId = *row.linkedRecipeId;
        link.scale = row.scale.value_or(1.0);
        // Unlike ingredients and steps, links without an order all get 0.
        link.sortOrder = row.sortOrder.value_or(0);
        m_connection.upsert(RecipeLink::table(), link.toColumns(), nullptr, [&] { return link.toString(); });
    }
}

} // namespace quillmere
