/*
 * Draws one selectable list entry entirely by hand from a value state that is replaced as a whole.
 * A changed state or a hover change schedules a repaint, and the paint code derives colours, font
 * weights, icon and badge from that state alone plus hover and focus. Clicks use the button base
 * class's own signal, while a menu request is passed on with its global position.
 */
#include "ui/screens/shopping/shopping_desktop_list_row.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QContextMenuEvent>
#include <QPainter>

namespace quillmere {

ShoppingDesktopListRow::ShoppingDesktopListRow(QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("shoppingDesktopListRow"));
    setCursor(Qt::PointingHandCursor);
    // Tab focus only: a mouse click does not focus the row, so it leaves no focus fill behind.
    setFocusPolicy(Qt::TabFocus);
}

void ShoppingDesktopListRow::setState(const State& state)
{
    // An equal state returns early, so the owner can push states to its rows freely without
    // causing repaints.
    if (state == m_state)
        return;
    m_state = state;
    // The name is painted rather than set as button text, so assistive tools need it given
    // separately.
    setAccessibleName(state.name);
    update();
}

QString ShoppingDesktopListRow::iconPath() const
{
    const bool filled = m_state.selected;
    switch (m_state.kind) {
    case Kind::shared:
        return filled ? QStringLiteral(":/icons/people.svg") : QStringLiteral(":/icons/group_outlined.svg");
    case Kind::byDefault:
        return filled ? QStringLiteral(":/icons/star.svg") : QStringLiteral(":/icons/star_outlined.svg");
    case Kind::plain:
        // A plain list leaves the switch and takes the icon pair below it.
        break;
    }
    return filled ? QStringLiteral(":/icons/view_list.svg") : QStringLiteral(":/icons/list.svg");
}

QSize ShoppingDesktopListRow::sizeHint() const
{
    return {220, 38};
}

void ShoppingDesktopListRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors colors = appColors(this);
    const ChromeTones tones = ChromeTones::of(colors);
    const QRectF box = QRectF(rect()).adjusted(8, 1, -8, -1);
    // Keyboard focus shares the hover fill, and selection wins over both.
    if (m_state.selected || m_hovered || hasFocus()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_state.selected ? tones.selectedFill : tones.hoverFill);
        painter.drawRoundedRect(box, 8, 8);
    }
    const QColor ink = m_state.selected ? colors.accent : colors.inkMuted;
    paintIcon(painter, this, QRectF(box.left() + 10, box.center().y() - 9, 18, 18), iconPath(), 18, ink);
    QString badge;
    // A count of zero or less leaves the badge empty, which also frees its width for the name.
    if (m_state.openCount >= 1)
        badge = QString::number(m_state.openCount);
    const QFont badgeFont = controlFont(this, {11, m_state.selected ? 700 : 500});
    const int badgeWidth = badge.isEmpty() ? 0 : QFontMetrics(badgeFont).horizontalAdvance(badge) + 14;
    const QFont nameFont = controlFont(this, {14, m_state.selected ? 600 : 400});
    // The 46 is the 38 px before the name plus 8 px at the right edge. In a row 220 wide the box
    // runs from 8 to 212; a badge text 6 px wide makes a badge of 20, so the name gets 204 - 46 -
    // 20 = 138 px, from 46 to 184, exactly where the pill starts. Changing one of these offsets
    // means changing the pill's as well.
    const QRectF text(box.left() + 38, box.top(), box.width() - 46 - badgeWidth, box.height());
    painter.setFont(nameFont);
    painter.setPen(m_state.selected ? colors.ink : colors.inkSecondary);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(nameFont).elidedText(m_state.name, Qt::ElideRight, int(text.width())));
    if (!badge.isEmpty()) {
        const QRectF pill(box.right() - 8 - badgeWidth, box.center().y() - 9, badgeWidth, 18);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_state.selected ? colors.accent : withOpacity(colors.ink, 0.07));
        painter.drawRoundedRect(pill, 9, 9);
        painter.setFont(badgeFont);
        painter.setPen(m_state.selected ? colors.onAccent : colors.inkMuted);
        painter.drawText(pill, Qt::AlignCenter, badge);
    }
}

void ShoppingDesktopListRow::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepting keeps the request from also reaching the parent widget.
    event->accept();
    emit menuRequested(event->globalPos());
}

void ShoppingDesktopListRow::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    m_hovered = true;
    update();
}

void ShoppingDesktopListRow::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    m_hovered = false;
    update();
}

} // namespace quillmere

#include "moc_shopping_desktop_list_row.cpp"
