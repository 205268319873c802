#include "database/sqlite_connection.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QStringList>

#include <algorithm>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "database/database_error.h"
#include "database/table_info.h"
#include "utils/lone_surrogates.h"

namespace quillmere {

namespace {

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The result columns of each cached statement on this thread (a connection lives on one), so
// the runs of a statement share one set of names instead of making it again each time.
struct KnownColumns {
    QList<QByteArray> names; // as SQLite gives them, to see that they are still the same
    std::shared_ptr<const ResultColumns> columns;
};
thread_local QHash<sqlite3_stmt*, KnownColumns> t_knownColumns;

// The texts of an insert are encoded here, one row at a time (bindColumns).
thread_local QByteArray t_boundText;

// The texts of deleteWhere by table and condition, made once each.
struct DeleteText {
    const TableInfo* table = nullptr;
    QString where;
    QString sql;
};
thread_local QVarLengthArray<DeleteText, 16> t_deleteTexts;
thread_local quint32 t_deleteTextTurn = 0;

// Resets a cached statement however the step ends, so it can be reused. Its bindings stay
// until the next run binds its own (bindAll clears them for a run that binds fewer).
struct StatementReset {
    sqlite3_stmt* statement;
    bool clearBindings = false;
    ~StatementReset()
    {
        sqlite3_reset(statement);
        if (clearBindings)
            sqlite3_clear_bindings(statement);
    }
};

SqlValue columnValue(sqlite3_stmt* statement, int i)
{
    switch (sqlite3_column_type(statement, i)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(statement, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, i);
    case SQLITE_TEXT: {
        // Read as stored, UTF-8: Qt decodes it faster than SQLite converts it to UTF-16.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
        return QString::fromUtf8(text ? text : "", sqlite3_column_bytes(statement, i));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, i));
        return QByteArray(data, sqlite3_column_bytes(statement, i));
    }
    default:
        return SqlValue{};
    }
}

// UTF-8 of the text into a buffer of at least three bytes per UTF-16 unit. A lone surrogate is
// stored as U+FFFD, as the sync wire writes it, so a text reads back, pushes and pulls the same;
// Qt's encoder alone would store '?' (and SQLite, bound UTF-16, bytes that are no UTF-8).
char* appendUtf8(char* out, QStringView text)
{
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    if (!hasLoneSurrogate(text))
        return encoder.appendToBuffer(out, text);
    return encoder.appendToBuffer(out, withLoneSurrogatesReplaced(text));
}

// Text goes in as UTF-8, the file's own encoding: bound as UTF-16, SQLite converted each value
// again itself, character by character. The bytes are SQLite's to free.
int bindText(sqlite3_stmt* statement, int slot, QStringView text)
{
    // A null QString still means the empty text, not NULL.
    if (text.isEmpty())
        return sqlite3_bind_text(statement, slot, "", 0, SQLITE_STATIC);
    auto* bytes = static_cast<char*>(sqlite3_malloc64(sqlite3_uint64(text.size()) * 3));
    if (!bytes)
        return SQLITE_NOMEM;
    const char* end = appendUtf8(bytes, text);
    return sqlite3_bind_text64(statement, slot, bytes, sqlite3_uint64(end - bytes), sqlite3_free, SQLITE_UTF8);
}

int bindValue(sqlite3_stmt* statement, int slot, const SqlValue& value)
{
    if (const auto* v = std::get_if<qint64>(&value))
        return sqlite3_bind_int64(statement, slot, *v);
    if (const auto* v = std::get_if<double>(&value))
        return sqlite3_bind_double(statement, slot, *v);
    if (const auto* v = std::get_if<QString>(&value))
        return bindText(statement, slot, *v);
    if (const auto* v = std::get_if<QByteArray>(&value))
        return sqlite3_bind_blob(statement, slot, v->constData(), int(v->size()), SQLITE_STATIC);
    return sqlite3_bind_null(statement, slot);
}

