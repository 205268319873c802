/*
 * Pairs the delete of one row with its journal entry in a single worker job, so that if either
 * fails neither is kept.
 */
#include "database/journaled_writes.h"

namespace quillmere {

QCoro::Task<void> JournaledWrites::deleteAndRecord(AppDatabase& db, const TableInfo& table, QString kind, QString id,
    DbContext context)
{
    // The table is held by reference and must outlive the queued job; kind and id are copied into
    // it.
    return db.run([&clock = db.journalClock(), &table, kind, id, context](SqliteConnection& c) {
        c.runInTransaction([&] {
            c.deleteWhere(table, QStringLiteral("id = ?"), {id});
            SyncJournal::recordDeletionsOn(c, clock, kind, {id}, {}, context);
        });
    }, context);
}

} // namespace quillmere
