#pragma once

#include "models/imported_recipe.h"
#include "utils/json.h"

namespace quillmere {

// Recipe objects of the apps that export plain JSON (Crouton's crumbs, Mealie, Tandoor, Samsung
// Food), each to a record tagged with its app. Keys missing or of an unexpected kind read as
// absent; whole and real numbers keep their own text (45 and 45.0). Never fail.
class AppJsonRecipes {
public:
    // The layout with "ingredientSections"/"stepSections" and the app's own export with
    // "ingredients" holding {ingredient, quantity} and "steps" holding {step, isSection}.
    static ImportedRecipe crouton(const Json& object);
    // The old snake_case export and the current camelCase one ("recipeIngredient" with
    // "display", "orgURL", "performTime").
    static ImportedRecipe mealie(const Json& object);
    // Times are whole minutes, as the app stores them.
    static ImportedRecipe tandoor(const Json& object);
    static ImportedRecipe samsungFood(const Json& object);
};

} // namespace quillmere
