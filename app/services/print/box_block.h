#pragma once

#include "services/print/column_block.h"

#include <QColor>

namespace quillmere {

// How a box looks: fill, border, corner radius and padding, in points.
struct BoxStyle {
    QColor fill = Qt::transparent;
    QColor border = Qt::transparent;
    qreal borderWidth = 0;
    qreal radius = 0;
    qreal padding = 0;
};

// A framed column of blocks. A box kept together moves whole to the next page when it does not
// fit; one taller than a page, or one not kept together, splits between the lines of its
// content, its frame left open at the cut as if it ran off the page. UI thread.
class BoxBlock final : public PagedBlock {
public:
    BoxBlock(BoxStyle style, QString role = QStringLiteral("box"));

    ColumnBlock& content() { return m_content; }
    BoxBlock& keptTogether();

    void layout(const LayoutContext& context, qreal width) override;
    void paint(const PaintSlice& slice) const override;
    QList<BlockBreak> breaks() const override;

private:
    BoxStyle m_style;
    QString m_role;
    ColumnBlock m_content;
    bool m_keepTogether = false;
    bool m_fitsOnAPage = true;
    qreal m_width = 0;
};

} // namespace quillmere