// Builds "col" = ?, ... (or the expression) and appends the bound values to `args`.
QString assignments(const ColumnMap& columns, QList<SqlValue>& args)
{
    QStringList parts;
    for (const ColumnEntry& entry : columns.entries()) {
        if (entry.expression) {
            parts.append(quoted(entry.column) + QStringLiteral(" = ") + entry.expression->sql);
        } else {
            parts.append(quoted(entry.column) + QStringLiteral(" = ?"));
            args.append(entry.value);
        }
    }
    return parts.join(QStringLiteral(", "));
}

// Builds ("a", "b") VALUES (?, expr), filling the quoted names and the bound values.
QString insertedValues(const ColumnMap& columns, QStringList& names, QList<SqlValue>& args)
{
    QStringList values;
    for (const ColumnEntry& entry : columns.entries()) {
        names.append(quoted(entry.column));
        if (entry.expression) {
            values.append(entry.expression->sql);
        } else {
            values.append(QStringLiteral("?"));
            args.append(entry.value);
        }
    }
    return QStringLiteral("(") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
        + values.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The statement cache's key for an upsert that sets every inserted column on a key conflict.
// Not a mode callers ask for: bulk upserts (pulled pages) reuse one statement per column set
// this way instead of building and looking up its text for every row.
constexpr InsertMode k_upsertEveryColumn = static_cast<InsertMode>(100);

// " ON CONFLICT(key) DO UPDATE SET a = "excluded".a, ..." over the quoted inserted names.
QString upsertTail(const TableInfo& table, const QStringList& names)
{
    QStringList key;
    for (const char* name : table.primaryKey)
        key.append(quoted(QString::fromLatin1(name)));
    QStringList parts;
    for (const QString& name : names)
        parts.append(name + QStringLiteral(" = \"excluded\".") + name);
    return QStringLiteral(" ON CONFLICT(") + key.join(QStringLiteral(", ")) + QStringLiteral(") DO UPDATE SET ")
        + parts.join(QStringLiteral(", "));
}

bool hasExpressions(const ColumnMap& columns)
{
    for (const ColumnEntry& entry : columns.entries()) {
        if (entry.expression)
            return true;
    }
    return false;
}

} // namespace

SqliteConnection::SqliteConnection(QString filePath) : m_filePath(std::move(filePath)) {}

SqliteConnection::~SqliteConnection()
{
    close();
}

void SqliteConnection::open()
{
    if (m_db)
        return;
    const QByteArray path = QFile::encodeName(m_filePath);
    // A fresh account may have no documents folder yet; the library must not fail to open for it.
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    // SQLite would create the file world-readable; make it ours alone before it sees it.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.constData(), &db,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        throw DatabaseError(DatabaseError::Kind::Sqlite,
            QStringLiteral("Cannot open %1: %2").arg(m_filePath, message), rc);
    }
    sqlite3_extended_result_codes(db, 1);
    // Another reader of the file (a backup tool, a second look at it) holds its lock only for a
    // moment; without a wait, a commit that meets it fails and the user's change is lost.
    sqlite3_busy_timeout(db, 5000);
    m_db = db;
    m_writeAccess = writeAccessOf(db);
}

int SqliteConnection::storedVersionOf(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    int version = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        version = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return version;
}

