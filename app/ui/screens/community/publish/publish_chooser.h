#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppContext;

// What every Publish button of the community feed opens: a sheet (bottom sheet when narrow,
// dialog when wide) with two entries. "Publish a cookbook" opens the wizard at
// "/community/publish"; "Publish a single recipe" shows the recipe picker. Either wizard calls
// `reloadFeed` when it closes, while `feed` still exists. Returns at once. GUI thread.
void showPublishChooser(QWidget* feed, AppContext& app, std::function<void()> reloadFeed);

// Reads the library once (its first answer, trashed recipes left out) and, while `feed` still
// exists, shows SingleRecipePicker; a chosen recipe opens the wizard for it as a full page
// above the shell, and `reloadFeed` runs when that wizard closes.
QCoro::Task<void> showSingleRecipePicker(QPointer<QWidget> feed, AppContext& app, std::function<void()> reloadFeed);

} // namespace quillmere
