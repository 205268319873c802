#pragma once

#include "services/print/paged_block.h"
#include "services/print/text_lines.h"

#include <optional>

namespace quillmere {

// What stands before a row's text: a text bullet ("• "), or a disc with an optional label
// centred in it (a step number, or nothing for a plain dot).
struct RowMarker {
    QString text = {};
    PrintTextStyle style = {};
    qreal diameter = 0;
    QColor fill = Qt::transparent;
    qreal offsetY = 0;
    qreal gap = 0;
    QString role = QStringLiteral("marker");

    static RowMarker bullet(QString text, PrintTextStyle style);
    static RowMarker disc(qreal diameter, QColor fill, QString label, PrintTextStyle labelStyle, qreal gap);
};

// A column of text before the main text: the width of its text, or a fixed width.
struct RowLead {
    QString text;
    PrintTextStyle style;
    qreal width = 0; // 0: as wide as its text
    qreal gap = 0;   // after it; left out when the text is empty and the width is the text's
};

// A bullet, disc or numbered row: the marker, an optional lead column and a wrapped text
// beside them. The row splits between text lines, but only below its marker and lead, so its
// first line always stays with them. UI thread.
class MarkerRowBlock final : public PagedBlock {
public:
    MarkerRowBlock(RowMarker marker, QString text, PrintTextStyle style, QString role = QStringLiteral("row"));

    MarkerRowBlock& withLead(RowLead lead);
    MarkerRowBlock& withPadding(qreal top, qreal bottom);
    // Rows narrower than the page (items of a fixed width).
    MarkerRowBlock& withMaxWidth(qreal width);

    void layout(const LayoutContext& context, qreal width) override;
    void paint(const PaintSlice& slice) const override;
    QList<BlockBreak> breaks() const override;
    qreal leadingSpace() const override { return m_paddingTop; }

private:
    qreal markerWidth() const;
    qreal decorationBottom() const;

    RowMarker m_marker;
    QString m_text;
    PrintTextStyle m_style;
    QString m_role;
    std::optional<RowLead> m_lead;
    qreal m_paddingTop = 0;
    qreal m_paddingBottom = 0;
    qreal m_maxWidth = 0;
    TextLines m_markerText;
    TextLines m_leadLines;
    TextLines m_lines;
    qreal m_leadWidth = 0;
    qreal m_textX = 0;
};

} // namespace quillmere
