/*
 * Draws a rounded button whose content runs left to right: an emoji or else an icon, the label,
 * then a count. The size hint adds up the same insets, gaps and font widths that the painting
 * steps through, so a change to one must be made in the other. Pressed, hovered and focused states
 * are read from the base button at each paint.
 */
#include "ui/screens/home/mobile/pill_chip.h"

#include "theme/emoji_font.h"
#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/row_count.h"

#include <QFontMetrics>
#include <QPainter>

namespace quillmere {

namespace {

constexpr int kInsetH = 12;
constexpr int kPartGap = 8;
constexpr int kIconSize = 18;
constexpr double kPillRadius = 8;

} // namespace

PillChip::PillChip(Parts parts, std::function<void()> action, QWidget* parent)
    : PaintedButton(std::move(action), parent), m_parts(std::move(parts))
{
    // The label lives in the button's text, which the size hint and the painting read back through
    // text().
    setText(m_parts.label);
    // A screen reader hears the count too, as it is painted apart from the label.
    setAccessibleName(m_parts.count > 0 ? m_parts.label + QStringLiteral(" ") + countText() : m_parts.label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

QString PillChip::countText() const
{
    return m_parts.count > 0 ? RowCount::countText(m_parts.count) : QString();
}

QFont PillChip::labelFont() const
{
    return controlFont(this, {13.5, 500});
}

QFont PillChip::countFont() const
{
    return controlFont(this, {12, 500});
}

// An emoji wins over an icon; with neither the width is 0, and sizeHint then leaves out the gap as
// well.
int PillChip::leadWidth() const
{
    if (!m_parts.emoji.isEmpty())
        return QFontMetrics(emojiFont(controlFont(this, {16, 400}))).horizontalAdvance(m_parts.emoji);
    return m_parts.icon.isEmpty() ? 0 : kIconSize;
}

QSize PillChip::sizeHint() const
{
    const int lead = leadWidth();
    // With an icon, a label 50 wide and a count 20 wide: 12 + 18 + 8 + 50 + 8 + 20 + 12 = 128.
    int width = kInsetH + (lead > 0 ? lead + kPartGap : 0) + QFontMetrics(labelFont()).horizontalAdvance(text());
    if (m_parts.count > 0)
        width += kPartGap + QFontMetrics(countFont()).horizontalAdvance(countText());
    return {width + kInsetH, kHeight};
}

void PillChip::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    const ChromeTones tones = ChromeTones::of(colors);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so the 1 wide outline falls on whole pixels and is not cut off
    // at the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(tones.hairline, 1));
    painter.setBrush(isDown() ? tones.hairline : isHovered() ? tones.hoverFill : colors.canvas);
    painter.drawRoundedRect(box, kPillRadius, kPillRadius);
    int x = kInsetH;
    if (!m_parts.emoji.isEmpty()) {
        painter.setFont(emojiFont(controlFont(this, {16, 400})));
        painter.setPen(colors.ink);
        // One pixel more than measured, so rounding does not clip the last glyph.
        painter.drawText(QRect(x, 0, leadWidth() + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, m_parts.emoji);
        x += leadWidth() + kPartGap;
    } else if (!m_parts.icon.isEmpty()) {
        paintIcon(painter, this, QRectF(x, (height() - kIconSize) / 2.0, kIconSize, kIconSize), m_parts.icon, kIconSize,
            colors.inkSecondary);
        x += kIconSize + kPartGap;
    }
    painter.setFont(labelFont());
    painter.setPen(colors.ink);
    const int labelWidth = QFontMetrics(labelFont()).horizontalAdvance(text());
    painter.drawText(QRect(x, 0, labelWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    x += labelWidth + kPartGap;
    if (m_parts.count > 0) {
        painter.setFont(countFont());
        painter.setPen(colors.inkMuted);
        painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, countText());
    }
    if (hasFocus())
        paintFocusRing(painter, this, box, kPillRadius);
}

} // namespace quillmere

#include "moc_pill_chip.cpp"
