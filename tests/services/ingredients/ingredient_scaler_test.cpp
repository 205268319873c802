/*
 * Pins down how amounts are scaled and written, through tables of input and expected text.
 * scaleQuantityString takes an amount as typed, formatScaledWithUnit takes a number and may move
 * it to a larger unit, and scaledIngredientLabel joins amount, unit and name into the line a
 * reader sees. The first two tables run as parameterised tests with one named test per row, the
 * label tables as loops inside a single test.
 */
#include <gtest/gtest.h>

#include "support/qt_print.h"

#include "services/ingredients/ingredient_scaler.h"

using quillmere::formatScaledWithUnit;
using quillmere::scaledIngredientLabel;
using quillmere::ScaledQuantity;
using quillmere::scaleQuantityString;

namespace {

// Fractions such as "½" are several bytes in the tables, so the text has to be decoded as UTF-8 on
// the way to QString.
ScaledQuantity quantity(const char* amount, const char* unit)
{
    return {QString::fromUtf8(amount), QString::fromUtf8(unit)};
}

// One row of kScales. The name becomes part of the test's name, so it must be unique in the table
// and hold only letters, digits or underscores.
struct ScaleCase {
    const char* name;
    const char* amount;
    const char* unit;
    double factor;
    const char* scaledAmount;
    const char* scaledUnit;
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of ScaleCase;
// without it a failure would print the row as raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os)
{
    *os << c.amount << " " << c.unit << " x" << c.factor;
}

class QuantityScaling : public ::testing::TestWithParam<ScaleCase> {};

// Amount and unit are compared as one value, so a right number beside a wrong unit still fails.
TEST_P(QuantityScaling, ScalesTheAmountTextAndPromotesCleanResults)
{
    const ScaleCase& c = GetParam();
    EXPECT_EQ(scaleQuantityString(QString::fromUtf8(c.amount), QString::fromUtf8(c.unit), c.factor),
        quantity(c.scaledAmount, c.scaledUnit));
}

// 1 tsp x3 is 3 tsp, which becomes 1 tbsp, while 2 tsp stays. A range scales at both ends but
// keeps its unit: 2-3 cup x2 gives 4-6 cup, although 4 cups alone become 1 quart. Text that holds
// no amount, such as "1/0" or "NaN", comes back as it was, and factor 1 still rewrites "1 1/2" as
// "1 ½".
const ScaleCase kScales[] = {
    {"CupsBecomeQuart", "2", "cup", 2, "1", "quart"},
    {"TeaspoonsBecomeTablespoon", "1", "tsp", 3, "1", "tbsp"},
    {"TooFewTeaspoonsStay", "1", "tsp", 2, "2", "tsp"},
    {"MixedNumberDoubled", "1 1/2", "cup", 2, "3", "cup"},
    {"VulgarFractionHalved", "½", "cup", 0.5, "¼", "cup"},
    {"MultiDigitAmount", "12", "", 2, "24", ""},
    {"RangeKeepsItsUnit", "2-3", "cup", 2, "4-6", "cup"},
    {"RangeWithWordTo", "1 to 2", "tbsp", 0.5, "½-1", "tbsp"},
    {"RangeWithEnDashAndSpaces", "1 – 2", "", 3, "3-6", ""},
    {"RangeWithFractions", "1/2-3/4", "tsp", 2, "1-1 ½", "tsp"},
    {"NoAmountUnchanged", "to taste", "", 2, "to taste", ""},
    {"FactorOneWritesTheAmountTheOneWay", "  1 1/2 ", "Cups", 1, "1 ½", "Cups"},
    {"MetricAmountsInDecimals", "0.75", "kg", 2, "1.5", "kg"},
    {"EmptyAmountUnchanged", "  ", "cup", 2, "", "cup"},
    {"ZeroDenominatorIsNoAmount", "1/0", "cup", 2, "1/0", "cup"},
    {"NotANumberIsNoAmount", "NaN", "cup", 2, "NaN", "cup"},
};

INSTANTIATE_TEST_SUITE_P(Amounts, QuantityScaling, ::testing::ValuesIn(kScales),
    [](const auto& info) { return std::string(info.param.name); });

// One row of kPromotions: the amount is a number already scaled, so no text is parsed here.
struct PromoteCase {
    const char* name;
    double amount;
    const char* unit;
    const char* amountText;
    const char* newUnit;
};

void PrintTo(const PromoteCase& c, std::ostream* os)
{
    *os << c.amount << " " << c.unit;
}

class ScaledUnitPromotion : public ::testing::TestWithParam<PromoteCase> {};

TEST_P(ScaledUnitPromotion, TakesOneStepUpOnlyWhenTheResultReadsCleanly)
{
    const PromoteCase& c = GetParam();
    EXPECT_EQ(formatScaledWithUnit(c.amount, QString::fromUtf8(c.unit)),
        quantity(c.amountText, c.newUnit));
}

const PromoteCase kPromotions[] = {
    {"TeaspoonsToTablespoons", 6, "tsp", "2", "tbsp"},
    {"TeaspoonsToTablespoonsWithFraction", 4, "tsp", "1 ⅓", "tbsp"},
    {"UncleanTeaspoonsStay", 3.2, "tsp", "3 ⅕", "tsp"},
    {"QuarterCup", 4, "tbsp", "¼", "cup"},
    {"DottedCapitalisedTablespoons", 5, "Tbsp.", "⅓", "cup"},
    {"BelowThresholdStays", 2, "tbsp", "2", "tbsp"},
    {"CupsToQuarts", 6, "cups", "1 ½", "quart"},
    {"OuncesToPounds", 24, "oz", "1 ½", "lb"},
    {"GramsToKilograms", 1500, "g", "1.5", "kg"},
    {"UncleanGramsStay", 1030, "g", "1030", "g"},
    {"MillilitresToLitres", 2000, "ml", "2", "l"},
    {"OnlyOneStep", 48, "tsp", "16", "tbsp"},
    {"NoUnit", 2.5, "", "2 ½", ""},
    {"UnpromotedUnitKeptAsPassed", 3, "Cups", "3", "Cups"},
    {"UnknownUnitKeptAsPassed", 3, "Pinch", "3", "Pinch"},
};

INSTANTIATE_TEST_SUITE_P(Units, ScaledUnitPromotion, ::testing::ValuesIn(kPromotions),
    [](const auto& info) { return std::string(info.param.name); });

// An absent amount or unit leaves no gap in the label, and spaces around a given one are trimmed:
// " 3 " of " tsp " doubled is 6 tsp, written "2 tbsp salt". Without an amount the factor changes
// nothing.
TEST(ScaledIngredientLabel, JoinsWhatIsPresentAfterScaling)
{
    struct Case {
        std::optional<QString> amount;
        std::optional<QString> unit;
        const char* name;
        double factor;
        const char* label;
    };
    const Case cases[] = {
        {QStringLiteral("3/4"), QStringLiteral("cup"), "flour", 2, "1 ½ cups flour"},
        {QStringLiteral(" 3 "), QStringLiteral(" tsp "), "salt", 2, "2 tbsp salt"},
        {std::nullopt, std::nullopt, "salt to taste", 2, "salt to taste"},
        {QStringLiteral("2"), std::nullopt, "eggs", 1.5, "3 eggs"},
        {std::nullopt, QStringLiteral("pinch"), "salt", 2, "pinch salt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(scaledIngredientLabel(c.amount, c.unit, QString::fromUtf8(c.name), c.factor),
            QString::fromUtf8(c.label));
    }
}

// The same quantity read "0.25 cups" unscaled and "¼ cup" scaled, a typed "1/2 cup" stayed
// "1/2", and units disagreed in number ("2 piece", "1 ½ cup", "3 lbs" beside "3 lb").
TEST(ScaledIngredientLabel, AnAmountReadsTheSameWhateverWasTypedOrScaled)
{
    // The number decides the form of the unit: "cup" up to 1, "cups" for 1 ½, and for a range its
    // upper end, as in "1-2 cups". Metric units get decimals, not fractions: 0.333 l reads "0.33
    // L" and 1.25 kg reads "1.3 kg".
    const struct {
        const char* amount;
        const char* unit;
        double factor;
        const char* label;
    } cases[] = {
        {"0.25", "cups", 1, "¼ cup"},
        {"0.125", "cup", 2, "¼ cup"},
        {"1/2", "cup", 1, "½ cup"},
        {"0.5", "cup", 1, "½ cup"},
        {"1", "cups", 1, "1 cup"},
        {"1.5", "cup", 1, "1 ½ cups"},
        {"3/4", "cups", 2, "1 ½ cups"},
        {"2", "piece", 1, "2 pieces"},
        {"1", "pieces", 1, "1 piece"},
        {"3", "lbs", 1, "3 lb"},
        {"1.5", "lb", 2, "3 lb"},
        {"2", "cloves", 1, "2 cloves"},
        {"1 - 2", "cup", 1, "1-2 cups"},
        {"2-3", "cups", 1.5, "3-4 ½ cups"},
        {"250", "g", 1.5, "375 g"},
        {"0.333", "l", 1, "0.33 L"},
        {"1.25", "kg", 1, "1.3 kg"},
        {"½", "", 3, "1 ½"},
        {"to taste", "", 2, "to taste"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " " + c.unit + " x" + std::to_string(c.factor));
        // The name is empty here, so trimming lets a row state just amount and unit, whether or
        // not the label ends in a space.
        const QString label = scaledIngredientLabel(QString::fromUtf8(c.amount), QString::fromUtf8(c.unit), QString(), c.factor);
        EXPECT_EQ(label.trimmed(), QString::fromUtf8(c.label));
    }
}

} // namespace
