#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QVarLengthArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "database/column_map.h"
#include "database/result_set.h"
#include "database/sql_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace quillmere {

struct TableInfo;

enum class InsertMode { Plain, OrIgnore, OrReplace };

// Whether the open library may be written, as SQLite answers: a write-protected file (or one on
// a read-only mount) is opened read-only by SQLite itself; a folder that takes no journal beside
// the file leaves every change to fail.
enum class WriteAccess { Writable, ReadOnlyFile, ReadOnlyFolder };

// The SQLite connection itself, used only on the database worker thread. Every statement is
// prepared once (UTF-16 calls) and kept; values are always bound, never spliced into SQL.
// Typed writes record the tables they touched so the worker can announce them after commit.
class SqliteConnection {
public:
    explicit SqliteConnection(QString filePath);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Opens or creates the file; a new file is created readable by its owner only.
    void open();
    void close();
    bool isOpen() const { return m_db != nullptr; }
    // Found at open; Writable while closed.
    WriteAccess writeAccess() const { return m_writeAccess; }
    bool isReadOnly() const { return m_writeAccess != WriteAccess::Writable; }
    // Asks an open handle (ours or the start-up check's). The file is not changed.
    static WriteAccess writeAccessOf(sqlite3* db);
    // The file's PRAGMA user_version (the schema version this app stamps), 0 when unreadable.
    static int storedVersionOf(sqlite3* db);
    sqlite3* handle() const { return m_db; }
    const QString& filePath() const { return m_filePath; }

    // Runs one statement; returns the number of rows it changed. Text with a second statement
    // after the first is refused (DatabaseError of kind InvalidData) before anything runs.
    qint64 execute(const QString& sql, const QList<SqlValue>& args = {});
    // The whole result held as values, for raw SQL; typed reads take queryRows instead.
    ResultSet query(const QString& sql, const QList<SqlValue>& args = {});
    // Hands each result row to `each` as it is stepped, one row alive at a time, so a large
    // result is never held as values beside what the caller makes of it.
    void forEachRow(const QString& sql, const QList<SqlValue>& args, const std::function<void(const ResultRow&)>& each);
    // The rows mapped to a row type straight from the statement; `prefix` as in mapRows.
    template <typename Row>
    QList<Row> queryRows(const QString& sql, const QList<SqlValue>& args = {}, QStringView prefix = {})
    {
        QList<Row> out;
        std::optional<typename Row::Indexes> indexes;
        forEachRow(sql, args, [&](const ResultRow& row) {
            if (!indexes)
                indexes = Row::indexesIn(*row.columns(), prefix);
            out.append(Row::fromRow(row, *indexes));
        });
        return out;
    }
    qint64 lastInsertRowId() const;
    bool inTransaction() const;

    // Runs `body` in a transaction (or a savepoint when one is already open); rolls back and
    // rethrows on any error, so nothing of the body stays half-written.
    void runInTransaction(const std::function<void()>& body);

    // Typed writes over a column map. Each runs the table's integrity check first and throws
    // DatabaseError of kind InvalidData, naming the write as `describe` tells, before anything reaches SQLite.
    qint64 insert(const TableInfo& table, const ColumnMap& columns, InsertMode mode,
        const std::function<QString()>& describe);
    // Insert, and on a key conflict set `onConflict`'s columns (or the inserted ones, taken
    // from "excluded") in the existing row.
    qint64 upsert(const TableInfo& table, const ColumnMap& columns, const ColumnMap* onConflict,
        const std::function<QString()>& describe);
    qint64 update(const TableInfo& table, const ColumnMap& columns, const QString& where,
        const QList<SqlValue>& whereArgs, const std::function<QString()>& describe);
    // Finds the row by the key columns of the map and sets every column of the map.
    bool replace(const TableInfo& table, const ColumnMap& columns, const std::function<QString()>& describe);
    qint64 deleteWhere(const TableInfo& table, const QString& where = {}, const QList<SqlValue>& args = {});

    void markChanged(const QString& table) { m_changed.insert(table); }
    void markChanged(const TableInfo& table);
    QSet<QString> takeChangedTables();

    int userVersion();
    void setUserVersion(int version);

private:
    sqlite3_stmt* prepared(const QString& sql);
    bool hasStatementIn(const void* begin, const QChar* end) const;
    void bindAll(sqlite3_stmt* statement, const QList<SqlValue>& args);
    // Binds the bound (non-expression) values of a column map, in order.
    void bindColumns(sqlite3_stmt* statement, const ColumnMap& columns);
    sqlite3_stmt* insertStatement(const TableInfo& table, const ColumnMap& columns, InsertMode mode);
    qint64 run(const QString& sql, const QList<SqlValue>& args);
    [[noreturn]] void fail(int code, const QString& sql) const;
    void verifyOrThrow(const TableInfo& table, const ColumnMap& columns, bool inserting,
        const std::function<QString()>& describe) const;

    QString m_filePath;
    sqlite3* m_db = nullptr;
    WriteAccess m_writeAccess = WriteAccess::Writable;
    QHash<QString, sqlite3_stmt*> m_statements;
    // Bulk writes repeat a few insert shapes (table, mode, columns, expressions) thousands of
    // times: each shape is found by a hash of those, without building a key per row.
    struct InsertShape {
        const TableInfo* table = nullptr;
        InsertMode mode = InsertMode::Plain;
        QStringList columns;
        QStringList expressions; // empty text for a bound column
        sqlite3_stmt* statement = nullptr;
    };
    QMultiHash<size_t, InsertShape> m_insertShapes;
    QSet<QString> m_changed;
    // The tables of m_changed marked through their TableInfo: a bulk write marks the same few
    // tables row after row, and each name is built and hashed only the first time.
    QVarLengthArray<const TableInfo*, 8> m_markedTables;
    int m_savepointDepth = 0;
};

} // namespace quillmere