WriteAccess SqliteConnection::writeAccessOf(sqlite3* db)
{
    if (sqlite3_db_readonly(db, "main") == 1)
        return WriteAccess::ReadOnlyFile;
    // SQLite makes the journal beside the file only when a transaction first changes a page, so
    // a folder that refuses it would fail the user's first change. One change rolled back at
    // once asks now; the file itself is not written. The version is rewritten as it is.
    const int version = storedVersionOf(db);
    const QByteArray probe = "BEGIN; PRAGMA user_version = " + QByteArray::number(version);
    const int rc = sqlite3_exec(db, probe.constData(), nullptr, nullptr, nullptr) == SQLITE_OK
        ? SQLITE_OK
        : sqlite3_extended_errcode(db);
    if (!sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (rc == SQLITE_READONLY_DIRECTORY || (rc & 0xff) == SQLITE_CANTOPEN)
        return WriteAccess::ReadOnlyFolder;
    if ((rc & 0xff) == SQLITE_READONLY)
        return WriteAccess::ReadOnlyFile;
    // Anything else (a busy file, a full disk) is the business of the write that meets it.
    return WriteAccess::Writable;
}

void SqliteConnection::close()
{
    for (sqlite3_stmt* statement : std::as_const(m_statements)) {
        t_knownColumns.remove(statement);
        sqlite3_finalize(statement);
    }
    m_statements.clear();
    m_insertShapes.clear();
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
    m_writeAccess = WriteAccess::Writable;
}

void SqliteConnection::fail(int code, const QString& sql) const
{
    const QString message = m_db ? QString::fromUtf16(static_cast<const char16_t*>(sqlite3_errmsg16(m_db)))
                                 : QString::fromUtf8(sqlite3_errstr(code));
    throw DatabaseError(DatabaseError::Kind::Sqlite,
        QStringLiteral("%1 (code %2) while running: %3").arg(message).arg(code).arg(sql), code);
}

bool SqliteConnection::hasStatementIn(const void* begin, const QChar* end) const
{
    const auto* text = static_cast<const QChar*>(begin);
    if (!text || text >= end)
        return false;
    // Spaces and comments prepare to no statement at all; anything else is a statement.
    sqlite3_stmt* next = nullptr;
    const int rc = sqlite3_prepare16_v2(m_db, text, int((end - text) * 2), &next, nullptr);
    sqlite3_finalize(next);
    return rc != SQLITE_OK || next != nullptr;
}

sqlite3_stmt* SqliteConnection::prepared(const QString& sql)
{
    if (!m_db)
        throw DatabaseError(DatabaseError::Kind::Closed, QStringLiteral("The database is closed"));
    if (sqlite3_stmt* cached = m_statements.value(sql))
        return cached;
    sqlite3_stmt* statement = nullptr;
    const void* tail = nullptr;
    const int rc = sqlite3_prepare16_v3(m_db, sql.utf16(), int(sql.size() * 2), SQLITE_PREPARE_PERSISTENT,
        &statement, &tail);
    if (rc != SQLITE_OK)
        fail(rc, sql);
    if (hasStatementIn(tail, reinterpret_cast<const QChar*>(sql.utf16()) + sql.size())) {
        // SQLite would run only the first statement and drop the rest without a word.
        sqlite3_finalize(statement);
        throw DatabaseError(DatabaseError::Kind::InvalidData,
            QStringLiteral("More than one statement in: %1").arg(sql));
    }
    m_statements.insert(sql, statement);
    return statement;
}

void SqliteConnection::bindAll(sqlite3_stmt* statement, const QList<SqlValue>& args)
{
    // A cached statement keeps its last run's values; a run binding fewer leaves the rest NULL.
    if (args.size() < sqlite3_bind_parameter_count(statement))
        sqlite3_clear_bindings(statement);
    for (int i = 0; i < args.size(); ++i) {
        if (const int rc = bindValue(statement, i + 1, args[i]); rc != SQLITE_OK)
            fail(rc, QString::fromUtf8(sqlite3_sql(statement)));
    }
}

qint64 SqliteConnection::run(const QString& sql, const QList<SqlValue>& args)
{
    sqlite3_stmt* statement = prepared(sql);
    StatementReset reset{statement};
    bindAll(statement, args);
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE)
        fail(rc, sql);
    return sqlite3_changes64(m_db);
}

qint64 SqliteConnection::execute(const QString& sql, const QList<SqlValue>& args)
{
    return run(sql, args);
}

namespace {

std::shared_ptr<const ResultColumns> columnsOf(sqlite3_stmt* statement)
{
    const int count = sqlite3_column_count(statement);
    KnownColumns& known = t_knownColumns[statement];
    // A schema change makes SQLite prepare a statement again, maybe with other columns
    // ("SELECT *" after a new column): the names are compared, not trusted.
    bool same = known.columns && known.names.size() == count;
    for (int i = 0; same && i < count; ++i)
        same = std::strcmp(known.names[i].constData(), sqlite3_column_name(statement, i)) == 0;
    if (same)
        return known.columns;
    known.names.clear();
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i) {
        known.names.append(QByteArray(sqlite3_column_name(statement, i)));
        names.append(QString::fromUtf8(known.names.back()));
    }
    known.columns = std::make_shared<const ResultColumns>(std::move(names));
    return known.columns;
}

} // namespace

