/*
 * Draws three nutrient shares as arcs over a faint full ring, first working out the angles and
 * then stroking them.
 */
#include "ui/widgets/nutrition/ring_painter.h"

#include "ui/widgets/chrome_tones.h"

#include <QPainter>

#include <algorithm>
#include <numbers>

namespace quillmere {

std::vector<ChartArc> RingPainter::arcs(const RingShares& shares)
{
    const std::pair<double, QRgb> parts[] = {
        {shares.carbohydrates, kCarbohydrates}, {shares.fat, kFat}, {shares.protein, kProtein}};
    const auto drawn = std::count_if(std::begin(parts), std::end(parts), [](const auto& part) { return part.first > 0; });
    // Half the gap is taken at each end of an arc. A lone share gets none, so it can close the
    // ring.
    const double gap = drawn >= 2 ? kGapRadians : 0;
    std::vector<ChartArc> result;
    double start = -std::numbers::pi / 2;
    for (const auto& [share, color] : parts) {
        if (!(share > 0))
            continue;
        const double full = share * 2 * std::numbers::pi;
        // A tiny share keeps a minimum sweep, yet start moves on by its true one, so later arcs
        // are not shifted.
        result.push_back({start + gap / 2, std::max(full - gap, kMinimumSweep), QColor::fromRgba(color)});
        start += full;
    }
    return result;
}

QRectF RingPainter::strokeCircle(const QRectF& box)
{
    // Half the stroke is taken off so its outer edge meets the box; a box narrower than the stroke
    // gives radius 0.
    const double radius = std::max(0.0, box.width() / 2 - kStrokeWidth / 2);
    const QPointF centre = box.center();
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

void RingPainter::paint(QPainter& painter, const QRectF& box, const RingShares& shares, const QColor& outlineVariant)
{
    const QRectF circle = strokeCircle(box);
    strokeChartTrack(painter, circle, withOpacity(outlineVariant, kTrackOpacity), kStrokeWidth);
    for (const ChartArc& arc : arcs(shares))
        strokeChartArc(painter, circle, arc, kStrokeWidth);
}

} // namespace quillmere
