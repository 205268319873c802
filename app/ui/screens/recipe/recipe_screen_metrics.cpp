/*
 * Stateless arithmetic that turns widths and scroll offsets into header heights, fades and tab
 * offsets. The height from headerHeight is what the two collapse functions measure, and their 0..1
 * result feeds the title or solid fade.
 */
#include "ui/screens/recipe/recipe_screen_metrics.h"

#include <algorithm>

namespace quillmere {

bool RecipeScreenMetrics::usesTwoColumns(double screenWidth, bool expandedSidebar)
{
    return screenWidth >= (expandedSidebar ? kTwoColumnWidthWithSidebar : kTwoColumnWidthWithoutSidebar);
}

double RecipeScreenMetrics::desktopExpandedHeight(bool expandedSidebar)
{
    return expandedSidebar ? kDesktopHeight : kDesktopNarrowHeight;
}

double RecipeScreenMetrics::touchExpandedHeight(double screenWidth)
{
    return std::clamp(screenWidth * 0.8, 240.0, 360.0);
}

double RecipeScreenMetrics::headerHeight(double expandedHeight, double offset, double topInset)
{
    // A negative offset counts as 0, so overscroll never stretches the header. Expanded 220
    // without inset gives 120 at offset 100 and stays at 56 from 164 on.
    return std::max(kCollapsedHeight + topInset, expandedHeight + topInset - std::max(0.0, offset));
}

double RecipeScreenMetrics::desktopCollapse(double expandedHeight, double currentHeight, double topInset)
{
    const double range = expandedHeight - (topInset + kCollapsedHeight);
    // With no height to lose the header counts as collapsed, which also avoids dividing by zero.
    if (range <= 0)
        return 1.0;
    return std::clamp((expandedHeight - currentHeight) / range, 0.0, 1.0);
}

double RecipeScreenMetrics::desktopTitleOpacity(double collapse)
{
    return std::clamp((collapse - 0.5) / 0.4, 0.0, 1.0);
}

double RecipeScreenMetrics::touchCollapse(double expandedHeight, double currentHeight, double topInset)
{
    const double range = (expandedHeight + topInset) - (kCollapsedHeight + topInset);
    if (range <= 0)
        return 1.0;
    return std::clamp((expandedHeight + topInset - currentHeight) / range, 0.0, 1.0);
}

double RecipeScreenMetrics::touchSolidFraction(double collapse)
{
    return std::clamp((collapse - 0.6) / 0.4, 0.0, 1.0);
}

double RecipeScreenMetrics::restoredOffset(double currentOffset, double pinOffset, double savedInnerOffset,
    double maxOffset)
{
    // With the pin at 164, offset 100 is kept, while offset 300 with 40 saved gives 204.
    const double wanted = currentOffset < pinOffset ? currentOffset : pinOffset + std::max(0.0, savedInnerOffset);
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
    return std::clamp(wanted, 0.0, std::max(0.0, maxOffset));
}

double RecipeScreenMetrics::innerOffset(double offset, double pinOffset)
{
    return std::max(0.0, offset - pinOffset);
}

} // namespace quillmere
