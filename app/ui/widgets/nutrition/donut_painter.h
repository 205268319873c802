#pragma once

#include "ui/widgets/nutrition/chart_arc.h"

#include <QColor>
#include <QRectF>

#include <vector>

class QPainter;

namespace quillmere {

// One share of the nutrition panel's donut (0 to 1) and its colour.
struct DonutSegment {
    double share = 0;
    QColor color;
};

// The nutrition panel's donut: a track circle and one round-ended arc per segment, clockwise
// from the top. Plain functions on a QPainter; UI thread.
class DonutPainter {
public:
    static constexpr double kStrokeWidth = 14;
    // Each arc stops this far short of its share so a gap follows it.
    static constexpr double kGapRadians = 0.04;
    static constexpr double kTrackOpacity = 0.12;

    // The arcs the segments give: a share of 0 or less is skipped, and an arc the gap would
    // leave at 0 or less is neither drawn nor given room.
    static std::vector<ChartArc> arcs(const std::vector<DonutSegment>& segments);
    // The circle the stroke runs on: centred in the box, on its smaller side.
    static QRectF strokeCircle(const QRectF& box);
    // The track in the outline colour at 12 %, then the arcs.
    static void paint(QPainter& painter, const QRectF& box, const std::vector<DonutSegment>& segments,
        const QColor& outline);
};

} // namespace quillmere
