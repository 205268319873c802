/*
 * Draws one tag as a chip and turns a click on its close mark into removeRequested(). Size and
 * painting share one horizontal layout: padding, optional icon with its gap, name, gap, close
 * mark, padding. leadWidth(), nameFont() and closeRect() are used by both the measuring and the
 * drawing side, so a change to a spacing constant has to keep sizeHint(), minimumSizeHint() and
 * closeRect() in step. The chip does not remove itself; it emits the tag's id and leaves the rest
 * to the receiver.
 */
#include "ui/widgets/tag_picker/tag_picker_chip.h"

#include "services/editor/tag_color.h"
#include "theme/color_math.h"
#include "theme/emoji_font.h"
#include "theme/theme_context.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace quillmere {

namespace {

constexpr int kPadX = 10;
constexpr int kHeight = 32;
constexpr int kClose = 18;
constexpr int kGap = 6;

QFont iconFont(const QWidget* widget)
{
    QFont font = emojiFont(widget->font());
    font.setPixelSize(14);
    return font;
}

} // namespace

TagPickerChip::TagPickerChip(const Tag& tag, QWidget* parent) : QWidget(parent), m_tag(tag)
{
    setToolTip(tag.name);
    setCursor(Qt::ArrowCursor);
}

QColor TagPickerChip::color() const
{
    const auto theme = themeOf(this);
    const QColor fallback = theme ? theme->colorScheme.primary : appColors(this).accent;
    // The fallback serves twice: for a tag without colour text, and inside readTagColor() for text
    // it can't read.
    return m_tag.color ? readTagColor(*m_tag.color, fallback) : fallback;
}

QFont TagPickerChip::nameFont() const
{
    QFont font = this->font();
    font.setPixelSize(13);
    font.setWeight(QFont::Medium);
    return font;
}

// The icon's width including the gap after it, or 0 without an icon, so the name then starts right
// at the padding.
int TagPickerChip::leadWidth() const
{
    if (!m_tag.icon || m_tag.icon->isEmpty())
        return 0;
    return QFontMetrics(iconFont(this)).horizontalAdvance(*m_tag.icon) + kGap;
}

QRect TagPickerChip::closeRect() const
{
    // The right padding is 4 px narrower than the left, since the mark is inset. In a chip 100 px
    // wide and 32 high the mark starts at 76, 7 px down, and leaves 6 px free on its right.
    return {width() - kPadX + 4 - kClose, (height() - kClose) / 2, kClose, kClose};
}

QSize TagPickerChip::sizeHint() const
{
    ensurePolished(); // measured in the font it will be painted in
    // Rounded up: an advance rounded down would elide the very name it measured.
    const int name = int(std::ceil(QFontMetricsF(nameFont()).horizontalAdvance(m_tag.name))) + 1;
    // Fits what paintEvent() leaves for the name. An advance of 50.3 becomes 52, and without an
    // icon the chip is 92 wide; the mark then starts at 68, and 68 - 6 - 10 gives the name its 52
    // px back.
    return {kPadX + leadWidth() + name + kGap + kClose + kPadX - 4, kHeight};
}

QSize TagPickerChip::minimumSizeHint() const
{
    ensurePolished();
    // The same sum without the name, so a tight layout can shrink the chip down to its icon and
    // close mark; the name is elided on the way.
    return {kPadX + leadWidth() + kGap + kClose + kPadX - 4, kHeight};
}

void TagPickerChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tint = color();
    // Half a pixel in, so that the 1 px frame falls on whole pixels.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(color::withOpacity(tint, 0.5), 1));
    painter.setBrush(color::withOpacity(tint, 0.15));
    painter.drawRoundedRect(box, 8, 8);

    int x = kPadX;
    if (const int lead = leadWidth(); lead > 0) {
        painter.setFont(iconFont(this));
        painter.setPen(appColors(this).ink);
        painter.drawText(QRect(x, 0, lead - kGap, height()), Qt::AlignCenter, *m_tag.icon);
        x += lead;
    }
    const QRect close = closeRect();
    painter.setFont(nameFont());
    painter.setPen(tint);
    // Clamped at 0 for a chip squeezed below its minimum width, where the difference would turn
    // negative.
    const int room = std::max(0, close.left() - kGap - x);
    painter.drawText(QRect(x, 0, room, height()), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(nameFont()).elidedText(m_tag.name, Qt::ElideRight, room));

    // The close mark: a cross in a filled circle of the tag's colour.
    painter.setPen(Qt::NoPen);
    painter.setBrush(color::withOpacity(tint, 0.85));
    painter.drawEllipse(QRectF(close).adjusted(1, 1, -1, -1));
    painter.setPen(QPen(appColors(this).surface, 1.6, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = QRectF(close).center();
    const double arm = 3.2;
    painter.drawLine(c + QPointF(-arm, -arm), c + QPointF(arm, arm));
    painter.drawLine(c + QPointF(-arm, arm), c + QPointF(arm, -arm));
}

void TagPickerChip::changeEvent(QEvent* event)
{
    // The theme's font arrives when the chip is polished; its width follows.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

void TagPickerChip::mouseReleaseEvent(QMouseEvent* event)
{
    // The mark takes clicks 4 px beyond its edges, a 26 px square instead of 18. Other releases go
    // to the base class.
    if (event->button() == Qt::LeftButton && closeRect().adjusted(-4, -4, 4, 4).contains(event->position().toPoint()))
        emit removeRequested(m_tag.id);
    else
        QWidget::mouseReleaseEvent(event);
}

} // namespace quillmere

#include "moc_tag_picker_chip.cpp"
