/*
 * Pins how an amount is written for a reader: as a whole number, with a fraction sign, or with one
 * decimal when no fraction is near enough. A table fixes the chosen roundings, and a second test
 * holds the one-decimal form to JavaScript's toFixed(1) by running Node. A last test covers the
 * separate question of whether a value counts as a clean fraction.
 */
#include <gtest/gtest.h>

#include "support/qt_print.h"

#include "services/ingredients/amount_formatter.h"
#include "support/node_oracle.h"

#include <QJsonArray>

#include <cmath>
#include <limits>

using quillmere::formatAmount;
using quillmere::isCleanFraction;

namespace {

struct FormatCase {
    const char* name;
    double amount;
    const char* text;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.amount;
}

class AmountFormatting : public ::testing::TestWithParam<FormatCase> {};

TEST_P(AmountFormatting, WritesWholeNumbersFractionsOrOneDecimal)
{
    EXPECT_EQ(formatAmount(GetParam().amount), QString::fromUtf8(GetParam().text));
}

// The nearest fraction wins: 0.7 is 0.033 from ⅔ but 0.05 from ¾. The binary value decides
// near-ties: 2.45 is stored a hair above 2.45 and so goes to ½ rather than ⅖, and 1.95 is stored a
// hair below and gives 1.9. A value close to a whole, such as 2.004, loses its decimals, while
// 2.02 is too far off and is written 2.0.
const FormatCase kFormats[] = {
    {"Whole", 2.0, "2"},
    {"JustBelowWhole", 1.996, "2"},
    {"JustAboveWhole", 2.004, "2"},
    {"Half", 0.5, "½"},
    {"OneAndAHalf", 1.5, "1 ½"},
    {"StoredThird", 0.333, "⅓"},
    {"RoundedThird", 0.33, "⅓"},
    {"TwoThirdsNearerThanThreeQuarters", 0.7, "⅔"},
    {"OneAndTwoThirds", 1.7, "1 ⅔"},
    {"OneAndAnEighth", 1.1, "1 ⅛"},
    {"OneAndAFifth", 1.2, "1 ⅕"},
    {"HalfBeatsTwoFifthsByAHair", 2.45, "2 ½"},
    {"TwoAndAThird", 2.333, "2 ⅓"},
    {"NearlyZero", 0.004, "0"},
    {"NoFractionNearSmallRemainder", 2.02, "2.0"},
    {"SmallAmountOneDecimal", 0.02, "0.0"},
    {"RoundsUpToOneDecimal", 0.06, "0.1"},
    {"SevenHundredths", 0.07, "0.1"},
    {"StoredValueBelowHalfStep", 1.95, "1.9"},
    {"NearlyTwoOneDecimal", 1.96, "2.0"},
    {"NinetyFiveHundredths", 0.95, "0.9"},
    {"LargeWhole", 1030, "1030"},
    {"HugeWholeWithoutIntegerCast", 1e21, "1e+21"},
    {"HugeWithFraction", 1e300, "1e+300"},
    {"NotANumberIsEmpty", std::numeric_limits<double>::quiet_NaN(), ""},
    {"InfinityIsEmpty", std::numeric_limits<double>::infinity(), ""},
    {"NegativeZero", -0.0, "0"},
};

INSTANTIATE_TEST_SUITE_P(Amounts, AmountFormatting, ::testing::ValuesIn(kFormats),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AmountFormatting, OneDecimalFallbackMatchesEcmaScriptToFixed)
{
    if (!quillmere::test::nodeAvailable())
        GTEST_SKIP() << "node is not installed";
    // Every hundredth up to 5 plus a few awkward doubles; only those that fall back to one
    // decimal are compared, and there must be enough of them to mean something.
    QJsonArray amounts;
    // Dividing afresh at each step avoids the rounding error that repeated adding of 0.01 would
    // pile up.
    for (int k = 0; k <= 500; ++k)
        amounts.append(k / 100.0);
    for (double awkward : {1.05, 2.15, 8.45, 0.45000000000000001, 3.0499999, 10.65, 1234.56})
        amounts.append(awkward);

    const auto fixed = quillmere::test::runNodeOracle(
        QStringLiteral("output = input.map(x => x.toFixed(1));"), amounts);
    ASSERT_TRUE(fixed.has_value());
    const QJsonArray expected = fixed->toArray();
    // The loop below pairs input and answer by index, so the two arrays must be equally long.
    ASSERT_EQ(expected.size(), amounts.size());

    int compared = 0;
    for (qsizetype i = 0; i < amounts.size(); ++i) {
        const double amount = amounts.at(i).toDouble();
        const QString written = formatAmount(amount);
        // A dot marks the one-decimal form; whole numbers and fraction signs have none and are not
        // toFixed's business.
        if (!written.contains(u'.'))
            continue;
        SCOPED_TRACE(amount);
        EXPECT_EQ(written, expected.at(i).toString());
        ++compared;
    }
    // Without this, a formatter that stopped falling back to decimals would compare nothing and
    // still pass.
    EXPECT_GT(compared, 50);
}

TEST(CleanFraction, AcceptsWholeNumbersAndTheWrittenFractionsOnly)
{
    struct Case {
        double amount;
        bool clean;
    };
    // Nearness is enough: 1.005 passes as 1 and 1.333 as 1 ⅓, whereas 1.03 is already too far from
    // 1. Infinity is refused.
    const Case cases[] = {
        {2.0, true}, {1.005, true}, {0.3125, true}, {1.333, true}, {0.95, false},
        {1.0667, false}, {1.03, false}, {0.07, false}, {std::numeric_limits<double>::infinity(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(isCleanFraction(c.amount), c.clean);
    }
}

} // namespace
