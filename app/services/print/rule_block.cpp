/*
 * Fills a bar as wide as the last layout() said; paint() uses the width stored there, so layout
 * must come first.
 */
#include "services/print/rule_block.h"

#include <QPainter>

namespace quillmere {

RuleBlock::RuleBlock(qreal thickness, QColor color) : m_thickness(thickness), m_color(color) {}

void RuleBlock::layout(const LayoutContext&, qreal width)
{
    m_width = width;
    m_height = m_thickness;
}

void RuleBlock::paint(const PaintSlice& slice) const
{
    // The slice that holds the top paints the whole rule.
    if (!slice.holds(0))
        return;
    const QRectF rect(0, 0, m_width, m_thickness);
    slice.painter->fillRect(rect.translated(slice.origin), m_color);
    slice.place(QStringLiteral("rule"), rect);
}

} // namespace quillmere