ResultSet SqliteConnection::query(const QString& sql, const QList<SqlValue>& args)
{
    sqlite3_stmt* statement = prepared(sql);
    StatementReset reset{statement};
    bindAll(statement, args);
    const int count = sqlite3_column_count(statement);
    auto columns = columnsOf(statement);
    ResultSet rows;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::vector<SqlValue> values;
        values.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            values.push_back(columnValue(statement, i));
        rows.append(ResultRow(columns, std::move(values)));
    }
    if (rc != SQLITE_DONE)
        fail(rc, sql);
    return rows;
}

void SqliteConnection::forEachRow(const QString& sql, const QList<SqlValue>& args,
    const std::function<void(const ResultRow&)>& each)
{
    sqlite3_stmt* statement = prepared(sql);
    StatementReset reset{statement};
    bindAll(statement, args);
    const int count = sqlite3_column_count(statement);
    const auto columns = columnsOf(statement);
    std::vector<SqlValue> values;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        values.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            values.push_back(columnValue(statement, i));
        // Each row lives only while it is mapped; its values go before the next is read.
        each(ResultRow(columns, std::exchange(values, {})));
    }
    if (rc != SQLITE_DONE)
        fail(rc, sql);
}

qint64 SqliteConnection::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

bool SqliteConnection::inTransaction() const
{
    return m_db && !sqlite3_get_autocommit(m_db);
}

void SqliteConnection::runInTransaction(const std::function<void()>& body)
{
    const bool nested = inTransaction();
    const QString savepoint = QStringLiteral("qm_sp%1").arg(m_savepointDepth);
    const QSet<QString> changedBefore = m_changed;
    execute(nested ? QStringLiteral("SAVEPOINT ") + savepoint : QStringLiteral("BEGIN"));
    ++m_savepointDepth;
    try {
        body();
        --m_savepointDepth;
        execute(nested ? QStringLiteral("RELEASE ") + savepoint : QStringLiteral("COMMIT"));
    } catch (...) {
        m_savepointDepth = std::max(0, m_savepointDepth - 1);
        m_changed = changedBefore;
        m_markedTables.clear();
        if (nested) {
            sqlite3_exec(m_db, ("ROLLBACK TO " + savepoint.toUtf8() + "; RELEASE " + savepoint.toUtf8()).constData(),
                nullptr, nullptr, nullptr);
        } else if (inTransaction()) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        throw;
    }
}

void SqliteConnection::verifyOrThrow(const TableInfo& table, const ColumnMap& columns, bool inserting,
    const std::function<QString()>& describe) const
{
    const VerificationReport report = table.verify(columns, inserting);
    if (!report.isValid())
        throw DatabaseError::invalidData(report.describe(describe()));
}

sqlite3_stmt* SqliteConnection::insertStatement(const TableInfo& table, const ColumnMap& columns, InsertMode mode)
{
    // Every row of a bulk write comes through here: the key is the table, the mode and the
    // column count only, and the few shapes that share one are told apart by the comparison
    // below; row types name their columns with literals, so the same text is usually at the
    // same address and each column costs one pointer comparison.
    const size_t key = qHashMulti(0, &table, int(mode), columns.size());
    const auto same = [](const QString& a, const QString& b) {
        return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
    };
    const auto sameShape = [&](const InsertShape& shape) {
        if (shape.table != &table || shape.mode != mode || shape.columns.size() != columns.size())
            return false;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const ColumnEntry& entry = columns.entries()[i];
            if (!same(shape.columns[i], entry.column)
                || !(entry.expression ? same(shape.expressions[i], entry.expression->sql) : shape.expressions[i].isEmpty()))
                return false;
        }
        return true;
    };
    for (auto it = m_insertShapes.constFind(key); it != m_insertShapes.cend() && it.key() == key; ++it) {
        if (sameShape(*it))
            return it->statement;
    }
    QString sql = mode == InsertMode::OrIgnore ? QStringLiteral("INSERT OR IGNORE INTO ")
        : mode == InsertMode::OrReplace       ? QStringLiteral("INSERT OR REPLACE INTO ")
                                               : QStringLiteral("INSERT INTO ");
    sql += quoted(table.name());
    InsertShape shape{&table, mode, {}, {}, nullptr};
    if (columns.isEmpty()) {
        sql += QStringLiteral(" DEFAULT VALUES");
    } else {
        QStringList names;
        QList<SqlValue> unused;
        sql += QLatin1Char(' ') + insertedValues(columns, names, unused);
        if (mode == k_upsertEveryColumn)
            sql += upsertTail(table, names);
    }
    for (const ColumnEntry& entry : columns.entries()) {
        shape.columns.append(entry.column);
        shape.expressions.append(entry.expression ? entry.expression->sql : QString());
    }
    sqlite3_stmt* statement = prepared(sql);
    shape.statement = statement;
    m_insertShapes.insert(key, std::move(shape));
    return statement;
}

