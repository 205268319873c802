/*
 * Runs one print job: it sets up a printer from the request, lets the hook ask the user, settles
 * the final page layout and hands the printer to the caller's paint function. The drawing is left
 * to paint, which reports failure by returning a non-empty string. Each early return ends the job
 * before paint runs or names what went wrong in it.
 */
#include "ui/platform_plugins/recipe_print_job.h"

#include <QApplication>
#include <QPrinter>

namespace quillmere {

namespace {

constexpr int kPointsPerInch = 72;

// Compares side by side: 36 wanted against 12 needed stays 36, while 10 against 18 becomes 18.
// Both arguments must be in the same unit.
QMarginsF largerMargins(const QMarginsF& wanted, const QMarginsF& least)
{
    return QMarginsF(qMax(wanted.left(), least.left()), qMax(wanted.top(), least.top()),
        qMax(wanted.right(), least.right()), qMax(wanted.bottom(), least.bottom()));
}

} // namespace

RecipePrintJob::RecipePrintJob(PrintDialogPlugin::AskPrinter ask)
    : m_ask(ask ? std::move(ask) : PrintDialogPlugin::AskPrinter(&PrintDialogPlugin::askWithDialog))
{
}

PrintOutcome RecipePrintJob::print(const PrintRequest& request, const Paint& paint)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(request.jobName);
    printer.setPageSize(request.paper);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(request.margins, QPageLayout::Point);
    if (!m_ask(printer, QApplication::activeWindow()))
        return {PrintOutcome::Status::cancelled};

    // The paper is the user's now; the margins stay the document's unless the printer needs more.
    printer.setFullPage(false);
    // At 72 dots per inch one device unit is one point, the unit of the margins.
    printer.setResolution(kPointsPerInch);
    QPageLayout chosen = printer.pageLayout();
    // Switched before minimumMargins() is read, because it answers in the layout's current unit.
    chosen.setUnits(QPageLayout::Point);
    QPageLayout layout(chosen.pageSize(), chosen.orientation(),
        largerMargins(request.margins, chosen.minimumMargins()), QPageLayout::Point, chosen.minimumMargins());
    if (!printer.setPageLayout(layout))
        return {PrintOutcome::Status::failed, QStringLiteral("The printer refused the page layout")};
    if (!printer.isValid())
        return {PrintOutcome::Status::failed, QStringLiteral("The printer could not be opened")};
    const QString error = paint(printer);
    if (!error.isEmpty())
        return {PrintOutcome::Status::failed, error};
    if (printer.printerState() == QPrinter::Error)
        return {PrintOutcome::Status::failed, QStringLiteral("The printer reported an error")};
    return {PrintOutcome::Status::printed};
}

} // namespace quillmere
