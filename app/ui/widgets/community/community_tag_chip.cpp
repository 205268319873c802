/*
 * Measures and paints a pill-shaped toggle for one tag. The selected flag chooses the fonts and
 * padding, and both sizeHint and paintEvent read them through the same three helpers, so the
 * measured and the drawn content stay in step. A chip without an emoji is forced to selected at
 * construction and again in setSelected. After construction the flag changes only through
 * setSelected, which also asks for a new layout because the two states differ in size.
 */
#include "ui/widgets/community/community_tag_chip.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace quillmere {

namespace {

constexpr int kCloseSize = 14;
constexpr int kGap = 4;
constexpr int kShadow = 2; // room below a raised chip for its shadow

const QString kCloseIcon = QStringLiteral(":/icons/close.svg");

} // namespace

CommunityTagChip::CommunityTagChip(const QString& tag, const QString& label, const QString& emoji, bool selected,
    std::function<void()> action, QWidget* parent)
    : PaintedButton(std::move(action), parent)
    , m_tag(tag)
    , m_label(label)
    , m_emoji(emoji)
    , m_selected(selected || emoji.isEmpty())
{
    setObjectName(QStringLiteral("communityTagChip"));
    setCheckable(true);
    // Painting reads m_selected, not the checked state, so the two must be changed together, here
    // and in setSelected.
    setChecked(m_selected);
    setAccessibleName(emoji.isEmpty() ? label : emoji + u' ' + label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CommunityTagChip::setSelected(bool selected)
{
    // For a custom chip false becomes true here, so a request to deselect it ends at the
    // comparison below.
    selected = selected || isCustom();
    if (selected == m_selected)
        return;
    m_selected = selected;
    setChecked(selected);
    updateGeometry();
    update();
}

QFont CommunityTagChip::labelFont() const
{
    return m_selected ? controlFont(this, {13, 600}) : controlFont(this, {12, 400});
}

QFont CommunityTagChip::emojiFont() const
{
    return controlFont(this, {m_selected ? 16.0 : 14.0, 400});
}

QMargins CommunityTagChip::padding() const
{
    return m_selected ? QMargins(10, 6, 10, 6) : QMargins(8, 4, 8, 4);
}

QSize CommunityTagChip::sizeHint() const
{
    const QFontMetrics label(labelFont());
    int width = label.horizontalAdvance(m_label);
    int height = label.height();
    if (!m_emoji.isEmpty()) {
        const QFontMetrics emoji(emojiFont());
        width += emoji.horizontalAdvance(m_emoji) + kGap;
        height = std::max(height, emoji.height());
    } else {
        width += kGap + kCloseSize;
    }
    const QMargins pad = padding();
    // The fixed 4 is spare room for the border, and kShadow adds to the height only. Selected,
    // with a label 40 wide and 16 high and an emoji 20 wide and 19 high: 40 + 20 + 4 + 20 + 4 = 88
    // wide, 19 + 12 + 4 + 2 = 37 high.
    return {width + pad.left() + pad.right() + 4, height + pad.top() + pad.bottom() + 4 + kShadow};
}

void CommunityTagChip::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    const ChromeTones tones = ChromeTones::of(colors);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset of 1 keeps the outer half of the 2 px border inside the widget. A chip 37 high
    // gets a box of 33, and half of that as radius gives fully round ends.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1 - kShadow);
    const double radius = box.height() / 2;
    if (m_selected) {
        QColor shadow = shadowColor(this);
        shadow.setAlphaF(0.18);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shadow);
        painter.drawRoundedRect(box.translated(0, 1.5), radius, radius);
    }
    QColor fill = m_selected ? colors.accent : colors.surfaceHigh;
    // Pressed is tested before hovered, since a pressed chip is usually under the pointer as well
    // and would otherwise keep its hover fill.
    if (isDown())
        fill = m_selected ? fill.darker(115) : tones.hairline;
    else if (isHovered())
        fill = m_selected ? fill.lighter(108) : tones.hoverFill;
    painter.setBrush(fill);
    painter.setPen(m_selected ? QPen(colors.accent, 2) : QPen(tones.hairline, 1));
    painter.drawRoundedRect(box, radius, radius);

    const QMargins pad = padding();
    QRectF content = box.adjusted(pad.left(), 0, -pad.right(), 0);
    const QColor ink = m_selected ? colors.onAccent : colors.ink;
    if (!m_emoji.isEmpty()) {
        painter.setFont(emojiFont());
        const double width = QFontMetricsF(emojiFont()).horizontalAdvance(m_emoji);
        painter.setPen(ink);
        painter.drawText(QRectF(content.left(), content.top(), width, content.height()), Qt::AlignCenter, m_emoji);
        content.setLeft(content.left() + width + kGap);
    }
    painter.setFont(labelFont());
    painter.setPen(ink);
    const double closeRoom = m_emoji.isEmpty() ? kGap + kCloseSize : 0;
    painter.drawText(content.adjusted(0, 0, -closeRoom, 0), Qt::AlignVCenter | Qt::AlignLeft, m_label);
    if (m_emoji.isEmpty()) {
        // The mark is only drawn and has no hit area of its own here.
        const QRectF close(content.right() - kCloseSize, content.center().y() - kCloseSize / 2.0, kCloseSize, kCloseSize);
        paintIcon(painter, this, close, kCloseIcon, kCloseSize, ink);
    }
    if (hasFocus())
        paintFocusRing(painter, this, box, radius);
}

} // namespace quillmere

#include "moc_community_tag_chip.cpp"
