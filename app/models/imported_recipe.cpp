/*
 * Builds a recipe record by moving in its optional fields and its lists, leaving heading
 * positions, local picture and confidence empty for later.
 */
#include "models/imported_recipe.h"

#include <utility>

namespace quillmere {

ImportedRecipe::ImportedRecipe(QString title, QStringList ingredients, QStringList instructions,
                               Fields fields)
    : ImportedRecipeFields(std::move(fields))
    , title(std::move(title))
    , ingredients(std::move(ingredients))
    , instructions(std::move(instructions))
{
}

} // namespace quillmere
