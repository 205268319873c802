/*
 * Checks the pure width arithmetic behind the home layout, with no window or database, mostly at
 * the widths where a count changes.
 */
#include <gtest/gtest.h>

#include "support/param_name.h"
#include "ui/screens/home/home_layout_rules.h"

using namespace quillmere;

namespace home_layout_rules_test {

// One row width with the card count, card width and cover count expected for it.
struct RowCase {
    const char* name;
    double width;
    int cards;
    double cardWidth;
    int covers;
};

class HomeRowWidths : public ::testing::TestWithParam<RowCase> {};

TEST_P(HomeRowWidths, GiveTheCardAndCoverCounts)
{
    const RowCase& c = GetParam();
    EXPECT_EQ(HomeLayoutRules::recipeRowCards(c.width), c.cards);
    EXPECT_NEAR(HomeLayoutRules::recipeCardWidth(c.width, c.cards), c.cardWidth, 1e-9);
    EXPECT_EQ(HomeLayoutRules::shelfCovers(c.width), c.covers);
}

// The expected widths leave 16 between cards: 1000 gives (1000 - 4 * 16) / 5 = 187.2, and 476
// gives exactly two of 230. One more pixel brings a third card. At 230 two cards still show, at
// (230 - 16) / 2 = 107 each.
INSTANTIATE_TEST_SUITE_P(HomeLayoutRules, HomeRowWidths,
    ::testing::Values(RowCase{"W1000", 1000, 5, 187.2, 6}, RowCase{"W400", 400, 2, 192, 3},
        RowCase{"W230FitsOneButShowsTwo", 230, 2, 107, 3}, RowCase{"W476ExactlyTwoAt230", 476, 2, 230, 3},
        RowCase{"W477NeedsThree", 477, 3, (477 - 32) / 3.0, 3}, RowCase{"VeryWideStopsAtTenAndTwelve", 5000, 10, 485.6, 12}),
    test::ParamName());

TEST(HomeLayoutRules, RowHeightsFollowTheCardWidth)
{
    EXPECT_NEAR(HomeLayoutRules::recipeCardHeight(187.2), 224.4, 1e-9);
}

TEST(HomeLayoutRules, WeekColumnsFromThePanelBody)
{
    // 728 gives seven columns and 727 only six. The count stays at three for a width of 100 and at
    // seven for 2000.
    for (const auto& [width, columns] : std::vector<std::pair<double, int>>{{420, 4}, {728, 7}, {727, 6}, {311, 3}, {100, 3}, {2000, 7}}) {
        SCOPED_TRACE(width);
        EXPECT_EQ(HomeLayoutRules::weekColumns(width), columns);
    }
}

TEST(HomeLayoutRules, PanelsSitSideBySideFrom760)
{
    EXPECT_TRUE(HomeLayoutRules::panelsSideBySide(760));
    EXPECT_FALSE(HomeLayoutRules::panelsSideBySide(759));
}

} // namespace home_layout_rules_test
