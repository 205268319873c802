/*
 * Checks the weight in grams that parseAmountToGrams gives for an amount, a food name and a unit.
 * A Line from the value list becomes one run of the test body, with text() turning its null
 * pointers into absent optionals before the call. The rows cover volumes weighed by density,
 * direct weights, counted pieces, and the fallback weight used when the amount is missing or
 * unusable.
 */
#include "services/nutrition/grams_conversion.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace grams_conversion_test {

std::optional<QString> text(const char* value)
{
    // Null and "" stay distinct: null gives an absent optional, "" a present but empty string. The
    // rows with an empty unit or amount rely on that.
    if (!value)
        return std::nullopt;
    return QString::fromUtf8(value);
}

struct Line {
    // Becomes the test's name suffix, so it must be unique in the list and hold only letters,
    // digits and underscores.
    const char* name;
    const char* amount; // null: absent
    const char* unit;   // null: absent
    const char* food;
    // Empty when the conversion is expected to give up, as for "2 handful" of spinach.
    std::optional<double> grams;
};

class GramsConversion : public testing::TestWithParam<Line> {};

TEST_P(GramsConversion, WeighsTheLine)
{
    const Line& line = GetParam();
    const auto grams = parseAmountToGrams(text(line.amount), QString::fromUtf8(line.food), text(line.unit));
    // Stops on a mismatch, so the dereference of line.grams below is reached only when both sides
    // hold a value.
    ASSERT_EQ(grams.has_value(), line.grams.has_value());
    // The tolerance is half of the second decimal, to which the literals are rounded: 2 cups of
    // flour are 2 * 236.588 * 0.53 = 250.783, listed as 250.78.
    if (grams)
        EXPECT_NEAR(*grams, *line.grams, 0.005);
}

INSTANTIATE_TEST_SUITE_P(
    GramsConversion, GramsConversion,
    testing::Values(
        Line{"CupsOfFlour", "2", "cups", "flour", 250.78},
        Line{"CupsOfMilk", "2", "cups", "milk", 487.37},
        Line{"TablespoonsOfOliveOil", "2", "tbsp", "olive oil", 27.21},
        Line{"VulgarHalfCupOfGratedParmesan", "½", "cup", "grated parmesan", 53.23},
        Line{"OuncesAreWeight", "8", "oz", "cream cheese", 226.80},
        Line{"FluidOuncesAreVolume", "2", "fl oz", "milk", 2 * 29.574 * 1.03},
        Line{"UnitIsLowerCasedAndTrimmed", "1", " Cup ", "Sugar", 236.588 * 0.85},
        Line{"PeanutButterIsAButter", "1", "cup", "peanut butter", 236.588 * 0.92},
        Line{"ButtermilkIsAButter", "1", "cup", "buttermilk", 236.588 * 0.92},
        Line{"RiceFlourIsAFlour", "1", "cup", "rice flour", 236.588 * 0.53},
        Line{"SourCreamBeforeCream", "1", "cup", "sour cream", 236.588},
        Line{"ShreddedCheddarIsACheese", "1", "cup", "shredded cheddar", 236.588 * 0.45},
        Line{"Pinch", "1", "pinch", "nutmeg", 0.36},
        Line{"ClovesOfGarlic", "3", "cloves", "garlic", 9},
        Line{"HeadOfGarlic", "1", "head", "garlic", 40},
        Line{"CansOfBlackBeans", "2", "cans", "black beans", 850},
        Line{"SlicesOfBacon", "4", "slices", "bacon", 112},
        Line{"SlicesOfBread", "2", "slices", "bread", 60},
        Line{"BunchOfKale", "1", "bunch", "kale", 340},
        Line{"StickOfButter", "1", "stick", "butter", 113},
        Line{"SalmonFillet", "2", "fillets", "salmon", 356},
        Line{"SprigOfThyme", "3", "sprigs", "thyme", 6},
        Line{"BayLeaves", "2", "leaves", "bay", 1.2},
        Line{"EggsWithoutUnit", "2", nullptr, "eggs", 100},
        Line{"LargeOnion", "1", "large", "onion", 150},
        Line{"PineappleWeighsAsAnApple", "1", nullptr, "pineapple", 180},
        Line{"ScallionWithoutUnitIs100", "3", nullptr, "scallion", 300},
        Line{"GroundSpiceByCount", "2", "", "ground cumin", 2},
        Line{"HandfulIsUnknown", "2", "handful", "spinach", std::nullopt},
        Line{"NoAmountOliveOil", nullptr, nullptr, "olive oil", 14},
        Line{"NoAmountSoySauce", nullptr, nullptr, "soy sauce", 16},
        Line{"NoAmountGroundCumin", nullptr, nullptr, "ground cumin", 3},
        Line{"NoAmountBrownSugar", nullptr, nullptr, "brown sugar", 12},
        Line{"NoAmountChickenThighs", nullptr, nullptr, "chicken thighs", 15},
        Line{"NoAmountParsley", "", "cup", "Parsley", 3},
        Line{"ZeroIsNoUsableAmount", "0", "cups", "flour", 15},
        Line{"RangeIsNoUsableAmount", "2-3", "cups", "flour", 15},
        Line{"UnreadableAmount", "some", "tbsp", "olive oil", 14}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace grams_conversion_test
