/*
 * Paints a wide choice card by hand: an emoji, two elided lines of text beside it, and a check
 * badge at the right once chosen. The base class is given the action and answers for the
 * selection; paintEvent reads that state to scale, colour and make room. Every part is placed from
 * one inset box, so changing the box moves them together.
 */
#include "ui/screens/craving/craving_source_card.h"

#include "theme/emoji_font.h"
#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"

#include <QPainter>

namespace quillmere {

namespace {

constexpr int kSourceHeight = 84;
constexpr int kSourcePadding = 20;
constexpr int kSourceEmoji = 32;
constexpr int kSourceCheck = 24;

} // namespace

CravingSourceCard::CravingSourceCard(const QString& emoji, const QString& title, const QString& subtitle,
    std::function<void()> action, QWidget* parent)
    : CravingChoiceButton(std::move(action), parent), m_emoji(emoji), m_title(title), m_subtitle(subtitle)
{
    setAccessibleName(title);
    // The fixed vertical policy holds the card at the height of sizeHint(), while the width may
    // stretch past the hinted 420.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize CravingSourceCard::sizeHint() const
{
    return QSize(420, kSourceHeight);
}

void CravingSourceCard::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    scaleForSelection(painter, 0.02);
    // Room for the 2 % growth of a chosen one, so its frame is never cut.
    const double mx = 0.011 * width() + 1;
    // At 420 by 84 the margins are 5.62 and about 1.92 pixels, more than the one percent a side
    // that the growth needs.
    const double my = 0.011 * height() + 1;
    const QRectF box = QRectF(rect()).adjusted(mx, my, -mx, -my);
    paintFrame(painter, box, 16);
    QFont glyph = emojiFont(font());
    glyph.setPixelSize(kSourceEmoji);
    painter.setPen(colors.ink);
    painter.setFont(glyph);
    painter.drawText(QRectF(box.left() + kSourcePadding, box.top(), kSourceEmoji * 1.3, box.height()), Qt::AlignCenter, m_emoji);

    const double left = box.left() + kSourcePadding + kSourceEmoji * 1.3 + 16;
    // At 420 wide and unchosen, left is 83.22 and the text gets 311.16 pixels; choosing the card
    // takes 36 off for the badge and its gap.
    const double width = box.right() - kSourcePadding - (isSelected() ? kSourceCheck + 12 : 0) - left;
    const QFont titleFont = controlFont(this, {16, 700});
    const QFont subtitleFont = controlFont(this, {13, 400});
    const QFontMetricsF titleMetrics(titleFont);
    const QFontMetricsF subtitleMetrics(subtitleFont);
    const double total = titleMetrics.height() + 4 + subtitleMetrics.height();
    const double top = box.top() + (box.height() - total) / 2;
    painter.setFont(titleFont);
    painter.setPen(isSelected() ? colors.accent : colors.ink);
    painter.drawText(QRectF(left, top, width, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(m_title, Qt::ElideRight, width));
    painter.setFont(subtitleFont);
    painter.setPen(colors.inkMuted);
    painter.drawText(QRectF(left, top + titleMetrics.height() + 4, width, subtitleMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter, subtitleMetrics.elidedText(m_subtitle, Qt::ElideRight, width));
    if (selection() > 0) {
        // The opacity stays on the painter for whatever follows, so the badge has to be drawn
        // last.
        painter.setOpacity(selection());
        paintCheckBadge(painter, QRectF(box.right() - kSourcePadding - kSourceCheck, box.center().y() - kSourceCheck / 2.0, kSourceCheck, kSourceCheck));
    }
}

} // namespace quillmere

#include "moc_craving_source_card.cpp"
