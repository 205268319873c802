/*
 * Sets a marker, an optional lead and a wrapped text side by side and paints them across page
 * shares. layout works from left to right: the marker's width fixes where the lead starts, and the
 * lead's width and gap fix where the text starts. The row is as high as the taller of its text and
 * its decoration, plus the padding. paint draws the marker and lead with the share that holds the
 * row's top, and each text line with the share that holds that line.
 */
#include "services/print/marker_row_block.h"

#include <QPainter>

namespace quillmere {

RowMarker RowMarker::bullet(QString text, PrintTextStyle style)
{
    RowMarker marker;
    marker.text = std::move(text);
    marker.style = std::move(style);
    return marker;
}

RowMarker RowMarker::disc(qreal diameter, QColor fill, QString label, PrintTextStyle labelStyle, qreal gap)
{
    RowMarker marker;
    marker.diameter = diameter;
    marker.fill = fill;
    marker.text = std::move(label);
    marker.style = std::move(labelStyle);
    // Replaces the caller's alignment, because layout gives the label the disc's diameter as its
    // width and the label is meant to stand in the middle of it.
    marker.style.alignment = Qt::AlignHCenter;
    marker.gap = gap;
    marker.role = QStringLiteral("disc");
    return marker;
}

MarkerRowBlock::MarkerRowBlock(RowMarker marker, QString text, PrintTextStyle style, QString role)
    : m_marker(std::move(marker)), m_text(std::move(text)), m_style(std::move(style)), m_role(std::move(role))
{
}

MarkerRowBlock& MarkerRowBlock::withLead(RowLead lead)
{
    m_lead = std::move(lead);
    return *this;
}

MarkerRowBlock& MarkerRowBlock::withPadding(qreal top, qreal bottom)
{
    m_paddingTop = top;
    m_paddingBottom = bottom;
    return *this;
}

MarkerRowBlock& MarkerRowBlock::withMaxWidth(qreal width)
{
    m_maxWidth = width;
    return *this;
}

qreal MarkerRowBlock::markerWidth() const
{
    // A positive diameter makes the marker a disc; otherwise its measured text gives the width.
    // The gap is added in both cases.
    return (m_marker.diameter > 0 ? m_marker.diameter : m_markerText.naturalWidth()) + m_marker.gap;
}

qreal MarkerRowBlock::decorationBottom() const
{
    // Counted from below the top padding, the same base as the line bottoms that breaks compares
    // it with.
    const qreal marker = m_marker.diameter > 0 ? m_marker.offsetY + m_marker.diameter : m_markerText.height();
    return qMax(marker, m_lead ? m_leadLines.height() : 0);
}

void MarkerRowBlock::layout(const LayoutContext& context, qreal width)
{
    const qreal rowWidth = m_maxWidth > 0 ? qMin(width, m_maxWidth) : width;
    if (!m_marker.text.isEmpty()) {
        const qreal room = m_marker.diameter > 0 ? m_marker.diameter : rowWidth;
        m_markerText = TextLines(m_marker.text, m_marker.style, context.device, room);
    }
    // markerWidth() reads m_markerText, so a text marker has to be measured before this line.
    m_textX = markerWidth();
    if (m_lead) {
        m_leadLines = TextLines(m_lead->text, m_lead->style, context.device,
            m_lead->width > 0 ? m_lead->width : qMax<qreal>(1, rowWidth - m_textX));
        m_leadWidth = m_lead->width > 0 ? m_lead->width : m_leadLines.naturalWidth();
        // An empty lead of fixed width keeps its gap, so its row's text still lines up with rows
        // whose lead has text. With a marker 12 wide, a lead of 30 and a gap of 6, the text starts
        // at 48.
        const bool gap = m_lead->width > 0 || !m_lead->text.isEmpty();
        m_textX += m_leadWidth + (gap ? m_lead->gap : 0);
    }
    m_lines = TextLines(m_text, m_style, context.device, qMax<qreal>(1, rowWidth - m_textX));
    m_height = m_paddingTop + qMax(decorationBottom(), m_lines.height()) + m_paddingBottom;
}

void MarkerRowBlock::paint(const PaintSlice& slice) const
{
    QPainter& painter = *slice.painter;
    // Marker and lead belong to a single share, so a row continued on the next page does not
    // repeat them.
    if (slice.holds(m_paddingTop)) {
        const QPointF top = slice.origin + QPointF(0, m_paddingTop);
        if (m_marker.diameter > 0) {
            const QRectF disc(0, m_paddingTop + m_marker.offsetY, m_marker.diameter, m_marker.diameter);
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_marker.fill);
            painter.drawEllipse(disc.translated(slice.origin));
            slice.place(m_marker.role, disc);
            if (m_markerText.count() > 0) {
                // Centred on the disc, line by line.
                const QPointF label(disc.left(), disc.center().y() - m_markerText.height() / 2);
                for (int line = 0; line < m_markerText.count(); ++line)
                    m_markerText.drawLine(painter, line, label + slice.origin);
            }
        } else {
            for (int line = 0; line < m_markerText.count(); ++line)
                m_markerText.drawLine(painter, line, top);
        }
        if (m_lead) {
            for (int line = 0; line < m_leadLines.count(); ++line)
                m_leadLines.drawLine(painter, line, top + QPointF(markerWidth(), 0));
        }
    }
    for (int line = 0; line < m_lines.count(); ++line) {
        const qreal lineTop = m_paddingTop + m_lines.lineTop(line);
        if (!slice.holds(lineTop))
            continue;
        // The origin is the corner of the whole text and is the same for each line; drawLine is
        // told the line by its number.
        m_lines.drawLine(painter, line, slice.origin + QPointF(m_textX, m_paddingTop));
        slice.place(m_role, QRectF(m_textX, lineTop, m_lines.naturalWidth(), m_lines.lineBottom(line) - m_lines.lineTop(line)));
    }
}

QList<BlockBreak> MarkerRowBlock::breaks() const
{
    QList<BlockBreak> breaks;
    const qreal decoration = decorationBottom();
    for (int line = 0; line + 1 < m_lines.count(); ++line) {
        // A cut here would run through the marker or lead. With a 24-point disc and four lines of
        // 10 points, the bottoms at 10 and 20 are passed over and 30 is the first cut.
        if (m_lines.lineBottom(line) + 1e-4 < decoration)
            continue;
        breaks.append({m_paddingTop + m_lines.lineBottom(line), m_paddingTop + m_lines.lineTop(line + 1)});
    }
    return breaks;
}

} // namespace quillmere
