/*
 * Wraps a text into lines in layout() and keeps them, so paint() and breaks() work on the same
 * lines. Before layout() there are no lines, and both do nothing.
 */
#include "services/print/text_block.h"

namespace quillmere {

TextBlock::TextBlock(QString text, PrintTextStyle style, QString role)
    : m_text(std::move(text)), m_style(std::move(style)), m_role(std::move(role))
{
}

TextBlock& TextBlock::asHeading()
{
    m_heading = true;
    return *this;
}

void TextBlock::layout(const LayoutContext& context, qreal width)
{
    m_lines = TextLines(m_text, m_style, context.device, width);
    m_height = m_lines.height();
}

void TextBlock::paint(const PaintSlice& slice) const
{
    for (int line = 0; line < m_lines.count(); ++line) {
        const qreal top = m_lines.lineTop(line);
        // A line belongs to the slice that holds its top, so it is painted whole.
        if (!slice.holds(top))
            continue;
        m_lines.drawLine(*slice.painter, line, slice.origin);
        slice.place(m_role, QRectF(0, top, m_lines.naturalWidth(), m_lines.lineBottom(line) - top));
    }
}

QList<BlockBreak> TextBlock::breaks() const
{
    QList<BlockBreak> breaks;
    // Breaks lie between neighbouring lines: three lines give two, while one line or none gives an
    // empty list.
    for (int line = 0; line + 1 < m_lines.count(); ++line)
        breaks.append({m_lines.lineBottom(line), m_lines.lineTop(line + 1)});
    return breaks;
}

} // namespace quillmere
