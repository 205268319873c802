/*
 * A hand-painted row that acts as a button. The presence of the action decides everything: cursor
 * or tooltip, whether hovering lights the row, and whether a click does something. Enter and leave
 * events only flip the hover flag and request a repaint; paintEvent() derives the look from flag
 * and action together.
 */
#include "ui/screens/planner/add_meal_row.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace quillmere {

AddMealRow::AddMealRow(const QString& label, std::function<void()> action, const QString& reason, QWidget* parent)
    : QWidget(parent), m_label(label), m_action(std::move(action))
{
    setObjectName(QStringLiteral("plannerAddMealRow"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (m_action)
        setCursor(Qt::PointingHandCursor);
    else
        setToolTip(reason);
}

QSize AddMealRow::sizeHint() const
{
    return {120, kHeight};
}

void AddMealRow::enterEvent(QEnterEvent*)
{
    m_hovered = true;
    update();
}

void AddMealRow::leaveEvent(QEvent*)
{
    m_hovered = false;
    update();
}

void AddMealRow::mouseReleaseEvent(QMouseEvent* event)
{
    // The click counts on release and only inside the row, so dragging off before letting go
    // cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_action)
        m_action();
}

void AddMealRow::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Hovering is tracked for an inactive row too, but it must not light up, hence both
    // conditions.
    const bool lit = m_hovered && m_action;
    if (lit) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(colors.accent, 0.08));
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    QColor ink = lit ? colors.accent : colors.inkMuted;
    if (!m_action)
        ink.setAlphaF(0.6);
    paintIcon(painter, this, QRectF(8, (height() - 16) / 2.0, 16, 16), QStringLiteral(":/icons/add.svg"), 16, ink);
    const QFont font = controlFont(this, {12.5, 500});
    painter.setFont(font);
    painter.setPen(ink);
    // The text starts 6 after the icon (8 + 16 + 6 = 30) and leaves 6 free on the right; a 120
    // wide row gives it 84, and a longer label is elided.
    const QRectF text(30, 0, width() - 36, height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(font).elidedText(m_label, Qt::ElideRight, text.width()));
}

} // namespace quillmere

#include "moc_add_meal_row.cpp"
