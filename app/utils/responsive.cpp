/*
 * Derives layout choices from window and pane measurements, with useExpandedSidebar deciding the
 * sidebar's width, the two panes and the dialog form alike.
 */
#include "utils/responsive.h"

#include <algorithm>

namespace quillmere {

double Responsive::contentWidth(const ResponsiveContext& c)
{
    // A published width wins over the estimate below.
    if (c.shellContentWidth)
        return *c.shellContentWidth;
    if (useExpandedSidebar(c))
        return c.windowWidth - kSidebarWidth;
    return c.windowWidth;
}

bool Responsive::useTwoPane(const ResponsiveContext& c)
{
    // Without a published width, two panes start at a window of 1064: 1064 - 244 = 820.
    return useExpandedSidebar(c) && contentWidth(c) >= kTwoPaneContentWidth;
}

std::optional<double> Responsive::maxContentWidth(const ResponsiveContext& c)
{
    if (c.windowWidth >= kNavRailWidth)
        return kMaxContentWidth;
    return std::nullopt;
}

int Responsive::cookbookColumns(const ResponsiveContext& c)
{
    if (c.windowWidth >= 1200)
        return 5;
    if (c.windowWidth >= 900)
        return 4;
    if (c.windowWidth >= 600)
        return 3;
    return 2;
}

EdgePadding Responsive::capPadding(double availableWidth, double maxContentWidth, double bottom,
    double minSidePadding, double top)
{
    // 1400 available against a cap of 1200 leaves 100 a side; below the cap the difference is
    // negative and minSidePadding wins.
    const double side = std::max(minSidePadding, (availableWidth - maxContentWidth) / 2);
    return {side, top, side, bottom};
}

SheetForm Responsive::sheetForm(const ResponsiveContext& c)
{
    return useExpandedSidebar(c) ? SheetForm::Dialog : SheetForm::BottomSheet;
}

double Responsive::dialogMaxHeight(const ResponsiveContext& c, double desktopMaxHeight)
{
    return std::min(desktopMaxHeight, kDialogHeightShare * c.windowHeight);
}

} // namespace quillmere
