/*
 * Paints a segment whose raised face fades in and out with the selection. Animation and painting
 * share m_raised, from 0 for flat to 1 for fully raised: setSelected changes the checked state at
 * once, then lets m_fade move m_raised after it, with a repaint at each step. Label and icon go by
 * the selection itself, so their colours and the label's weight switch without a fade.
 */
#include "ui/widgets/touch_segment_button.h"

#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <algorithm>
#include <QFontMetrics>
#include <QPainter>
#include <QVariantAnimation>

namespace quillmere {

namespace {

constexpr int kInset = 12;
constexpr int kSegmentIconSize = 16;
constexpr int kIconGap = 6;
constexpr double kSegmentRadius = 8;

TextLook labelLook(bool selected)
{
    return {13.5, selected ? 600 : 500};
}

} // namespace

// m_raised begins at its final value, so a segment created selected shows its face at once.
TouchSegmentButton::TouchSegmentButton(const QString& icon, const QString& label, bool selected,
    std::function<void()> action, QWidget* parent)
    : PaintedButton(std::move(action), parent)
    , m_icon(icon)
    , m_label(label)
    , m_raised(selected ? 1.0 : 0.0)
{
    setCheckable(true);
    setChecked(selected);
    setAccessibleName(label);
    setFixedHeight(kHeight);
    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(kFadeMs);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_raised = value.toDouble();
        update();
    });
}

void TouchSegmentButton::setSelected(bool selected)
{
    // The checked state already holds the fade's target, so a repeated call leaves a running fade
    // alone.
    if (selected == isChecked())
        return;
    setChecked(selected);
    // start() does nothing on a running animation, hence the stop. Starting from m_raised avoids a
    // jump: a fade reversed at 0.4 goes back from 0.4.
    m_fade->stop();
    m_fade->setStartValue(m_raised);
    m_fade->setEndValue(selected ? 1.0 : 0.0);
    m_fade->start();
    update();
}

QColor TouchSegmentButton::labelColor() const
{
    const AppColors colors = appColors(this);
    return isSelected() ? colors.ink : colors.inkSecondary;
}

QColor TouchSegmentButton::iconColor() const
{
    const AppColors colors = appColors(this);
    return isSelected() ? colors.accent : colors.inkMuted;
}

QColor TouchSegmentButton::faceColor() const
{
    const std::optional<ThemeData> theme = themeOf(this);
    const AppColors colors = appColors(this);
    // Without a theme the face is the light one.
    return theme && theme->brightness == Brightness::dark ? colors.surfaceHigh : colors.canvas;
}

QSize TouchSegmentButton::sizeHint() const
{
    // Measured semi-bold, so selecting a segment never changes its width.
    const QFontMetrics metrics(controlFont(this, labelLook(true)));
    // An icon brings its gap along: with a label 60 px wide the hint is 12 + 22 + 60 + 12 + 1 =
    // 107.
    const int icon = m_icon.isEmpty() ? 0 : kSegmentIconSize + kIconGap;
    return {kInset + icon + metrics.horizontalAdvance(m_label) + kInset + 1, kHeight};
}

QSize TouchSegmentButton::minimumSizeHint() const
{
    // Counts no label at all, so a narrow layout may squeeze the segment to its icon and insets,
    // 40 px, with the label elided.
    return {kInset * 2 + (m_icon.isEmpty() ? 0 : kSegmentIconSize), kHeight};
}

void TouchSegmentButton::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Any part of the face left takes precedence, so the hover fill waits until a fade-out has
    // reached 0.
    if (m_raised > 0) {
        // Scales the face colour's own alpha, so a translucent face does not end up opaque.
        painter.setBrush(color::withOpacity(faceColor(), faceColor().alphaF() * m_raised));
        painter.setPen(QPen(withOpacity(ChromeTones::of(colors).hairline, m_raised), 1));
        painter.drawRoundedRect(box, kSegmentRadius, kSegmentRadius);
    } else if (isHovered()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ChromeTones::of(colors).hoverFill);
        painter.drawRoundedRect(box, kSegmentRadius, kSegmentRadius);
    }

    const QFont font = controlFont(this, labelLook(isSelected()));
    const QFontMetrics metrics(font);
    const int icon = m_icon.isEmpty() ? 0 : kSegmentIconSize + kIconGap;
    // At the minimum width with an icon this would be 40 - 24 - 22 = -6, hence the floor at 0.
    const int room = std::max(0, width() - 2 * kInset - icon);
    const QString text = metrics.elidedText(m_label, Qt::ElideRight, room);
    const int contentWidth = icon + metrics.horizontalAdvance(text);
    // Icon, gap and text are centred as one block: at width 120 with text 50 px wide the block is
    // 72, so the icon starts at 24 and the text at 46.
    double x = (width() - contentWidth) / 2.0;
    if (!m_icon.isEmpty()) {
        paintIcon(painter, this, QRectF(x, 0, kSegmentIconSize, height()), m_icon, kSegmentIconSize, iconColor());
        x += icon;
    }
    painter.setFont(font);
    painter.setPen(labelColor());
    painter.drawText(QRectF(x, 0, room, height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    if (hasFocus())
        paintFocusRing(painter, this, rect(), kSegmentRadius);
}

} // namespace quillmere

#include "moc_touch_segment_button.cpp"
