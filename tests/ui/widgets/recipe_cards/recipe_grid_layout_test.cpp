/*
 * Checks the arithmetic that turns a width, a widest tile and a spacing into a grid, with plain
 * numbers and no widget. Each test computes a layout and then reads it: its sizes, the rectangle
 * of an index, the index at a point, or the index range of a vertical band. The tests after the
 * parameterised one share a grid 1000 wide with four tiles of 238 by 262.5, so columns start every
 * 254 and rows every 282.5.
 */
#include <gtest/gtest.h>

#include "support/param_name.h"
#include "ui/widgets/recipe_cards/recipe_grid_layout.h"

using namespace quillmere;
using namespace quillmere::test;

namespace recipe_grid_layout_test {

struct ColumnsCase {
    const char* name;
    double width;
    double maxTile;
    double spacing;
    EdgePadding padding;
    int columns;
    double tileWidth;
};

class RecipeGridColumns : public ::testing::TestWithParam<ColumnsCase> {};

TEST_P(RecipeGridColumns, FollowTheMaximumTileWidth)
{
    const ColumnsCase& c = GetParam();
    const RecipeGridLayout layout = RecipeGridLayout::compute(c.width, c.maxTile, c.spacing, c.padding);
    EXPECT_EQ(layout.columns, c.columns);
    EXPECT_DOUBLE_EQ(layout.tileWidth, c.tileWidth);
    // Three quarters of the width plus a fixed 84: a 238 tile gives 178.5 + 84 = 262.5.
    EXPECT_DOUBLE_EQ(layout.tileHeight, c.tileWidth * 3 / 4 + 84);
}

// The count is the smallest that keeps tiles within the maximum. At 260 one column would exceed
// 250, so two share 260 - 16 = 244 and get 122 each. The cap of twelve beats the maximum: at 10000
// the tiles grow to about 824.
INSTANTIATE_TEST_SUITE_P(RecipeGridLayout, RecipeGridColumns,
    ::testing::Values(ColumnsCase{"FourColumnsAt1000", 1000, 250, 16, {}, 4, 238},
        ColumnsCase{"OneColumnWhenTheTileIsAsWideAsTheGrid", 240, 250, 16, {}, 1, 240},
        ColumnsCase{"OneColumnAtExactlyTheTileWidth", 250, 250, 16, {}, 1, 250},
        ColumnsCase{"TwoColumnsJustAboveTheTileWidth", 260, 250, 16, {}, 2, 122},
        ColumnsCase{"PaddingIsTakenOffFirst", 1048, 250, 16, {24, 0, 24, 0}, 4, 238},
        ColumnsCase{"NeverMoreThanTwelve", 10000, 100, 10, {}, 12, (10000 - 110) / 12.0},
        ColumnsCase{"ExactlyTwelve", 12 * 100 + 11 * 10, 100, 10, {}, 12, 100},
        ColumnsCase{"NoWidthOneEmptyColumn", 0, 250, 16, {}, 1, 0}),
    ParamName());

TEST(RecipeGridLayout, TilesAt1000Are262AndAHalfHigh)
{
    const RecipeGridLayout layout = RecipeGridLayout::compute(1000, 250, 16);
    EXPECT_DOUBLE_EQ(layout.tileHeight, 262.5);
    EXPECT_DOUBLE_EQ(layout.rowGap(), 20);
}

TEST(RecipeGridLayout, ARowsPlaceComesFromItsIndexNotFromSummedHeights)
{
    const RecipeGridLayout layout = RecipeGridLayout::compute(1000, 250, 16, {0, 10, 0, 0});
    // Row 999 of a grid of 262.5-pixel tiles: exact, however many rows came before.
    const QRectF tile = layout.tileRect(999 * 4 + 3);
    EXPECT_DOUBLE_EQ(tile.top(), 10 + 999 * (262.5 + 20));
    EXPECT_DOUBLE_EQ(tile.left(), 3 * (238 + 16));
    // Gaps lie only between rows, so 1000 rows have 999 of them; with no items just the top
    // padding is left.
    EXPECT_DOUBLE_EQ(layout.contentHeight(4000), 10 + 1000 * 262.5 + 999 * 20);
    EXPECT_DOUBLE_EQ(layout.contentHeight(0), 10);
}

TEST(RecipeGridLayout, IndexAtFindsTilesAndNotTheGapsBetweenThem)
{
    const RecipeGridLayout layout = RecipeGridLayout::compute(1000, 250, 16);
    // "past the last tile" points at slot 9 (row 2, column 1), while nine items end at index 8.
    const struct {
        const char* name;
        QPointF point;
        int items;
        int expected;
    } cases[] = {
        {"first tile", {1, 1}, 10, 0},
        {"second column", {238 + 16 + 5, 5}, 10, 1},
        {"horizontal gap", {238 + 8, 5}, 10, -1},
        {"vertical gap", {5, 262.5 + 10}, 10, -1},
        {"second row", {5, 262.5 + 20 + 1}, 10, 4},
        {"past the last tile", {238 + 16 + 5, 2 * 282.5 + 5}, 9, -1},
        {"above the grid", {5, -1}, 10, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(layout.indexAt(c.point, c.items), c.expected);
        if (c.expected >= 0)
            EXPECT_TRUE(layout.tileRect(c.expected).contains(c.point));
    }
}

TEST(RecipeGridLayout, OnlyTheRowsInTheBandAreLaidOut)
{
    const RecipeGridLayout layout = RecipeGridLayout::compute(1000, 250, 16);
    // Row 10 starts at 2825 and row 13 at 3672.5, past the band's end at 3625; the end index is
    // exclusive.
    const auto [first, end] = layout.indexesBetween(282.5 * 10 + 5, 282.5 * 10 + 800, 10000);
    EXPECT_EQ(first, 40);
    EXPECT_EQ(end, 52); // rows 10 to 12
    // The band reaches rows 0 to 2, twelve slots, so the end is cut to the item count.
    EXPECT_EQ(layout.indexesBetween(0, 800, 6), std::make_pair(0, 6));
    EXPECT_EQ(layout.indexesBetween(0, 800, 0), std::make_pair(0, 0));
}

} // namespace recipe_grid_layout_test
