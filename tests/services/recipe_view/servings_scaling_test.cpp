/*
 * Checks the arithmetic and wording behind changing a recipe's servings. Two ways to change the
 * scale are covered: the cook bar, which moves by whole servings when the text has a number and by
 * halves otherwise, and the sheet, where a slider position, preset or typed value ends up between
 * 0.25 and 100. Both start from the servings text as written and a scale factor, and labels are
 * built from that pair. The tests carry the scale from one call to the next themselves.
 */
#include "services/recipe_view/scale_controls.h"
#include "services/recipe_view/servings_scaling.h"

#include "l10n/app_localizations_delegate.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace servings_scaling_test {

std::shared_ptr<const AppLocalizations> english()
{
    return lookupAppLocalizations(AppLocale(QStringLiteral("en")));
}

struct LabelCase {
    const char* name;
    // UTF-16 literals let the table hold digits outside Latin script as escapes and reach QString
    // without a codec step.
    const char16_t* text;
    double scale;
    const char16_t* expected;
};

class ServingsLabel : public testing::TestWithParam<LabelCase> {};

TEST_P(ServingsLabel, MultipliesEveryNumberOfTheServingsText)
{
    const LabelCase& c = GetParam();
    EXPECT_EQ(scaleServingsLabel(QString::fromUtf16(c.text), c.scale), QString::fromUtf16(c.expected));
}

// Each number is scaled and rounded by itself. Results of one or more become whole, with halves
// away from zero: at 1.25 the range 4-6 gives 5 and 7.5, shown as 5-8. A result below one keeps a
// decimal, so 0.25 reads 0.3. Scale 1 returns the text as written, which is why "4.50" keeps its
// zero. In the last case 9 turns into the longer 14 while 99 further on must still be replaced in
// the right place.
INSTANTIATE_TEST_SUITE_P(ServingsScaling, ServingsLabel, testing::Values(
    LabelCase {"RangeAtOneAndAHalf", u"4-6 servings", 1.5, u"6-9 servings"},
    LabelCase {"HalfOfFour", u"4", 0.5, u"2"},
    // Servings are whole numbers: the stepper showed "7.0-9.3".
    LabelCase {"HalfOfThreeRoundsToWhole", u"3", 0.5, u"2"},
    LabelCase {"BelowOneKeepsOneDecimal", u"1", 0.25, u"0.3"},
    LabelCase {"LoavesAtAQuarterMore", u"2 loaves", 1.25, u"3 loaves"},
    LabelCase {"SixTimesOnePointOne", u"6", 1.1, u"7"},
    LabelCase {"RangeAtOneAndAQuarterRoundsBothEnds", u"4-6 servings", 1.25, u"5-8 servings"},
    LabelCase {"RangeAtSevenSixths", u"6-8 servings", 7.0 / 6.0, u"7-9 servings"},
    LabelCase {"ScaleOneLeavesTheTextAlone", u"4.50 servings", 1.0, u"4.50 servings"},
    LabelCase {"ThreeTimesTheRoundedThirdReadsFour", u"3", 1.3333, u"4"},
    LabelCase {"DecimalNumberScaled", u"Serves 2.5", 2.0, u"Serves 5"},
    LabelCase {"TrailingPointIsPartOfTheNumber", u"Makes 4. Enjoy", 2.0, u"Makes 8 Enjoy"},
    LabelCase {"NoNumberStaysAsWritten", u"a crowd", 3.0, u"a crowd"},
    LabelCase {"ArabicIndicDigitsAreNotNumbers", u"\u0664 servings", 2.0, u"\u0664 servings"},
    LabelCase {"WholeNumbersRoundHalfAwayFromZero", u"2", 1.25, u"3"},
    LabelCase {"LongerReplacementsDoNotMoveEarlierOnes", u"9 to 99 people", 1.5, u"14 to 149 people"}),
    test::ParamName());

