/*
 * Pins how two recipe amounts are added: which unit pairs may be added at all, and in which unit
 * the sum comes out. The sums run from one table as a parameterised suite, in which a null unit
 * stands for a bare count. When the units fit, the whole sum lands in total; when they do not,
 * total holds one amount and separate the other.
 */
#include <gtest/gtest.h>

#include "support/qt_print.h"

#include "services/ingredients/amount_combiner.h"

using quillmere::areUnitsCompatible;
using quillmere::combineAmounts;
using quillmere::CombinedAmount;
using quillmere::UnitAmount;

namespace {

// Null becomes an absent unit, which is not the same as a unit with empty text.
std::optional<QString> u8(const char* word)
{
    if (!word)
        return std::nullopt;
    return QString::fromUtf8(word);
}

TEST(UnitCompatibility, AddsWithinVolumeOrWeightAndTreatsOunceAsEither)
{
    struct Case {
        const char* a;
        const char* b;
        bool compatible;
    };
    // An ounce pairs with weight and with volume, but a fluid ounce is volume only, so oz + cup is
    // true and fl oz + g is false. A pinch belongs to neither family and pairs just with itself
    // here.
    const Case cases[] = {
        {nullptr, nullptr, true}, {"cup", nullptr, false}, {nullptr, "cup", false},
        {"tbsp", "ml", true},     {"oz", "g", true},       {"oz", "cup", true},
        {"fl oz", "cup", true},   {"g", "cup", false},     {"kg", "lb", true},
        {"pinch", "pinch", true}, {"pinch", "clove", false}, {"fl oz", "g", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a ? c.a : "none") + " + " + (c.b ? c.b : "none"));
        EXPECT_EQ(areUnitsCompatible(u8(c.a), u8(c.b)), c.compatible);
    }
}

struct CombineCase {
    const char* name;
    double amountA;
    const char* unitA;
    double amountB;
    const char* unitB;
    double total;
    const char* totalUnit;
    // The amount that could not be added, kept apart; negative when everything was added.
    double separate = -1;
    // Read only when separate is not negative; null then means that the amount kept apart is a
    // bare count.
    const char* separateUnit = nullptr;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CombineCase.
void PrintTo(const CombineCase& c, std::ostream* os)
{
    *os << c.name;
}

class AmountCombining : public ::testing::TestWithParam<CombineCase> {};

TEST_P(AmountCombining, AddsInTheLargestFittingKitchenUnit)
{
    const CombineCase& c = GetParam();
    const CombinedAmount sum = combineAmounts(c.amountA, u8(c.unitA), c.amountB, u8(c.unitB));
    // The tolerance lets the table hold rounded totals: 2 tbsp + 1 tsp is 2 + 4.929 / 14.787 =
    // 2.3333, listed as 2.333.
    EXPECT_NEAR(sum.total.amount, c.total, 0.001);
    EXPECT_EQ(sum.total.unit, u8(c.totalUnit));
    if (c.separate < 0) {
        EXPECT_FALSE(sum.separate.has_value());
    } else {
        ASSERT_TRUE(sum.separate.has_value());
        EXPECT_EQ(*sum.separate, (UnitAmount {c.separate, u8(c.separateUnit)}));
    }
}

// The sum picks the unit, not the inputs: 1 + 2 = 3 ml stays in millilitres, while 3 + 2 = 5 ml
// turns into teaspoons. A unit is taken slightly early, so 200 + 36.5 = 236.5 ml is written in
// cups although a cup is 236.588 ml. When a bare count meets a measure, the measure takes total
// whichever came first; two measures that do not fit keep their order.
const CombineCase kCombines[] = {
    {"BareCounts", 2, nullptr, 3, nullptr, 5, nullptr},
    {"SameUnitNoConversion", 1, "tsp", 1, "tsp", 2, "tsp"},
    {"SameMetricUnitStays", 2, "kg", 3, "kg", 5, "kg"},
    {"MillilitresStaySmall", 1, "ml", 1, "ml", 2, "ml"},
    {"CupAndTablespoons", 1, "cup", 4, "tbsp", 1.25, "cup"},
    {"TablespoonsAndTeaspoon", 2, "tbsp", 1, "tsp", 2.333, "tbsp"},
    {"MetricVolumeComesOutInQuarts", 500, "ml", 1, "l", 1.585, "quart"},
    {"MillilitresAndLitre", 2, "ml", 1, "l", 1.059, "quart"},
    {"JustUnderACupIsAlreadyCups", 200, "ml", 0.0365, "l", 236.5 / 236.588, "cup"},
    {"JustUnderAGallonIsAlreadyGallons", 3, "quart", 946, "ml", 3785.059 / 3785.41, "gallon"},
    {"QuartsIntoGallon", 2, "quart", 8, "cup", 1.0, "gallon"},
    {"TinyVolumeInMillilitres", 1, "ml", 0.002, "l", 3, "ml"},
    {"TeaspoonsFromMillilitres", 3, "ml", 0.002, "l", 5 / 4.929, "tsp"},
    {"OunceWithCupAddsAsFluid", 8, "oz", 1, "cup", (8 * 29.5735 + 236.588) / 236.588, "cup"},
    {"FluidOunceKnown", 2, "fl oz", 1, "tbsp", (2 * 29.5735 + 14.787) / 14.787, "tbsp"},
    {"OunceWithGramsAddsAsWeight", 8, "oz", 100, "g", (8 * 28.3495 + 100) / 28.3495, "oz"},
    {"MetricWeightComesOutInPounds", 500, "g", 1, "kg", 3.307, "lb"},
    {"SmallWeightInGrams", 10, "g", 0.005, "kg", 15, "g"},
    {"GramsIntoOunces", 20, "g", 0.01, "kg", 30 / 28.3495, "oz"},
    {"GramsAndPound", 100, "g", 1, "lb", (100 + 453.592) / 453.592, "lb"},
    // What cannot be added stays visible instead of being lost.
    {"BareCountThenMeasureKeepsBoth", 3, nullptr, 2, "cup", 2, "cup", 3, nullptr},
    {"MeasureThenBareCountKeepsBoth", 2, "cup", 3, nullptr, 2, "cup", 3, nullptr},
    {"UnknownUnitsKeepBoth", 1, "pinch", 1, "clove", 1, "pinch", 1, "clove"},
    {"VolumeAndWeightKeepBoth", 1, "cup", 200, "g", 1, "cup", 200, "g"},
};

// The row names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Pairs, AmountCombining, ::testing::ValuesIn(kCombines),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
