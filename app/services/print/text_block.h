#pragma once

#include "services/print/paged_block.h"
#include "services/print/text_lines.h"

namespace quillmere {

// A heading or a paragraph: wrapped (and justified when its style says so), splitting between
// lines. A heading keeps with what follows it. Owned by its parent; UI thread.
class TextBlock final : public PagedBlock {
public:
    TextBlock(QString text, PrintTextStyle style, QString role = QStringLiteral("text"));

    // Makes this a heading: a page never ends right after it.
    TextBlock& asHeading();

    void layout(const LayoutContext& context, qreal width) override;
    void paint(const PaintSlice& slice) const override;
    QList<BlockBreak> breaks() const override;
    bool keepWithNext() const override { return m_heading; }

private:
    QString m_text;
    PrintTextStyle m_style;
    QString m_role;
    bool m_heading = false;
    TextLines m_lines;
};

} // namespace quillmere
