/*
 * Paints a round icon button over whatever lies behind it, with the circle's darkness following
 * the pressed and hovered state.
 */
#include "ui/screens/community/dark_circle_button.h"

#include "ui/widgets/control_paint.h"
#include "ui/widgets/plain_text.h"

#include <QPainter>

namespace quillmere {

DarkCircleButton::DarkCircleButton(QString icon, const QString& tooltip, QWidget* parent)
    : QAbstractButton(parent), m_icon(std::move(icon))
{
    setFixedSize(kSize, kSize);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    if (!tooltip.isEmpty()) {
        setToolTip(plainToolTip(tooltip));
        setAccessibleName(tooltip);
    }
}

void DarkCircleButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Pressed wins over hovered. Of 255, alpha 102 is 40 %, 122 about 48 % and 140 about 55 %.
    painter.setBrush(QColor(0, 0, 0, isDown() ? 140 : underMouse() ? 122 : 102));
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    if (hasFocus()) {
        painter.setPen(QPen(QColor(255, 255, 255, 200), 2));
        // With the brush still set, the ring would fill the circle again and darken it. The pen, 2
        // wide and centred 1.5 in, covers 0.5 to 2.5, so the ring ends at the circle's edge.
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    }
    paintIcon(painter, this, QRectF(rect()), m_icon, 26, Qt::white);
}

} // namespace quillmere

#include "moc_dark_circle_button.cpp"
