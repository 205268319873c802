#pragma once

#include "providers/data_reset.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppContext;
class AppLocalizations;

// The Data section's Delete Data and Restore Default Recipes entries. Delete Data walks the
// dialogs (scope, the all-data warning, the typed word), runs the DataReset behind the progress
// card and quits in order once it is done; a failure before the wipe closes the card and says
// which part failed in an error toast, one after it shows the message whose button quits.
// Restore asks once and seeds the starter recipes that are missing. Toasts are touched only
// while `from` is shown; the work is not cancelled. UI thread.
class DataResetFlow final {
public:
    static void deleteData(AppContext& context, QWidget* from);
    static void restoreDefaultRecipes(AppContext& context, QWidget* from);

    // The parts of a reset in this app: its database, sync, account and settings, its own
    // folders, and the quit given (tests record it).
    static DataReset::Parts partsOf(AppContext& context, std::function<void()> quit);
    // What the user reads after a failed reset.
    static QString failureMessage(const DataResetResult& result, const AppLocalizations& l10n);

    static QCoro::Task<void> runReset(AppContext& context, QPointer<QWidget> from, ResetScope scope);
    static QCoro::Task<void> runRestore(AppContext& context, QPointer<QWidget> from);
};

} // namespace quillmere
