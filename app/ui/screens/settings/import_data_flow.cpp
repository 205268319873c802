/*
 * Runs a backup import from the sheet's tap to the final toast. open makes the service and hands
 * the sheet a closure that starts importFromFile, a coroutine that reports progress, awaits the
 * result and then ends in an error, a plain success, or a switch to the imported cookbook.
 */
#include "ui/screens/settings/import_data_flow.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/cookbook_providers.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "services/backup/export_import_service.h"
#include "ui/screens/settings/export_data_flow.h"
#include "ui/screens/settings/import_options_sheet.h"
#include "ui/widgets/app_snackbar.h"

namespace quillmere {

// Parameters are taken by value so the coroutine's frame owns them across the await; the service
// lives until the import ends.
QCoro::Task<void> ImportDataFlow::importFromFile(QPointer<QWidget> from, std::shared_ptr<ExportImportService> service,
    std::function<void(const QString&)> selectCookbook)
{
    if (from)
        AppSnackbar::loading(from, contextCatalogue(from)->importing());
    // With 3 of 12 done the toast ends in " 3/12".
    const auto onProgress = [from](qint64 done, qint64 total, const QString&) {
        if (from)
            AppSnackbar::loading(from, contextCatalogue(from)->importing() + QStringLiteral(" %1/%2").arg(done).arg(total));
    };
    auto importing = service->importFromFile(onProgress);
    const ImportResult result = co_await std::move(importing);
    if (!from)
        co_return;
    AppSnackbar::dismiss();
    if (!result.success) {
        AppSnackbar::error(from, result.message);
        co_return;
    }
    if (!result.cookbookId) {
        AppSnackbar::success(from, result.message);
        co_return;
    }
    // Fetched before navigating, because `from` may be null afterwards.
    const auto l10n = contextCatalogue(from);
    if (selectCookbook)
        selectCookbook(*result.cookbookId);
    // Going home may take the screen down: the toast is shown over the window.
    QPointer<QWidget> window(from->window());
    if (const std::optional<Navigator> navigator = Navigator::of(from); navigator && navigator->router)
        navigator->router->go(routeLocation(Route::Home));
    // If neither the screen nor its window survived, no toast is shown.
    QWidget* anchor = from ? from.data() : window.data();
    if (anchor)
        AppSnackbar::success(anchor, result.message + QLatin1Char('\n') + l10n->importSwitchedToCookbook());
}

void ImportDataFlow::open(AppContext& context, QWidget* from)
{
    const QPointer<QWidget> opener(from);
    const std::shared_ptr<ExportImportService> service = ExportDataFlow::serviceFor(context);
    ImportOptionsSheet::open(from, [opener, service, &context] {
        // The returned task is dropped, yet the import runs on. `context` is held by reference and
        // must outlive it.
        importFromFile(opener, service, [&context](const QString& id) {
            static_cast<void>(context.cookbooks().selectedCookbookId().set(id));
        });
    });
}

} // namespace quillmere