TEST(ServingsScaling, BaseServingsIsTheFirstNumberAboveZero)
{
    // Only the first number is considered: "0 to 4" has no base, although 4 follows. Having no
    // base keeps a zero from becoming the divisor when servings are turned back into a scale.
    const struct {
        std::optional<QString> text;
        std::optional<double> base;
    } cases[] = {
        {QStringLiteral("4-6 servings"), 4.0},
        {QStringLiteral("Serves 2"), 2.0},
        {QStringLiteral("1.5 loaves"), 1.5},
        {QStringLiteral("a crowd"), std::nullopt},
        {QStringLiteral("0"), std::nullopt},
        {QStringLiteral("0 to 4"), std::nullopt},
        {QString(), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(baseServings(c.text), c.base);
    }
}

TEST(ServingsScaling, TrimWritesAtMostTwoDecimalsWithoutTrailingZeros)
{
    EXPECT_EQ(trimScale(1.5), QStringLiteral("1.5"));
    EXPECT_EQ(trimScale(2.0), QStringLiteral("2"));
    EXPECT_EQ(trimScale(0.25), QStringLiteral("0.25"));
    EXPECT_EQ(trimScale(1.333), QStringLiteral("1.33"));
    EXPECT_EQ(trimScale(1.005), QStringLiteral("1")); // 1.005 is stored just below, as toFixed sees it
    EXPECT_EQ(trimScale(100.0), QStringLiteral("100"));
    EXPECT_EQ(formatScale(1.5), QStringLiteral("1.5\u00D7"));
}

// One press after another on the cook bar, from scale 1.
struct StepCase {
    const char* name;
    std::optional<QString> servings;
    // The scale before the first press; the cases start anywhere from 0.25 to 20.
    double start;
    // +1 is plus and -1 is minus. The two lists below hold the scale and label after each press,
    // so they need an entry for every press: the loop indexes them by press number.
    std::vector<int> presses;
    std::vector<double> scales;
    std::vector<const char16_t*> labels;
};

class CookBarSteps : public testing::TestWithParam<StepCase> {};

TEST_P(CookBarSteps, MoveTheScaleInServingsOrFactors)
{
    const StepCase& c = GetParam();
    double scale = c.start;
    for (std::size_t i = 0; i < c.presses.size(); ++i) {
        SCOPED_TRACE(i);
        // Each result is the input of the next press, so a case also shows that rounding in one
        // step does not disturb the following one.
        scale = cookBarStep(c.servings, scale, c.presses[i]);
        EXPECT_DOUBLE_EQ(scale, c.scales[i]);
        EXPECT_EQ(cookBarLabel(c.servings, scale), QString::fromUtf16(c.labels[i]));
    }
}

// With a number in the text, a press moves to a neighbouring whole serving and divides by the
// base. At 1.3, "4" means 5.2 servings: plus gives 6 / 4 = 1.5, then minus gives 5 / 4 = 1.25.
// Quotients keep four decimals, so 4 / 3 is 1.3333. Servings stay between 1 and 999: 600 at scale
// 2 is 1200, minus gives 1199, and the cap makes it 999 / 600 = 1.665. Without a number the scale
// moves by 0.5 between 0.5 and 8, so from 20 both buttons land on 8.
INSTANTIATE_TEST_SUITE_P(ServingsScaling, CookBarSteps, testing::Values(
    StepCase {"FourServingsUpByWholeServings", QStringLiteral("4"), 1.0, {+1, +1}, {1.25, 1.5}, {u"5", u"6"}},
    StepCase {"FourServingsDownToOne", QStringLiteral("4"), 1.0, {-1, -1, -1, -1}, {0.75, 0.5, 0.25, 0.25},
        {u"3", u"2", u"1", u"1"}},
    StepCase {"ThreeServingsPlusReadsFour", QStringLiteral("3"), 1.0, {+1}, {1.3333}, {u"4"}},
    // A scale from the sheet (5.2 servings) steps to whole servings.
    StepCase {"FractionalServingsStepToWholeOnes", QStringLiteral("4"), 1.3, {+1, -1, -1}, {1.5, 1.25, 1.0},
        {u"6", u"5", u"4"}},
    StepCase {"SixHundredAtTwoMinusIsNineHundredNinetyNine", QStringLiteral("600"), 2.0, {-1}, {1.665}, {u"999"}},
    StepCase {"NoNumberStepsInHalves", QStringLiteral("a crowd"), 1.0, {+1, -1, -1, -1}, {1.5, 1.0, 0.5, 0.5},
        {u"a crowd", u"a crowd", u"a crowd", u"a crowd"}},
    StepCase {"NoServingsUpToEight", std::nullopt, 7.0, {+1, +1, +1}, {7.5, 8.0, 8.0}, {u"7.5\u00D7", u"8\u00D7", u"8\u00D7"}},
    StepCase {"NoServingsFromTwentyClampsToEight", std::nullopt, 20.0, {+1}, {8.0}, {u"8\u00D7"}},
    StepCase {"NoServingsFromTwentyMinusIsAlsoEight", std::nullopt, 20.0, {-1}, {8.0}, {u"8\u00D7"}},
    StepCase {"NoServingsFromAQuarterPlusIsThreeQuarters", std::nullopt, 0.25, {+1}, {0.75}, {u"0.75\u00D7"}},
    StepCase {"BlankServingsSpeakInFactors", QStringLiteral("   "), 1.0, {+1}, {1.5}, {u"1.5\u00D7"}}),
    test::ParamName());

TEST(ServingsScaling, MinusIsOfferedWhileMoreThanTheMinimumIsLeft)
{
    // The minimum is one serving when the text has a number and scale 0.5 when it has none. "4" at
    // 0.5 is two servings and can go down; at 0.25 it is one and cannot. The last line shows that
    // even 0.0002 above the minimum counts as room.
    EXPECT_TRUE(cookBarCanDecrease(QStringLiteral("4"), 0.5));
    EXPECT_FALSE(cookBarCanDecrease(QStringLiteral("4"), 0.25));
    EXPECT_TRUE(cookBarCanDecrease(QStringLiteral("a crowd"), 0.75));
    EXPECT_FALSE(cookBarCanDecrease(QStringLiteral("a crowd"), 0.5));
    EXPECT_FALSE(cookBarCanDecrease(std::nullopt, 0.25));
    EXPECT_TRUE(cookBarCanDecrease(std::nullopt, 0.5002));
}

TEST(ServingsScaling, TheCookBarLabelIsTheFactorWithoutServings)
{
    EXPECT_EQ(cookBarLabel(std::nullopt, 1.0), QStringLiteral("1\u00D7"));
    EXPECT_EQ(cookBarLabel(QStringLiteral(""), 2.5), QStringLiteral("2.5\u00D7"));
    EXPECT_EQ(cookBarLabel(QStringLiteral("4"), 1.0), QStringLiteral("4"));
    // These two values bracket the tolerance: a scale within about 0.001 of 1 is treated as
    // unscaled.
    EXPECT_TRUE(isNoticeablyScaled(1.0011));
    EXPECT_FALSE(isNoticeablyScaled(1.0009));
}

TEST(ServingsScaling, TheSheetKeepsValuesWithinAQuarterAndAHundredToTwoDecimals)
{
    EXPECT_DOUBLE_EQ(applySheetScale(0.1), 0.25);
    EXPECT_DOUBLE_EQ(applySheetScale(150), 100);
    EXPECT_DOUBLE_EQ(applySheetScale(1.333), 1.33);
    EXPECT_DOUBLE_EQ(applySheetScale(1.125), 1.13);
    // A zero or negative start is replaced by 1, the unscaled recipe, and not raised to 0.25 like
    // the small value above.
    EXPECT_DOUBLE_EQ(scaleSheetStart(0), 1.0);
    EXPECT_DOUBLE_EQ(scaleSheetStart(-2), 1.0);
    EXPECT_DOUBLE_EQ(scaleSheetStart(1.5), 1.5);
}

TEST(ServingsScaling, TheSliderRunsToEightOrToALargerScale)
{
    // The last number is the count of quarter steps across the range: (8 - 0.25) / 0.25 = 31, and
    // (12 - 0.25) / 0.25 = 47 once a larger scale stretches the upper end. A scale under the lower
    // end is placed at 0.25. For 1000 the quarter steps would be 3999, so the count stops at 400.
    EXPECT_EQ(scaleSlider(1.5), (ScaleSlider {0.25, 8.0, 1.5, 31}));
    EXPECT_EQ(scaleSlider(12.0), (ScaleSlider {0.25, 12.0, 12.0, 47}));
    EXPECT_EQ(scaleSlider(8.0), (ScaleSlider {0.25, 8.0, 8.0, 31}));
    EXPECT_EQ(scaleSlider(0.1), (ScaleSlider {0.25, 8.0, 0.25, 31}));
    EXPECT_EQ(scaleSlider(100.0), (ScaleSlider {0.25, 100.0, 100.0, 399}));
    EXPECT_EQ(scaleSlider(1000.0).divisions, 400);
}

TEST(ServingsScaling, ACustomValueIsADecimalAboveZeroAndAtMostAHundred)
{
    // Blanks around the number are accepted, but a decimal comma is not. Values above 100 are
    // rejected here, not lowered to 100 as applySheetScale does, and the words for non-finite
    // numbers are refused although a floating-point parser may accept them.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"2.5", 2.5}, {" 3 ", 3.0}, {"0.1", 0.1}, {"100", 100.0}, {"2,5", std::nullopt},
        {"150", std::nullopt}, {"0", std::nullopt}, {"-2", std::nullopt}, {"abc", std::nullopt},
        {"", std::nullopt}, {"NaN", std::nullopt}, {"Infinity", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseCustomScale(QString::fromLatin1(c.text)), c.value);
    }
    // Parsing lets 0.1 through because it only asks for more than zero; the lower limit of 0.25
    // comes from applySheetScale, so a typed value has to pass through both.
    EXPECT_DOUBLE_EQ(applySheetScale(*parseCustomScale(u"0.1")), 0.25);
}

