#pragma once

#include "ui/widgets/nutrition/chart_arc.h"

#include <QColor>
#include <QRectF>

#include <vector>

class QPainter;

namespace quillmere {

// The macro ring's calorie shares (0 to 1), in the ring's order.
struct RingShares {
    double carbohydrates = 0;
    double fat = 0;
    double protein = 0;

    bool operator==(const RingShares&) const = default;
};

// The macro ring: a track circle and the carbohydrate, fat and protein arcs clockwise from the
// top, in fixed colours. Plain functions on a QPainter; UI thread.
class RingPainter {
public:
    static constexpr double kStrokeWidth = 14;
    static constexpr double kGapRadians = 0.12;
    static constexpr double kMinimumSweep = 0.02;
    static constexpr double kTrackOpacity = 0.4;
    static constexpr QRgb kCarbohydrates = 0xFF14B8A6;
    static constexpr QRgb kFat = 0xFF8B5CF6;
    static constexpr QRgb kProtein = 0xFFF59E0B;

    // One arc per positive share, a gap between them only when two or more are drawn, and each
    // at least 0.02 radian.
    static std::vector<ChartArc> arcs(const RingShares& shares);
    // The circle the stroke runs on: centred in the box, radius half its width less 7.
    static QRectF strokeCircle(const QRectF& box);
    // The track in the outline-variant colour at 40 %, then the arcs.
    static void paint(QPainter& painter, const QRectF& box, const RingShares& shares, const QColor& outlineVariant);
};

} // namespace quillmere
