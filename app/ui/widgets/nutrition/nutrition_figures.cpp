/*
 * Turns a nutrition record, a servings text and a scale into the numbers and short texts the
 * displays need. Servings are parsed first, then scaled for display, while the amounts are derived
 * from the parsed count and the scale separately. Percentages and shares are then taken from those
 * amounts. Missing or unusable input mostly yields no value rather than an error.
 */
#include "ui/widgets/nutrition/nutrition_figures.h"

#include "services/nutrition/nutrient_descriptors.h"
#include "ui/widgets/nutrition/nutrition_colors.h"
#include "utils/js_number.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace quillmere {

bool NutritionFigures::inMacroSet(QStringView identifier)
{
    static constexpr const char* kMacroSet[] = {"calories", "fat", "saturatedFat", "transFat",
        "monounsaturatedFat", "polyunsaturatedFat", "carbohydrates", "fiber", "sugar", "protein"};
    for (const char* member : kMacroSet) {
        if (identifier == QLatin1String(member))
            return true;
    }
    return false;
}

std::optional<int> NutritionFigures::parsedServings(const std::optional<QString>& servingsText)
{
    if (!servingsText)
        return std::nullopt;
    // The pattern is compiled once and shared by later calls. It names the digits 0 to 9 outright.
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    const QRegularExpressionMatch match = digits.match(*servingsText);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    // A run beyond the range of int, such as "99999999999", fails here and counts as no servings.
    const int value = match.capturedView().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<int> NutritionFigures::effectiveServings(std::optional<int> parsed, double scale)
{
    if (!parsed || scale == 1.0)
        return parsed;
    // 5 servings at a scale of 1.5 give 7.5, rounded to 8. The range is checked before the cast,
    // because converting a double that does not fit into an int is undefined.
    const double scaled = std::round(double(*parsed) * scale);
    if (!std::isfinite(scaled) || std::abs(scaled) > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(scaled);
}

// A recipe total of 2000 kcal for 4 servings at scale 1.5 gives 500 per serving and 3000 in all. A
// single-serving record of 500 gives the same two figures, by the other branch. The scale changes
// the number of servings, so the per-serving amounts ignore it.
NutritionData NutritionFigures::shownAmounts(const NutritionData& record, std::optional<int> parsed, double scale,
    bool perServing)
{
    const int servings = parsed.value_or(1);
    if (record.calculatedServings) {
        if (perServing)
            return servings > 1 ? record.scaled(1.0 / servings) : record;
        return scale == 1.0 ? record : record.scaled(scale);
    }
    if (perServing)
        return record;
    return record.scaled(double(servings) * scale);
}

bool NutritionFigures::isEmpty(const std::optional<NutritionData>& record)
{
    return !record || !record->isNotEmpty();
}

std::optional<double> NutritionFigures::amountOf(const NutritionData& record, QStringView identifier)
{
    for (const auto& field : NutritionData::nutrientFields()) {
        if (identifier == QLatin1String(field.key))
            return record.*field.member;
    }
    return std::nullopt;
}

qint64 NutritionFigures::wholeNumber(double value)
{
    if (!std::isfinite(value))
        return 0;
    return qint64(std::round(value));
}

QString NutritionFigures::amount(double value)
{
    if (value >= 1)
        return QString::number(wholeNumber(value));
    return jsToFixed(value, 1);
}

QString NutritionFigures::amountWithUnit(double value, const QString& unit)
{
    return amount(value) + unit;
}

std::optional<qint64> NutritionFigures::dailyValuePercent(double amount, const NutrientInfo& info)
{
    // Written as a negated comparison so that NaN is refused along with 0 and negative values.
    if (!info.dailyValue || !(*info.dailyValue > 0))
        return std::nullopt;
    return wholeNumber(amount / *info.dailyValue * 100);
}

NutritionFigures::MacroShares NutritionFigures::macroShares(std::optional<double> protein,
    std::optional<double> carbohydrates, std::optional<double> fat)
{
    // With 45 g of protein, 60 g of carbohydrates and 20 g of fat the calories are 180, 240 and
    // 180, so the shares are 0.3, 0.4 and 0.3.
    const double p = 4 * protein.value_or(0);
    const double c = 4 * carbohydrates.value_or(0);
    const double f = 9 * fat.value_or(0);
    const double total = p + c + f;
    if (!(total > 0))
        return {};
    return {p / total, c / total, f / total};
}

QColor NutritionFigures::barColor(QStringView identifier, qint64 percent, const NutritionColors& palette,
    const QColor& primary)
{
    if (identifier == u"protein")
        return palette.protein;
    if (identifier == u"carbohydrates")
        return palette.carbohydrates;
    if (identifier == u"fat")
        return palette.fat;
    // The higher limit must be tested first. Both are exclusive: exactly 100 is orange and exactly
    // 50 keeps the primary colour. Protein, carbohydrates and fat have returned by now, whatever
    // their percentage.
    if (percent > 100)
        return QColor::fromRgba(0xFFEF5350);
    if (percent > 50)
        return QColor::fromRgba(0xFFFFA726);
    return primary;
}

} // namespace quillmere
