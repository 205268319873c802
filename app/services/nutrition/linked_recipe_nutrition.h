#pragma once

#include "models/nutrition_data.h"

#include <QString>

#include <optional>

namespace quillmere {

// What the nutrition sheet knows of a linked sub-recipe, handed to the calculator keyed by the
// ingredient name that links it. A plain value; any thread.
struct LinkedRecipeNutrition {
    QString recipeId;
    QString title;
    // The linked recipe's stored total divided by its servings; absent when it has none.
    std::optional<NutritionData> nutrition = std::nullopt;
    // At least 1.
    int servings = 1;
    // How much of the linked recipe the line uses; 1.0 is all of it.
    double scale = 1.0;
};

} // namespace quillmere
