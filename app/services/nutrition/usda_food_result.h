#pragma once

#include <QMap>
#include <QString>

#include <optional>

namespace quillmere {

// One food as the food service knows it, described as FoodData Central describes foods: an id,
// a description whose first comma-separated part names the food, and nutrient amounts per
// 100 g keyed by FoodData Central nutrient id. A plain value; any thread.
struct UsdaFoodResult {
    // FoodData Central's nutrient id of energy in kcal.
    static constexpr int kEnergyKcal = 1008;

    qint64 fdcId = 0;
    QString description;
    std::optional<QString> dataType = std::nullopt;
    std::optional<QString> brandName = std::nullopt;
    std::optional<QString> brandOwner = std::nullopt;
    std::optional<double> servingSize = std::nullopt;
    std::optional<QString> servingSizeUnit = std::nullopt;
    std::optional<QString> householdServingFullText = std::nullopt;
    std::optional<QString> foodCategory = std::nullopt;
    std::optional<QString> searchKeywords = std::nullopt;
    QMap<int, double> nutrients;
    // Set only on the copy that an automatic match hands back for a weak best food.
    bool isUncertain = false;

    std::optional<double> calories() const;
    UsdaFoodResult copyWith(bool uncertain) const;

    bool operator==(const UsdaFoodResult&) const = default;
};

} // namespace quillmere
