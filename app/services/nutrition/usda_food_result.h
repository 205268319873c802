#pragma once

#include "database/schema_rows.h"
#include "utils/json.h"

#include <QMap>
#include <QString>

#include <optional>

namespace quillmere {

struct UsdaFoodJsonResult;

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

    // Longest text kept from a server answer, in UTF-16 units.
    static constexpr qsizetype kMaxTextLength = 500;

    std::optional<double> calories() const;
    UsdaFoodResult copyWith(bool uncertain) const;

    // One element of the server's "foods". The answer is cached for good and feeds health
    // figures, so only sound values are kept: texts cut at kMaxTextLength, nutrients with a
    // positive id and a finite amount of at least 0 (others dropped). An element without an
    // integer "fdcId" or a string "description", or with a member of the wrong kind, is an error.
    static UsdaFoodJsonResult fromJson(const Json& element);
    // Always a food; stored nutrients that do not read give an empty map.
    static UsdaFoodResult fromDatabase(const UsdaFood& row);
    // The nutrients in the usda_foods form: {"1008": 717, ...}.
    static QString nutrientsJsonText(const QMap<int, double>& nutrients);

    bool operator==(const UsdaFoodResult&) const = default;
};

struct [[nodiscard]] UsdaFoodJsonResult {
    std::optional<UsdaFoodResult> food;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

} // namespace quillmere
