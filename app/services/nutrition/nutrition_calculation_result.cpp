/*
 * Counts a run's matched lines and their share in percent: 3 matched of 4 lines give 75.
 */
#include "services/nutrition/nutrition_calculation_result.h"

#include <algorithm>

namespace quillmere {

int NutritionCalculationResult::matchedCount() const
{
    return int(std::count_if(ingredientResults.cbegin(), ingredientResults.cend(),
                             [](const IngredientNutritionResult& r) { return r.matched; }));
}

double NutritionCalculationResult::matchPercentage() const
{
    // Without this, an empty run would divide 0 by 0 and give NaN.
    if (ingredientResults.isEmpty())
        return 0.0;
    return double(matchedCount()) / double(ingredientResults.size()) * 100.0;
}

} // namespace quillmere
