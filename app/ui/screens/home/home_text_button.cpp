/*
 * Measures and paints a flat text button with an optional leading icon. sizeHint() and
 * paintEvent() work from the same font and the same inset, icon and gap constants, so a change to
 * one must be made in the other or the text is cut off. Clicks and the hover state come from
 * PaintedButton.
 */
#include "ui/screens/home/home_text_button.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QFontMetrics>
#include <QPainter>

namespace quillmere {

namespace {

constexpr int kTextInsetH = 8;
constexpr int kHeight = 30;
constexpr int kButtonIcon = 17;
constexpr int kIconGap = 6;

} // namespace

HomeTextButton::HomeTextButton(const QString& text, std::function<void()> action, QWidget* parent)
    : HomeTextButton(QString(), text, Tone::Accent, std::move(action), parent)
{
}

HomeTextButton::HomeTextButton(const QString& icon, const QString& text, Tone tone, std::function<void()> action,
    QWidget* parent)
    : PaintedButton(std::move(action), parent), m_icon(icon), m_tone(tone)
{
    // The text is kept by the button itself; sizeHint() and paintEvent() both read it back through
    // text().
    setText(text);
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont HomeTextButton::textFont() const
{
    // The tone sets the weight as well as the colour, so it affects the width too.
    return controlFont(this, {13, m_tone == Tone::Accent ? 600 : 500});
}

QSize HomeTextButton::sizeHint() const
{
    const int iconPart = m_icon.isEmpty() ? 0 : kButtonIcon + kIconGap;
    // A text 50 wide needs 50 + 16 = 66 without an icon, and 50 + 23 + 16 = 89 with one.
    return {QFontMetrics(textFont()).horizontalAdvance(text()) + iconPart + 2 * kTextInsetH, kHeight};
}

void HomeTextButton::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    // The pressed shade wins over the hover shade, and a disabled button gets neither.
    if (enabled && (isDown() || isHovered())) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(isDown() ? ChromeTones::of(colors).hairline : ChromeTones::of(colors).hoverFill);
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    int x = kTextInsetH;
    if (!m_icon.isEmpty()) {
        paintIcon(painter, this, QRectF(x, (height() - kButtonIcon) / 2.0, kButtonIcon, kButtonIcon), m_icon, kButtonIcon,
            enabled ? colors.accent : colors.inkMuted);
        x += kButtonIcon + kIconGap;
    }
    painter.setFont(textFont());
    painter.setPen(!enabled ? colors.inkMuted : m_tone == Tone::Accent ? colors.accent : colors.inkSecondary);
    // One pixel wider than the measured text: at a width of 66 without an icon, the box is 66 - 8
    // - 8 + 1 = 51 for a text of 50.
    painter.drawText(QRect(x, 0, width() - x - kTextInsetH + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    if (hasFocus())
        paintFocusRing(painter, this, QRectF(rect()).adjusted(1, 1, -1, -1), 8);
}

} // namespace quillmere

#include "moc_home_text_button.cpp"
