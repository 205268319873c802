#pragma once

#include "services/print/paged_block.h"
#include "services/print/text_lines.h"

#include <vector>

namespace quillmere {

// A chip: a short text on an optional rounded fill, padded around.
struct Chip {
    QString text;
    PrintTextStyle style;
    QColor fill = Qt::transparent;
    qreal radius = 0;
    qreal paddingX = 0;
    qreal paddingY = 0;
    QString role = QStringLiteral("chip");
};

// Chips left to right, wrapping onto more lines; within a line they are centred on each other.
// A page may end between lines. Without chips the row takes no space. UI thread.
class ChipRowBlock final : public PagedBlock {
public:
    ChipRowBlock(qreal spacing, qreal lineSpacing);

    ChipRowBlock& add(Chip chip);
    ChipRowBlock& asHeading();

    void layout(const LayoutContext& context, qreal width) override;
    void paint(const PaintSlice& slice) const override;
    QList<BlockBreak> breaks() const override;
    bool keepWithNext() const override { return m_heading; }

private:
    struct Placed {
        QRectF box;
        TextLines lines;
    };
    struct Line {
        qreal top = 0;
        qreal bottom = 0;
    };

    std::vector<Chip> m_chips;
    std::vector<Placed> m_placed;
    std::vector<Line> m_lines;
    qreal m_spacing = 0;
    qreal m_lineSpacing = 0;
    bool m_heading = false;
};

} // namespace quillmere
