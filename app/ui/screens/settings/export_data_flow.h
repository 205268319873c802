#pragma once

#include "services/backup/export_options.h"

#include <QPointer>
#include <QWidget>

#include <memory>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppContext;
class ExportImportService;

// The Export Data entry: opens the export sheet over `from` and runs the action chosen there
// with one service made for that opening. Every action shows the loading toast ("Exporting...",
// then the service's status lines), and ends with the toast dismissed, "Backup saved" after a
// save, or "Something went wrong: ..." when it failed. Toasts are touched only while `from` is
// still shown; the work itself is not cancelled. UI thread.
class ExportDataFlow {
public:
    static void open(AppContext& context, QWidget* from);

    // The actions, for the sheet and for tests that drive them without it.
    static QCoro::Task<void> saveZip(QPointer<QWidget> from, std::shared_ptr<ExportImportService> service, ExportOptions options);
    static QCoro::Task<void> shareZip(QPointer<QWidget> from, std::shared_ptr<ExportImportService> service, ExportOptions options);
    static QCoro::Task<void> exportJson(QPointer<QWidget> from, std::shared_ptr<ExportImportService> service, ExportOptions options);
    static QCoro::Task<void> exportCookbook(QPointer<QWidget> from, std::shared_ptr<ExportImportService> service, QString cookbookId);

    static std::shared_ptr<ExportImportService> serviceFor(AppContext& context);
};

} // namespace quillmere
