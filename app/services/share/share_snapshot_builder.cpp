/*
 * Gathers one recipe and the recipes its ingredients link to into a single JSON object. A build
 * starts in a member function but runs in static coroutines that carry their own copy of the
 * builder. Each recipe is read from the database, its pictures are uploaded, and only then is its
 * JSON written, because the picture members hold the uploaded paths. Sub-recipes go through the
 * same step as the main recipe, but their own links are not followed.
 */
#include "services/share/share_snapshot_builder.h"

#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "services/images/image_service.h"
#include "utils/await_before.h"
#include "utils/diagnostics.h"
#include "utils/json_or_null.h"

#include <QHash>
#include <QStringList>

namespace quillmere {

ShareSnapshotBuilder::ShareSnapshotBuilder(AppDatabase& database, ImageService& images, const Clock& clock)
    : m_database(&database)
    , m_images(&images)
    , m_clock(&clock)
{
}

QCoro::Task<Json> ShareSnapshotBuilder::build(Recipe recipe) const
{
    // The copy of the builder lives in the coroutine's frame, so the work does not touch this
    // object again after a suspension. The builder itself may go away while a build waits; the
    // services it points to may not.
    return run(*this, std::move(recipe));
}

QCoro::Task<std::optional<QString>> ShareSnapshotBuilder::upload(ShareSnapshotBuilder self, std::optional<QString> path)
{
    // A missing path and an empty one both mean there is no picture, so no upload is started.
    if (!path || path->isEmpty())
        co_return std::nullopt;
    auto uploading = awaitBefore(self.m_images->communityUploadLocalPath(*path), *self.m_clock, self.m_uploadLimit);
    const std::optional<ImageUploadResult> result = co_await std::move(uploading);
    if (!result) {
        // Dividing by 1000.0 keeps fractions: 20000 ms is logged as 20 s and 1500 ms as 1.5 s.
        logLine(u"Share", QStringLiteral("image upload skipped: no answer within %1 s").arg(self.m_uploadLimit.count() / 1000.0));
        co_return std::nullopt;
    }
    // The local path is not passed on in this case, since it would mean nothing on another device.
    if (!result->isUploaded())
        co_return std::nullopt;
    co_return result->path;
}

QCoro::Task<Json> ShareSnapshotBuilder::snapOne(ShareSnapshotBuilder self, Recipe recipe)
{
    const RecipeDao dao(*self.m_database);
    const QList<Ingredient> ingredients = co_await dao.getIngredientsForRecipe(recipe.id);
    const QList<Step> steps = co_await dao.getStepsForRecipe(recipe.id);
    const std::optional<QString> cover = co_await upload(self, recipe.imagePath);
    // Holds only the steps whose upload succeeded; a step without an entry gets a null imagePath
    // below.
    QHash<QString, QString> stepPictures;
    for (const Step& step : steps) {
        if (const std::optional<QString> uploaded = co_await upload(self, step.imagePath))
            stepPictures.insert(step.id, *uploaded);
    }

    Json snap = Json::object();
    snap["id"] = toJson(recipe.id);
    snap["title"] = toJson(recipe.title);
    snap["description"] = toJsonOrNull(recipe.description);
    snap["servings"] = toJsonOrNull(recipe.servings);
    snap["prepTimeMinutes"] = toJsonOrNull(recipe.prepTimeMinutes);
    snap["cookTimeMinutes"] = toJsonOrNull(recipe.cookTimeMinutes);
    snap["sourceUrl"] = toJsonOrNull(recipe.sourceUrl);
    snap["imagePath"] = toJsonOrNull(cover);
    snap["courseId"] = toJsonOrNull(recipe.courseId);
    snap["categoryId"] = toJsonOrNull(recipe.categoryId);
    snap["rating"] = toJsonOrNull(recipe.rating);
    snap["notes"] = toJsonOrNull(recipe.notes);
    snap["nutritionJson"] = toJsonOrNull(recipe.nutritionJson);
    Json lines = Json::array();
    for (const Ingredient& row : ingredients) {
        Json line = Json::object();
        line["sortOrder"] = row.sortOrder;
        line["amount"] = toJsonOrNull(row.amount);
        line["unit"] = toJsonOrNull(row.unit);
        line["name"] = toJson(row.name);
        line["notes"] = toJsonOrNull(row.notes);
        lines.push_back(std::move(line));
    }
    snap["ingredients"] = std::move(lines);
    Json stepList = Json::array();
    for (const Step& step : steps) {
        Json item = Json::object();
        item["sortOrder"] = step.sortOrder;
        item["instruction"] = toJson(step.instruction);
        item["durationMinutes"] = toJsonOrNull(step.durationMinutes);
        item["notes"] = toJsonOrNull(step.notes);
        const auto uploaded = stepPictures.constFind(step.id);
        item["imagePath"] = uploaded == stepPictures.cend() ? Json(nullptr) : toJson(*uploaded);
        stepList.push_back(std::move(item));
    }
    snap["steps"] = std::move(stepList);
    co_return snap;
}

QCoro::Task<Json> ShareSnapshotBuilder::run(ShareSnapshotBuilder self, Recipe recipe)
{
    const RecipeDao dao(*self.m_database);
    auto snapping = snapOne(self, recipe);
    Json main = co_await std::move(snapping);
    // The rows are read again because the finished snapshot holds no ingredient ids, and the links
    // are keyed by them.
    const QList<Ingredient> ingredients = co_await dao.getIngredientsForRecipe(recipe.id);
    QHash<QString, QString> names;
    for (const Ingredient& row : ingredients)
        names.insert(row.id, row.name);
    const IngredientLinksMap links = co_await dao.getIngredientLinksMap(recipe.id);

    struct LinkObject {
        std::optional<QString> ingredientName;
        QString title;
        QString subId;
    };
    QList<LinkObject> objects;
    QStringList order;
    QHash<QString, Recipe> subRecipes;
    for (const QString& ingredientId : links.keys()) {
        const auto name = names.constFind(ingredientId);
        for (const RecipeLinkInfo& link : links.value(ingredientId)) {
            // Each sub-recipe is listed once however many ingredients link to it, while every link
            // still gets its own object. Two ingredients that point to one recipe give one entry
            // in order and two in objects.
            if (!subRecipes.contains(link.recipe.id)) {
                subRecipes.insert(link.recipe.id, link.recipe);
                order.append(link.recipe.id);
            }
            // A link whose ingredient is not among the rows is kept with a null name.
            objects.append({name == names.cend() ? std::nullopt : std::optional<QString>(*name), link.recipe.title,
                            link.recipe.id});
        }
    }
    // With eight linked recipes the first six stay; with fewer than six, mid returns them all.
    const QStringList kept = order.mid(0, kMaxLinkedRecipes);
    // Without links the snapshot has neither a linkedRecipes nor a links member.
    if (kept.isEmpty())
        co_return main;

    Json linked = Json::array();
    for (const QString& id : kept) {
        // Calling snapOne and not run keeps the snapshot one level deep, so recipes that link to
        // each other cannot make this loop endlessly.
        auto snapping = snapOne(self, subRecipes.value(id));
        linked.push_back(co_await std::move(snapping));
    }
    Json linkList = Json::array();
    for (const LinkObject& object : objects) {
        // Links to recipes beyond the limit are dropped, so each subId written here has its recipe
        // in linkedRecipes.
        if (!kept.contains(object.subId))
            continue;
        Json entry = Json::object();
        entry["ingredientName"] = toJsonOrNull(object.ingredientName);
        entry["title"] = toJson(object.title);
        entry["subId"] = toJson(object.subId);
        linkList.push_back(std::move(entry));
    }
    main["linkedRecipes"] = std::move(linked);
    main["links"] = std::move(linkList);
    co_return main;
}

} // namespace quillmere
