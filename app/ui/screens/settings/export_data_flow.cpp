/*
 * Connects the export sheet's choices to the export service and reports progress and outcome as
 * toasts. The four export coroutines share one shape: show the loading toast, await the service
 * inside a try, keep any exception, then let tellOutcome clear the toast and show the error.
 * Catching inside matters because open drops the returned tasks, so no caller is there to receive
 * an exception. Toasts depend on the opener still existing; the export itself does not.
 */
#include "ui/screens/settings/export_data_flow.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/plugin_registry.h"
#include "providers/app_context.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "services/backup/export_error.h"
#include "services/backup/export_import_service.h"
#include "ui/screens/settings/export_options_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/error_report.h"
#include "utils/diagnostics.h"

#include <QFileInfo>

namespace quillmere {

namespace {

const PluginRegistry& exportPlugins(AppContext& context)
{
    // Static, because a reference to it is returned; it stands in as an empty registry when the
    // context has none.
    static const PluginRegistry none;
    return context.plugins() ? *context.plugins() : none;
}

ExportImportService::StatusFn statusToasts(QPointer<QWidget> from)
{
    // The service may report status after the opener is gone, so the callback holds a QPointer and
    // then does nothing.
    return [from](const QString& text) {
        if (from)
            AppSnackbar::loading(from, text);
    };
}

// The error's own sentence for an export failure; the catalogue's text for anything else, whose
// detail (SQL, paths) goes to the log only.
QString failureText(const QWidget* from, const std::exception_ptr& error)
{
    try {
        // Rethrown so that the catch clauses can sort it by type. Anything but an ExportError
        // falls out of the empty handler to the general text below, which gets the same exception
        // pointer.
        std::rethrow_exception(error);
    } catch (const ExportError& failure) {
        logLine(u"Backup", QStringLiteral("export failed: ") + failure.userText());
        return failure.userText();
    } catch (...) {
    }
    return error_report::logged(from, u"Backup", u"export failed", error);
}

void tellOutcome(const QPointer<QWidget>& from, const std::exception_ptr& error)
{
    if (!from)
        return;
    // Comes first and on success as well, since the loading toast has to go in either case.
    AppSnackbar::dismiss();
    if (error)
        AppSnackbar::error(from, contextCatalogue(from)->somethingWentWrong(failureText(from, error)));
}

void showExporting(const QPointer<QWidget>& from)
{
    if (from)
        AppSnackbar::loading(from, contextCatalogue(from)->exporting());
}

} // namespace

std::shared_ptr<ExportImportService> ExportDataFlow::serviceFor(AppContext& context)
{
    // The folder passed is the one holding the database file: for /data/app/library.db it is
    // /data/app. The values are matched by position with ExportImportService::Parts.
    return std::make_shared<ExportImportService>(ExportImportService::Parts{context.database().database(), context.clock(),
        QFileInfo(context.databasePath()).absolutePath(), context.preferences(), exportPlugins(context), {}});
}

// The service is taken by value as a shared pointer, so the coroutine's copy keeps it alive across
// the wait even after the sheet and its actions are destroyed.
QCoro::Task<void> ExportDataFlow::saveZip(QPointer<QWidget> from, std::shared_ptr<ExportImportService> service, ExportOptions options)
{
    showExporting(from);
    std::exception_ptr error;
    bool saved = false;
    try {
        auto saving = service->saveFullZipExport(statusToasts(from), options);
        saved = co_await std::move(saving);
    } catch (...) {
        error = std::current_exception();
    }
    tellOutcome(from, error);
    // A false result without an exception means nothing was saved; the loading toast then goes
    // without a success message.
    if (from && !error && saved)
        AppSnackbar::success(from, contextCatalogue(from)->exportSaved());
}

QCoro::Task<void> ExportDataFlow::shareZip(QPointer<QWidget> from, std::shared_ptr<ExportImportService> service, ExportOptions options)
{
    showExporting(from);
    std::exception_ptr error;
    try {
        auto sharing = service->shareFullZipExport(statusToasts(from), options);
        co_await std::move(sharing);
    } catch (...) {
        error = std::current_exception();
    }
    // Sharing yields no result to test, so a share that does not throw ends without a further
    // toast.
    tellOutcome(from, error);
}

QCoro::Task<void> ExportDataFlow::exportJson(QPointer<QWidget> from, std::shared_ptr<ExportImportService> service, ExportOptions options)
{
    showExporting(from);
    std::exception_ptr error;
    try {
        auto building = service->exportSelective(options, true);
        // Building and sharing are two waits in one try: if building throws, nothing is shared,
        // and an error from either is reported the same way. The document is moved on, as it is
        // not needed again here.
        Json document = co_await std::move(building);
        auto sharing = service->shareExport(std::move(document), QString::fromLatin1(ExportImportService::kJsonExportName));
        co_await std::move(sharing);
    } catch (...) {
        error = std::current_exception();
    }
    tellOutcome(from, error);
}

// The id is taken by value because the coroutine outlives the caller's temporary string.
QCoro::Task<void> ExportDataFlow::exportCookbook(QPointer<QWidget> from, std::shared_ptr<ExportImportService> service, QString cookbookId)
{
    showExporting(from);
    std::exception_ptr error;
    try {
        auto building = service->exportCookbook(cookbookId);
        Json document = co_await std::move(building);
        auto sharing = service->shareExport(std::move(document), QString::fromLatin1(ExportImportService::kCookbookExportName));
        co_await std::move(sharing);
    } catch (...) {
        error = std::current_exception();
    }
    tellOutcome(from, error);
}

void ExportDataFlow::open(AppContext& context, QWidget* from)
{
    const QPointer<QWidget> opener(from);
    const std::shared_ptr<ExportImportService> service = serviceFor(context);
    // The actions run after open has returned, so they capture the opener and the service by
    // value; the four share that one service. The context is captured by reference and must
    // outlive the sheet.
    ExportOptionsSheet::Actions actions;
    actions.saveZip = [opener, service](ExportOptions options) { saveZip(opener, service, options); };
    actions.shareZip = [opener, service](ExportOptions options) { shareZip(opener, service, options); };
    actions.exportJson = [opener, service](ExportOptions options) { exportJson(opener, service, options); };
    actions.exportCurrentCookbook = [opener, service, &context] {
        // Read when the action is chosen, not when the sheet opens, so the export follows the
        // selection at that moment. With no cookbook selected, the id "starter" is used.
        const std::optional<QString> selected = context.cookbooks().selectedCookbookId().value();
        exportCookbook(opener, service, selected.value_or(QStringLiteral("starter")));
    };
    ExportOptionsSheet::open(from, std::move(actions));
}

} // namespace quillmere
