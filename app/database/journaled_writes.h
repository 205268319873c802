#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "database/app_database.h"
#include "database/sync_journal.h"

namespace quillmere {

// The two writes that DAOs of synced tables share: an update of one row of a table without an
// update time, recorded as a touch, and the deletion of one row, recorded as a tombstone. Each
// runs as one transaction, so a row change is never left unjournaled. Stateless; the tasks are
// started on the UI thread and run on the database worker.
class JournaledWrites {
public:
    // Sets the present columns of the row with `id`, then touches (kind, id); returns the count.
    template <typename Companion>
    static QCoro::Task<qint64> updateAndTouch(AppDatabase& db, QString kind, QString id, Companion values,
        DbContext context)
    {
        return db.run([&clock = db.journalClock(), kind, id, values = std::move(values), context](
                          SqliteConnection& c) {
            qint64 changed = 0;
            c.runInTransaction([&] {
                changed = c.update(Companion::table(), values.toColumns(), QStringLiteral("id = ?"), {id},
                    [&] { return values.toString(); });
                SyncJournal::touchOn(c, clock, kind, id, context);
            });
            return changed;
        }, context);
    }

    // Deletes the row with `id` and records its tombstone without parent (also for an unknown id).
    static QCoro::Task<void> deleteAndRecord(AppDatabase& db, const TableInfo& table, QString kind, QString id,
        DbContext context);
};

} // namespace quillmere
