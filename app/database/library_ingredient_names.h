#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "database/db_context.h"

namespace quillmere {

class AppDatabase;

// The ingredient names of every recipe outside the trash, keyed by recipe id, each list in row
// order: what the import preview's duplicate check compares against. One query instead of one
// per recipe, so opening the preview over a large library stays quick. Stateless; UI thread,
// the statement runs on the database worker.
class LibraryIngredientNames final {
public:
    LibraryIngredientNames() = delete;

    static QCoro::Task<QHash<QString, QStringList>> load(AppDatabase& database, DbContext context = {});
};

} // namespace quillmere
