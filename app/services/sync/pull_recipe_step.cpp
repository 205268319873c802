#include "services/sync/pull_recipe_step.h"

#include <QFileInfo>

#include "database/sqlite_connection.h"
#include "services/images/file_exists_cache.h"
#include "services/images/image_paths.h"
#include "services/sync/id_chunks.h"
#include "services/sync/pulled_row.h"

namespace quillmere {

namespace {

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
    if (element.is_object())
        return PulledRow(element, "recipes.tags").text("tagId");
    return std::nullopt;
}

} // namespace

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

std::optional<QString> PullRecipeStep::foreignPath(const QString& path) const
{
    // Canonical, so neither ".." nor a symbolic link leads out of the folders.
    const QFileInfo info(path);
    if (!info.isAbsolute())
        return std::nullopt;
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty())
        return std::nullopt;
    for (const QString& folder : m_pictureFolders) {
        if (canonical.startsWith(folder + u'/'))
            return path;
    }
    return std::nullopt;
}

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
    return {foreignPath(*pulled), std::nullopt};
}

qint64 PullRecipeStep::apply(const Json* value, const std::optional<QSet<QString>>& skipRecipeIds)
{
    const std::vector<const Json*> rows = PulledRow::rowsOf(value);
    if (rows.empty())
        return 0;
    QStringList ids;
    ids.reserve(qsizetype(rows.size()));
    for (const Json* row : rows)
        ids.append(PulledRow(*row, "recipes").id());
    loadLocal(ids);
    m_connection.forEachRow(QStringLiteral("SELECT id FROM tags"), {}, [&](const ResultRow& row) {
        m_tagIds.insert(sqlconv::readText(row.at(0)).value_or(QString()));
    });

    const QString key = QStringLiteral("recipes");
    qint64 count = 0;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const QString& id = ids[i];
        if (skipRecipeIds && skipRecipeIds->contains(id))
            continue;
        const auto localIt = m_local.constFind(id);
        const LocalRecipe* local = localIt != m_local.cend() ? &*localIt : nullptr;
        if (!m_context.accept(key, id, local ? local->updatedAt : std::nullopt))
            continue;
        const PulledRow row(*rows[size_t(i)], "recipes");
        const std::optional<QString> cookbookId = row.text("cookbookId");
        const std::optional<QString> title = row.text("title");
        if (!cookbookId || !title)
            continue;

        Recipe recipe;
        recipe.id = id;
        recipe.cookbookId = *cookbookId;
        recipe.title = *title;
        recipe.description = row.text("description");
        recipe.servings = row.text("servings");
        recipe.prepTimeMinutes = row.integer("prepTimeMinutes");
        recipe.cookTimeMinutes = row.integer("cookTimeMinutes");
        recipe.sourceUrl = row.text("sourceUrl");
        const Photo photo = recipePhoto(row.text("imagePath"), local);
        recipe.imagePath = photo.path;
        recipe.imageServerPath = photo.serverPath;
        recipe.courseId = row.text("courseId");
        recipe.categoryId = row.text("categoryId");
        recipe.rating = row.integer("rating");
        recipe.notes = row.text("notes");
        recipe.nutritionJson = row.text("nutritionJson");
        recipe.isFavorite = row.boolean("isFavorite").value_or(false);
        recipe.isPinned = row.boolean("isPinned").value_or(false);
        recipe.deletedAt = row.dateNullable("deletedAt");
        recipe.lastViewedAt = row.dateNullable("lastViewedAt");
        if (local && local->lastViewedAt && (!recipe.lastViewedAt || *local->lastViewedAt > *recipe.lastViewedAt))
            recipe.lastViewedAt = local->lastViewedAt;
        recipe.createdAt = row.date("createdAt");
        recipe.updatedAt = m_context.localize(row.date("updatedAt"));
        m_connection.upsert(Recipe::table(), recipe.toColumns(false), nullptr, [&] { return recipe.toString(); });

        if (const Json* ingredients = row.list("ingredients"))
            writeIngredients(id, *ingredients);
        if (const Json* steps = row.list("steps"))
            writeSteps(id, *steps, local != nullptr);
        if (const Json* tags = row.has("recipeTags") ? row.list("recipeTags") : row.list("tags"))
            writeTags(id, *tags);
        if (const Json* links = row.has("sourceLinks") ? row.list("sourceLinks") : row.list("recipeLinks"))
            writeLinks(id, *links);
        ++count;
    }
    return count;
}

