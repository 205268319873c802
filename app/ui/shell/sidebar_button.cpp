#include "ui/shell/sidebar_button.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"

#include <QKeyEvent>
#include <QPainter>

namespace quillmere {

SidebarButton::SidebarButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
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
    if (hasFocus())
        return withOpacity(colors.accent, 0.12);
    if (underMouse())
        return tones.hoverFill;
    return Qt::transparent;
}

void SidebarButton::paintStateFill(QPainter& painter, bool selected) const
{
    const QColor fill = stateFill(selected);
    if (fill.alpha() == 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.restore();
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
