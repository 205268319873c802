#pragma once

#include "services/print/column_block.h"
#include "services/print/document_fonts.h"

#include <QMarginsF>
#include <QPageSize>

#include <functional>

class QIODevice;
class QPagedPaintDevice;

namespace quillmere {

// One page's share of the body, in the body's points.
struct PageSlice {
    qreal top = 0;
    qreal bottom = 0;
};

// What painting a document gave: the pages, what was painted where, or why it failed.
struct [[nodiscard]] PagedRenderResult {
    QString error = {};
    int pageCount = 0;
    QList<PlacedRect> placed = {};

    bool ok() const { return error.isEmpty(); }
};

// A document of pages: a header painted on every page, a body flowing over as many pages as it
// needs and a footer line that can say "page n of N". It paginates first, then paints, reusing
// the first pass's line layouts, on any paged device that measures in points; text is laid out
// with design metrics and no hinting, so a PDF file and a printer get the same pages. UI thread.
class PagedDocument {
public:
    // The footer's text for a page (from 1) of a count.
    using FooterText = std::function<QString(int page, int pageCount)>;

    PagedDocument(QPageSize paper, QMarginsF margins);

    const QPageSize& paper() const { return m_paper; }
    const QMarginsF& margins() const { return m_margins; }
    ColumnBlock& header() { return m_header; }
    ColumnBlock& body() { return m_body; }
    // The title a PDF file names in its properties (viewers show it as the window title).
    void setTitle(QString title) { m_title = std::move(title); }
    // A right-aligned line at each page's bottom, `gap` points below the body.
    void setFooter(FooterText text, PrintTextStyle style, qreal gap);

    // Paints on a device whose page layout is set already (its paint rect holds the pages).
    PagedRenderResult render(QPagedPaintDevice& device);
    // Writes the document as PDF on the document's own paper.
    PagedRenderResult writePdf(QIODevice& output);

    // Where the pages of a body of `bodyHeight` points with these breaks end, at most
    // `pageHeight` points a page (more only where nothing can be cut).
    static QList<PageSlice> paginate(qreal bodyHeight, const QList<BlockBreak>& breaks, qreal pageHeight);

private:
    QPageSize m_paper;
    QMarginsF m_margins;
    QString m_title;
    ColumnBlock m_header;
    ColumnBlock m_body;
    FooterText m_footerText;
    PrintTextStyle m_footerStyle;
    qreal m_footerGap = 0;
    bool m_laidOut = false;
    QSizeF m_laidOutFor;
};

} // namespace quillmere