void PullRecipeStep::writeIngredients(const QString& recipeId, const Json& list)
{
    m_connection.deleteWhere(Ingredient::table(), QStringLiteral("recipe_id = ?"), {recipeId});
    qint64 inserted = 0;
    for (const Json& element : list) {
        if (!element.is_object())
            continue;
        const PulledRow row(element, "recipes.ingredients");
        const std::optional<QString> id = row.text("id");
        QString name = row.text("name").value_or(QString()).trimmed();
        if (!id || name.isEmpty())
            continue;
        if (name.size() > ingredientNameLimit)
            name.truncate(ingredientNameLimit);
        Ingredient ingredient;
        ingredient.id = *id;
        ingredient.recipeId = recipeId;
        ingredient.sortOrder = row.integer("sortOrder").value_or(inserted);
        ingredient.amount = row.text("amount");
        ingredient.unit = row.text("unit");
        ingredient.name = std::move(name);
        ingredient.notes = row.text("notes");
        m_connection.upsert(Ingredient::table(), ingredient.toColumns(false), nullptr,
            [&] { return ingredient.toString(); });
        ++inserted;
    }
}

PullRecipeStep::LocalStepPhotos PullRecipeStep::localStepPhotos(const QString& recipeId)
{
    LocalStepPhotos photos;
    m_connection.forEachRow(QStringLiteral("SELECT sort_order, image_path, image_server_path FROM steps "
                                           "WHERE recipe_id = ? AND image_path IS NOT NULL"),
        {recipeId}, [&](const ResultRow& row) {
            const std::optional<QString> path = sqlconv::readText(row.at(1));
            if (!isUsableLocalFile(path))
                return;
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
    m_connection.deleteWhere(Step::table(), QStringLiteral("recipe_id = ?"), {recipeId});
    qint64 inserted = 0;
    for (const Json& element : list) {
        if (!element.is_object())
            continue;
        const PulledRow row(element, "recipes.steps");
        const std::optional<QString> id = row.text("id");
        std::optional<QString> instruction = row.text("instruction");
        if (!id || !instruction)
            continue;
        Step step;
        step.id = *id;
        step.recipeId = recipeId;
        step.sortOrder = row.integer("sortOrder").value_or(inserted);
        step.instruction = std::move(*instruction);
        step.durationMinutes = row.integer("durationMinutes");
        const std::optional<QString> pulled = row.text("imagePath");
        if (isServerKey(pulled)) {
            step.imagePath = photos.downloaded.value(*pulled, *pulled);
            step.imageServerPath = pulled;
        } else if (!pulled) {
            const auto waiting = photos.waiting.constFind(step.sortOrder);
            if (waiting != photos.waiting.cend())
                step.imagePath = *waiting;
        } else {
            step.imagePath = foreignPath(*pulled);
        }
        step.notes = row.text("notes");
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
        const QString bare = PulledRow::bareId(*tagId);
        if (!m_tagIds.contains(bare))
            continue;
        const RecipeTag link{recipeId, bare};
        m_connection.insert(RecipeTag::table(), link.toColumns(false), InsertMode::OrIgnore,
            [&] { return link.toString(); });
    }
}

void PullRecipeStep::writeLinks(const QString& recipeId, const Json& list)
{
    m_connection.deleteWhere(RecipeLink::table(), QStringLiteral("source_recipe_id = ?"), {recipeId});
    for (const Json& element : list) {
        if (!element.is_object())
            continue;
        const PulledRow row(element, "recipes.recipeLinks");
        const std::optional<QString> ingredientId = row.text("ingredientId");
        const std::optional<QString> linkedRecipeId = row.text("linkedRecipeId");
        if (!ingredientId || !linkedRecipeId)
            continue;
        // created_at is left to the column default: a link's age is this device's own.
        RecipeLinksCompanion link;
        link.sourceRecipeId = recipeId;
        link.ingredientId = *ingredientId;
        link.linkedRecipeId = *linkedRecipeId;
        link.scale = row.number("scale").value_or(1.0);
        link.sortOrder = row.integer("sortOrder").value_or(0);
        m_connection.upsert(RecipeLink::table(), link.toColumns(), nullptr, [&] { return link.toString(); });
    }
}

} // namespace quillmere
