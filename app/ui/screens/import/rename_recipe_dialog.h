#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace quillmere {

class AdaptiveSheet;

// The preview's "Rename Recipe" dialog over context's window: the title field, "Cancel" and
// "Rename". `renamed` hears the trimmed new title; a blank one keeps the dialog open. Returns
// the dialog (null without a window). GUI thread.
AdaptiveSheet* showRenameRecipeDialog(QWidget* context, const QString& title, std::function<void(QString)> renamed);

} // namespace quillmere
