/*
 * Draws a round colour swatch whose whole look arrives through setLook(), which stores the values
 * and requests a repaint. The widget is fixed at 28 while the circle is 22, so the clickable area
 * reaches 3 beyond it on each side.
 */
#include "ui/screens/planner/color_swatch_button.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QPainter>

namespace quillmere {

ColorSwatchButton::ColorSwatchButton(QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("plannerColorSwatch"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(28, 28);
}

void ColorSwatchButton::setLook(std::optional<QColor> fill, QString icon, QColor iconColor, bool selected)
{
    m_fill = std::move(fill);
    m_icon = std::move(icon);
    m_iconColor = iconColor;
    m_selected = selected;
    setChecked(selected);
    update();
}

void ColorSwatchButton::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle((width() - 22) / 2.0, (height() - 22) / 2.0, 22, 22);
    // Selection wins over the fill; an unselected filled circle gets no ring at all.
    const double ring = m_selected ? 2.0 : (m_fill ? 0.0 : 1.5);
    painter.setBrush(m_fill ? QBrush(*m_fill) : QBrush(Qt::NoBrush));
    if (ring > 0)
        painter.setPen(QPen(m_selected ? colors.ink : ChromeTones::of(colors).hairline, ring));
    else
        painter.setPen(Qt::NoPen);
    // A pen straddles its path, so moving the path in by half the ring keeps the outer edge at 22:
    // a ring of 2 is drawn on a circle of 20.
    painter.drawEllipse(circle.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
    if (!m_icon.isEmpty())
        paintIcon(painter, this, circle.adjusted(4, 4, -4, -4), m_icon, 14, m_iconColor);
}

} // namespace quillmere

#include "moc_color_swatch_button.cpp"
