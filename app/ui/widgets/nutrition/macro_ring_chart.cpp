/*
 * Paints a ring of shares with a block of calories, unit and optional caption stacked over its
 * middle. The constructor only stores the values and fixes the size. Colours, fonts and text
 * heights are worked out in paintEvent on each paint, ring first and text on top.
 */
#include "ui/widgets/nutrition/macro_ring_chart.h"

#include "theme/theme_context.h"
#include "ui/widgets/nutrition/nutrition_style.h"

#include <QPainter>

namespace quillmere {

MacroRingChart::MacroRingChart(const RingShares& shares, qint64 calories, std::optional<QString> caption, QWidget* parent)
    : QWidget(parent)
    , m_shares(shares)
    , m_calories(calories)
    , m_caption(std::move(caption))
{
    setFixedSize(kSide, kSide);
}

void MacroRingChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    RingPainter::paint(painter, box, m_shares, NutritionInks::of(this).outlineVariant);

    const AppColors colors = appColors(this);
    QFont number = font();
    number.setPixelSize(26);
    number.setWeight(QFont::Bold);
    QFont unit = font();
    unit.setPixelSize(12);
    QFont caption = font();
    caption.setPointSizeF(9);
    const int numberHeight = QFontMetrics(number).height();
    const int unitHeight = QFontMetrics(unit).height();
    const int captionHeight = m_caption ? QFontMetrics(caption).height() : 0;
    // The lines are centred as one block. With heights of 30, 14 and 12 the block is 56 high and
    // starts 28 above the centre; without a caption its height counts as 0, so the block starts 22
    // above.
    double top = box.center().y() - (numberHeight + unitHeight + captionHeight) / 2.0;
    const QRectF inner = box.adjusted(RingPainter::kStrokeWidth + 4, 0, -RingPainter::kStrokeWidth - 4, 0);
    painter.setFont(number);
    painter.setPen(colors.ink);
    painter.drawText(QRectF(inner.left(), top, inner.width(), numberHeight), Qt::AlignCenter, QString::number(m_calories));
    top += numberHeight;
    painter.setFont(unit);
    painter.setPen(colors.inkSecondary);
    painter.drawText(QRectF(inner.left(), top, inner.width(), unitHeight), Qt::AlignCenter, QStringLiteral("cal"));
    if (m_caption) {
        top += unitHeight;
        painter.setFont(caption);
        // A caption wider than the space inside the stroke ends in an ellipsis. The pen is still
        // the one set for the unit.
        const QString text = QFontMetrics(caption).elidedText(*m_caption, Qt::ElideRight, int(inner.width()));
        painter.drawText(QRectF(inner.left(), top, inner.width(), captionHeight), Qt::AlignCenter, text);
    }
}

} // namespace quillmere

#include "moc_macro_ring_chart.cpp"
