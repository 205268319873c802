/*
 * Turns a recipe's stored JSON text into a nutrition record in three checks, text present, JSON
 * object, readable record, the first failure giving none.
 */
#include "services/nutrition/stored_nutrition.h"

namespace quillmere {

std::optional<NutritionData> readStoredNutrition(const std::optional<QString>& nutritionJson)
{
    if (!nutritionJson)
        return std::nullopt;
    const JsonParseResult parsed = parseJson(QStringView(*nutritionJson));
    if (!parsed.ok() || !parsed.value.is_object())
        return std::nullopt;
    NutritionDataReadResult read = NutritionData::fromJson(parsed.value);
    return read.ok() ? read.data : std::nullopt;
}

} // namespace quillmere
