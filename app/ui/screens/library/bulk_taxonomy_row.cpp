/*
 * Paints a tappable row with an emoji and a label, leaving the press and the action to
 * PaintedButton. Each repaint reads the tones and colours afresh, then draws from back to front:
 * state fill, focus ring, emoji, label.
 */
#include "ui/screens/library/bulk_taxonomy_row.h"

#include "theme/emoji_font.h"
#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace quillmere {

BulkTaxonomyRow::BulkTaxonomyRow(QString emoji, QString label, std::function<void()> action, QWidget* parent)
    : PaintedButton(std::move(action), parent), m_emoji(std::move(emoji)), m_label(std::move(label))
{
    // Set from the member, since the label parameter has already been moved from.
    setAccessibleName(m_label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

QSize BulkTaxonomyRow::sizeHint() const
{
    return {240, kHeight};
}

void BulkTaxonomyRow::paintEvent(QPaintEvent*)
{
    const ChromeTones tones = ChromeTones::of(this);
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Two pixels off the top and bottom leave a gap of 4 between the fills of touching rows.
    const QRectF box = QRectF(rect()).adjusted(0, 2, 0, -2);
    if (isDown() || isHovered()) {
        QPainterPath shape;
        shape.addRoundedRect(box, 12, 12);
        painter.fillPath(shape, isDown() ? tones.hairline : tones.hoverFill);
    }
    if (hasFocus()) {
        // A 2 px stroke is centred on its path, so insetting by 1 keeps it inside the box.
        painter.setPen(QPen(colors.accent, 2));
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 12, 12);
    }
    QFont emojiFace = emojiFont(font());
    emojiFace.setPixelSize(24);
    painter.setFont(emojiFace);
    // Replaces the accent pen the focus ring may have left.
    painter.setPen(colors.ink);
    painter.drawText(QRectF(box.left() + 12, box.top(), 32, box.height()), Qt::AlignCenter, m_emoji);
    QFont labelFont = font();
    labelFont.setPixelSize(15);
    painter.setFont(labelFont);
    // The text starts at 56 (12 margin, 32 emoji, 12 gap) and stops 12 short of the right edge: a
    // 240 wide row leaves 172.
    const QRectF text(box.left() + 56, box.top(), box.width() - 68, box.height());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
        painter.fontMetrics().elidedText(m_label, Qt::ElideRight, int(text.width())));
}

} // namespace quillmere

#include "moc_bulk_taxonomy_row.cpp"