TEST(ServingsScaling, PresetChipsSelectTheMatchingOneElseCustom)
{
    const auto l10n = english();
    const QList<ScaleChip> atOneAndAHalf = scaleSheetChips(1.5, *l10n);
    ASSERT_EQ(atOneAndAHalf.size(), 6);
    QStringList labels;
    for (const ScaleChip& chip : atOneAndAHalf)
        labels.append(chip.label);
    EXPECT_EQ(labels, (QStringList {QStringLiteral("0.5\u00D7"), QStringLiteral("1x (Original)"),
                          QStringLiteral("1.5\u00D7"), QStringLiteral("2\u00D7"), QStringLiteral("3\u00D7"),
                          QStringLiteral("Custom")}));
    EXPECT_TRUE(atOneAndAHalf[2].selected);
    EXPECT_FALSE(atOneAndAHalf[5].selected);
    // Custom carries no preset, so code that applies a chip's value must check for one first.
    EXPECT_EQ(atOneAndAHalf[5].preset, std::nullopt);

    const QList<ScaleChip> atOddValue = scaleSheetChips(1.3, *l10n);
    EXPECT_TRUE(atOddValue[5].selected);
    // The range stops before the last chip, so this proves that Custom is the only one selected at
    // 1.3.
    EXPECT_TRUE(std::none_of(atOddValue.begin(), atOddValue.end() - 1, [](const ScaleChip& c) { return c.selected; }));
    // Matching a preset is tolerant: 1.0009 still selects the original-size chip at index 1.
    EXPECT_TRUE(scaleSheetChips(1.0009, *l10n)[1].selected);
}

