#pragma once

#include "database/schema_rows.h"

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

class QWidget;

namespace quillmere {

// Asks which cookbook a shared recipe goes into: a sheet titled "Save "<title>" to..." with one
// row per cookbook. Answers the chosen cookbook's id, or none when the sheet was closed any
// other way. GUI thread.
QCoro::Task<std::optional<QString>> askCookbookForSharedRecipe(QWidget* context, QString title, QList<Cookbook> cookbooks);

} // namespace quillmere
