#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <type_traits>

#include <qcoro/qcorotask.h>

#include "database/db_context.h"
#include "database/query_watcher.h"
#include "database/result_set.h"
#include "database/schema_rows.h"
#include "database/sqlite_connection.h"
#include "database/worker_call.h"
#include "database/write_batch.h"

namespace quillmere {

class Clock;
class IdStamps;
class JournalClock;
class RecipeDao;
class TagsDao;

// The single local store of the app: one SQLite file, opened by the first statement, with every
// statement run on one worker thread (DatabaseWorker). Callers await each statement; work that must
// be whole is one job that runs SqliteConnection::runInTransaction, and the tables a job changed
// are announced (tablesChanged) once, after it commits. Jobs run in the order they were started.
// Made once, at the application context's first read of it (AppContext::database), lives on the UI
// thread and is passed by reference to the DAOs and services.
class AppDatabase final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppDatabase)

public:
    static constexpr int schemaVersion = 11;

    // Nothing is read or written until the first statement runs.
    AppDatabase(QString filePath, Clock& clock, QObject* parent = nullptr);
    ~AppDatabase() override;

    // "quillmere.sqlite" in the user's documents directory.
    static QString defaultFilePath();

    const QString& filePath() const { return m_filePath; }
    Clock& clock() const { return m_clock; }
    // Stamps of the sync journal (SyncJournal).
    JournalClock& journalClock() const { return *m_journalClock; }
    // Stamps for ids made from the current millisecond, unique within this process.
    IdStamps& idStamps() const { return *m_idStamps; }

    // Runs `job(SqliteConnection&)` on the worker, after every job started before it. The
    // context only travels with the call for the journal writes a job makes; the worker runs
    // every job alike.
    template <typename F>
    auto run(F job, [[maybe_unused]] DbContext context = {})
        -> QCoro::Task<std::invoke_result_t<F&, SqliteConnection&>>
    {
        using R = std::invoke_result_t<F&, SqliteConnection&>;
        co_return co_await WorkerCall<R>(*m_worker, std::move(job));
    }

    // Raw SQL with bound values. `updates` names the tables to announce as changed; with none
    // the statement raises no notification (the sync journal relies on that).
    QCoro::Task<qint64> customStatement(QString sql, QList<SqlValue> args = {}, QSet<QString> updates = {},
        DbContext context = {});
    QCoro::Task<ResultSet> customSelect(QString sql, QList<SqlValue> args = {}, DbContext context = {});

    // Reads rows of one table type; `prefix` selects "prefix.column" keys out of a join.
    template <typename Row>
    QCoro::Task<QList<Row>> select(QString sql, QList<SqlValue> args = {}, DbContext context = {},
        QString prefix = {})
    {
        return run([sql = std::move(sql), args = std::move(args), prefix = std::move(prefix)](
                       SqliteConnection& connection) { return connection.queryRows<Row>(sql, args, prefix); },
            context);
    }

    // Typed writes; each runs the table's integrity check before anything reaches SQLite.
    template <typename Companion>
    QCoro::Task<qint64> insert(Companion companion, InsertMode mode = InsertMode::Plain, DbContext context = {})
    {
        return run([companion = std::move(companion), mode](SqliteConnection& connection) {
            return connection.insert(Companion::table(), companion.toColumns(), mode,
                [&] { return companion.toString(); });
        }, context);
    }
    // Inserts; on a key conflict sets `onConflict`'s columns, or else the inserted ones.
    template <typename Companion>
    QCoro::Task<qint64> upsert(Companion companion, std::optional<ColumnMap> onConflict = {}, DbContext context = {})
    {
        return run([companion = std::move(companion), onConflict = std::move(onConflict)](
                       SqliteConnection& connection) {
            return connection.upsert(Companion::table(), companion.toColumns(),
                onConflict ? &*onConflict : nullptr, [&] { return companion.toString(); });
        }, context);
    }
    // Sets the present columns of `values` in the rows matching `where`; returns the count.
    template <typename Companion>
    QCoro::Task<qint64> update(Companion values, QString where, QList<SqlValue> whereArgs = {},
        DbContext context = {})
    {
        return run([values = std::move(values), where = std::move(where), whereArgs = std::move(whereArgs)](
                       SqliteConnection& connection) {
            return connection.update(Companion::table(), values.toColumns(), where, whereArgs,
                [&] { return values.toString(); });
        }, context);
    }
    // Replaces the stored row with the same key by `row` (optional fields written as NULL).
    template <typename Row>
    QCoro::Task<bool> replace(Row row, DbContext context = {})
    {
        return run([row = std::move(row)](SqliteConnection& connection) {
            return connection.replace(Row::table(), row.toColumns(false), [&] { return row.toString(); });
        }, context);
    }
    QCoro::Task<qint64> deleteWhere(const TableInfo& table, QString where = {}, QList<SqlValue> args = {},
        DbContext context = {});

    // Runs every write of the batch in one transaction.
    QCoro::Task<void> batch(WriteBatch writes, DbContext context = {});
    // Builds the batch on the worker: `fill` runs there inside one transaction, and every write
    // it adds runs at once. For bulk writes, whose rows then never cross threads.
    QCoro::Task<void> batch(std::function<void(WriteBatch&)> fill, DbContext context = {});

    template <typename T>
    std::unique_ptr<WatchStream<T>> watch(QSet<QString> tables, std::function<QCoro::Task<T>()> query)
    {
        return std::make_unique<WatchStream<T>>(*this, std::move(tables), std::move(query));
    }

    // Empties the recipe side of the library and reseeds, in one transaction.
    QCoro::Task<void> deleteLocalRecipeData();
    // Empties every table of user data but the food cache and reseeds, in one transaction.
    QCoro::Task<void> deleteAllUserData();

    // Whether the library may be written, found when the file was opened (opening it first if
    // need be); fails as every statement does when it could not be opened.
    QCoro::Task<WriteAccess> writeAccess();

    // A new RecipeDao at every call; it holds nothing but this database.
    RecipeDao recipeDao();
    TagsDao& tagsDao();

    // How many runs the live queries over this database have made, all together: what a write
    // wakes, for tests that prove a screen's queries end with it.
    qint64 watchRunCount() const { return m_watchRuns; }
    void countWatchRun() { ++m_watchRuns; }

    // Closes the file and ends the worker; every later statement fails.
    void close();

signals:
    void tablesChanged(const QSet<QString>& tables);

private:
    void openOnWorker(SqliteConnection& connection);
    QCoro::Task<void> wipe(void (*body)(SqliteConnection&));

    QString m_filePath;
    Clock& m_clock;
    std::unique_ptr<JournalClock> m_journalClock;
    std::unique_ptr<IdStamps> m_idStamps;
    std::unique_ptr<DatabaseWorker> m_worker;
    std::unique_ptr<TagsDao> m_tagsDao;
    qint64 m_watchRuns = 0;
};

} // namespace quillmere
