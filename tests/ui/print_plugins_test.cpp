/*
 * Checks PDF page counting, page rendering and printing on small documents made in memory.
 * Requests go in as a map holding the PDF bytes and options, and replies carry a value, an error
 * code or a not-implemented status. Printing is led into a file by a callback in place of the
 * dialog, and that file goes back through the render handler, so the page count and a page's
 * colour show what was printed.
 */
#include "ui/platform_plugins/print_plugins.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QVariantMap>

namespace quillmere {
namespace {

// The position in the list is the page number counted from zero: page 0 is red, page 1 green and
// page 2 blue.
const QList<QColor> kPageColours{Qt::red, Qt::green, Qt::blue};

// A small A5 document whose pages are filled red, green and blue, so a rendered page tells
// which page it was.
QByteArray threePagePdf()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A5));
    // At 72 dots per inch one painter unit is one point.
    writer.setResolution(72);
    QPainter painter(&writer);
    // The writer already stands on its first page when painting begins, so a new page is asked for
    // only from the second on; otherwise a blank page would come first.
    for (qsizetype page = 0; page < kPageColours.size(); ++page) {
        if (page > 0)
            writer.newPage();
        painter.fillRect(painter.viewport(), kPageColours.at(page));
    }
    // Ending the painter finishes the PDF. Without it the bytes would be returned before the
    // document is complete.
    painter.end();
    return bytes;
}

// The extra map is taken by value, so adding the bytes leaves the caller's map alone; a "bytes"
// entry already in it would be replaced.
QVariantMap args(const QByteArray& bytes, QVariantMap extra = {})
{
    extra.insert(QStringLiteral("bytes"), bytes);
    return extra;
}

TEST(PdfRenderPlugin, CountsPagesAndRendersTheAskedPageAtTheAskedWidth)
{
    const QByteArray pdf = threePagePdf();
    const ChannelReply count = handlePdfRender(QStringLiteral("pageCount"), args(pdf));
    ASSERT_TRUE(count.ok()) << count.errorMessage.toStdString();
    EXPECT_EQ(count.value.toInt(), 3);

    const ChannelReply rendered = handlePdfRender(QStringLiteral("renderPage"), args(pdf, {{"page", 1}, {"width", 200}}));
    ASSERT_TRUE(rendered.ok());
    const QVariantMap value = rendered.value.toMap();
    EXPECT_EQ(value.value("width").toInt(), 200);
    // In whole numbers 200 * 210 / 148 is 283, and a difference of 2 allows for rounding of the
    // page size.
    EXPECT_NEAR(value.value("height").toInt(), 200 * 210 / 148, 2); // A5 is 148 x 210 mm
    const QImage image = QImage::fromData(value.value("png").toByteArray(), "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(100, 100), QColor(Qt::green));
}

TEST(PdfRenderPlugin, RefusesBrokenDocumentsAndPagesOutsideTheDocument)
{
    const QByteArray pdf = threePagePdf();
    // The document has pages 0 to 2, so 3 is the first number outside it. The word "first" must be
    // refused too, because a plain conversion to int would turn it into 0, a valid page.
    struct Case {
        const char* what;
        QString method;
        QVariantMap arguments;
        const char* error;
    } cases[] = {
        {"no bytes", "pageCount", {}, "invalid_pdf"},
        {"not a pdf", "pageCount", args("<html>not a pdf</html>"), "invalid_pdf"},
        {"cut short", "renderPage", args(pdf.left(pdf.size() / 3), {{"page", 0}}), "invalid_pdf"},
        {"page past the end", "renderPage", args(pdf, {{"page", 3}}), "page_out_of_range"},
        {"negative page", "renderPage", args(pdf, {{"page", -1}}), "page_out_of_range"},
        {"page not a number", "renderPage", args(pdf, {{"page", "first"}}), "page_out_of_range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChannelReply reply = handlePdfRender(c.method, c.arguments);
        EXPECT_EQ(reply.status, ChannelReply::Status::Error);
        EXPECT_EQ(reply.errorCode, QString::fromLatin1(c.error));
    }
    // An unknown method is answered differently from a failed one, even when the document is good.
    EXPECT_EQ(handlePdfRender(QStringLiteral("rotate"), args(pdf)).status, ChannelReply::Status::NotImplemented);
}

TEST(PrintDialogPlugin, PrintsEveryPageWhenTheUserChoosesAPrinterAndNothingWhenCancelled)
{
    test::TempDir dir;
    const QString output = dir.filePath(QStringLiteral("printed.pdf"));
    QString jobName;
    PrintDialogPlugin plugin([&](QPrinter& printer, QWidget*) {
        jobName = printer.docName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(output);
        return true;
    });
    const ChannelReply printed = plugin.printPdf(args(threePagePdf(), {{"jobName", "Lemon tart"}}));
    ASSERT_TRUE(printed.ok()) << printed.errorMessage.toStdString();
    EXPECT_EQ(printed.value, QVariant(true));
    EXPECT_EQ(jobName, QStringLiteral("Lemon tart"));
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray copy = file.readAll();
    EXPECT_EQ(handlePdfRender(QStringLiteral("pageCount"), args(copy)).value.toInt(), 3);
    // Page 2 is the last one, so finding blue there shows that printing kept the page order to the
    // end.
    const QImage last = QImage::fromData(
        handlePdfRender(QStringLiteral("renderPage"), args(copy, {{"page", 2}, {"width", 100}})).value.toMap().value("png").toByteArray());
    const QColor printedBlue = last.pixelColor(50, 50); // printing may round a channel by one
    EXPECT_LE(printedBlue.red() + printedBlue.green(), 4);
    EXPECT_GE(printedBlue.blue(), 250);

    // Cancelling is a normal reply with the value false, not an error. Broken bytes still give an
    // error with this same callback.
    PrintDialogPlugin cancelled([](QPrinter&, QWidget*) { return false; });
    EXPECT_EQ(cancelled.printPdf(args(threePagePdf())).value, QVariant(false));
    EXPECT_EQ(cancelled.printPdf(args("junk")).errorCode, QStringLiteral("invalid_pdf"));
}

} // namespace
} // namespace quillmere
