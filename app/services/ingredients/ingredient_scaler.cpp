#include "services/ingredients/ingredient_scaler.h"

#include "services/ingredients/amount_formatter.h"
#include "services/ingredients/ingredient_parser.h"
#include "services/ingredients/unit_words.h"
#include "utils/js_regexp.h"
#include "utils/js_string.h"

#include <QStringList>

namespace quillmere {

namespace {

const JsRegExp& amountRangePattern()
{
    static const JsRegExp pattern(QStringLiteral("^(") + quantityPatternText() + u')'
        + rangeJointPatternText() + u'(' + quantityPatternText() + QStringLiteral(")$"));
    return pattern;
}

} // namespace

QString quantityPatternText()
{
    return QStringView(uR"((?:\d+[ \t]+\d+[ \t]*/[ \t]*\d+|\d+[ \t]*/[ \t]*\d+|\d+(?:\.\d+)?|[½¼¾⅓⅔⅛⅜⅝⅞⅙⅚⅕⅖⅗⅘])(?:[ \t]*[½¼¾⅓⅔⅛⅜⅝⅞⅙⅚⅕⅖⅗⅘])?)")
        .toString();
}

QString rangeJointPatternText()
{
    return QStringView(uR"((?:[ \t]*[-–—][ \t]*|[ \t]+to[ \t]+))").toString();
}

ScaledQuantity formatScaledWithUnit(double amount, QStringView unit)
{
    if (unit.isEmpty())
        return {formatAmount(amount), QString()};
    // Only one step is ever taken. The tablespoon step starts at a quarter cup but divides by 16.
    const UnitWord* known = findUnitSpelling(cleanUnitWord(unit)).unit;
    if (known && known->promotion && amount >= known->promotion->atLeast
        && isCleanFraction(amount / known->promotion->divisor))
        return {formatAmount(amount / known->promotion->divisor), QStringView(known->promotion->unit).toString()};
    return {formatAmount(amount), unit.toString()};
}

ScaledQuantity scaleQuantityString(QStringView amountText, QStringView unit, double factor)
{
    const QString text = jsTrim(amountText);
    if (text.isEmpty() || factor == 1)
        return {text, unit.toString()};

    if (const auto range = amountRangePattern().exec(text)) {
        const auto low = parseAmount(range->captured(1));
        const auto high = parseAmount(range->captured(2));
        if (low && high)
            return {formatAmount(*low * factor) + u'-' + formatAmount(*high * factor), unit.toString()};
    }

    if (const auto amount = parseAmount(text)) {
        if (unit.isEmpty())
            return {formatAmount(*amount * factor), unit.toString()};
        return formatScaledWithUnit(*amount * factor, unit);
    }
    return {text, unit.toString()};
}

QString scaledIngredientLabel(const std::optional<QString>& amountText,
    const std::optional<QString>& unit, QStringView name, double factor)
{
    const ScaledQuantity scaled = scaleQuantityString(jsTrim(amountText.value_or(QString())),
        jsTrim(unit.value_or(QString())), factor);
    QStringList parts;
    if (!scaled.amount.isEmpty())
        parts.append(scaled.amount);
    if (!scaled.unit.isEmpty())
        parts.append(scaled.unit);
    parts.append(name.toString());
    return parts.join(u' ');
}

} // namespace quillmere
