#pragma once

#include "database/schema_rows.h"
#include "services/nutrition/ingredient_nutrition_result.h"

#include <QStringView>

#include <optional>

namespace quillmere {

// Lines the nutrition estimate answers before any look-up: bones for stock, water, seasonings
// to taste and seasoning amounts of salt and pepper, all with zero calories. Names must match
// exactly ("salt to taste" as a name is neither salt nor a to-taste seasoning). A salt line
// whose amount converts to grams keeps zero calories but carries its sodium. Pure; any thread.

// The result for a negligible line, or none when the calculator should go on.
std::optional<IngredientNutritionResult> checkNegligibleCalorieIngredient(const Ingredient& ingredient);

// The lower-cased, trimmed name is salt, pepper, MSG or holds one of the spice words.
bool isToTasteSeasoning(QStringView name);
// Salt in any amount; pepper only by the pinch or dash, or without an amount.
bool isNegligibleSeasoning(const Ingredient& ingredient);

} // namespace quillmere
