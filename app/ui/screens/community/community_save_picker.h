#pragma once

#include "database/schema_rows.h"

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

class QWidget;

namespace quillmere {

class AppContext;

// What the picker offers when the library has no cookbook: on the recipe page only a note, from
// the feed an entry that opens the cookbooks page.
enum class CommunitySaveEmpty { note, openCookbooks };

// The library's cookbooks as the list provider holds them now (name order); empty while it
// loads or after it failed. Taken once: an open picker does not follow later changes.
QList<Cookbook> currentCookbooks(AppContext& context);

// Asks which cookbook a community recipe goes into: a sheet (at most 70 % of the window high)
// titled "Save "<title>" to..." with one row per cookbook, its cover (or the cookbook
// placeholder) at 40 × 40 and its name. Answers the chosen id; none when the sheet was closed
// any other way or led to the cookbooks page. GUI thread.
QCoro::Task<std::optional<QString>> askCommunityCookbook(QWidget* context, AppContext& app, QString title,
    QList<Cookbook> cookbooks, CommunitySaveEmpty empty);

} // namespace quillmere
