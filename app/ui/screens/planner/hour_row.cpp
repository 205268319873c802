/*
 * Paints one hour line of the day timeline and reports a click on it through the callback given at
 * construction. Size, label and look are fixed when the row is built; afterwards only the hover
 * flag changes, and each change asks for a repaint.
 */
#include "ui/screens/planner/hour_row.h"

#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/screens/planner/planner_texts.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace quillmere {

// The label is made from minutes after midnight, so hour 14 is passed as 14 * 60 = 840.
HourRow::HourRow(QDateTime day, int hour, bool desktop, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_hour(hour), m_desktop(desktop), m_label(plannerClock(day, hour * 60)), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("plannerHourRow"));
    setFixedHeight(desktop ? kDesktopHeight : kCompactHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(m_label);
}

void HourRow::enterEvent(QEnterEvent*)
{
    m_hovered = true;
    update();
}

void HourRow::leaveEvent(QEvent*)
{
    m_hovered = false;
    update();
}

void HourRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging off the row before letting go cancels the tap; other buttons and an empty callback
    // are ignored.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

void HourRow::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    const std::optional<ThemeData> theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_hovered) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color::withOpacity(colors.accent, 0.06));
        const double radius = m_desktop ? 0 : 8;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }
    QColor labelColor = colors.inkMuted;
    QColor rule = ChromeTones::of(colors).hairline;
    QColor plus = colors.accent;
    QFont font = controlFont(this, {11.5, 600});
    if (m_desktop) {
        font = controlFont(this, {12, 400});
        // Without a theme the desktop look keeps its font but falls back to the compact colours
        // set above.
        if (theme) {
            labelColor = theme->colorScheme.outline;
            rule = color::withOpacity(theme->colorScheme.outlineVariant, 0.4);
            plus = color::withOpacity(theme->colorScheme.primary, 0.85);
        }
    }
    painter.setFont(font);
    painter.setPen(labelColor);
    const double middle = height() / 2.0;
    painter.drawText(QRectF(4, 0, kLabelWidth - 8, height()), Qt::AlignLeft | Qt::AlignVCenter, m_label);
    // In a row 400 wide the rule ends at 372 and the plus covers 378 to 394, which leaves a gap of
    // 6 on both sides.
    const double ruleEnd = width() - 28;
    painter.setPen(QPen(rule, m_desktop ? 1.0 : 0.8));
    painter.drawLine(QPointF(kLabelWidth, middle), QPointF(ruleEnd, middle));
    paintIcon(painter, this, QRectF(width() - 22, middle - 8, 16, 16), QStringLiteral(":/icons/add.svg"), 16, plus);
}

} // namespace quillmere

#include "moc_hour_row.cpp"
