#include "ui/shell/sidebar_button.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

namespace quillmere {

SidebarButton::SidebarButton(QWidget* parent) : QAbstractButton(parent)
{
    // Focus comes from the keyboard alone, so its ring never lingers after a click.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
}

QColor SidebarButton::stateFill(bool selected) const
{
    const AppColors colors = appColors(this);
    const ChromeTones tones = ChromeTones::of(colors);
    if (selected)
        return tones.selectedFill;
    if (isDown())
        return tones.hairline;
    if (hasFocus() && m_keyboardFocus)
        return withOpacity(colors.accent, 0.12);
    if (underMouse())
        return tones.hoverFill;
    return Qt::transparent;
}

void SidebarButton::paintStateFill(QPainter& painter, bool selected) const
{
    const QColor fill = stateFill(selected);
    if (fill.alpha() > 0) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        painter.restore();
    }
    // The focus fill is nearly the selected fill: the ring tells the keyboard's place apart.
    if (hasFocus() && m_keyboardFocus)
        paintFocusRing(painter, this, QRectF(rect()), 8);
}

void SidebarButton::focusInEvent(QFocusEvent* event)
{
    // Only a move of the keyboard shows the ring; focus coming back with the window does not.
    const Qt::FocusReason reason = event->reason();
    m_keyboardFocus = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    QAbstractButton::focusInEvent(event);
}

void SidebarButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

} // namespace quillmere

#include "moc_sidebar_button.cpp"
