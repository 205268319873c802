#pragma once

#include "database/schema_rows.h"
#include "models/nutrition_data.h"
#include "services/nutrition/match_status.h"
#include "services/nutrition/usda_food_result.h"

#include <QString>

#include <optional>

namespace quillmere {

// The outcome of one ingredient line in a nutrition run: what it was matched to, its grams and
// what it adds to the total. Made by the calculator and its rules, read by the nutrition sheet,
// never stored. A plain value; any thread.
struct IngredientNutritionResult {
    Ingredient ingredient;
    bool matched = false;
    // Set when the match came from the food service.
    std::optional<UsdaFoodResult> usdaFood = std::nullopt;
    std::optional<NutritionData> nutrition = std::nullopt;
    std::optional<double> grams = std::nullopt;
    MatchStatus status = MatchStatus::notFound;
    std::optional<QString> note = std::nullopt;
    // The built-in table's food, a negligible ingredient's label or a linked recipe's title.
    std::optional<QString> matchedName = std::nullopt;
    bool isLinkedRecipe = false;
    std::optional<QString> linkedRecipeId = std::nullopt;
    std::optional<QString> linkedRecipeTitle = std::nullopt;

    // Amount, unit and name joined by spaces; a present but empty amount or unit keeps its place.
    QString displayText() const;
};

} // namespace quillmere
