/*
 * Writes amounts as a cook reads them: whole numbers, whole numbers with a fraction sign, or short
 * decimals. formatAmountFor sends metric units to decimals and the rest to formatAmount, which
 * uses the fraction table. isCleanFraction applies the same two tolerances, so for finite amounts
 * it is true exactly when formatAmount needs no decimal.
 */
#include "services/ingredients/amount_formatter.h"

#include "services/ingredients/ingredient_parser.h"
#include "services/ingredients/unit_words.h"
#include "services/recipe_view/decimal_text.h"
#include "utils/js_number.h"

#include <algorithm>
#include <iterator>

#include <cmath>

namespace quillmere {

namespace {

struct Fraction {
    double value;
    char16_t written;
};

// Ties go to the earlier entry, so the order matters.
constexpr Fraction kFractions[] = {
    {0.125, u'⅛'}, {0.166, u'⅙'}, {0.2, u'⅕'},   {0.25, u'¼'},  {0.333, u'⅓'},
    {0.375, u'⅜'}, {0.4, u'⅖'},   {0.5, u'½'},   {0.6, u'⅗'},   {0.625, u'⅝'},
    {0.666, u'⅔'}, {0.75, u'¾'},  {0.8, u'⅘'},   {0.833, u'⅚'}, {0.875, u'⅞'},
};

// Shared by the formatter and isCleanFraction; separate values would let the two disagree about
// the same amount.
constexpr double kWholeTolerance = 0.01;
constexpr double kFractionTolerance = 0.05;

bool nearWhole(double amount)
{
    return std::fabs(amount - roundHalfAwayFromZero(amount)) < kWholeTolerance;
}

const Fraction& nearestFraction(double remainder)
{
    const Fraction* best = &kFractions[0];
    double bestDistance = std::fabs(remainder - best->value);
    for (const Fraction& fraction : kFractions) {
        const double distance = std::fabs(remainder - fraction.value);
        // The strict comparison is what leaves a tie with the earlier entry.
        if (distance < bestDistance) {
            best = &fraction;
            bestDistance = distance;
        }
    }
    return *best;
}

QString toFraction(double amount)
{
    if (nearWhole(amount))
        return wholeNumberText(roundHalfAwayFromZero(amount));
    const double whole = std::floor(amount);
    const double remainder = amount - whole;
    const Fraction& fraction = nearestFraction(remainder);
    // 2.34 leaves 0.34, which is 0.007 from a third, and becomes "2 ⅓". 2.94 leaves 0.94, which is
    // 0.065 from the nearest entry, too far, and becomes "2.9".
    if (std::fabs(remainder - fraction.value) < kFractionTolerance) {
        // Below one the sign stands alone, so a half reads "½" and not "0 ½".
        if (whole < 1)
            return QString(QChar(fraction.written));
        return wholeNumberText(whole) + u' ' + QChar(fraction.written);
    }
    return jsToFixed(amount, 1);
}

} // namespace

double roundHalfAwayFromZero(double value)
{
    return std::round(value);
}

QString wholeNumberText(double wholeValue)
{
    return jsNumberToString(wholeValue);
}

QString formatAmount(double amount)
{
    if (!std::isfinite(amount))
        return {};
    if (nearWhole(amount))
        return wholeNumberText(roundHalfAwayFromZero(amount));
    return toFraction(amount);
}

QString formatAmountFor(double amount, QStringView unit)
{
    if (!std::isfinite(amount))
        return {};
    // An empty or unknown unit leaves this null, and the amount is then written with fractions.
    const UnitWord* known = unit.isEmpty() ? nullptr : findUnitSpelling(cleanUnitWord(unit)).unit;
    static constexpr std::u16string_view metric[] = {u"g", u"kg", u"ml", u"cl", u"dl", u"l"};
    const bool isMetric = known && std::find(std::begin(metric), std::end(metric), known->canonical) != std::end(metric);
    if (!isMetric)
        return formatAmount(amount);
    const double size = std::fabs(amount);
    // Fewer decimals as the amount grows: 250 asks for none, 2.5 for at most one and 0.25 for two.
    return fixedWithoutTrailingZeros(amount, size >= 10 ? 0 : size >= 1 ? 1 : 2);
}

bool isCleanFraction(double amount)
{
    if (!std::isfinite(amount))
        return false;
    if (nearWhole(amount))
        return true;
    const double remainder = amount - std::floor(amount);
    return std::fabs(remainder - nearestFraction(remainder).value) < kFractionTolerance;
}

} // namespace quillmere
