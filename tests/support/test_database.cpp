/*
 * Gives database tests two ways into one SQLite file: the app's own AppDatabase under a manual
 * clock, and a plain sqlite3 handle that builds fixtures or reads back what was written. Raw
 * queries all go through rows(), from which the scalar, count and name helpers take their values.
 * settle() and waitUntil() pump the calling thread's event loop, so they need a thread that has an
 * event dispatcher.
 */
#include "support/test_database.h"

#include <sqlite3.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <stdexcept>

#include "database/database_error.h"
#include "support/data_paths.h"

namespace quillmere::test {

RawSqlite::RawSqlite(const QString& path)
{
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
            nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
    }
}

RawSqlite::~RawSqlite()
{
    // SQLite normally hands out a handle even when opening fails, so the close is due then too;
    // closing a null handle does nothing.
    sqlite3_close(m_db);
}

void RawSqlite::exec(const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied before sqlite3_free releases the text, as both the report and the exception use
        // it.
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        ADD_FAILURE() << "SQL failed: " << message << "\n" << sql.toStdString();
        throw std::runtime_error(message);
    }
}

void RawSqlite::execFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        throw std::runtime_error("missing fixture");
    }
    exec(QString::fromUtf8(file.readAll()));
}

QList<QVariantList> RawSqlite::rows(const QString& sql)
{
    QList<QVariantList> out;
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    // Only the first statement in the text is compiled; sqlite3_prepare_v2 stops after it.
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "SQL failed: " << sqlite3_errmsg(m_db) << "\n" << sql.toStdString();
        return out;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QVariantList row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            // Asked for each value rather than each column, since SQLite lets rows of one column
            // differ in type: 3 arrives as qint64, 3.5 as double, and text or a blob as a QString.
            switch (sqlite3_column_type(statement, i)) {
            case SQLITE_INTEGER:
                row.append(QVariant::fromValue<qint64>(sqlite3_column_int64(statement, i)));
                break;
            case SQLITE_FLOAT:
                row.append(sqlite3_column_double(statement, i));
                break;
            case SQLITE_NULL:
                row.append(QVariant());
                break;
            default:
                row.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, i))));
            }
        }
        out.append(row);
    }
    sqlite3_finalize(statement);
    return out;
}

QVariant RawSqlite::scalar(const QString& sql)
{
    const auto result = rows(sql);
    // A NULL value and a result without rows look alike to the caller: both give an invalid
    // QVariant.
    return result.isEmpty() || result.front().isEmpty() ? QVariant() : result.front().front();
}

qint64 RawSqlite::count(const QString& table)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toLongLong();
}

QStringList RawSqlite::columnNames(const QString& table)
{
    QStringList names;
    // table_info puts the column's name at index 1, after its number. An unknown table gives no
    // rows, and so an empty list.
    for (const QVariantList& row : rows(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
        names.append(row.at(1).toString());
    return names;
}

QStringList RawSqlite::names(const QString& type)
{
    QStringList out;
    for (const QVariantList& row :
        rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = '%1' ORDER BY name").arg(type)))
        out.append(row.at(0).toString());
    return out;
}

int RawSqlite::userVersion()
{
    return scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

namespace {
constexpr qint64 k_startMs = 1709294400000; // 2024-03-01T12:00:00Z
}

// Members are built in the header's order: folder, path, clock, database. The database is made
// from the path and the clock, so it has to stay last; it is then also destroyed first.
TestDatabase::TestDatabase()
    : m_filePath(m_dir.filePath(QStringLiteral("quillmere.sqlite"))), m_clock(k_startMs),
      m_db(std::make_unique<AppDatabase>(m_filePath, m_clock))
{
}

TestDatabase::TestDatabase(const QString& filePath)
    : m_filePath(filePath), m_clock(k_startMs), m_db(std::make_unique<AppDatabase>(m_filePath, m_clock))
{
}

TestDatabase::~TestDatabase()
{
    // Closing comes before the pumping, so whatever is still posted runs while the database and
    // its clock exist.
    m_db->close();
    settle();
}

QString buildSchemaFixture(const TempDir& dir, int version)
{
    const QString path = dir.filePath(QStringLiteral("v%1.sqlite").arg(version));
    RawSqlite raw(path);
    // Version 3 runs the scripts v1, v2 and v3 in turn on one file. A failing script throws, so
    // the version is stamped only after all of them succeeded.
    for (int v = 1; v <= version; ++v)
        raw.execFile(testDataDir() + QStringLiteral("/database/fixtures/schema_v%1.sql").arg(v));
    raw.exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
    return path;
}

void TestDatabase::open()
{
    await(m_db->customSelect(QStringLiteral("SELECT 1")));
}

void settle()
{
    // Posted work can post more (a notice schedules a re-run that waits for the worker), so
    // keep going until several rounds in a row find nothing to do.
    int quiet = 0;
    // The 1 ms sleep in an idle round gives worker threads time to post; one processed event
    // starts the count of ten again. The 5000 rounds bound the loop when events never cease.
    for (int round = 0; quiet < 10 && round < 5000; ++round) {
        if (QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents)) {
            quiet = 0;
        } else {
            ++quiet;
            QThread::msleep(1);
        }
    }
}

bool waitUntil(const std::function<bool()>& condition)
{
    // Only idle rounds sleep, so 10000 of them make up the ten seconds or so; busy rounds use up
    // the same cap at their own pace.
    for (int round = 0; round < 10000; ++round) {
        if (condition())
            return true;
        if (!QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents))
            QThread::msleep(1);
    }
    // The last round may have processed the very event that fulfils the condition, so it is asked
    // once more.
    return condition();
}

} // namespace quillmere::test
