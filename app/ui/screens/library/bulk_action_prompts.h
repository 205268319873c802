#pragma once

#include "ui/screens/library/bulk_action_host.h"

#include <QStringList>

#include <functional>

class QWidget;

namespace quillmere {

class AppContext;

// The widget side of the bulk actions for a screen: its pickers and delete dialog, the
// sub-recipe sheet, the app's toasts, the cookbooks of the context, and whether the screen is
// still there (a QPointer, so every callback stays safe after it has gone). The screen gives
// its selection and the way it ends it. UI thread.
BulkActionHost makeBulkActionHost(QWidget* screen, AppContext& context, std::function<QStringList()> selection,
    std::function<void()> exitSelection);

} // namespace quillmere
