#pragma once

#include "services/print/paged_block.h"

#include <QColor>

namespace quillmere {

// A horizontal line across the full width.
class RuleBlock final : public PagedBlock {
public:
    RuleBlock(qreal thickness, QColor color);

    void layout(const LayoutContext& context, qreal width) override;
    void paint(const PaintSlice& slice) const override;

private:
    qreal m_thickness = 1;
    QColor m_color;
    qreal m_width = 0;
};

} // namespace quillmere