void SqliteConnection::bindColumns(sqlite3_stmt* statement, const ColumnMap& columns)
{
    // The row's texts are encoded one after another into the thread's buffer and bound
    // without a copy: an allocation of ours or SQLite's for every value cost a malloc and a free,
    // each under SQLite's memory lock, for every text of a bulk write. Safe because an insert
    // runs to its end before any other statement binds, and its bindings are cleared after it.
    qsizetype needed = 0;
    for (const ColumnEntry& entry : columns.entries()) {
        if (const auto* text = entry.expression ? nullptr : std::get_if<QString>(&entry.value))
            needed += text->size() * 3;
    }
    QByteArray& buffer = t_boundText;
    if (buffer.size() < needed)
        buffer.resize(std::max(needed, qsizetype(4096)));
    char* out = buffer.data();
    int slot = 0;
    for (const ColumnEntry& entry : columns.entries()) {
        if (entry.expression)
            continue;
        ++slot;
        int rc = SQLITE_OK;
        const auto* text = std::get_if<QString>(&entry.value);
        if (text && !text->isEmpty()) {
            char* end = appendUtf8(out, *text);
            rc = sqlite3_bind_text64(statement, slot, out, sqlite3_uint64(end - out), SQLITE_STATIC, SQLITE_UTF8);
            out = end;
        } else {
            rc = bindValue(statement, slot, entry.value);
        }
        if (rc != SQLITE_OK)
            fail(rc, QString::fromUtf8(sqlite3_sql(statement)));
    }
}

qint64 SqliteConnection::insert(const TableInfo& table, const ColumnMap& columns, InsertMode mode,
    const std::function<QString()>& describe)
{
    verifyOrThrow(table, columns, true, describe);
    sqlite3_stmt* statement = insertStatement(table, columns, mode);
    qint64 changes = 0;
    {
        // Cleared as well as reset: its texts point into the buffer the next write reuses.
        const StatementReset reset{statement, true};
        bindColumns(statement, columns);
        int rc = SQLITE_ROW;
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE)
            fail(rc, QString::fromUtf8(sqlite3_sql(statement)));
        changes = sqlite3_changes64(m_db);
    }
    if (changes > 0)
        markChanged(table);
    return lastInsertRowId();
}

qint64 SqliteConnection::upsert(const TableInfo& table, const ColumnMap& columns, const ColumnMap* onConflict,
    const std::function<QString()>& describe)
{
    if (!onConflict && !columns.isEmpty() && !hasExpressions(columns))
        return insert(table, columns, k_upsertEveryColumn, describe);
    verifyOrThrow(table, columns, true, describe);
    if (onConflict)
        verifyOrThrow(table, *onConflict, false, describe);
    QStringList names;
    QList<SqlValue> args;
    const QString inserted = insertedValues(columns, names, args);
    QStringList key;
    for (const char* name : table.primaryKey)
        key.append(quoted(QString::fromLatin1(name)));
    QString set;
    if (onConflict) {
        set = assignments(*onConflict, args);
    } else {
        QStringList parts;
        for (const QString& name : names)
            parts.append(name + QStringLiteral(" = \"excluded\".") + name);
        set = parts.join(QStringLiteral(", "));
    }
    const QString sql = QStringLiteral("INSERT INTO ") + quoted(table.name()) + QLatin1Char(' ') + inserted
        + QStringLiteral(" ON CONFLICT(") + key.join(QStringLiteral(", ")) + QStringLiteral(") DO ")
        + (set.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + set);
    if (run(sql, args) > 0)
        markChanged(table);
    return lastInsertRowId();
}

