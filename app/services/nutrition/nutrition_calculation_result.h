#pragma once

#include "models/nutrition_data.h"
#include "services/nutrition/ingredient_nutrition_result.h"

#include <QList>

namespace quillmere {

// One run of the recipe nutrition calculator: the recipe's total and one result per line handed
// in, in the same order. Never stored. A plain value; any thread.
struct NutritionCalculationResult {
    NutritionData nutrition;
    QList<IngredientNutritionResult> ingredientResults;

    // Counts matched flags, so a matched line that gave no grams counts here too.
    int matchedCount() const;
    // 0 for a run without lines.
    double matchPercentage() const;
};

} // namespace quillmere