TEST(ServingsScaling, TheSheetSpeaksInServingsWhenTheTextHasThem)
{
    const auto l10n = english();
    EXPECT_EQ(scaleSheetHeadline(QStringLiteral("4"), 1.5, *l10n), QStringLiteral("6 servings"));
    EXPECT_EQ(scaleSheetSubline(QStringLiteral("4"), 1.5, *l10n), QStringLiteral("1.5\u00D7 \u00B7 Original: 4"));
    // 3 * 1.3333 is 3.9999, not exactly a whole number, so the headline prints one decimal and
    // reads "4.0". The cook bar label rounds the same pair to "4", so the two texts are not
    // interchangeable.
    EXPECT_EQ(scaleSheetHeadline(QStringLiteral("3"), 1.3333, *l10n), QStringLiteral("4.0 servings"));
    EXPECT_EQ(scaleSheetHeadline(QStringLiteral("4"), 1.0, *l10n), QStringLiteral("4 servings"));
    EXPECT_EQ(scaleSheetHeadline(std::nullopt, 1.0, *l10n), QStringLiteral("1x (Original)"));
    // Text without a number cannot be counted in servings, so the headline falls back to the
    // factor.
    EXPECT_EQ(scaleSheetHeadline(QStringLiteral("a crowd"), 2.0, *l10n), QStringLiteral("2\u00D7"));
    EXPECT_EQ(scaleSheetSubline(std::nullopt, 2.0, *l10n), l10n->scaleAdjustQuantities());
}

} // namespace servings_scaling_test
} // namespace quillmere
