/*
 * Renders a header, a body and an optional footer onto the pages of a device, which writePdf
 * supplies as a PDF writer. render measures header and footer first, because the height they leave
 * is what the body is laid out and paginated against. paginate turns the body's breaks into one
 * share per page, and the paint loop walks these shares, repeating header and footer on each page.
 * Failures are returned as a message in the result.
 */
#include "services/print/paged_document.h"

#include "services/print/text_lines.h"

#include <QIODevice>
#include <QPainter>
#include <QPdfWriter>

namespace quillmere {

namespace {

constexpr qreal kDocumentEpsilon = 1e-4;
constexpr int kPointsPerInch = 72;

} // namespace

PagedDocument::PagedDocument(QPageSize paper, QMarginsF margins) : m_paper(std::move(paper)), m_margins(margins) {}

void PagedDocument::setFooter(FooterText text, PrintTextStyle style, qreal gap)
{
    m_footerText = std::move(text);
    m_footerStyle = std::move(style);
    m_footerStyle.alignment = Qt::AlignRight;
    m_footerGap = gap;
}

// Each page ends at the last break that still fits, which needs the breaks in ascending order.
// With a body of 250, pages of 100 and the breaks {60, 70}, {90, 95} and {180, 180}, the shares
// are 0 to 90, 95 to 180 and 180 to 250. An empty body still gives one page.
QList<PageSlice> PagedDocument::paginate(qreal bodyHeight, const QList<BlockBreak>& breaks, qreal pageHeight)
{
    QList<PageSlice> pages;
    qreal top = 0;
    qsizetype next = 0;
    while (true) {
        if (bodyHeight - top <= pageHeight + kDocumentEpsilon) {
            pages.append({top, bodyHeight});
            return pages;
        }
        // A break at or above the page's top would end the page with nothing on it.
        while (next < breaks.size() && breaks[next].cut <= top + kDocumentEpsilon)
            ++next;
        qsizetype chosen = -1;
        for (qsizetype i = next; i < breaks.size() && breaks[i].cut - top <= pageHeight + kDocumentEpsilon; ++i)
            chosen = i;
        // Nothing can be cut within the page: the part runs past it, and the page ends after it.
        if (chosen < 0)
            chosen = next;
        // No break is left, so the rest goes on this page although it is taller than the page.
        if (chosen >= breaks.size()) {
            pages.append({top, bodyHeight});
            return pages;
        }
        pages.append({top, breaks[chosen].cut});
        top = breaks[chosen].resume;
        next = chosen + 1;
        // The break skipped only blank space at the end of the body, and going on would add an
        // empty page.
        if (top >= bodyHeight - kDocumentEpsilon)
            return pages;
    }
}

PagedRenderResult PagedDocument::render(QPagedPaintDevice& device)
{
    // Layout and painting use points as device units, which holds only at 72 units per inch.
    if (device.logicalDpiY() != kPointsPerInch || device.logicalDpiX() != kPointsPerInch)
        return {QStringLiteral("The page device does not measure in points")};
    const QRectF area = device.pageLayout().paintRect(QPageLayout::Point);
    if (area.width() <= 0 || area.height() <= 0)
        return {QStringLiteral("The page has no room inside its margins")};

    const qreal width = area.width();
    m_header.layout({&device, area.height()}, width);
    // The real footer text needs the page count, which is known only after pagination, so its
    // height is reserved from a sample text.
    TextLines footerProbe(QStringLiteral("0"), m_footerStyle, &device, width);
    const qreal footerHeight = m_footerText ? m_footerGap + footerProbe.height() : 0;
    const qreal pageHeight = area.height() - m_header.height() - footerHeight;
    if (pageHeight <= 0)
        return {QStringLiteral("The page has no room for the body")};
    // The body keeps its lines when painted again on the same room.
    if (!m_laidOut || m_laidOutFor != QSizeF(width, pageHeight)) {
        m_body.layout({&device, pageHeight}, width);
        m_laidOut = true;
        m_laidOutFor = QSizeF(width, pageHeight);
    }
    const QList<PageSlice> pages = paginate(m_body.height(), m_body.breaks(), pageHeight);

    PagedRenderResult result;
    result.pageCount = int(pages.size());
    QPainter painter;
    if (!painter.begin(&device))
        return {QStringLiteral("The pages could not be started")};
    painter.setRenderHint(QPainter::Antialiasing);
    for (qsizetype page = 0; page < pages.size(); ++page) {
        // Starting the painter already opens the first page, so a new one is asked for from the
        // second on.
        if (page > 0 && !device.newPage()) {
            painter.end();
            return {QStringLiteral("A new page could not be started")};
        }
        const int number = int(page);
        m_header.paint({&painter, number, 0, m_header.height(), QPointF(0, 0), &result.placed});
        const PageSlice& slice = pages[page];
        // Moves the body up by the share's top, so that the share begins right below the header:
        // with a header of 40 and a share from 200, the origin is at -160.
        m_body.paint({&painter, number, slice.top, slice.bottom, QPointF(0, m_header.height() - slice.top),
            &result.placed});
        if (m_footerText) {
            // The footer callback counts pages from 1, while the placed rectangles count them from
            // 0.
            const QString text = m_footerText(number + 1, result.pageCount);
            const TextLines footer(text, m_footerStyle, &device, width);
            const QPointF origin(0, area.height() - footer.height());
            for (int line = 0; line < footer.count(); ++line)
                footer.drawLine(painter, line, origin);
            result.placed.append({number, QStringLiteral("footer"), QRectF(origin, QSizeF(width, footer.height())), text});
        }
    }
    if (!painter.end())
        return {QStringLiteral("The pages could not be finished")};
    return result;
}

PagedRenderResult PagedDocument::writePdf(QIODevice& output)
{
    if (!output.isWritable())
        return {QStringLiteral("The document has nowhere to be written")};
    QPdfWriter writer(&output);
    // Makes one device unit one point; render refuses the writer otherwise.
    writer.setResolution(kPointsPerInch);
    writer.setCreator(QStringLiteral("Quillmere"));
    writer.setTitle(m_title);
    if (!writer.setPageLayout(QPageLayout(m_paper, QPageLayout::Portrait, m_margins, QPageLayout::Point)))
        return {QStringLiteral("The page format could not be set")};
    return render(writer);
}

} // namespace quillmere
