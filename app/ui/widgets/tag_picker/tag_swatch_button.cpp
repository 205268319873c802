/*
 * Paints a round colour button whose chosen state is a plain flag set through setChosen; a click
 * does not change it here.
 */
#include "ui/widgets/tag_picker/tag_swatch_button.h"

#include "theme/theme_context.h"

#include <QPainter>

namespace quillmere {

TagSwatchButton::TagSwatchButton(QColor color, const QString& name, QWidget* parent)
    : QAbstractButton(parent), m_color(color)
{
    setFixedSize(kSize, kSize);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(name);
    setToolTip(name);
}

void TagSwatchButton::setChosen(bool chosen)
{
    m_chosen = chosen;
    update();
}

void TagSwatchButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the smoothed edge inside the widget: 36 px gives a circle from
    // 0.5 to 35.5.
    const QRectF circle = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawEllipse(circle);
    if (!m_chosen)
        return;
    const auto theme = themeOf(this);
    const QColor ring = theme ? theme->colorScheme.onSurface : appColors(this).ink;
    painter.setPen(QPen(ring, 3));
    painter.setBrush(Qt::NoBrush);
    // A 3 px pen straddles its path, so the 1.5 inset puts the ring's outer edge on the circle's
    // edge.
    painter.drawEllipse(circle.adjusted(1.5, 1.5, -1.5, -1.5));
    // A 20 px check mark, centred.
    painter.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The centre is (18, 18), so the origin is (8, 8) and the mark runs (12, 18.5), (16, 22.5),
    // (24, 14).
    const QPointF origin = circle.center() - QPointF(10, 10);
    painter.drawPolyline(QPolygonF(QList<QPointF> {origin + QPointF(4, 10.5), origin + QPointF(8, 14.5),
        origin + QPointF(16, 6)}));
}

} // namespace quillmere

#include "moc_tag_swatch_button.cpp"
