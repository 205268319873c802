/*
 * Paints a rounded gradient box from a colour function and a Look of opacities and radius. The
 * function is called again on each paint through tintColor(), so no colour is kept between paints.
 */
#include "ui/screens/help/tinted_panel.h"

#include "theme/color_math.h"
#include "theme/theme_context.h"

#include <QLinearGradient>
#include <QPainter>

namespace quillmere {

TintedPanel::TintedPanel(Ink tint, Look look, QWidget* parent) : QWidget(parent), m_tint(std::move(tint)), m_look(look)
{
}

QColor TintedPanel::tintColor() const
{
    return m_tint(appColors(this));
}

void TintedPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tint = tintColor();
    // Half the 1-pixel pen lies on either side of the outline, so this inset keeps the border
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, color::withOpacity(tint, m_look.topOpacity));
    fill.setColorAt(1, color::withOpacity(tint, m_look.bottomOpacity));
    painter.setBrush(fill);
    if (m_look.borderOpacity > 0)
        painter.setPen(QPen(color::withOpacity(tint, m_look.borderOpacity), 1));
    else
        painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(box, m_look.radius, m_look.radius);
}

} // namespace quillmere

#include "moc_tinted_panel.cpp"
