/*
 * Pins the text shown for grams and calories, where a missing value gives a dash for grams but 0
 * for calories.
 */
#include "ui/screens/editor/macro_figures.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace macro_figures_test {

TEST(MacroFigures, ChipsShowWholeGramsFromOneAndOneDecimalBelow)
{
    // As a double 0.95 lies slightly below 0.95 and gives 0.9, while 2.5 is an exact half and goes
    // up to 3.
    const struct {
        std::optional<double> grams;
        const char16_t* shown;
    } cases[] = {{0.46, u"0.5"}, {1.5, u"2"}, {12.4, u"12"}, {0.0, u"0.0"}, {0.04, u"0.0"}, {0.95, u"0.9"},
        {2.5, u"3"}, {std::nullopt, u"-"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grams.value_or(-1));
        EXPECT_EQ(MacroFigures::value(c.grams), QString::fromUtf16(c.shown));
    }
}

TEST(MacroFigures, CaloriesAreCutNotRounded)
{
    EXPECT_EQ(MacroFigures::calories(512.9), u"512"_qs);
    EXPECT_EQ(MacroFigures::calories(std::nullopt), u"0"_qs);
    EXPECT_EQ(MacroFigures::calories(0.99), u"0"_qs);
}

} // namespace macro_figures_test
} // namespace quillmere
