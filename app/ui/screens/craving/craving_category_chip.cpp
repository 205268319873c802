/*
 * Measures and paints a pill with an emoji, a label and, once chosen, a check mark. The width
 * comes from sizeHint(), which repeats the fonts, paddings and gaps that paintEvent() uses, so a
 * change to one has to be made in the other. The frame and the selected state come from the base
 * class.
 */
#include "ui/screens/craving/craving_category_chip.h"

#include "theme/emoji_font.h"
#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace quillmere {

namespace {

// Logical pixels, shared by the measuring and the painting code.
constexpr int kChipHeight = 40;
constexpr int kChipPadding = 14;
constexpr int kChipGap = 6;
constexpr int kChipCheck = 16;

} // namespace

CravingCategoryChip::CravingCategoryChip(const QString& id, const QString& emoji, const QString& label,
    std::function<void()> action, QWidget* parent)
    : CravingChoiceButton(std::move(action), parent), m_id(id), m_emoji(emoji), m_label(label)
{
    setAccessibleName(label);
    // Fixed in both directions, so the layout gives the chip exactly its size hint; a change in
    // width therefore needs updateGeometry().
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The check mark needs room: the chip grows when chosen.
    connect(this, &QAbstractButton::clicked, this, [this] { updateGeometry(); });
}

QSize CravingCategoryChip::sizeHint() const
{
    QFont glyph = emojiFont(font());
    glyph.setPixelSize(17);
    const double emoji = QFontMetricsF(glyph).horizontalAdvance(m_emoji);
    const double text = QFontMetricsF(controlFont(this, {14, 500})).horizontalAdvance(m_label);
    // Follows the chosen flag, not the animated progress, so the room for the check mark is there
    // at once: 6 + 16 = 22 more pixels.
    const double check = isSelected() ? kChipGap + kChipCheck : 0;
        // A few pixels of slack: the painted text must never be elided by rounding.
    return QSize(int(std::ceil(kChipPadding * 2 + emoji + kChipGap + text + check)) + 6, kChipHeight);
}

bool CravingCategoryChip::event(QEvent* event)
{
    // The font the width is measured in is known once the chip is polished in its window.
    if (event->type() == QEvent::Polish || event->type() == QEvent::FontChange)
        updateGeometry();
    return CravingChoiceButton::event(event);
}

void CravingCategoryChip::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    paintFrame(painter, box, box.height() / 2);
    QFont glyph = emojiFont(font());
    glyph.setPixelSize(17);
    const double emojiWidth = QFontMetricsF(glyph).horizontalAdvance(m_emoji);
    // The box starts at 1, so taking 1 off puts the emoji 14 pixels from the widget's edge.
    double x = box.left() + kChipPadding - 1;
    painter.setPen(colors.ink);
    painter.setFont(glyph);
    painter.drawText(QRectF(x, box.top(), emojiWidth, box.height()), Qt::AlignVCenter | Qt::AlignLeft, m_emoji);
    x += emojiWidth + kChipGap;
    const QFont text = controlFont(this, {14, 500});
    painter.setFont(text);
    painter.setPen(isSelected() ? colors.accent : colors.ink);
    const double checkRoom = isSelected() ? kChipGap + kChipCheck : 0;
    // What is left between emoji and check mark. With an emoji 20 wide and a label of 50.3, the
    // hint is 105 + 6 = 111, which leaves 111 - 1 - 14 - 40 = 56 for the label. Chosen, the hint
    // is 133 and the check takes 22, so it is 56 again.
    const double textWidth = box.right() - kChipPadding - checkRoom - x;
    painter.drawText(QRectF(x, box.top(), textWidth, box.height()), Qt::AlignVCenter | Qt::AlignLeft,
        QFontMetricsF(text).elidedText(m_label, Qt::ElideRight, textWidth));
    if (isSelected())
        paintIcon(painter, this, QRectF(box.right() - kChipPadding - kChipCheck, box.center().y() - kChipCheck / 2.0, kChipCheck, kChipCheck),
            QStringLiteral(":/icons/check.svg"), kChipCheck, colors.accent);
}

} // namespace quillmere

#include "moc_craving_category_chip.cpp"
