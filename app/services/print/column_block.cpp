/*
 * Stacks child blocks and translates between their points and the column's. layout records the top
 * of each child, and paint, breaks and leadingSpace look the tops up by index, so children have to
 * be added before it runs.
 */
#include "services/print/column_block.h"

namespace quillmere {

void ColumnBlock::addSpace(qreal points)
{
    add<SpacerBlock>(points);
}

void ColumnBlock::layout(const LayoutContext& context, qreal width)
{
    m_tops.clear();
    qreal y = 0;
    for (const auto& child : m_children) {
        child->layout(context, width);
        m_tops.push_back(y);
        y += child->height();
    }
    m_height = y;
}

void ColumnBlock::paint(const PaintSlice& slice) const
{
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        const qreal top = m_tops[i];
        const qreal bottom = top + m_children[i]->height();
        if (m_children[i]->height() <= 0 || bottom <= slice.top || top >= slice.bottom)
            continue;
        m_children[i]->paint(slice.inner(QPointF(0, top)));
    }
}

QList<BlockBreak> ColumnBlock::breaks() const
{
    QList<BlockBreak> breaks;
    const PagedBlock* previous = nullptr;
    qreal previousBottom = 0;
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        const PagedBlock& child = *m_children[i];
        // A skipped block does not become `previous`, so a heading followed by a spacer still
        // holds on to the block after the spacer.
        if (child.isSpace() || child.height() <= 0)
            continue;
        const qreal top = m_tops[i];
        // A child ending at 40, a 10-point spacer and a next child with 5 blank points on top give
        // the break {40, 55}, so the new page starts with visible content.
        if (previous && !previous->keepWithNext())
            breaks.append({previousBottom, top + child.leadingSpace()});
        for (const BlockBreak& inner : child.breaks())
            breaks.append({top + inner.cut, top + inner.resume});
        previous = &child;
        previousBottom = top + child.height();
    }
    return breaks;
}

qreal ColumnBlock::leadingSpace() const
{
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        if (!m_children[i]->isSpace() && m_children[i]->height() > 0)
            return m_tops[i] + m_children[i]->leadingSpace();
    }
    return m_height;
}

} // namespace quillmere
