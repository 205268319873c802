/*
 * Strokes the charts' arcs and full circles, converting clockwise radians into the integer units
 * QPainter takes. Both stroke functions save and restore the painter, so a caller's pen, brush and
 * render hints survive the call.
 */
#include "ui/widgets/nutrition/chart_arc.h"

#include <QPainter>
#include <QPen>

#include <cmath>
#include <numbers>

namespace quillmere {

QtArcAngles toQtArcAngles(double startRadians, double sweepRadians)
{
    // Sixteenths of a degree per radian; the sign turns clockwise into counter-clockwise.
    constexpr double kSixteenths = 180.0 * 16.0 / std::numbers::pi;
    // A start of -π/2 gives 1440, which is 90 degrees counter-clockwise and so the top; a sweep of
    // π/2 gives -1440, a clockwise quarter.
    return {int(std::lround(-startRadians * kSixteenths)), int(std::lround(-sweepRadians * kSixteenths))};
}

void strokeChartArc(QPainter& painter, const QRectF& circle, const ChartArc& arc, double width)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(arc.color, width);
    // Round caps reach half the width past each end, so the painted stroke is longer than the
    // sweep alone.
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QtArcAngles angles = toQtArcAngles(arc.startRadians, arc.sweepRadians);
    painter.drawArc(circle, angles.start, angles.span);
    painter.restore();
}

void strokeChartTrack(QPainter& painter, const QRectF& circle, const QColor& color, double width)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle);
    painter.restore();
}

} // namespace quillmere
