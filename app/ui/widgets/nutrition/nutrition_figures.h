#pragma once

#include "models/nutrition_data.h"

#include <QColor>
#include <QString>
#include <QStringView>

#include <optional>

namespace quillmere {

struct NutrientInfo;
struct NutritionColors;

// The numbers of the nutrition panel and the macro ring, apart from any drawing. Pure
// functions; any thread.
class NutritionFigures {
public:
    // Calorie shares of the three macronutrients (0 to 1); all 0 without any calories from them.
    struct MacroShares {
        double protein = 0;
        double carbohydrates = 0;
        double fat = 0;
        bool operator==(const MacroShares&) const = default;
    };

    // The ten identifiers the donut view never lists as detail rows.
    static bool inMacroSet(QStringView identifier);

    // The first run of ASCII digits of the servings text ("Serves 4 to 6" gives 4); none when
    // there is no text, no digit, or a run too long to be a count.
    static std::optional<int> parsedServings(const std::optional<QString>& servingsText);
    // The parsed servings times the scale, rounded, when the scale is not exactly 1.
    static std::optional<int> effectiveServings(std::optional<int> parsed, double scale);

    // The amounts the panel shows for a record in the given mode. A record with
    // calculatedServings is the recipe's total, one without it a single serving.
    static NutritionData shownAmounts(const NutritionData& record, std::optional<int> parsed, double scale,
        bool perServing);

    // Whether a record gives the panel nothing to show: none of calories, protein,
    // carbohydrates, fat, fiber and sugar is set.
    static bool isEmpty(const std::optional<NutritionData>& record);

    // The amount of the nutrient with that identifier; none for an unset or unknown one.
    static std::optional<double> amountOf(const NutritionData& record, QStringView identifier);

    // Halves away from zero, as every whole number of the displays.
    static qint64 wholeNumber(double value);
    // From 1 up a whole number, below 1 one decimal (0.25 gives "0.3").
    static QString amount(double value);
    // The amount followed directly by the unit: "680mg".
    static QString amountWithUnit(double value, const QString& unit);
    // The rounded share of the daily value; none when the row has no daily value above 0.
    static std::optional<qint64> dailyValuePercent(double amount, const NutrientInfo& info);

    // 4 kcal a gram of protein and carbohydrates, 9 of fat; unset amounts count as 0.
    static MacroShares macroShares(std::optional<double> protein, std::optional<double> carbohydrates,
        std::optional<double> fat);

    // A bar's colour: the palette's colour for protein, carbohydrates and fat; for the others
    // red above 100 %, orange above 50 %, else the theme's primary colour.
    static QColor barColor(QStringView identifier, qint64 percent, const NutritionColors& palette,
        const QColor& primary);
};

} // namespace quillmere
