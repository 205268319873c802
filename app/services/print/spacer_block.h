/*
 * Takes up a fixed height in the page flow and paints nothing; isSpace() lets a caller tell it
 * from blocks with content.
 */
#pragma once

#include "services/print/paged_block.h"

namespace quillmere {

// Blank space of a fixed height.
class SpacerBlock final : public PagedBlock {
public:
    explicit SpacerBlock(qreal points) : m_points(points) {}
    void layout(const LayoutContext&, qreal) override { m_height = m_points; }
    void paint(const PaintSlice&) const override {}
    bool isSpace() const override { return true; }

private:
    qreal m_points = 0;
};

} // namespace quillmere
