/*
 * Paints a tile with a large emoji centred above its label, sized by a fixed ratio of width to
 * height. Selection state, frame and check badge come from the base class, whose animated progress
 * drives both the growth and the fading badge.
 */
#include "ui/screens/craving/craving_mood_tile.h"

#include "theme/emoji_font.h"
#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"

#include <QPainter>

#include <cmath>

namespace quillmere {

CravingMoodTile::CravingMoodTile(const QString& emoji, const QString& label, std::function<void()> action,
    QWidget* parent)
    : CravingChoiceButton(std::move(action), parent), m_emoji(emoji), m_label(label)
{
    setAccessibleName(label);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize CravingMoodTile::sizeHint() const
{
    return QSize(180, heightForWidth(180));
}

int CravingMoodTile::heightForWidth(int width) const
{
    // A width of 180 gives a height of 150.
    return int(std::lround(width / 1.2));
}

void CravingMoodTile::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Applied before anything is drawn, so frame, emoji, label and badge grow together.
    scaleForSelection(painter, 0.02);
    // Room for the 2 % growth of a chosen one, so its frame is never cut.
    const double mx = 0.011 * width() + 1;
    // At a width of 180 the horizontal margin is 2.98; half the box, 87.02, grows to 88.76 and
    // stays within the 90 available.
    const double my = 0.011 * height() + 1;
    const QRectF box = QRectF(rect()).adjusted(mx, my, -mx, -my);
    paintFrame(painter, box, 16);

    // Takes 30 % of the box height but stays between 28 and 48 pixels; a box 144.7 high gives
    // 43.4.
    const double emojiSize = std::clamp(box.height() * 0.3, 28.0, 48.0);
    QFont glyph = emojiFont(font());
    glyph.setPixelSize(int(emojiSize));
    const QFont text = controlFont(this, {15, 600});
    const double textHeight = QFontMetricsF(text).height();
    const double total = emojiSize * 1.25 + 8 + textHeight;
    // Emoji line, gap of 8 and label are centred as one block.
    const double top = box.top() + (box.height() - total) / 2;
    painter.setPen(colors.ink);
    painter.setFont(glyph);
    painter.drawText(QRectF(box.left(), top, box.width(), emojiSize * 1.25), Qt::AlignCenter, m_emoji);
    painter.setFont(text);
    painter.setPen(isSelected() ? colors.accent : colors.ink);
    const QRectF line(box.left() + 8, top + emojiSize * 1.25 + 8, box.width() - 16, textHeight);
    painter.drawText(line, Qt::AlignCenter,
        QFontMetricsF(text).elidedText(m_label, Qt::ElideRight, line.width()));
    if (selection() > 0) {
        // The opacity stays on the painter, so the badge has to be drawn last.
        painter.setOpacity(selection());
        paintCheckBadge(painter, QRectF(box.right() - 32, box.top() + 10, 22, 22));
    }
}

} // namespace quillmere

#include "moc_craving_mood_tile.cpp"
