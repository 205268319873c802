/*
 * Turns PDF bytes sent over a channel into a PNG of one page, or into a print job on the printer
 * the user picks. Both routes load the document afresh from the call's "bytes", check ok() and
 * only then ask for pages. Both draw through renderAtWidth, so printed pages are pictures too. No
 * document is kept between calls: rendering ten pages means sending and parsing the bytes ten
 * times.
 */
#include "ui/platform_plugins/print_plugins.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QVariantMap>

#include <algorithm>
#include <memory>

namespace quillmere {

namespace {

constexpr int kMaxRenderWidth = 4096;
// Pages are printed as pictures at this resolution: sharp text without page-sized gigapixels.
constexpr double kPrintDotsPerInch = 300.0;

// A document read from the bytes of a call; it reads from the buffer, so both live together.
struct LoadedPdf {
    // The order of these members matters: they are destroyed in reverse, so the document goes
    // before the buffer it reads and the buffer before the bytes it points at.
    QByteArray bytes;
    QBuffer buffer;
    QPdfDocument document;

    explicit LoadedPdf(QByteArray data) : bytes(std::move(data)), buffer(&bytes)
    {
        buffer.open(QIODevice::ReadOnly);
        // Nothing is returned here; a failed load shows up in the document's status, which ok()
        // reads.
        document.load(&buffer);
    }
    bool ok() const { return document.status() == QPdfDocument::Status::Ready && document.pageCount() > 0; }
};

// Held by pointer because the buffer keeps the address of bytes, and Qt objects can be neither
// copied nor moved. A missing "bytes" argument gives an empty array, which ok() then turns down.
std::unique_ptr<LoadedPdf> loadPdf(const QVariant& arguments)
{
    return std::make_unique<LoadedPdf>(arguments.toMap().value(QStringLiteral("bytes")).toByteArray());
}

ChannelReply invalidPdf()
{
    return ChannelReply::error(QStringLiteral("invalid_pdf"), QStringLiteral("The document is not a readable PDF"));
}

// The height follows from the page's own proportions: a page of 595 by 842 points at width 1024
// becomes 1449 pixels high. A page that reports no width is drawn as a square, which also avoids
// dividing by zero.
QImage renderAtWidth(QPdfDocument& document, int page, int width)
{
    const QSizeF points = document.pagePointSize(page);
    const int height = points.width() > 0 ? qMax(1, qRound(points.height() * width / points.width())) : width;
    return document.render(page, QSize(width, height));
}

} // namespace

ChannelReply handlePdfRender(const QString& method, const QVariant& arguments)
{
    if (method == QLatin1String("pageCount")) {
        const auto pdf = loadPdf(arguments);
        return pdf->ok() ? ChannelReply::success(pdf->document.pageCount()) : invalidPdf();
    }
    if (method == QLatin1String("renderPage")) {
        const QVariantMap args = arguments.toMap();
        const auto pdf = loadPdf(arguments);
        if (!pdf->ok())
            return invalidPdf();
        bool pageOk = false;
        // A missing or non-numeric page leaves pageOk false, so it is refused instead of being
        // taken as page 0.
        const int page = args.value(QStringLiteral("page")).toInt(&pageOk);
        if (!pageOk || page < 0 || page >= pdf->document.pageCount())
            return ChannelReply::error(QStringLiteral("page_out_of_range"));
        // Without a width the picture is 1024 pixels wide; 5000 is cut to 4096, and zero or less
        // is raised to 1.
        const int width = std::clamp(args.value(QStringLiteral("width"), 1024).toInt(), 1, kMaxRenderWidth);
        const QImage image = renderAtWidth(pdf->document, page, width);
        if (image.isNull())
            return invalidPdf();
        QByteArray png;
        QBuffer out(&png);
        out.open(QIODevice::WriteOnly);
        image.save(&out, "PNG");
        return ChannelReply::success(QVariantMap{{QStringLiteral("png"), png},
            {QStringLiteral("width"), image.width()}, {QStringLiteral("height"), image.height()}});
    }
    return ChannelReply::notImplemented(method);
}

bool PrintDialogPlugin::askWithDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

PrintDialogPlugin::PrintDialogPlugin(AskPrinter ask) : m_ask(ask ? std::move(ask) : AskPrinter(askWithDialog)) {}

void PrintDialogPlugin::registerWith(PluginRegistrar& registrar)
{
    registrar.channel(QString::fromLatin1(kChannel)).setHandler([this](const QString& method, const QVariant& arguments) {
        if (method == QLatin1String("printPdf"))
            return printPdf(arguments);
        return ChannelReply::notImplemented(method);
    });
}

ChannelReply PrintDialogPlugin::printPdf(const QVariant& arguments) const
{
    const auto pdf = loadPdf(arguments);
    if (!pdf->ok())
        return invalidPdf();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(arguments.toMap().value(QStringLiteral("jobName")).toString());
    // The range starts as the whole document, counted from 1; the hook may narrow it, and the loop
    // below reads it back.
    printer.setFromTo(1, pdf->document.pageCount());
    if (!m_ask(printer, QApplication::activeWindow()))
        return ChannelReply::success(false);

    QPainter painter;
    if (!painter.begin(&printer))
        return ChannelReply::error(QStringLiteral("print_failed"), QStringLiteral("The printer could not be opened"));
    // Printer pages count from 1 and document pages from 0, with 0 from the printer meaning no
    // range is set. Pages 2 to 3 of 5 give first = 1 and last = 2.
    const int first = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
    const int last = printer.toPage() > 0 ? std::min(printer.toPage(), pdf->document.pageCount()) - 1
                                          : pdf->document.pageCount() - 1;
    for (int page = first; page <= last; ++page) {
        // The painter opens the first page itself, so a new page is asked for only between pages;
        // otherwise the job would start with a blank sheet.
        if (page > first)
            printer.newPage();
        const QRect target = painter.viewport();
        // Page sizes are in points, 72 to the inch, so a 595-point page wants 595 * 300 / 72,
        // about 2479 pixels. The next line keeps that within the printable width and
        // kMaxRenderWidth.
        const double widthAtPrintResolution = pdf->document.pagePointSize(page).width() * kPrintDotsPerInch / 72.0;
        const int width = std::clamp(qRound(widthAtPrintResolution), 1, std::min(target.width(), kMaxRenderWidth));
        const QImage image = renderAtWidth(pdf->document, page, width);
        // The picture is stretched or shrunk to fit the printable area with its proportions kept,
        // and drawn from the top left corner, not centred.
        const QSize fitted = image.size().scaled(target.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(target.topLeft(), fitted), image);
    }
    painter.end();
    return ChannelReply::success(true);
}

} // namespace quillmere
