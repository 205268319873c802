#include "services/ingredients/ingredient_scaler.h"

#include "services/ingredients/amount_formatter.h"
#include "services/ingredients/ingredient_parser.h"
#include "utils/js_regexp.h"
#include "utils/js_string.h"

#include <QStringList>

#include <array>

namespace quillmere {

namespace {

const JsRegExp& amountRangePattern()
{
    static const JsRegExp pattern(QStringLiteral("^(") + quantityPatternText() + u')'
        + rangeJointPatternText() + u'(' + quantityPatternText() + QStringLiteral(")$"));
    return pattern;
}

bool isTsp(QStringView unit)
{
    return unit == u"tsp" || unit == u"teaspoon" || unit == u"teaspoons";
}

bool isTbsp(QStringView unit)
{
    return unit == u"tbsp" || unit == u"tablespoon" || unit == u"tablespoons" || unit == u"tbs";
}

bool isCup(QStringView unit)
{
    return unit == u"cup" || unit == u"cups" || unit == u"c";
}

bool isOunce(QStringView unit)
{
    return unit == u"oz";
}

bool isGram(QStringView unit)
{
    return unit == u"g";
}

bool isMillilitre(QStringView unit)
{
    return unit == u"ml";
}

struct Promotion {
    bool (*matches)(QStringView cleanedUnit);
    double atLeast;
    double divisor;
    QStringView newUnit;
};

// Only one step is ever taken. The tablespoon row starts at a quarter cup but divides by 16.
constexpr std::array kPromotions {
    Promotion {isTsp, 3, 3, u"tbsp"},
    Promotion {isTbsp, 4, 16, u"cup"},
    Promotion {isCup, 4, 4, u"quart"},
    Promotion {isOunce, 16, 16, u"lb"},
    Promotion {isGram, 1000, 1000, u"kg"},
    Promotion {isMillilitre, 1000, 1000, u"l"},
};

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
    const QString cleaned = cleanUnitWord(unit);
    for (const Promotion& promotion : kPromotions) {
        if (promotion.matches(cleaned) && amount >= promotion.atLeast
            && isCleanFraction(amount / promotion.divisor))
            return {formatAmount(amount / promotion.divisor), promotion.newUnit.toString()};
    }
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
