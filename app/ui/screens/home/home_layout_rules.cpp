/*
 * Derives item counts and widths from the available width, clamped to fixed limits.
 */
#include "ui/screens/home/home_layout_rules.h"

#include <algorithm>
#include <cmath>

namespace quillmere {

namespace {

// Adding one gap lets n items carry n gaps: at width 1000 and pitch 246, 1016 / 246 = 4.13 gives 5
// cards, each (1000 - 64) / 5 = 187.2 wide.
int itemsFor(double width, double pitch, int least, int most)
{
    return std::clamp(int(std::ceil((width + HomeLayoutRules::kGap) / pitch)), least, most);
}

double itemWidth(double width, int items)
{
    return std::max(0.0, (width - (items - 1) * HomeLayoutRules::kGap) / items);
}

} // namespace

int HomeLayoutRules::recipeRowCards(double width)
{
    return itemsFor(width, 246, 2, 10);
}

double HomeLayoutRules::recipeCardWidth(double width, int cards)
{
    return itemWidth(width, cards);
}

int HomeLayoutRules::shelfCovers(double width)
{
    return itemsFor(width, 186, 3, 12);
}

double HomeLayoutRules::shelfCoverWidth(double width, int covers)
{
    return itemWidth(width, covers);
}

// Rounds down, so 600 / 104 gives 5 columns.
int HomeLayoutRules::weekColumns(double bodyWidth)
{
    return std::clamp(int(std::floor(bodyWidth / 104)), 3, 7);
}

} // namespace quillmere
