#include "models/imported_recipe.h"

#include <utility>

namespace quillmere {

ImportedRecipe::ImportedRecipe(QString title, QStringList ingredients, QStringList instructions,
                               Fields fields)
    : title(std::move(title))
    , description(std::move(fields.description))
    , imageUrl(std::move(fields.imageUrl))
    , imageData(std::move(fields.imageData))
    , prepTimeMinutes(fields.prepTimeMinutes)
    , cookTimeMinutes(fields.cookTimeMinutes)
    , servings(std::move(fields.servings))
    , ingredients(std::move(ingredients))
    , instructions(std::move(instructions))
    , sourceUrl(std::move(fields.sourceUrl))
    , notes(std::move(fields.notes))
    , tags(std::move(fields.tags))
    , cuisine(std::move(fields.cuisine))
    , suggestedCourse(std::move(fields.suggestedCourse))
    , suggestedCategory(std::move(fields.suggestedCategory))
    , sourceApp(std::move(fields.sourceApp))
    , sourceFile(std::move(fields.sourceFile))
{
}

} // namespace quillmere
