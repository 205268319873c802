/*
 * Keeps two SQLite tables for the sync: one row per deleted thing and one per edited thing, each
 * keyed by kind and id, so a newer record replaces the older one. The task-returning functions
 * wrap a statement or an `...On` function in a job for the database worker. A sync takes the mark
 * first, then reads the touches and deletions, and hands the mark back to an acknowledge call once
 * they are sent. The order matters: what is recorded after the mark has a later stamp and so
 * outlives the acknowledge.
 */
#include "database/sync_journal.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "database/app_database.h"
#include "database/journal_clock.h"
#include "database/sqlite_connection.h"

namespace quillmere {

// These strings are stored in the entity column of both tables. A changed spelling would leave the
// rows already written unmatched by every query on the kind.
const QString SyncJournal::recipes = QStringLiteral("recipes");
const QString SyncJournal::cookbooks = QStringLiteral("cookbooks");
const QString SyncJournal::mealPlans = QStringLiteral("mealPlans");
const QString SyncJournal::customCategories = QStringLiteral("customCategories");
const QString SyncJournal::customCourses = QStringLiteral("customCourses");
const QString SyncJournal::shoppingCategories = QStringLiteral("shoppingCategories");
const QString SyncJournal::tags = QStringLiteral("tags");
const QString SyncJournal::shoppingLists = QStringLiteral("shoppingLists");
const QString SyncJournal::shoppingListItems = QStringLiteral("shoppingListItems");
const QString SyncJournal::categories = QStringLiteral("categories");

namespace {

// A value that does not read as an integer becomes 0, the start of 1970, rather than an invalid
// time.
QDateTime localFromMs(const SqlValue& value)
{
    return QDateTime::fromMSecsSinceEpoch(sqlconv::readInteger(value).value_or(0));
}

qint64 flooredMs(const QDateTime& time)
{
    return time.toMSecsSinceEpoch();
}

} // namespace

// The tables must exist before the last statement, which would fail without them. The age limit is
// 15,552,000,000 ms, and a tombstone of exactly that age stays because the comparison is strict.
// Touches have no age limit.
void SyncJournal::ensureTablesOn(SqliteConnection& connection, qint64 nowMs)
{
    connection.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS sync_tombstones (entity TEXT NOT NULL, entity_id TEXT NOT NULL, "
        "deleted_at INTEGER NOT NULL, parent_id TEXT, PRIMARY KEY (entity, entity_id))"));
    connection.execute(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS sync_touched (entity TEXT NOT NULL, entity_id TEXT NOT NULL, "
        "touched_at INTEGER NOT NULL, PRIMARY KEY (entity, entity_id))"));
    connection.execute(QStringLiteral("DELETE FROM sync_tombstones WHERE deleted_at < ?"),
        {SqlValue(nowMs - tombstoneMaxAgeMs)});
}

// A second edit replaces the first touch, so the row holds only the latest stamp. An edit made
// again during a sync thereby moves past the mark and is not acknowledged with the earlier one.
void SyncJournal::touchOn(SqliteConnection& connection, JournalClock& clock, const QString& kind, const QString& id,
    const DbContext& context)
{
    if (context.applyingRemote())
        return;
    connection.execute(
        QStringLiteral("INSERT OR REPLACE INTO sync_touched (entity, entity_id, touched_at) VALUES (?, ?, ?)"),
        {kind, id, SqlValue(clock.stamp())});
}

