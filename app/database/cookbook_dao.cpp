/*
 * Reads, writes and watches the rows of the cookbooks table through the shared AppDatabase. Plain
 * reads and writes hand back the database's own task, while the lookup by id awaits its rows and
 * keeps the first. Times come from the database's clock, and deletion is a single worker job that
 * also touches the recipes and the sync journal.
 */
#include "database/cookbook_dao.h"

#include "database/app_database.h"
#include "database/sync_journal.h"
#include "utils/clock.h"

namespace quillmere {

namespace {

const QString k_selectAllCookbooks = QStringLiteral("SELECT * FROM cookbooks ORDER BY name ASC");

} // namespace

QCoro::Task<QList<Cookbook>> CookbookDao::getAllCookbooks(DbContext context) const
{
    return m_db.select<Cookbook>(k_selectAllCookbooks, {}, context);
}

std::unique_ptr<WatchStream<QList<Cookbook>>> CookbookDao::watchAllCookbooks() const
{
    AppDatabase* db = &m_db;
    // The query reaches the database through a bare pointer, so the database must still exist
    // whenever the stream runs it.
    return m_db.watch<QList<Cookbook>>({Cookbook::table().name()}, [db] { return db->select<Cookbook>(k_selectAllCookbooks); });
}

QCoro::Task<std::optional<Cookbook>> CookbookDao::getCookbookById(QString id, DbContext context) const
{
    const QString sql = QStringLiteral("SELECT * FROM cookbooks WHERE id = ?");
    const QList<SqlValue> args{id};
    const QList<Cookbook> rows = co_await m_db.select<Cookbook>(sql, args, context);
    co_return rows.isEmpty() ? std::nullopt : std::optional(rows.front());
}

QCoro::Task<qint64> CookbookDao::insertCookbook(CookbooksCompanion cookbook, DbContext context) const
{
    // A companion can lack the time or hold a present but empty one; both cases take the current
    // time, while a time set by the caller is kept.
    if (!cookbook.updatedAt.isPresent() || !cookbook.updatedAt.value())
        cookbook.updatedAt = std::optional(m_db.clock().nowLocal());
    return m_db.insert(std::move(cookbook), InsertMode::Plain, context);
}

QCoro::Task<qint64> CookbookDao::updateCookbook(QString id, QString name, std::optional<QString> description,
    std::optional<QString> imagePath, DbContext context) const
{
    CookbooksCompanion values;
    values.name = std::move(name);
    values.description = std::move(description);
    // Assigned even when empty, like the description, so the old value is cleared instead of being
    // left in place.
    values.imagePath = std::move(imagePath);
    values.updatedAt = std::optional(m_db.clock().nowLocal());
    return m_db.update(std::move(values), QStringLiteral("id = ?"), {id}, context);
}

QCoro::Task<void> CookbookDao::deleteCookbook(QString id, DbContext context) const
{
    // Read once, before the job is queued, so all the trashed recipes share one updated and
    // deleted time.
    const QDateTime now = m_db.clock().nowLocal();
    return m_db.run([&clock = m_db.journalClock(), id, now, context](SqliteConnection& c) {
        c.runInTransaction([&] {
            RecipesCompanion trash;
            trash.updatedAt = now;
            trash.deletedAt = std::optional(now);
            // Matches on the cookbook alone, so recipes already in the trash take the new time
            // too.
            c.update(Recipe::table(), trash.toColumns(), QStringLiteral("cookbook_id = ?"), {id},
                [&] { return trash.toString(); });
            // The cookbook's own courses and categories stay: a recipe restored from the trash
            // still names them, and the server keeps them too.
            c.deleteWhere(Cookbook::table(), QStringLiteral("id = ?"), {id});
            // Written in the same transaction as the delete, so the cookbook cannot disappear
            // without its tombstone if a later step throws.
            SyncJournal::recordDeletionsOn(c, clock, SyncJournal::cookbooks, {id}, {}, context);
        });
    }, context);
}

} // namespace quillmere
