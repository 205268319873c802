#pragma once

#include "models/nutrition_data.h"

#include <QString>

#include <optional>

namespace quillmere {

// The one reader of a recipe's nutrition column. Absent text, text that is not JSON or not an
// object, and a record with a value of the wrong kind all read as no nutrition: a recipe whose
// stored record cannot be read is shown and calculated as one without.
std::optional<NutritionData> readStoredNutrition(const std::optional<QString>& nutritionJson);

} // namespace quillmere
