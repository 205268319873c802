#pragma once

#include "utils/responsive.h"

#include <QPointF>
#include <QRectF>

#include <utility>

namespace quillmere {

// Where the card grid puts its tiles, from the width it receives: the column count from the
// maximum tile width, one tile size for every tile, and each tile's place computed from its
// index alone (never by adding up heights, which drift with fractional sizes such as 262.5).
// A plain value; content coordinates, y = 0 at the top of the padding.
struct RecipeGridLayout {
    static constexpr int kMaxColumns = 12;
    static constexpr double kTextBlockHeight = 82;
    static constexpr double kFrameHeight = 2;
    static constexpr double kExtraRowGap = 4;

    int columns = 1;
    double tileWidth = 0;
    double tileHeight = 0;
    double spacing = 0;
    EdgePadding padding;

    static RecipeGridLayout compute(double width, double maxTileWidth, double spacing, EdgePadding padding = {});

    double rowGap() const { return spacing + kExtraRowGap; }
    int rowCount(int items) const;
    double contentHeight(int items) const;
    QRectF tileRect(int index) const;
    // The tile under a content point, or -1 between tiles and past the last one.
    int indexAt(QPointF point, int items) const;
    // The first and one past the last index whose tiles meet the band [top, bottom).
    std::pair<int, int> indexesBetween(double top, double bottom, int items) const;
};

} // namespace quillmere
