/*
 * Turns shares into arcs laid end to end and strokes them over a faint full circle. paint() takes
 * the geometry from strokeCircle() and the angles from arcs(), and draws the track first so that
 * the arcs lie on top.
 */
#include "ui/widgets/nutrition/donut_painter.h"

#include "ui/widgets/chrome_tones.h"

#include <QPainter>

#include <algorithm>
#include <numbers>

namespace quillmere {

std::vector<ChartArc> DonutPainter::arcs(const std::vector<DonutSegment>& segments)
{
    std::vector<ChartArc> result;
    double start = -std::numbers::pi / 2;
    for (const DonutSegment& segment : segments) {
        // The negated comparison also skips a NaN share, which `share <= 0` would let through.
        if (!(segment.share > 0))
            continue;
        const double full = segment.share * 2 * std::numbers::pi;
        const double drawn = full - kGapRadians;
        if (!(drawn > 0))
            continue;
        result.push_back({start, drawn, segment.color});
        // Advances by the full share rather than the drawn length, which is what leaves the gap. A
        // share of 0.25 draws about 1.531 of its 1.571 radians.
        start += full;
    }
    return result;
}

QRectF DonutPainter::strokeCircle(const QRectF& box)
{
    const double side = std::min(box.width(), box.height());
    // Half the stroke falls outside the circle it follows, so a side of 120 gives (120 - 14) / 2 =
    // 53 and an outer edge at 60. The clamp covers a box smaller than the stroke.
    const double radius = std::max(0.0, (side - kStrokeWidth) / 2);
    const QPointF centre = box.center();
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

void DonutPainter::paint(QPainter& painter, const QRectF& box, const std::vector<DonutSegment>& segments,
    const QColor& outline)
{
    const QRectF circle = strokeCircle(box);
    strokeChartTrack(painter, circle, withOpacity(outline, kTrackOpacity), kStrokeWidth);
    for (const ChartArc& arc : arcs(segments))
        strokeChartArc(painter, circle, arc, kStrokeWidth);
}

} // namespace quillmere
