/*
 * Arranges equally sized tiles row by row, with the whole layout derived from the width.
 * columnsFor and tileSize feed both heightForWidth and place, so the height reported to the layout
 * matches where the tiles end up. A resize places the tiles again and, if the width changed, has
 * the layout ask for the height anew.
 */
#include "ui/screens/library/browse_tile_grid.h"

#include "ui/screens/library/browse_tile.h"

#include <QResizeEvent>

#include <cmath>

namespace quillmere {

BrowseTileGrid::BrowseTileGrid(Shape shape, QList<BrowseTile*> tiles, QWidget* parent)
    : QWidget(parent), m_shape(shape), m_tiles(std::move(tiles))
{
    for (BrowseTile* tile : m_tiles)
        tile->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int BrowseTileGrid::columnsFor(int width) const
{
    // The fewest columns that keep every tile at most the largest width.
    const double step = m_shape.largestWidth + m_shape.gap;
    // The gap is added because n columns have only n - 1 gaps. Desktop at 1000 wide: 1012 / 252 is
    // just over 4, so 5 columns of (1000 - 48) / 5 = 190.4; 4 columns would be 241 wide, over the
    // limit of 240.
    return std::max(1, int(std::ceil((width + m_shape.gap) / step)));
}

QSizeF BrowseTileGrid::tileSize(int width) const
{
    const int columns = columnsFor(width);
    const double tileWidth = std::max(0.0, (width - double(m_shape.gap) * (columns - 1)) / columns);
    const double tileHeight = m_shape.widthPerHeight > 0 ? tileWidth / m_shape.widthPerHeight : m_shape.fixedHeight;
    return {tileWidth, tileHeight};
}

int BrowseTileGrid::heightForWidth(int width) const
{
    if (m_tiles.isEmpty())
        return 0;
    const int columns = columnsFor(width);
    // Rounds up so that a part-filled last row counts: 7 tiles in 5 columns give (7 + 4) / 5 = 2
    // rows.
    const int rows = int((m_tiles.size() + columns - 1) / columns);
    return int(std::ceil(rows * tileSize(width).height() + (rows - 1) * m_shape.gap));
}

QSize BrowseTileGrid::sizeHint() const
{
    const int width = this->width() > 0 ? this->width() : int(m_shape.largestWidth * 3);
    return {width, heightForWidth(width)};
}

QSize BrowseTileGrid::minimumSizeHint() const
{
    // A minimum width of 0 lets the page shrink the grid freely; the height is what the current
    // width needs.
    return {0, heightForWidth(width())};
}

void BrowseTileGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
    // The hints depend on the width alone, so a change of height needs no new layout pass.
    if (event->oldSize().width() != event->size().width())
        updateGeometry();
}

void BrowseTileGrid::place()
{
    const int columns = columnsFor(width());
    const QSizeF tile = tileSize(width());
    for (qsizetype i = 0; i < m_tiles.size(); ++i) {
        const int column = int(i % columns);
        const int row = int(i / columns);
        const double x = column * (tile.width() + m_shape.gap);
        const double y = row * (tile.height() + m_shape.gap);
        // Rounding happens last, from exact positions, so fractions do not add up across the
        // columns.
        m_tiles[i]->setGeometry(QRectF(x, y, tile.width(), tile.height()).toRect());
    }
}

} // namespace quillmere

#include "moc_browse_tile_grid.cpp"
