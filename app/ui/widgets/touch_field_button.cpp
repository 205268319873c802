/*
 * Paints a square icon button of fixed size whose state is the active flag and the badge count.
 * The setters store a value and ask for a repaint, with no new layout since the size never depends
 * on them. paintEvent works in layers, from the face through the icon and the badge to the focus
 * ring on top.
 */
#include "ui/widgets/touch_field_button.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/plain_text.h"

#include <algorithm>
#include <QFontMetrics>
#include <QPainter>

namespace quillmere {

namespace {

constexpr double kRadius = 12;
constexpr int kIconSize = 21;

} // namespace

TouchFieldButton::TouchFieldButton(const QString& icon, const QString& tooltip,
    std::function<void()> action, bool active, int badgeCount, QWidget* parent)
    : PaintedButton(std::move(action), parent)
    , m_icon(icon)
    , m_active(active)
    , m_badgeCount(badgeCount)
{
    setFixedSize(kSide, kSide);
    setToolTip(plainToolTip(tooltip));
    setAccessibleName(tooltip);
}

void TouchFieldButton::setActive(bool active)
{
    m_active = active;
    update();
}

void TouchFieldButton::setBadgeCount(int count)
{
    m_badgeCount = count;
    update();
}

QString TouchFieldButton::badgeText() const
{
    // Zero and negative counts give no badge, though badgeCount() still returns them as set.
    return m_badgeCount >= 1 ? QString::number(m_badgeCount) : QString();
}

QColor TouchFieldButton::iconColor() const
{
    const AppColors colors = appColors(this);
    return m_active ? colors.accent : colors.inkSecondary;
}

void TouchFieldButton::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    const ChromeTones tones = ChromeTones::of(colors);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = m_active ? tones.selectedFill : QColor(Qt::transparent);
    // The pressed fill replaces the active one too, while hover shows only on an inactive button.
    if (isDown())
        fill = tones.hairline;
    else if (!m_active && isHovered())
        fill = tones.hoverFill;
    painter.setBrush(fill);
    painter.setPen(QPen(m_active ? withOpacity(colors.accent, 0.4) : tones.hairline, 1));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    paintIcon(painter, this, rect(), m_icon, kIconSize, iconColor());

    const QString badge = badgeText();
    if (!badge.isEmpty()) {
        QFont font = controlFont(this, {10.0, 700});
        const QFontMetrics metrics(font);
        const double h = 16;
        // At least as wide as it is high, so a short count sits in a circle: text 6 px wide needs
        // 14 and gets 16, text 12 px wide gets 20. The pill is centred on the icon's corner, at 23
        // + 10.5 = 33.5 across and 23 - 10.5 = 12.5 down, so one 16 px wide spans 25.5 to 41.5 and
        // grows equally to both sides.
        const double w = std::max(h, metrics.horizontalAdvance(badge) + 8.0);
        // Over the icon's top-right corner.
        const QRectF pill(kSide / 2.0 + kIconSize / 2.0 - w / 2.0, kSide / 2.0 - kIconSize / 2.0 - h / 2.0, w, h);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.accent);
        painter.drawRoundedRect(pill, h / 2, h / 2);
        painter.setFont(font);
        painter.setPen(colors.onAccent);
        painter.drawText(pill, Qt::AlignCenter, badge);
    }
    if (hasFocus())
        paintFocusRing(painter, this, rect(), kRadius);
}

} // namespace quillmere

#include "moc_touch_field_button.cpp"
