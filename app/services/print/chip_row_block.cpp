/*
 * Lays chips out in wrapped lines and paints those that start within the page's share. layout
 * measures each chip and stores its box at the chip's own index, which is how paint pairs the two
 * again. It also records the top and bottom of each line, and breaks turns the space between
 * neighbouring lines into cuts.
 */
#include "services/print/chip_row_block.h"

#include <QPainter>

namespace quillmere {

ChipRowBlock::ChipRowBlock(qreal spacing, qreal lineSpacing) : m_spacing(spacing), m_lineSpacing(lineSpacing) {}

ChipRowBlock& ChipRowBlock::add(Chip chip)
{
    m_chips.push_back(std::move(chip));
    return *this;
}

ChipRowBlock& ChipRowBlock::asHeading()
{
    m_heading = true;
    return *this;
}

void ChipRowBlock::layout(const LayoutContext& context, qreal width)
{
    m_placed.clear();
    m_lines.clear();
    qreal x = 0;
    qreal y = 0;
    std::size_t lineStart = 0;
    qreal lineHeight = 0;
    // Chips can be centred only once the tallest one of the line is known, so their tops are set
    // here: a 10-point chip beside a 16-point one moves down by 3.
    const auto closeLine = [&] {
        for (std::size_t i = lineStart; i < m_placed.size(); ++i)
            m_placed[i].box.moveTop(y + (lineHeight - m_placed[i].box.height()) / 2);
        m_lines.push_back({y, y + lineHeight});
        y += lineHeight;
        lineStart = m_placed.size();
        lineHeight = 0;
        x = 0;
    };
    for (const Chip& chip : m_chips) {
        TextLines lines(chip.text, chip.style, context.device, qMax<qreal>(1, width - 2 * chip.paddingX));
        const QSizeF size(lines.naturalWidth() + 2 * chip.paddingX, lines.height() + 2 * chip.paddingY);
        // A chip wider than the whole row stays on the line it starts; without the x > 0 test an
        // empty line would be closed before it.
        if (x > 0 && x + size.width() > width) {
            closeLine();
            y += m_lineSpacing;
        }
        m_placed.push_back({QRectF(QPointF(x, 0), size), std::move(lines)});
        x += size.width() + m_spacing;
        lineHeight = qMax(lineHeight, size.height());
    }
    // The last line has no following chip to close it. Without chips nothing is closed and the
    // height stays 0.
    if (m_placed.size() > lineStart)
        closeLine();
    m_height = y;
}

void ChipRowBlock::paint(const PaintSlice& slice) const
{
    QPainter& painter = *slice.painter;
    for (std::size_t i = 0; i < m_placed.size(); ++i) {
        const Placed& placed = m_placed[i];
        if (!slice.holds(placed.box.top()))
            continue;
        const Chip& chip = m_chips[i];
        const QRectF box = placed.box.translated(slice.origin);
        if (chip.fill.alpha() > 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(chip.fill);
            painter.drawRoundedRect(box, chip.radius, chip.radius);
        }
        const QPointF textOrigin = box.topLeft() + QPointF(chip.paddingX, chip.paddingY);
        for (int line = 0; line < placed.lines.count(); ++line)
            placed.lines.drawLine(painter, line, textOrigin);
        slice.place(chip.role, placed.box, chip.text);
    }
}

QList<BlockBreak> ChipRowBlock::breaks() const
{
    QList<BlockBreak> breaks;
    for (std::size_t i = 0; i + 1 < m_lines.size(); ++i)
        breaks.append({m_lines[i].bottom, m_lines[i + 1].top});
    return breaks;
}

} // namespace quillmere
