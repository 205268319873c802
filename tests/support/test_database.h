#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "database/app_database.h"
#include "database/database_error.h"
#include "support/await_task.h"
#include "support/temp_dir.h"
#include "utils/clock.h"

struct sqlite3;

namespace quillmere::test {

// A plain sqlite3 handle on a database file, for building fixtures and inspecting what the
// app wrote without going through the layer under test.
class RawSqlite {
public:
    explicit RawSqlite(const QString& path);
    ~RawSqlite();
    RawSqlite(const RawSqlite&) = delete;
    RawSqlite& operator=(const RawSqlite&) = delete;

    // Runs one or more statements; fails the test (and throws) on an error.
    void exec(const QString& sql);
    // Runs exec on the statements of a file.
    void execFile(const QString& path);
    // The first column of the first row, or an invalid QVariant without rows.
    QVariant scalar(const QString& sql);
    // Every row, each value as QVariant (NULL as an invalid QVariant).
    QList<QVariantList> rows(const QString& sql);
    qint64 count(const QString& table);
    QStringList columnNames(const QString& table);
    QStringList names(const QString& type); // names in sqlite_master of that type
    int userVersion();
    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// An AppDatabase over a fresh file in a private folder, with a clock the test sets. The file
// is not opened until the first statement (or open()).
class TestDatabase {
public:
    // Starts the manual clock at 2024-03-01 12:00:00 UTC.
    TestDatabase();
    // Uses an existing file (for example a fixture of an older version).
    explicit TestDatabase(const QString& filePath);
    ~TestDatabase();

    AppDatabase& db() { return *m_db; }
    ManualClock& clock() { return m_clock; }
    QString filePath() const { return m_filePath; }
    const TempDir& dir() const { return m_dir; }

    // Runs a trivial statement, which opens (creates or upgrades) the file.
    void open();
    // A second handle on the same file for inspection.
    RawSqlite raw() const { return RawSqlite(m_filePath); }

private:
    TempDir m_dir;
    QString m_filePath;
    ManualClock m_clock;
    std::unique_ptr<AppDatabase> m_db;
};

// Builds a file as a build of `version` left it, from the scripts in tests/database/fixtures
// (Grandma's Soup, "recipe_1", among its rows), and returns its path.
QString buildSchemaFixture(const TempDir& dir, int version);

// The message of the DatabaseError a task fails with, or an empty text when it succeeds.
template <typename T>
QString errorOf(QCoro::Task<T>&& task)
{
    try {
        // Only the error is asked for here; what the task gives is not.
        static_cast<void>(await(std::move(task)));
    } catch (const DatabaseError& error) {
        return error.message();
    }
    return {};
}

// Runs the event loop until nothing is posted any more (change notices, watch re-runs).
void settle();
// Runs the event loop until `condition` holds (or about ten seconds pass); returns it.
bool waitUntil(const std::function<bool()>& condition);

} // namespace quillmere::test
