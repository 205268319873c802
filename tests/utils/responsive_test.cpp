/*
 * Checks the layout choices made from a window's size: sidebar form, columns, content width,
 * dialog limits and padding. Each call gets a ResponsiveContext with the width, the height and, if
 * the shell has published one, the width of its pane.
 */
#include <gtest/gtest.h>

#include "utils/responsive.h"

using namespace quillmere;

TEST(Responsive, BreakpointsAtTheirEdges)
{
    struct Case {
        double width;
        bool expanded, rail, compact, medium;
        int columns;
        bool capped;
    };
    // Widths come in pairs around 600, 900 and 1200, so a comparison that is off by one shows up.
    const Case cases[] = {
        {599, false, false, true, false, 2, false},
        {600, false, true, false, true, 3, true},
        {899, false, true, false, true, 3, true},
        {900, true, true, false, false, 4, true},
        {1199, true, true, false, false, 4, true},
        {1200, true, true, false, false, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const ResponsiveContext ctx{c.width, 800, std::nullopt};
        EXPECT_EQ(Responsive::useExpandedSidebar(ctx), c.expanded);
        EXPECT_EQ(Responsive::useNavRail(ctx), c.rail);
        EXPECT_EQ(Responsive::isCompact(ctx), c.compact);
        EXPECT_EQ(Responsive::isMedium(ctx), c.medium);
        EXPECT_EQ(Responsive::cookbookColumns(ctx), c.columns);
        EXPECT_EQ(Responsive::maxContentWidth(ctx).has_value(), c.capped);
        EXPECT_EQ(Responsive::sheetForm(ctx), c.expanded ? SheetForm::Dialog : SheetForm::BottomSheet);
    }
}

TEST(Responsive, ContentWidthFollowsTheShellPaneWhenPublished)
{
    // With no published width, 244 is taken off where the expanded sidebar shows; at 800 there is
    // none, so the full width is left.
    EXPECT_EQ(Responsive::contentWidth({1100, 800, std::nullopt}), 1100 - 244);
    EXPECT_EQ(Responsive::contentWidth({800, 800, std::nullopt}), 800);
    // Collapsed sidebar: the shell publishes the real pane width.
    EXPECT_EQ(Responsive::contentWidth({1100, 800, 1028.0}), 1028);
    EXPECT_FALSE(Responsive::useTwoPane({1063, 800, std::nullopt})); // 819 wide
    EXPECT_TRUE(Responsive::useTwoPane({1064, 800, std::nullopt}));  // 820 wide
    EXPECT_TRUE(Responsive::useTwoPane({960, 800, 900.0}));
    // The pane is wider than 820, yet the window is below 900, so there is no second pane.
    EXPECT_FALSE(Responsive::useTwoPane({899, 800, 899.0}));
}

TEST(Responsive, DialogHeightIsCappedByTheWindow)
{
    EXPECT_DOUBLE_EQ(Responsive::dialogMaxHeight({1000, 600, std::nullopt}), 528);
    EXPECT_DOUBLE_EQ(Responsive::dialogMaxHeight({1000, 1000, std::nullopt}), 600);
    EXPECT_DOUBLE_EQ(Responsive::dialogMaxWidth(), 480);
}

TEST(Responsive, CapPaddingCentresContentAndKeepsTheMinimum)
{
    // Sides get half the spare width but at least the minimum: (1600 - 1200) / 2 is 200, while
    // (1220 - 1200) / 2 is only 10 and becomes 16.
    EXPECT_EQ(Responsive::capPadding(800, 1200, 8, 16, 4), (EdgePadding{16, 4, 16, 8}));
    EXPECT_EQ(Responsive::capPadding(1600, 1200, 0, 16, 0), (EdgePadding{200, 0, 200, 0}));
    EXPECT_EQ(Responsive::capPadding(1220, 1200, 0, 16, 0), (EdgePadding{16, 0, 16, 0}));
}
