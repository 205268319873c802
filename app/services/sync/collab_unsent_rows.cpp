/*
 * Gathers the ids of changed lists, changed items and deleted items into one skip set, in a single
 * job on the database worker. The three queries share one JSON array of list ids, and both item
 * queries fill the same set.
 */
#include "services/sync/collab_unsent_rows.h"

#include <limits>

#include "database/app_database.h"
#include "database/sqlite_connection.h"
#include "database/sync_journal.h"
#include "services/sync/id_chunks.h"

namespace quillmere {

QCoro::Task<PullSkip> CollabUnsentRows::read(AppDatabase& db, QStringList listIds, std::optional<qint64> pushCursorMs)
{
    // Row stamps are compared in whole seconds, so the cursor is rounded down: 5900 ms becomes 5,
    // and a row stamped in second 5 still counts as unsent. Without a cursor the lowest possible
    // value lets every stamp through.
    const qint64 fromSecond = pushCursorMs ? *pushCursorMs / 1000 : std::numeric_limits<qint64>::min();
    std::function<PullSkip(SqliteConnection&)> read = [listIds, fromSecond](SqliteConnection& c) {
        PullSkip skip;
        const QString ids = IdChunks::jsonArray(listIds);
        QSet<QString>& lists = skip[QStringLiteral("shoppingLists")];
        for (const ResultRow& row : c.query(QStringLiteral("SELECT id FROM shopping_lists WHERE updated_at >= ? "
                                                           "AND id IN (SELECT value FROM json_each(?))"),
                 {SqlValue(fromSecond), ids}))
            lists.insert(sqlconv::readText(row.at(0)).value_or(QString()));
        QSet<QString>& items = skip[QStringLiteral("shoppingListItems")];
        for (const ResultRow& row : c.query(QStringLiteral("SELECT id FROM shopping_list_items WHERE updated_at >= ? "
                                                           "AND list_id IN (SELECT value FROM json_each(?))"),
                 {SqlValue(fromSecond), ids}))
            items.insert(sqlconv::readText(row.at(0)).value_or(QString()));
        // Tombstones get no time condition: one that is still in the table counts as unsent,
        // whatever its age.
        for (const ResultRow& row : c.query(QStringLiteral("SELECT entity_id FROM sync_tombstones WHERE entity = ? "
                                                           "AND parent_id IN (SELECT value FROM json_each(?))"),
                 {SyncJournal::shoppingListItems, ids}))
            items.insert(sqlconv::readText(row.at(0)).value_or(QString()));
        return skip;
    };
    PullSkip skip = co_await db.run(std::move(read));
    co_return skip;
}

} // namespace quillmere
