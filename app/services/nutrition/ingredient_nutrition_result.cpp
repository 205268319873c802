/*
 * Joins the parts of an ingredient that are present into one line; a missing amount or unit leaves
 * no stray space.
 */
#include "services/nutrition/ingredient_nutrition_result.h"

#include <QStringList>

namespace quillmere {

QString IngredientNutritionResult::displayText() const
{
    QStringList parts;
    if (ingredient.amount)
        parts.append(*ingredient.amount);
    if (ingredient.unit)
        parts.append(*ingredient.unit);
    parts.append(ingredient.name);
    return parts.join(QLatin1Char(' '));
}

} // namespace quillmere