void SyncJournal::recordDeletionsOn(SqliteConnection& connection, JournalClock& clock, const QString& kind,
    const QStringList& ids, const QHash<QString, QString>& parentIds, const DbContext& context)
{
    if (context.applyingRemote())
        return;
    // One stamp serves the whole batch, so an acknowledge by time covers either all of its
    // deletions or none of them.
    const qint64 now = clock.stamp();
    for (const QString& id : ids) {
        // An id without an entry in parentIds gets a NULL parent_id, which
        // acknowledgeKeepingItemsOf has to allow for.
        const auto parent = parentIds.constFind(id);
        connection.execute(QStringLiteral("INSERT OR REPLACE INTO sync_tombstones "
                                          "(entity, entity_id, deleted_at, parent_id) VALUES (?, ?, ?, ?)"),
            {kind, id, SqlValue(now), parent != parentIds.cend() ? SqlValue(*parent) : SqlValue{}});
        // Once the row is gone there is no edit left to send, so its touch goes and only the
        // deletion is reported.
        connection.execute(QStringLiteral("DELETE FROM sync_touched WHERE entity = ? AND entity_id = ?"), {kind, id});
    }
}

void SyncJournal::cancelDeletionsOn(SqliteConnection& connection, const QString& kind, const QStringList& ids)
{
    for (const QString& id : ids)
        connection.execute(QStringLiteral("DELETE FROM sync_tombstones WHERE entity = ? AND entity_id = ?"), {kind, id});
}

QCoro::Task<void> SyncJournal::ensureTables(AppDatabase& db)
{
    const qint64 now = db.journalClock().nowMs();
    return db.run([now](SqliteConnection& c) { ensureTablesOn(c, now); });
}

QCoro::Task<void> SyncJournal::touch(AppDatabase& db, QString kind, QString id, DbContext context)
{
    // The function returns while the job may still be waiting, so the strings are copied into it.
    // The clock is held by reference and must outlive the job; the stamp is taken when the job
    // runs, not when touch is called.
    return db.run([&clock = db.journalClock(), kind, id, context](SqliteConnection& c) {
        touchOn(c, clock, kind, id, context);
    }, context);
}

QCoro::Task<void> SyncJournal::recordDeletion(AppDatabase& db, QString kind, QString id,
    std::optional<QString> parentId, DbContext context)
{
    QHash<QString, QString> parents;
    if (parentId)
        parents.insert(id, *parentId);
    return recordDeletions(db, std::move(kind), QStringList{id}, std::move(parents), context);
}

QCoro::Task<void> SyncJournal::recordDeletions(AppDatabase& db, QString kind, QStringList ids,
    QHash<QString, QString> parentIds, DbContext context)
{
    return db.run([&clock = db.journalClock(), kind, ids, parentIds, context](SqliteConnection& c) {
        recordDeletionsOn(c, clock, kind, ids, parentIds, context);
    }, context);
}

QCoro::Task<QHash<QString, QDateTime>> SyncJournal::touched(AppDatabase& db, QString kind, DbContext context)
{
    return db.run([kind](SqliteConnection& c) {
        QHash<QString, QDateTime> map;
        const ResultSet rows =
            c.query(QStringLiteral("SELECT entity_id, touched_at FROM sync_touched WHERE entity = ?"), {kind});
        // The primary key allows one row per kind and id, so no insert here overwrites another.
        for (const ResultRow& row : rows)
            map.insert(sqlconv::readText(row.at(0)).value_or(QString()), localFromMs(row.at(1)));
        return map;
    }, context);
}

QCoro::Task<QList<JournalEntry>> SyncJournal::pendingDeletions(AppDatabase& db, DbContext context)
{
    // The query has no ORDER BY, so callers must not rely on the order of the entries. The
    // millisecond time survives the trip through QDateTime unchanged, which lets removeDeletionsOn
    // find the row again by equality.
    return db.run([](SqliteConnection& c) {
        QList<JournalEntry> entries;
        const ResultSet rows =
            c.query(QStringLiteral("SELECT entity, entity_id, deleted_at, parent_id FROM sync_tombstones"));
        for (const ResultRow& row : rows) {
            entries.append(JournalEntry{sqlconv::readText(row.at(0)).value_or(QString()),
                sqlconv::readText(row.at(1)).value_or(QString()), localFromMs(row.at(2)),
                sqlconv::readText(row.at(3))});
        }
        return entries;
    }, context);
}

