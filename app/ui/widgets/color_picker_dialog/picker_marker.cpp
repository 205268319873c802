/*
 * Draws a soft shadow disc and then the white ring over it, leaving the painter's state as it was.
 */
#include "ui/widgets/color_picker_dialog/picker_marker.h"

#include <QPainter>
#include <QRadialGradient>

namespace quillmere {

void paintPickerMarker(QPainter& painter, QPointF centre, std::optional<QColor> fill)
{
    constexpr double kRadius = 10.0;
    constexpr double kBorder = 2.5;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient shadow(centre + QPointF(0, 1), kRadius + 4);
    shadow.setColorAt(0.7, QColor(0, 0, 0, 60));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(centre + QPointF(0, 1), kRadius + 4, kRadius + 4);
    painter.setBrush(fill ? QBrush(*fill) : QBrush(Qt::NoBrush));
    painter.setPen(QPen(Qt::white, kBorder));
    // A pen straddles its path, so the radius loses half the border: 10 - 1.25 = 8.75 puts the
    // ring's outer edge at 10.
    const double r = kRadius - kBorder / 2;
    painter.drawEllipse(centre, r, r);
    painter.restore();
}

} // namespace quillmere
