#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

namespace quillmere {

struct NutritionDataReadResult;

// The one nutrition record: amounts of 35 nutrients and six items of estimate metadata, for a
// whole recipe, one ingredient line or a gram amount of one food. A recipe stores it as the JSON
// text of toJson in its nutrition column; a record with calculatedServings holds the whole
// recipe's total, one without it the values of one serving. Absent differs from zero. A plain
// value; any thread. Construct with designated initialisers: NutritionData{.calories = 120}.
struct NutritionData {
    // Nutrients, in field and JSON order; units as the food service maps them.
    std::optional<double> calories = std::nullopt;           // kcal
    std::optional<double> protein = std::nullopt;            // g
    std::optional<double> carbohydrates = std::nullopt;      // g
    std::optional<double> fat = std::nullopt;                // g
    std::optional<double> fiber = std::nullopt;              // g
    std::optional<double> sugar = std::nullopt;              // g
    std::optional<double> saturatedFat = std::nullopt;       // g
    std::optional<double> transFat = std::nullopt;           // g
    std::optional<double> monounsaturatedFat = std::nullopt; // g
    std::optional<double> polyunsaturatedFat = std::nullopt; // g
    std::optional<double> sodium = std::nullopt;             // mg
    std::optional<double> potassium = std::nullopt;          // mg
    std::optional<double> calcium = std::nullopt;            // mg
    std::optional<double> iron = std::nullopt;               // mg
    std::optional<double> magnesium = std::nullopt;          // mg
    std::optional<double> phosphorus = std::nullopt;         // mg
    std::optional<double> zinc = std::nullopt;               // mg
    std::optional<double> copper = std::nullopt;             // mg
    std::optional<double> manganese = std::nullopt;          // mg
    std::optional<double> selenium = std::nullopt;           // µg
    std::optional<double> vitaminA = std::nullopt;           // µg RAE
    std::optional<double> vitaminC = std::nullopt;           // mg
    std::optional<double> vitaminD = std::nullopt;           // µg
    std::optional<double> vitaminE = std::nullopt;           // mg
    std::optional<double> vitaminK = std::nullopt;           // µg
    std::optional<double> vitaminB1 = std::nullopt;          // mg
    std::optional<double> vitaminB2 = std::nullopt;          // mg
    std::optional<double> vitaminB3 = std::nullopt;          // mg
    std::optional<double> vitaminB5 = std::nullopt;          // mg
    std::optional<double> vitaminB6 = std::nullopt;          // mg
    std::optional<double> vitaminB12 = std::nullopt;         // µg
    std::optional<double> folate = std::nullopt;             // µg
    std::optional<double> choline = std::nullopt;            // mg
    std::optional<double> cholesterol = std::nullopt;        // mg
    std::optional<double> water = std::nullopt;              // g

    // Metadata.
    std::optional<QString> servingSize = std::nullopt;
    std::optional<bool> isEstimated = std::nullopt;
    // Local time of the estimate; a UTC value is kept as UTC and written with "Z".
    std::optional<QDateTime> calculatedAt = std::nullopt;
    std::optional<qint64> matchedIngredients = std::nullopt;
    std::optional<qint64> totalIngredients = std::nullopt;
    std::optional<qint64> calculatedServings = std::nullopt;

    using Nutrient = std::optional<double> NutritionData::*;
    struct NutrientField {
        const char* key;
        Nutrient member;
    };
    // The 35 nutrients with their JSON keys, in field order: the one list that toJson, fromJson,
    // + and scaled walk, and the nutrient identifiers the settings store.
    static const std::array<NutrientField, 35>& nutrientFields();

    // One member per present field, in field order.
    Json toJson() const;
    // Missing keys and null give absent fields. A value of the wrong JSON kind is an error and
    // gives no record: a nutrient that is no number, an integer field written as a real (4.0), a
    // calculatedAt that is no string. A calculatedAt string that does not read is left absent.
    static NutritionDataReadResult fromJson(const Json& object);

    // Only the six main nutrients count: a record of sodium alone is empty here.
    bool isNotEmpty() const;
    // Every present nutrient times the factor; metadata copied. 1.0 gives the record unchanged.
    NutritionData scaled(double factor) const;
    // Nutrients add with an absent side as 0 and stay absent when absent on both sides; the sum
    // carries no metadata.
    NutritionData operator+(const NutritionData& other) const;

    // Replaces the metadata fields that are given; nutrients cannot be replaced here.
    struct Metadata {
        std::optional<QString> servingSize = std::nullopt;
        std::optional<bool> isEstimated = std::nullopt;
        std::optional<QDateTime> calculatedAt = std::nullopt;
        std::optional<qint64> matchedIngredients = std::nullopt;
        std::optional<qint64> totalIngredients = std::nullopt;
        std::optional<qint64> calculatedServings = std::nullopt;
    };
    NutritionData copyWith(const Metadata& metadata) const;

    bool operator==(const NutritionData&) const = default;
};

// The outcome of reading a record from JSON: the record, or why a value had the wrong kind.
struct [[nodiscard]] NutritionDataReadResult {
    std::optional<NutritionData> data;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

} // namespace quillmere
