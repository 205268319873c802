/*
 * Paints an emoji button by hand. setChosen() stores the state and the tint and asks for a
 * repaint, and paintEvent() reads both to draw either a framed, tinted square or a plain one.
 */
#include "ui/widgets/tag_picker/tag_icon_button.h"

#include "theme/color_math.h"
#include "theme/emoji_font.h"
#include "theme/theme_context.h"

#include <QPainter>

namespace quillmere {

TagIconButton::TagIconButton(QString emoji, QWidget* parent)
    : QAbstractButton(parent), m_emoji(std::move(emoji))
{
    setFixedSize(kSize, kSize);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(m_emoji);
}

void TagIconButton::setChosen(bool chosen, const QColor& tint)
{
    m_chosen = chosen;
    m_tint = tint;
    update();
}

void TagIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto theme = themeOf(this);
    // The 2 px frame is centred on this edge, 1 px to either side, so the inset keeps it whole: 44
    // px leaves a 42 px square.
    const QRectF square = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (m_chosen) {
        painter.setPen(QPen(m_tint, 2));
        painter.setBrush(color::withOpacity(m_tint, 0.2));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme ? theme->colorScheme.surfaceContainerHighest : appColors(this).surfaceHigh);
    }
    painter.drawRoundedRect(square, 8, 8);
    QFont font = emojiFont(this->font());
    font.setPixelSize(20);
    painter.setFont(font);
    // The pen is still the frame's or NoPen here, and text is drawn with the pen.
    painter.setPen(appColors(this).ink);
    painter.drawText(rect(), Qt::AlignCenter, m_emoji);
}

} // namespace quillmere

#include "moc_tag_icon_button.cpp"
