/*
 * Decides from the keys of a JSON object which app wrote it and passes it to that app's reader.
 * fourApps tests Crouton, Tandoor, Mealie and Samsung Food; tryAppJsonSingle adds Mela and a
 * generic recipe shape after them. tryAppJson offers the four apps for one object in a text, while
 * tryAppJsonBulk also unpacks arrays and wrapper objects and sends their elements through
 * tryAppJsonSingle. The order of the tests matters because one object can satisfy several of them.
 * Both text entry points turn unparsable input and exceptions into an empty result.
 */
#include "services/import/files/app_json_reader.h"

#include "services/import/files/app_json_recipes.h"
#include "services/import/text/generic_recipe_json_reader.h"
#include "services/recipe_file_importers/mela_recipe.h"
#include "utils/json_text_form.h"

namespace quillmere {

namespace {

// Recognition asks only whether a key is there: one holding null counts.
bool appJsonHasKey(const Json& object, const char* key)
{
    return object.contains(key);
}

// True as soon as one object in the list has the key. With objectValue the value must be an object
// too: {"ingredient": {"name": "salt"}} counts, {"ingredient": "salt"} does not. A missing list,
// or one that is not an array, is false.
bool anyElementHas(const Json& object, const char* list, const char* key, bool objectValue)
{
    const auto found = object.find(list);
    if (found == object.end() || !found->is_array())
        return false;
    for (const Json& element : *found) {
        if (!element.is_object())
            continue;
        const auto value = element.find(key);
        if (value != element.end() && (!objectValue || value->is_object()))
            return true;
    }
    return false;
}

// Crouton's own crumbs have neither section key: their ingredients name the food in an
// "ingredient" object and their steps carry "isSection"; an empty recipe still has the app's
// "folderIDs" and "defaultScale".
bool isCroutonCrumb(const Json& object)
{
    return appJsonHasKey(object, "ingredientSections") || appJsonHasKey(object, "stepSections")
        || anyElementHas(object, "ingredients", "ingredient", true) || anyElementHas(object, "steps", "isSection", false)
        || (appJsonHasKey(object, "folderIDs") && appJsonHasKey(object, "defaultScale"));
}

bool isTandoor(const Json& object)
{
    // "steps" alone is too common a key, as isCroutonCrumb and isGenericRecipe look at it too, so
    // "working_time" must come with it.
    const auto steps = object.find("steps");
    return steps != object.end() && steps->is_array() && appJsonHasKey(object, "working_time");
}

// The current export writes camelCase only; "recipeIngredient" alone is schema.org's key too,
// so one of the app's own keys must come with it.
bool isMealie(const Json& object)
{
    // Either snake_case key is enough by itself, even beside "@type"; the stricter test below is
    // for camelCase objects only.
    if (appJsonHasKey(object, "recipe_ingredient") || appJsonHasKey(object, "recipe_instructions"))
        return true;
    // A schema.org node that a Mealie migration annotated stays schema.org's.
    if (!appJsonHasKey(object, "recipeIngredient") || appJsonHasKey(object, "@type"))
        return false;
    return appJsonHasKey(object, "slug") || appJsonHasKey(object, "orgURL") || appJsonHasKey(object, "performTime")
        || anyElementHas(object, "recipeIngredient", "display", false);
}

bool isSamsungFood(const Json& object)
{
    return appJsonHasKey(object, "whpiRecipeId") || appJsonHasKey(object, "recipeItems");
}

bool isMela(const Json& object)
{
    // This check also guards the at() call below, which needs "text" to be there.
    if (!appJsonHasKey(object, "text") || !(appJsonHasKey(object, "title") || appJsonHasKey(object, "name")))
        return false;
    return jsonTextForm(object.at("text")).contains(QStringLiteral("---")) || appJsonHasKey(object, "images")
        || appJsonHasKey(object, "categories");
}

bool isGenericRecipe(const Json& object)
{
    // Needs one key from each of three groups: a name, ingredients and steps. A title with
    // ingredients but no steps is not accepted.
    return (appJsonHasKey(object, "title") || appJsonHasKey(object, "name"))
        && (appJsonHasKey(object, "ingredients") || appJsonHasKey(object, "recipeIngredient"))
        && (appJsonHasKey(object, "instructions") || appJsonHasKey(object, "directions") || appJsonHasKey(object, "steps")
            || appJsonHasKey(object, "recipeInstructions"));
}

std::optional<ImportedRecipe> fourApps(const Json& object)
{
    // The first match wins, so an object with both "stepSections" and "working_time" plus a
    // "steps" array is read as Crouton's, not Tandoor's.
    if (isCroutonCrumb(object))
        return AppJsonRecipes::crouton(object);
    if (isTandoor(object))
        return AppJsonRecipes::tandoor(object);
    if (isMealie(object))
        return AppJsonRecipes::mealie(object);
    if (isSamsungFood(object))
        return AppJsonRecipes::samsungFood(object);
    return std::nullopt;
}

QList<ImportedRecipe> eachRecognised(const Json& list)
{
    QList<ImportedRecipe> recipes;
    for (const Json& element : list) {
        if (!element.is_object())
            continue;
        // Each element is recognised on its own, so one list may mix apps; elements of no known
        // shape are left out without failing the rest.
        if (std::optional<ImportedRecipe> recipe = AppJsonReader::tryAppJsonSingle(element))
            recipes.append(std::move(*recipe));
    }
    return recipes;
}

} // namespace

std::optional<ImportedRecipe> AppJsonReader::tryAppJsonSingle(const Json& object)
{
    if (!object.is_object())
        return std::nullopt;
    if (std::optional<ImportedRecipe> recipe = fourApps(object))
        return recipe;
    if (isMela(object))
        return parseMelaRecipe(object);
    // Last because it is the loosest. An object with "title", "recipeIngredient",
    // "recipeInstructions" and "slug" passes this test too, but isMealie has already claimed it.
    if (isGenericRecipe(object))
        return GenericRecipeJsonReader::buildRecipeFromJsonMap(object);
    return std::nullopt;
}

std::optional<ImportedRecipe> AppJsonReader::tryAppJson(QStringView text)
{
    try {
        const JsonParseResult parsed = parseJson(text);
        // Takes a single object only: an array gives nullopt, and so does an object that only
        // isMela or isGenericRecipe would accept.
        if (!parsed.ok() || !parsed.value.is_object())
            return std::nullopt;
        return fourApps(parsed.value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QList<ImportedRecipe> AppJsonReader::tryAppJsonBulk(QStringView text)
{
    try {
        const JsonParseResult parsed = parseJson(text);
        if (!parsed.ok())
            return {};
        const Json& value = parsed.value;
        if (value.is_array())
            return eachRecognised(value);
        if (!value.is_object())
            return {};
        // The first of these keys with a value other than null is the only one read. {"recipes":
        // null, "items": [...]} goes on to "items", but an empty "recipes" array ends the search
        // through the break.
        for (const char* key : {"recipes", "items", "data"}) {
            const auto found = value.find(key);
            if (found == value.end() || found->is_null())
                continue;
            if (found->is_array()) {
                QList<ImportedRecipe> recipes = eachRecognised(*found);
                // An empty result does not end the method: the key may be an ordinary field of a
                // single recipe, so the tests further down still get their turn.
                if (!recipes.isEmpty())
                    return recipes;
            }
            break;
        }
        if (const auto groups = value.find("groups"); groups != value.end() && groups->is_array()) {
            QList<ImportedRecipe> recipes;
            for (const Json& group : *groups) {
                const auto inGroup = group.is_object() ? group.find("recipes") : group.end();
                if (!group.is_object() || inGroup == group.end() || !inGroup->is_array())
                    continue;
                for (const Json& recipe : *inGroup) {
                    // Recipes inside groups go straight to the Mealie reader without the isMealie
                    // test, so any object found there becomes a recipe.
                    if (recipe.is_object())
                        recipes.append(AppJsonRecipes::mealie(recipe));
                }
            }
            if (!recipes.isEmpty())
                return recipes;
        }
        // Only after the wrapper forms gave nothing is the object itself tried as one recipe,
        // returned as a list of one.
        if (std::optional<ImportedRecipe> recipe = tryAppJsonSingle(value))
            return {std::move(*recipe)};
        return {};
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace quillmere