QDateTime SyncJournal::acknowledgeMark(AppDatabase& db)
{
    return QDateTime::fromMSecsSinceEpoch(db.journalClock().mark());
}

QCoro::Task<void> SyncJournal::acknowledge(AppDatabase& db, QDateTime upTo, DbContext context)
{
    const qint64 ms = flooredMs(upTo);
    // The comparison includes the mark itself: with a mark of 5000, an entry stamped 5000 goes and
    // one stamped 5001 stays.
    return db.run([ms](SqliteConnection& c) {
        c.execute(QStringLiteral("DELETE FROM sync_tombstones WHERE deleted_at <= ?"), {SqlValue(ms)});
        c.execute(QStringLiteral("DELETE FROM sync_touched WHERE touched_at <= ?"), {SqlValue(ms)});
    }, context);
}

QCoro::Task<void> SyncJournal::acknowledgeKeepingItemsOf(AppDatabase& db, QDateTime upTo, QStringList keptListIds,
    DbContext context)
{
    const qint64 ms = flooredMs(upTo);
    // The ids travel as one JSON text, so the statement has the same three parameters however many
    // lists are kept. An empty list becomes an empty array, which keeps nothing, and the call then
    // removes the same rows as acknowledge.
    const QString kept =
        QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(keptListIds)).toJson(QJsonDocument::Compact));
    return db.run([ms, kept, items = shoppingListItems](SqliteConnection& c) {
        // Both deletes take effect together, so a failure in the second does not leave the
        // tombstones acknowledged and the touches not.
        c.runInTransaction([&] {
            // With list A kept, an item tombstone of A stays, while one of list B and any recipe
            // tombstone go. COALESCE is needed for items without a parent: NULL IN a non-empty
            // list is NULL, so the whole condition would be NULL and the row would never be
            // deleted.
            c.execute(QStringLiteral("DELETE FROM sync_tombstones WHERE deleted_at <= ? AND NOT (entity = ? AND COALESCE(parent_id, '') IN "
                                     "(SELECT value FROM json_each(?)))"),
                {SqlValue(ms), items, kept});
            c.execute(QStringLiteral("DELETE FROM sync_touched WHERE touched_at <= ?"), {SqlValue(ms)});
        });
    }, context);
}

void SyncJournal::removeDeletionsOn(SqliteConnection& c, const QList<JournalEntry>& entries)
{
    for (const JournalEntry& entry : entries) {
        c.execute(QStringLiteral("DELETE FROM sync_tombstones WHERE entity = ? AND entity_id = ? AND deleted_at = ?"),
            {entry.entity, entry.entityId, SqlValue(entry.deletedAt.toMSecsSinceEpoch())});
    }
}

// If newId already has a row of this kind, that row gives way to the moved one, whichever stamp is
// newer. A plain UPDATE would fail on the primary key instead.
void SyncJournal::rekeyOn(SqliteConnection& c, const QString& kind, const QString& oldId, const QString& newId)
{
    c.execute(QStringLiteral("UPDATE OR REPLACE sync_tombstones SET entity_id = ? WHERE entity = ? AND entity_id = ?"),
        {newId, kind, oldId});
    c.execute(QStringLiteral("UPDATE OR REPLACE sync_touched SET entity_id = ? WHERE entity = ? AND entity_id = ?"),
        {newId, kind, oldId});
}

QCoro::Task<void> SyncJournal::rekey(AppDatabase& db, QString kind, QString oldId, QString newId, DbContext context)
{
    return db.run([kind, oldId, newId](SqliteConnection& c) { rekeyOn(c, kind, oldId, newId); }, context);
}

// Ignores the stamps, so entries recorded after the last mark are lost too.
QCoro::Task<void> SyncJournal::clear(AppDatabase& db, DbContext context)
{
    return db.run([](SqliteConnection& c) {
        c.execute(QStringLiteral("DELETE FROM sync_tombstones"));
        c.execute(QStringLiteral("DELETE FROM sync_touched"));
    }, context);
}

} // namespace quillmere
