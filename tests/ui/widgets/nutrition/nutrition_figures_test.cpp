/*
 * Tests the calculations behind the nutrition display without creating a widget: reading a serving
 * count from free text, scaling a record to the amounts shown, formatting numbers, and working out
 * percentages, macro shares and bar colours. Most groups are tables of cases run through one short
 * test body, so a new rule usually means a new row. The amounts test chains two steps, feeding the
 * parsed serving count into shownAmounts. Unknown values are empty optionals throughout and are
 * kept apart from zero.
 */
#include "ui/widgets/nutrition/nutrition_figures.h"

#include "services/nutrition/nutrient_descriptors.h"
#include "support/param_name.h"
#include "ui/widgets/nutrition/nutrition_colors.h"

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace nutrition_figures_test {

// --- Servings ---

struct ServingsCase {
    const char* name;
    // An absent text and an empty one are separate cases; both must give no count.
    std::optional<QString> text;
    std::optional<int> parsed;
};

class NutritionPanelServings : public ::testing::TestWithParam<ServingsCase> {};

TEST_P(NutritionPanelServings, TakeTheFirstRunOfDigits)
{
    EXPECT_EQ(NutritionFigures::parsedServings(GetParam().text), GetParam().parsed);
}

// The first run of digits decides and the rest is ignored, so "2.5" gives 2. A run too large for
// an int gives no count rather than a clamped one, and the Arabic-Indic digit four is not taken
// for a 4, though Unicode classes it as a digit.
INSTANTIATE_TEST_SUITE_P(Texts, NutritionPanelServings,
    ::testing::Values(ServingsCase{"Plain", QStringLiteral("4"), 4},
        ServingsCase{"WithWords", QStringLiteral("4 servings"), 4},
        ServingsCase{"ARangeReadsItsFirstNumber", QStringLiteral("Serves 4 to 6"), 4},
        ServingsCase{"TwoDigits", QStringLiteral("makes 12 rolls"), 12},
        ServingsCase{"ADecimalReadsItsWholePart", QStringLiteral("2.5"), 2},
        ServingsCase{"NoDigits", QStringLiteral("a crowd"), std::nullopt},
        ServingsCase{"Empty", QString(), std::nullopt},
        ServingsCase{"Missing", std::nullopt, std::nullopt},
        ServingsCase{"OtherScriptsDigitsAreNotRead", QStringLiteral("\u0664 servings"), std::nullopt},
        ServingsCase{"TooLongForACount", QStringLiteral("99999999999999999999"), std::nullopt}),
    ParamName());

TEST(NutritionPanel, EffectiveServingsRoundTheScaledCountOnlyWhenScaled)
{
    // 4 × 1.5 = 6 needs no rounding, while 3 × 0.5 = 1.5 in the next line does. An unknown count
    // stays unknown whatever the scale.
    EXPECT_EQ(NutritionFigures::effectiveServings(4, 1.5), 6);
    EXPECT_EQ(NutritionFigures::effectiveServings(3, 0.5), 2) << "1.5 rounds away from zero";
    EXPECT_EQ(NutritionFigures::effectiveServings(4, 1.0), 4);
    EXPECT_EQ(NutritionFigures::effectiveServings(std::nullopt, 2.0), std::nullopt);
}

// --- Amounts shown per mode ---

struct AmountsCase {
    const char* name;
    bool recipeTotal; // the record carries calculatedServings
    std::optional<QString> servings;
    double scale;
    bool perServing;
    double factor; // the record's calories times this
};

class NutritionPanelAmounts : public ::testing::TestWithParam<AmountsCase> {};

// The record's calculatedServings tells whether its amounts stand for the whole recipe or for one
// serving. The test multiplies three nutrients by the expected factor, so a nutrient that is
// scaled differently shows up.
TEST_P(NutritionPanelAmounts, FollowTheServingsAndTheScale)
{
    const AmountsCase& c = GetParam();
    NutritionData record{.calories = 1200, .protein = 40, .sodium = 2400};
    if (c.recipeTotal)
        record = record.copyWith({.calculatedServings = 4});
    const NutritionData shown =
        NutritionFigures::shownAmounts(record, NutritionFigures::parsedServings(c.servings), c.scale, c.perServing);
    // The fallback of -1 matches no expected amount, so a nutrient lost on the way fails the
    // comparison instead of throwing.
    EXPECT_DOUBLE_EQ(shown.calories.value_or(-1), 1200 * c.factor);
    EXPECT_DOUBLE_EQ(shown.protein.value_or(-1), 40 * c.factor);
    EXPECT_DOUBLE_EQ(shown.sodium.value_or(-1), 2400 * c.factor);
    EXPECT_FALSE(shown.fat.has_value()) << "an unset nutrient stays unset";
}

// A recipe total of 1200 for 4 servings shows 300 per serving at any scale, since 1800 for 6 is
// the same. A record for one serving in total mode is multiplied by both: 1200 × 4 × 1.5 = 7200,
// factor 6. The case with the text "1" shows that the divisor is the parsed count and not the 4
// stored in calculatedServings. An unknown count acts as 1.
INSTANTIATE_TEST_SUITE_P(Modes, NutritionPanelAmounts,
    ::testing::Values(
        AmountsCase{"TotalPerServingDividesByTheParsedServingsNotTheScaled", true, QStringLiteral("Serves 4 to 6"), 1.5, true, 0.25},
        AmountsCase{"TotalPerServingWithOneServingIsUnchanged", true, QStringLiteral("1"), 2.0, true, 1.0},
        AmountsCase{"TotalWithoutDigitsIsUnchanged", true, QStringLiteral("a crowd"), 1.0, true, 1.0},
        AmountsCase{"TotalInTotalModeTakesTheScale", true, QStringLiteral("4"), 2.0, false, 2.0},
        AmountsCase{"TotalInTotalModeUnscaled", true, QStringLiteral("4"), 1.0, false, 1.0},
        AmountsCase{"ServingPerServingIsUnchanged", false, QStringLiteral("4"), 2.0, true, 1.0},
        AmountsCase{"ServingInTotalModeTimesServings", false, QStringLiteral("4"), 1.0, false, 4.0},
        AmountsCase{"ServingInTotalModeTimesServingsAndScale", false, QStringLiteral("4"), 1.5, false, 6.0},
        AmountsCase{"ServingInTotalModeWithoutServingsTakesTheScale", false, std::nullopt, 3.0, false, 3.0}),
    ParamName());

TEST(NutritionPanel, OnlyTheSixMainNutrientsDecideWhetherThereIsAnythingToShow)
{
    EXPECT_TRUE(NutritionFigures::isEmpty(std::nullopt));
    EXPECT_TRUE(NutritionFigures::isEmpty(NutritionData{}));
    EXPECT_TRUE(NutritionFigures::isEmpty(NutritionData{.sodium = 680, .potassium = 100}));
    // A value of 0 counts as present, so the check is for unset nutrients, not for small ones.
    EXPECT_FALSE(NutritionFigures::isEmpty(NutritionData{.sugar = 0}));
    EXPECT_FALSE(NutritionFigures::isEmpty(NutritionData{.calories = 10}));
}

// --- Numbers ---

struct NumberCase {
    const char* name;
    double value;
    const char* text;
};

class NutritionPanelNumbers : public ::testing::TestWithParam<NumberCase> {};

// The format is chosen by the value before rounding: 0.96 is below one, so it keeps its decimal
// and reads "1.0" and not "1".
TEST_P(NutritionPanelNumbers, AreWholeFromOneUpAndOneDecimalBelow)
{
    EXPECT_EQ(NutritionFigures::amount(GetParam().value), QString::fromLatin1(GetParam().text));
}

// Ties go away from zero: 2.5 becomes 3, and 0.25, which binary stores exactly, becomes 0.3.
// Rounding ties to even would give 2 and 0.2.
INSTANTIATE_TEST_SUITE_P(Values, NutritionPanelNumbers,
    ::testing::Values(NumberCase{"Whole", 680, "680"}, NumberCase{"RoundsDown", 123.4, "123"},
        NumberCase{"HalfAwayFromZero", 2.5, "3"}, NumberCase{"One", 1, "1"}, NumberCase{"OneAndAHalf", 1.5, "2"},
        NumberCase{"ExactQuarterRoundsUp", 0.25, "0.3"}, NumberCase{"JustBelowAHalfInBinary", 0.45, "0.5"},
        NumberCase{"TinyShowsZeroPointZero", 0.04, "0.0"}, NumberCase{"Zero", 0, "0.0"},
        NumberCase{"JustBelowOne", 0.96, "1.0"}),
    ParamName());

TEST(NutritionPanel, AValueCarriesItsUnitWithoutASpace)
{
    EXPECT_EQ(NutritionFigures::amountWithUnit(680, QStringLiteral("mg")), QStringLiteral("680mg"));
    EXPECT_EQ(NutritionFigures::amountWithUnit(0.45, QStringLiteral("mg")), QStringLiteral("0.5mg"));
}

TEST(NutritionPanel, APercentageExistsOnlyForARowWithADailyValue)
{
    // The percentage is rounded to a whole number and not capped, as the 150 shows. A nutrient
    // without a daily value has no percentage at all, which is different from 0.
    const struct {
        const char* identifier;
        double amount;
        std::optional<qint64> percent;
    } cases[] = {
        {"sodium", 680, 30}, // 29.6
        {"copper", 0.45, 50},
        {"calories", 520, 26},
        {"vitaminC", 135, 150},
        {"transFat", 2, std::nullopt},
        {"monounsaturatedFat", 5, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        const std::optional<NutrientInfo> info = getNutrientInfo(QString::fromLatin1(c.identifier));
        // Stops before the empty optional would be dereferenced, which is undefined behaviour.
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(NutritionFigures::dailyValuePercent(c.amount, *info), c.percent);
    }
    NutrientInfo zero = *getNutrientInfo(u"iron");
    // A daily value of 0 is treated like a missing one, so nothing is divided by it.
    zero.dailyValue = 0;
    EXPECT_EQ(NutritionFigures::dailyValuePercent(3, zero), std::nullopt);
}

TEST(NutritionPanel, MacroSharesAreCalorieShares)
{
    // The arguments are grams of protein, carbohydrates and fat, weighted 4, 4 and 9 kcal per
    // gram: 100, 200 and 100 of 400.
    const NutritionFigures::MacroShares shares = NutritionFigures::macroShares(25, 50, 100.0 / 9);
    EXPECT_DOUBLE_EQ(shares.protein, 0.25);
    EXPECT_DOUBLE_EQ(shares.carbohydrates, 0.5);
    EXPECT_DOUBLE_EQ(shares.fat, 0.25);
    EXPECT_EQ(NutritionFigures::macroShares(0, 0, 0), NutritionFigures::MacroShares{});
    EXPECT_EQ(NutritionFigures::macroShares(std::nullopt, std::nullopt, std::nullopt), NutritionFigures::MacroShares{});
    // Missing nutrients count as 0, so 3 g of fat is 27 of 27 kcal.
    EXPECT_DOUBLE_EQ(NutritionFigures::macroShares(std::nullopt, std::nullopt, 3).fat, 1.0);
}

// --- Bar colours ---

struct BarColorCase {
    const char* name;
    const char* identifier;
    qint64 percent;
    // The 0 cannot clash with a real colour, because the colours in the table have an alpha of FF.
    QRgb color; // 0 for the theme's primary colour
};

class NutritionPanelBarColors : public ::testing::TestWithParam<BarColorCase> {};

TEST_P(NutritionPanelBarColors, FollowTheShareOfTheDailyValue)
{
    const BarColorCase& c = GetParam();
    // An arbitrary colour that differs from the others in the table, so a match proves that the
    // argument was passed through.
    const QColor primary = QColor::fromRgba(0xFF123456);
    const QColor expected = c.color ? QColor::fromRgba(c.color) : primary;
    EXPECT_EQ(NutritionFigures::barColor(QString::fromLatin1(c.identifier), c.percent,
                  NutritionColors::of(NutritionPalette::warm), primary),
        expected);
}

// Primary still applies at exactly 50 and orange at exactly 100, so both limits belong to the
// lower step; 120 is red. Protein, carbohydrates and fat ignore the steps, which is why protein at
// 120 is not red.
INSTANTIATE_TEST_SUITE_P(Shares, NutritionPanelBarColors,
    ::testing::Values(BarColorCase{"At50IsPrimary", "sodium", 50, 0}, BarColorCase{"At51IsOrange", "sodium", 51, 0xFFFFA726},
        BarColorCase{"At100IsOrange", "iron", 100, 0xFFFFA726}, BarColorCase{"At120IsRed", "iron", 120, 0xFFEF5350},
        BarColorCase{"ProteinKeepsItsPaletteColour", "protein", 120, 0xFFFFB74D},
        BarColorCase{"CarbohydratesKeepTheirPaletteColour", "carbohydrates", 10, 0xFF26C6DA},
        BarColorCase{"FatKeepsItsPaletteColour", "fat", 60, 0xFFEC407A}),
    ParamName());

} // namespace nutrition_figures_test
