/*
 * Scales the amount text of an ingredient and writes it back with its unit. The text is tried as a
 * range first, then as a single amount; what neither reading accepts comes back trimmed but
 * otherwise unchanged. Only a single amount with a unit and a factor other than 1 goes on to the
 * step that may pick a larger unit. The label builds on this: scale, count the scaled text for the
 * plural, join.
 */
#include "services/ingredients/ingredient_scaler.h"

#include "services/ingredients/amount_formatter.h"
#include "services/ingredients/ingredient_parser.h"
#include "services/ingredients/localized_units.h"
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

const LocalizedUnits& englishUnits()
{
    // Made once and only read after: the labels of the workers' texts too.
    static const LocalizedUnits units = LocalizedUnits::of(nullptr);
    return units;
}

QString quantityPatternText()
{
    // Mixed numbers stand before plain ones, or an unanchored search would read "1 1/2" as "1".
    // The groups are non-capturing, so patterns built from this text keep their own group numbers.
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
    // 8 tbsp is above the quarter cup (4), and 8 / 16 = 0.5 is a clean fraction, so it becomes
    // half a cup.
    if (known && known->promotion && amount >= known->promotion->atLeast
        && isCleanFraction(amount / known->promotion->divisor)) {
        const QString promoted = QStringView(known->promotion->unit).toString();
        return {formatAmountFor(amount / known->promotion->divisor, promoted), promoted};
    }
    return {formatAmountFor(amount, unit), unit.toString()};
}

ScaledQuantity scaleQuantityString(QStringView amountText, QStringView unit, double factor)
{
    const QString text = jsTrim(amountText);
    if (text.isEmpty())
        return {text, unit.toString()};

    // "1 to 2" at factor 2 gives "2-4": the joint is written as a hyphen whatever was typed. An
    // end without a usable amount sends the text on to the single reading below.
    if (const auto range = amountRangePattern().exec(text)) {
        const auto low = parseAmount(range->captured(1));
        const auto high = parseAmount(range->captured(2));
        if (low && high)
            return {formatAmountFor(*low * factor, unit) + u'-' + formatAmountFor(*high * factor, unit), unit.toString()};
    }

    if (const auto amount = parseAmount(text)) {
        // At factor 1 the unit stays as stored: "6 tsp" is not turned into tablespoons.
        if (unit.isEmpty() || factor == 1)
            return {formatAmountFor(*amount * factor, unit), unit.toString()};
        return formatScaledWithUnit(*amount * factor, unit);
    }
    return {text, unit.toString()};
}

double unitCountOf(QStringView amountText)
{
    const QString text = jsTrim(amountText);
    if (const auto range = amountRangePattern().exec(text)) {
        if (const auto high = parseAmount(range->captured(2)))
            return *high;
    }
    return parseAmount(text).value_or(1.0);
}

QString scaledIngredientLabel(const std::optional<QString>& amountText,
    const std::optional<QString>& unit, QStringView name, double factor, const LocalizedUnits* units)
{
    const ScaledQuantity scaled = scaleQuantityString(jsTrim(amountText.value_or(QString())),
        jsTrim(unit.value_or(QString())), factor);
    QStringList parts;
    if (!scaled.amount.isEmpty())
        parts.append(scaled.amount);
    // The plural follows the scaled text, so "1" at factor 2 counts as 2.
    if (!scaled.unit.isEmpty())
        parts.append((units ? *units : englishUnits()).localizeUnit(scaled.unit, unitCountOf(scaled.amount)));
    parts.append(name.toString());
    return parts.join(u' ');
}

} // namespace quillmere
