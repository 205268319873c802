#pragma once

#include <QColor>

class QPainter;
class QRectF;

namespace quillmere {

// One stroke of the nutrition charts, in the charts' own angles: radians running clockwise on
// screen from three o'clock, so the top is -π/2.
struct ChartArc {
    double startRadians = 0;
    double sweepRadians = 0;
    QColor color;

    bool operator==(const ChartArc&) const = default;
};

// An arc in QPainter's terms: sixteenths of a degree, counter-clockwise from three o'clock.
struct QtArcAngles {
    int start = 0;
    int span = 0;

    bool operator==(const QtArcAngles&) const = default;
};

// The one conversion from the charts' angles to QPainter's.
QtArcAngles toQtArcAngles(double startRadians, double sweepRadians);

// Strokes the arc on the circle that `circle` bounds, `width` wide with round ends.
void strokeChartArc(QPainter& painter, const QRectF& circle, const ChartArc& arc, double width);

// Strokes the whole circle that `circle` bounds, `width` wide.
void strokeChartTrack(QPainter& painter, const QRectF& circle, const QColor& color, double width);

} // namespace quillmere
