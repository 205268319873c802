/*
 * Feeds recipe steps to scaleInstructionText with an ingredient list and a factor, and compares
 * the complete text that comes back. A row of kSteps travels through StepTextScaling as one
 * parameter, so each row becomes a test of its own. Comparing whole sentences also checks the
 * numbers that must stay, such as times, temperatures, sizes and step numbers, beside those that
 * change.
 */
#include <gtest/gtest.h>

#include "support/qt_print.h"

#include "services/ingredients/instruction_scaler.h"

using quillmere::scaleInstructionText;

namespace {

struct StepCase {
    const char* name;
    const char* step;
    double factor;
    const char* scaled;
    // Rows that leave this out get one egg line, which is what makes "egg" and "eggs" count as
    // ingredient words; a row that wants no ingredients passes {} explicitly.
    QStringList ingredients = {QStringLiteral("3 large eggs")};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StepCase.
void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.step << " x" << c.factor;
}

class StepTextScaling : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepTextScaling, ScalesQuantitiesAndLeavesEverythingElse)
{
    const StepCase& c = GetParam();
    EXPECT_EQ(scaleInstructionText(QString::fromUtf8(c.step), c.ingredients, c.factor),
        QString::fromUtf8(c.scaled));
}

const QStringList kStew = {QStringLiteral("2 cups chicken stock"),
    QStringLiteral("1 lb fresh cherries, pitted"), QStringLiteral("4 ripe tomatoes"),
    QStringLiteral("2 Jalapeños")};

// Some rows form pairs that pin a limit from both sides. In "2 very well beaten eggs" the
// ingredient is the fourth word after the number and 2 becomes 4; two more words make it the sixth
// and 2 stays. For ranges, 2-3 by 1.5 is 3 and 4.5 and is expected as "~4", whereas 2 to 8 is 3
// and 12 and keeps both ends.
const StepCase kSteps[] = {
    {"IngredientWordScalesTimeAndTemperatureStay", "Beat 3 eggs for 2 minutes at 180°C.", 2,
        "Beat 6 eggs for 2 minutes at 180°C."},
    {"SingularOfIngredientWord", "Crack 1 egg into the bowl", 3, "Crack 3 egg into the bowl"},
    {"NumberAfterParenthesisStays", "Add the eggs (3 eggs) now", 2, "Add the eggs (3 eggs) now"},
    {"NumberAfterParenthesisAndSpaceStays", "Whisk ( 3 eggs) well", 2, "Whisk ( 3 eggs) well"},
    {"MixedNumberWithUnit", "Add 1 1/2 cups stock", 2, "Add 3 cups stock"},
    {"UnitsAreNeverPromoted", "Add 3 tsp salt", 2, "Add 6 tsp salt"},
    {"StepNumberBeforeColonStays", "Step 2: stir", 2, "Step 2: stir"},
    {"SizeStays", "Cut into 2cm pieces", 2, "Cut into 2cm pieces"},
    {"PercentStays", "use 10% of the sugar", 2, "use 10% of the sugar"},
    {"DegreesWordStays", "Lower by 20 degrees and add 2 eggs", 2,
        "Lower by 20 degrees and add 4 eggs"},
    {"NoUnitNoIngredientStays", "Bake 2 at a time", 2, "Bake 2 at a time"},
    {"MultiDigitNumberIsNotSplit", "Whisk 12 eggs", 2, "Whisk 24 eggs"},
    {"NumberInsideWordStays", "Use pan x12 eggs", 2, "Use pan x12 eggs"},
    {"DecimalAmount", "Add 1.5 cups stock", 2, "Add 3 cups stock"},
    {"DigitAfterDotStays", "Add .5 cups stock", 2, "Add .5 cups stock"},
    {"FractionsScaleWhole", "Mix 1/2 cup, then 3/4 cup", 2, "Mix 1 cup, then 1 ½ cup"},
    {"FractionResult", "Add 1 cup milk", 0.5, "Add ½ cup milk"},
    {"VulgarFraction", "Add ½ tsp salt", 3, "Add 1 ½ tsp salt"},
    {"WalkStopsAtPunctuation", "Add 2. Then eggs", 2, "Add 2. Then eggs"},
    {"WalkStopsAtDigit", "Add 2 then 3 eggs", 2, "Add 2 then 6 eggs"},
    {"WalkLooksFourWordsAhead", "Fold in 2 very well beaten eggs", 2,
        "Fold in 4 very well beaten eggs"},
    {"WalkEndsAfterFourWords", "Fold in 2 very very very well beaten eggs", 2,
        "Fold in 2 very very very well beaten eggs"},
    {"FactorOneUnchanged", "Add 2 cups stock", 1, "Add 2 cups stock"},
    {"NoIngredientsOnlyUnits", "Add 2 eggs and 1 cup milk", 2, "Add 2 eggs and 2 cup milk", {}},
    {"HeadWordOfIngredientName", "Pour in 1 stock", 2, "Pour in 2 stock", kStew},
    {"PluralFromIesStem", "Add 10 cherry halves", 2, "Add 20 cherry halves", kStew},
    {"SingularFromEsStem", "Slice 1 tomato", 2, "Slice 2 tomato", kStew},
    {"AccentsFoldedOnBothSides", "Seed 2 JALAPEÑOS", 2, "Seed 4 JALAPEÑOS", kStew},
    {"DescriptorWordIsNoToken", "Add 2 fresh", 2, "Add 2 fresh", kStew},
    // Ranges always come out in whole numbers.
    {"RangeWithWholeUpperEnd", "Add 2-3 cups stock", 2, "Add 4-6 cups stock"},
    {"RangeNarrowGetsTilde", "Add 2-3 cups stock", 1.5, "Add ~4 cups stock"},
    {"RangeWideKeepsBothEnds", "Add 2 to 8 cups stock", 1.5, "Add 3-12 cups stock"},
    {"RangeFourApart", "Add 1–5 cups stock", 1.1, "Add 1-5 cups stock"},
    {"RangeHalvedTilde", "Add 4-5 cups stock", 0.5, "Add ~2 cups stock"},
    {"RangeUpperNeverBelowLower", "Add 1.5-2 cups stock", 0.5, "Add 1-1 cups stock"},
    {"RangeBeforeMinutesStays", "Simmer 10-15 minutes", 2, "Simmer 10-15 minutes"},
};

// The row name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Steps, StepTextScaling, ::testing::ValuesIn(kSteps),
    [](const auto& info) { return std::string(info.param.name); });

// Sharing the suite name with the fixture works because the parameterized rows register as
// Steps/StepTextScaling.
TEST(StepTextScaling, EmptyStepStaysEmpty)
{
    EXPECT_EQ(scaleInstructionText(u"", {QStringLiteral("2 eggs")}, 2), QString());
}

} // namespace
