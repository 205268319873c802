/*
 * Paints a glyph button by hand from its icon, colours and hover flag. setGlyph and the pointer
 * events change these and ask for a repaint, and paintEvent picks the colour through glyphColor.
 */
#include "ui/screens/cooking/cooking_icon_button.h"

#include "theme/app_icons.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"

#include <QPainter>

namespace quillmere {

CookingIconButton::CookingIconButton(const QString& icon, QColor color, int iconSize, const QString& tooltip,
    std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), m_icon(icon), m_color(color), m_iconSize(iconSize)
{
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setCursor(Qt::PointingHandCursor);
    // A click does not take the keyboard focus away from the widget that has it.
    setFocusPolicy(Qt::NoFocus);
    m_disabledColor = color::withOpacity(color, 0.38);
    // An empty action is not connected, since calling an empty std::function throws.
    if (action)
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

// The disabled colour is not derived again from the new colour; it stays as the constructor or
// setDisabledColor left it.
void CookingIconButton::setGlyph(const QString& icon, QColor color)
{
    m_icon = icon;
    m_color = color;
    update();
}

QColor CookingIconButton::glyphColor() const
{
    return isEnabled() ? m_color : m_disabledColor;
}

QSize CookingIconButton::sizeHint() const
{
    // Leaves ten pixels on each side of the glyph, so an icon of 36 asks for 56 by 56.
    return {m_iconSize + 20, m_iconSize + 20};
}

void CookingIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The hover flag can stay set while the button is disabled, so both are tested.
    if (m_hovered && isEnabled()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color::withOpacity(appColors(this).ink, 0.08));
        painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
    }
    const QPixmap glyph = AppIcons::pixmap(m_icon, m_iconSize, glyphColor(), devicePixelRatioF());
    const QSize size(m_iconSize, m_iconSize);
    painter.drawPixmap(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size), glyph);
}

void CookingIconButton::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CookingIconButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace quillmere

#include "moc_cooking_icon_button.cpp"
