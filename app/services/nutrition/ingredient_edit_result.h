#pragma once

#include "models/nutrition_data.h"
#include "services/nutrition/usda_food_result.h"

#include <optional>

namespace quillmere {

// What the ingredient match dialog hands back: values the user typed for the line's amount, or
// the food the user picked. A plain value; any thread.
struct IngredientEditResult {
    bool isManual = false;
    // Set only when isManual.
    std::optional<NutritionData> nutrition = std::nullopt;
    // Set only when not isManual.
    std::optional<UsdaFoodResult> food = std::nullopt;
};

} // namespace quillmere
