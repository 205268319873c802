#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppContext;
class ExportImportService;

// The Import Data entry: opens the import sheet over `from`; its tile picks a backup and merges
// it with one service made for that opening. The loading toast reads "Importing...", then
// "Importing... done/total" as recipes are written; at the end the result's message shows as a
// success or an error, and an imported cookbook becomes the current one before the app goes
// home. Toasts and navigation happen only while `from` is still shown; the work itself is not
// cancelled. UI thread.
class ImportDataFlow {
public:
    static void open(AppContext& context, QWidget* from);

    // The import, for the sheet and for tests that drive it without it. `selectCookbook` sets
    // the current cookbook.
    static QCoro::Task<void> importFromFile(QPointer<QWidget> from, std::shared_ptr<ExportImportService> service,
        std::function<void(const QString&)> selectCookbook);
};

} // namespace quillmere
