/*
 * Works out the card grid by arithmetic alone. compute fixes columns and tile size; the other
 * methods convert between indexes, points and bands using the same pitch, a tile plus the gap
 * after it. Changing the pitch in one of them would make painting and hit testing disagree.
 */
#include "ui/widgets/recipe_cards/recipe_grid_layout.h"

#include <algorithm>
#include <cmath>

namespace quillmere {

RecipeGridLayout RecipeGridLayout::compute(double width, double maxTileWidth, double spacing, EdgePadding padding)
{
    RecipeGridLayout layout;
    layout.spacing = spacing;
    layout.padding = padding;
    const double available = std::max(0.0, width - padding.left - padding.right);
    // The second test keeps the division below from meeting a zero or negative divisor.
    if (maxTileWidth >= available || maxTileWidth + spacing <= 0) {
        layout.columns = 1;
    } else {
        // Width 1000 without padding, maximum 250 and spacing 16 give 1016 / 266, rounded up to 4
        // columns of (1000 - 48) / 4 = 238. At the cap of kMaxColumns tiles may exceed the
        // maximum.
        const double wanted = std::ceil((available + spacing) / (maxTileWidth + spacing));
        layout.columns = int(std::clamp(wanted, 2.0, double(kMaxColumns)));
    }
    layout.tileWidth = std::max(0.0, (available - (layout.columns - 1) * spacing) / layout.columns);
    layout.tileHeight = layout.tileWidth * 3 / 4 + kTextBlockHeight + kFrameHeight;
    return layout;
}

int RecipeGridLayout::rowCount(int items) const
{
    // Rounds up: 9 items in 4 columns need 3 rows.
    return items <= 0 ? 0 : (items + columns - 1) / columns;
}

double RecipeGridLayout::contentHeight(int items) const
{
    const int rows = rowCount(items);
    const double tiles = rows == 0 ? 0 : rows * tileHeight + (rows - 1) * rowGap();
    return padding.top + tiles + padding.bottom;
}

QRectF RecipeGridLayout::tileRect(int index) const
{
    const int row = index / columns;
    const int column = index % columns;
    return {padding.left + column * (tileWidth + spacing), padding.top + row * (tileHeight + rowGap()), tileWidth,
        tileHeight};
}

int RecipeGridLayout::indexAt(QPointF point, int items) const
{
    const double x = point.x() - padding.left;
    const double y = point.y() - padding.top;
    if (x < 0 || y < 0 || tileWidth <= 0)
        return -1;
    const int column = int(x / (tileWidth + spacing));
    const int row = int(y / (tileHeight + rowGap()));
    // A remainder beyond the tile's own size lies in the gap after it.
    if (column >= columns || x - column * (tileWidth + spacing) >= tileWidth
        || y - row * (tileHeight + rowGap()) >= tileHeight)
        return -1;
    const int index = row * columns + column;
    return index < items ? index : -1;
}

std::pair<int, int> RecipeGridLayout::indexesBetween(double top, double bottom, int items) const
{
    if (items <= 0 || bottom <= top)
        return {0, 0};
    const double pitch = tileHeight + rowGap();
    const int firstRow = std::max(0, int(std::floor((top - padding.top) / pitch)));
    const int lastRow = std::max(0, int(std::floor((bottom - padding.top) / pitch)));
    // Limiting to items covers a part-filled last row, and a band below the content yields an
    // empty range.
    const int first = std::min(items, firstRow * columns);
    const int end = std::min(items, (lastRow + 1) * columns);
    return {first, end};
}

} // namespace quillmere
