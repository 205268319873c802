/*
 * Builds the recipe objects of a publication and prepares them for sending. buildPublishPayload
 * turns the stored recipes into JSON and collects their picture paths and tags beside it. Later
 * steps work on that result: topPublishTags counts the collected tags, cutRecipeTags shortens the
 * lists in the objects, rewritePicturePaths puts in server paths once the uploads are known, and
 * firstLocalPicturePath searches a finished body for a path that was not replaced. No state is
 * shared between calls; what one step needs of another is passed in.
 */
#include "services/community/publish_payload.h"

#include "data/category_data.h"
#include "data/course_data.h"
#include "services/images/image_paths.h"
#include "utils/json_or_null.h"

#include <algorithm>

namespace quillmere {

namespace publish_payload_parts {

Json ingredientObject(const Ingredient& ingredient)
{
    Json object = Json::object();
    object["sortOrder"] = ingredient.sortOrder;
    object["amount"] = toJsonOrNull(ingredient.amount);
    object["unit"] = toJsonOrNull(ingredient.unit);
    object["name"] = toJson(ingredient.name);
    object["notes"] = toJsonOrNull(ingredient.notes);
    return object;
}

Json stepObject(const Step& step)
{
    Json object = Json::object();
    object["sortOrder"] = step.sortOrder;
    object["instruction"] = toJson(step.instruction);
    object["durationMinutes"] = toJsonOrNull(step.durationMinutes);
    object["notes"] = toJsonOrNull(step.notes);
    object["imagePath"] = toJsonOrNull(step.imagePath);
    return object;
}

// A taxonomy tag: the built-in name, else the id; none when that holds a "_".
std::optional<QString> taxonomyTag(const QString& id, const std::optional<QString>& builtInName)
{
    // The "_" test looks at the chosen text: an id "my_course" without a built-in name gives no
    // tag, while with the name "Main" it gives "main".
    const QString text = builtInName.value_or(id);
    if (text.contains(u'_'))
        return std::nullopt;
    return text.toLower();
}

bool isOffendingPath(const Json* value)
{
    // A missing member and a null pass; a value of another kind, such as a number, counts as
    // offending like a string that is no server path.
    if (!value || value->is_null())
        return false;
    return !value->is_string() || !isServerPath(jsonStringValue(*value));
}

QString shownPath(const Json& value)
{
    return value.is_string() ? jsonStringValue(value) : QString::fromUtf8(writeJson(value));
}

} // namespace publish_payload_parts

using namespace publish_payload_parts;

QStringList defaultPublishTags(const std::optional<QString>& courseId, const std::optional<QString>& categoryId)
{
    QStringList tags;
    const QString course = courseId.value_or(QString());
    if (!course.isEmpty()) {
        const std::optional<Course> builtIn = CourseData::getById(course);
        if (const std::optional<QString> tag = taxonomyTag(course, builtIn ? std::optional(builtIn->name) : std::nullopt))
            tags.append(*tag);
    }
    const QString category = categoryId.value_or(QString());
    // The same id in both places is looked up once; two ids whose names become the same lower-case
    // text are caught by the contains test below.
    if (!category.isEmpty() && category != course) {
        const std::optional<CategoryData::Category> builtIn = CategoryData::getById(category);
        const std::optional<QString> tag = taxonomyTag(category, builtIn ? std::optional(builtIn->name) : std::nullopt);
        if (tag && !tags.contains(*tag))
            tags.append(*tag);
    }
    return tags;
}

PublishPayload buildPublishPayload(const QList<RecipeWithChildren>& recipes)
{
    // Filled in a pass of its own, because a link may point to a recipe later in the list. Each
    // recipe gives one object in the same order, so a position here is also the index in
    // payload.recipes. For an id that occurs twice the later position stays.
    QHash<QString, int> positions;
    positions.reserve(recipes.size());
    for (int i = 0; i < recipes.size(); ++i)
        positions.insert(recipes[i].recipe.id, i);

    PublishPayload payload;
    payload.recipeTags.reserve(recipes.size());
    for (const RecipeWithChildren& whole : recipes) {
        const Recipe& recipe = whole.recipe;
        if (recipe.imagePath && !recipe.imagePath->isEmpty())
            payload.picturePaths.append(*recipe.imagePath);
        for (const Step& step : whole.steps) {
            if (step.imagePath && !step.imagePath->isEmpty())
                payload.picturePaths.append(*step.imagePath);
        }

        Json links = Json::array();
        for (int i = 0; i < whole.ingredients.size(); ++i) {
            // With recipes A and B, a link from A's third ingredient to B gives ingredientIndex 2
            // and linkedRecipeIndex 1. The index i fits the "ingredients" array because that is
            // filled from the same list in the same order.
            for (const RecipeLinkInfo& link : whole.links.value(whole.ingredients[i].id)) {
                const auto position = positions.constFind(link.recipe.id);
                if (position == positions.constEnd())
                    continue;
                Json object = Json::object();
                object["ingredientIndex"] = i;
                object["linkedRecipeIndex"] = *position;
                object["scale"] = link.scale;
                links.push_back(std::move(object));
            }
        }

        QStringList tags;
        for (const Tag& tag : whole.tags)
            tags.append(tag.name);
        if (tags.isEmpty())
            tags = defaultPublishTags(recipe.courseId, recipe.categoryId);

        Json object = Json::object();
        object["title"] = toJson(recipe.title);
        object["description"] = toJsonOrNull(recipe.description);
        object["servings"] = toJsonOrNull(recipe.servings);
        object["prepTimeMinutes"] = toJsonOrNull(recipe.prepTimeMinutes);
        object["cookTimeMinutes"] = toJsonOrNull(recipe.cookTimeMinutes);
        object["sourceUrl"] = toJsonOrNull(recipe.sourceUrl);
        object["imagePath"] = toJsonOrNull(recipe.imagePath);
        object["categoryId"] = toJsonOrNull(recipe.categoryId);
        object["courseId"] = toJsonOrNull(recipe.courseId);
        object["rating"] = toJsonOrNull(recipe.rating);
        object["notes"] = toJsonOrNull(recipe.notes);
        object["nutritionJson"] = toJsonOrNull(recipe.nutritionJson);
        Json ingredients = Json::array();
        for (const Ingredient& ingredient : whole.ingredients)
            ingredients.push_back(ingredientObject(ingredient));
        object["ingredients"] = std::move(ingredients);
        Json steps = Json::array();
        for (const Step& step : whole.steps)
            steps.push_back(stepObject(step));
        object["steps"] = std::move(steps);
        Json tagList = Json::array();
        for (const QString& tag : tags)
            tagList.push_back(toJson(tag));
        object["tags"] = std::move(tagList);
        // Left out when there are none, unlike the ingredients, steps and tags, which are written
        // even as empty arrays.
        if (!links.empty())
            object["recipeLinks"] = std::move(links);
        payload.recipes.push_back(std::move(object));
        payload.recipeTags.append(std::move(tags));
    }
    return payload;
}

QStringList topPublishTags(const QList<QStringList>& recipeTags, int limit)
{
    // `order` keeps the first-met order that the hash would lose. For [Soup, quick], ["soup "],
    // [vegan] the counts are soup 2, quick 1, vegan 1, and a limit of 2 gives soup, quick.
    QStringList order;
    QHash<QString, int> counts;
    for (const QStringList& tags : recipeTags) {
        for (const QString& tag : tags) {
            const QString key = tag.toLower().trimmed();
            if (key.isEmpty())
                continue;
            // Asked before the count goes up, since ++counts[key] creates the entry.
            if (!counts.contains(key))
                order.append(key);
            ++counts[key];
        }
    }
    std::stable_sort(order.begin(), order.end(),
        [&counts](const QString& a, const QString& b) { return counts.value(a) > counts.value(b); });
    return order.mid(0, limit);
}

void cutRecipeTags(Json& recipes, int limit)
{
    for (Json& recipe : recipes) {
        // The contains test keeps operator[] from adding a null "tags" to an object without one.
        Json* tags = recipe.contains("tags") ? &recipe["tags"] : nullptr;
        if (tags && tags->is_array() && tags->size() > std::size_t(limit))
            tags->erase(tags->begin() + limit, tags->end());
    }
}

std::optional<QString> sentPicturePath(const std::optional<QString>& path, const QHash<QString, QString>& uploaded,
    bool includeImages)
{
    if (!path)
        return std::nullopt;
    if (const auto it = uploaded.constFind(*path); it != uploaded.constEnd())
        return *it;
    // A local path that did not go up falls through to none, as isServerPath refuses it.
    if (includeImages && isServerPath(*path))
        return path;
    return std::nullopt;
}

void rewritePicturePaths(Json& recipes, const QHash<QString, QString>& uploaded, bool includeImages)
{
    const auto rewrite = [&](Json& object) {
        // On an object without the key this adds it as null, so each object rewritten ends up with
        // an "imagePath". The old text is copied out before the assignment replaces it.
        const Json& current = object["imagePath"];
        const std::optional<QString> path = current.is_string() ? std::optional(jsonStringValue(current)) : std::nullopt;
        object["imagePath"] = toJsonOrNull(sentPicturePath(path, uploaded, includeImages));
    };
    for (Json& recipe : recipes) {
        rewrite(recipe);
        if (recipe.contains("steps") && recipe["steps"].is_array()) {
            for (Json& step : recipe["steps"])
                rewrite(step);
        }
    }
}

// Looks at the cover, then at each recipe's own picture before its steps, and stops at the first
// hit. The text returned is for display: a value that is no string comes back as its JSON.
std::optional<QString> firstLocalPicturePath(const Json& body)
{
    if (const Json* cover = jsonMember(body, "imagePath"); isOffendingPath(cover))
        return shownPath(*cover);
    const Json* recipes = jsonMember(body, "recipes");
    if (!recipes || !recipes->is_array())
        return std::nullopt;
    for (const Json& recipe : *recipes) {
        if (const Json* path = jsonMember(recipe, "imagePath"); isOffendingPath(path))
            return shownPath(*path);
        const Json* steps = jsonMember(recipe, "steps");
        if (!steps || !steps->is_array())
            continue;
        for (const Json& step : *steps) {
            if (const Json* path = jsonMember(step, "imagePath"); isOffendingPath(path))
                return shownPath(*path);
        }
    }
    return std::nullopt;
}

} // namespace quillmere
