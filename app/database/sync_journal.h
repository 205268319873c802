#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <type_traits>

#include <qcoro/qcorotask.h>

#include "database/db_context.h"

namespace quillmere {

class AppDatabase;
class JournalClock;
class SqliteConnection;

// One pending local deletion.
struct JournalEntry {
    QString entity;
    QString entityId;
    QDateTime deletedAt; // local time, millisecond precision
    std::optional<QString> parentId;
    bool operator==(const JournalEntry&) const = default;
};

// The record of local hard deletions (tombstones) and of edits to tables without an update
// time (touches), read and acknowledged by the sync engine. Stateless: the two tables live in
// the database file, created by raw SQL outside the declared schema, and no statement here
// raises a table-change notice. Writes are skipped while the context says remote data is being
// applied (see applyingRemote). The `...On` forms run on the worker, inside a caller's job.
class SyncJournal {
public:
    // Entity kinds.
    static const QString recipes;
    static const QString cookbooks;
    static const QString mealPlans;
    static const QString customCategories;
    static const QString customCourses;
    static const QString shoppingCategories;
    static const QString tags;
    static const QString shoppingLists;
    static const QString shoppingListItems;
    static const QString categories;

    static constexpr qint64 tombstoneMaxAgeMs = 180LL * 24 * 60 * 60 * 1000;

    // Creates both tables if missing and drops tombstones older than 180 days.
    static QCoro::Task<void> ensureTables(AppDatabase& db);
    static QCoro::Task<void> touch(AppDatabase& db, QString kind, QString id, DbContext context = {});
    static QCoro::Task<void> recordDeletion(AppDatabase& db, QString kind, QString id,
        std::optional<QString> parentId = {}, DbContext context = {});
    static QCoro::Task<void> recordDeletions(AppDatabase& db, QString kind, QStringList ids,
        QHash<QString, QString> parentIds = {}, DbContext context = {});
    static QCoro::Task<QHash<QString, QDateTime>> touched(AppDatabase& db, QString kind, DbContext context = {});
    static QCoro::Task<QList<JournalEntry>> pendingDeletions(AppDatabase& db, DbContext context = {});
    // The time a sync must read at its start and later pass to acknowledge: every entry
    // recorded after this call is stamped later, even in the same millisecond.
    static QDateTime acknowledgeMark(AppDatabase& db);
    // Removes every tombstone and touch stamped at or before `upTo`.
    static QCoro::Task<void> acknowledge(AppDatabase& db, QDateTime upTo, DbContext context = {});
    // As acknowledge, but item tombstones whose list is one of `keptListIds` stay: those lists
    // travel on their own channel, which clears them once it has sent them.
    static QCoro::Task<void> acknowledgeKeepingItemsOf(AppDatabase& db, QDateTime upTo, QStringList keptListIds,
        DbContext context = {});
    static QCoro::Task<void> rekey(AppDatabase& db, QString kind, QString oldId, QString newId,
        DbContext context = {});
    static QCoro::Task<void> clear(AppDatabase& db, DbContext context = {});

    // Runs `body(context)` with journal writes suppressed for everything it starts with that
    // context, and only for that; returns the body's result or error unchanged.
    template <typename F>
    static auto applyingRemote(F body, DbContext outer = {}) -> std::invoke_result_t<F&, DbContext>
    {
        co_return co_await body(outer.withApplyingRemote());
    }

    static void ensureTablesOn(SqliteConnection& connection, qint64 nowMs);
    static void rekeyOn(SqliteConnection& connection, const QString& kind, const QString& oldId, const QString& newId);
    static void touchOn(SqliteConnection& connection, JournalClock& clock, const QString& kind,
        const QString& id, const DbContext& context);
    static void recordDeletionsOn(SqliteConnection& connection, JournalClock& clock, const QString& kind,
        const QStringList& ids, const QHash<QString, QString>& parentIds, const DbContext& context);
    // Removes these tombstones, each only while it still holds the same deletion time: one the
    // row got again meanwhile stays for the next sync.
    static void removeDeletionsOn(SqliteConnection& connection, const QList<JournalEntry>& entries);
    // Takes back the waiting tombstones of rows that are put back before a sync carried them.
    static void cancelDeletionsOn(SqliteConnection& connection, const QString& kind, const QStringList& ids);
};

} // namespace quillmere
