#include "services/nutrition/usda_food_result.h"

namespace quillmere {

std::optional<double> UsdaFoodResult::calories() const
{
    const auto it = nutrients.constFind(kEnergyKcal);
    if (it == nutrients.cend())
        return std::nullopt;
    return *it;
}

UsdaFoodResult UsdaFoodResult::copyWith(bool uncertain) const
{
    UsdaFoodResult copy = *this;
    copy.isUncertain = uncertain;
    return copy;
}

} // namespace quillmere