qint64 SqliteConnection::update(const TableInfo& table, const ColumnMap& columns, const QString& where,
    const QList<SqlValue>& whereArgs, const std::function<QString()>& describe)
{
    verifyOrThrow(table, columns, false, describe);
    if (columns.isEmpty())
        return 0;
    QList<SqlValue> args;
    QString sql = QStringLiteral("UPDATE ") + quoted(table.name()) + QStringLiteral(" SET ")
        + assignments(columns, args);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    args.append(whereArgs);
    const qint64 changes = run(sql, args);
    if (changes > 0)
        markChanged(table);
    return changes;
}

bool SqliteConnection::replace(const TableInfo& table, const ColumnMap& columns, const std::function<QString()>& describe)
{
    verifyOrThrow(table, columns, true, describe);
    QStringList conditions;
    QList<SqlValue> keyArgs;
    for (const char* name : table.primaryKey) {
        const ColumnEntry* entry = columns.find(QLatin1StringView(name));
        if (!entry)
            throw DatabaseError::invalidData(QStringLiteral("A replaced row needs its key column %1")
                .arg(QString::fromLatin1(name)));
        conditions.append(quoted(QString::fromLatin1(name)) + QStringLiteral(" = ?"));
        keyArgs.append(entry->value);
    }
    QList<SqlValue> args;
    const QString sql = QStringLiteral("UPDATE ") + quoted(table.name()) + QStringLiteral(" SET ")
        + assignments(columns, args) + QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    args.append(keyArgs);
    const qint64 changes = run(sql, args);
    if (changes > 0)
        markChanged(table);
    return changes > 0;
}

qint64 SqliteConnection::deleteWhere(const TableInfo& table, const QString& where, const QList<SqlValue>& args)
{
    // A pull deletes the children of every recipe it writes by the same few conditions, each a
    // literal at its call: the text is found by table and condition instead of built per row.
    const auto made = std::find_if(t_deleteTexts.cbegin(), t_deleteTexts.cend(), [&](const DeleteText& known) {
        return known.table == &table
            && ((known.where.constData() == where.constData() && known.where.size() == where.size())
                || known.where == where);
    });
    QString sql;
    if (made != t_deleteTexts.cend()) {
        sql = made->sql;
    } else {
        sql = QStringLiteral("DELETE FROM ") + quoted(table.name());
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where;
        // Conditions built per call (lists of ids) take turns in the last places.
        if (t_deleteTexts.size() < t_deleteTexts.capacity())
            t_deleteTexts.append(DeleteText{&table, where, sql});
        else
            t_deleteTexts[t_deleteTexts.size() - 1 - (t_deleteTextTurn++ % 4)] = DeleteText{&table, where, sql};
    }
    const qint64 changes = run(sql, args);
    if (changes > 0)
        markChanged(table);
    return changes;
}

void SqliteConnection::markChanged(const TableInfo& table)
{
    if (std::find(m_markedTables.cbegin(), m_markedTables.cend(), &table) != m_markedTables.cend())
        return;
    m_changed.insert(table.name());
    if (m_markedTables.size() < m_markedTables.capacity())
        m_markedTables.append(&table);
}

QSet<QString> SqliteConnection::takeChangedTables()
{
    m_markedTables.clear();
    return std::exchange(m_changed, {});
}

int SqliteConnection::userVersion()
{
    const ResultSet rows = query(QStringLiteral("PRAGMA user_version;"));
    return rows.isEmpty() ? 0 : int(sqlconv::readInteger(rows.front().at(0)).value_or(0));
}

void SqliteConnection::setUserVersion(int version)
{
    // PRAGMA takes no bound parameter; the version is our own integer.
    execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

} // namespace quillmere
