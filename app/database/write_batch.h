#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

#include "database/sqlite_connection.h"
#include "database/table_info.h"

namespace quillmere {

// Writes run by AppDatabase::batch as one job on the worker, inside one transaction: they all
// happen or none does. Either collected on the caller's side (a plain value, owned by its
// caller), or handed to a fill function on the worker, where each write runs as it is added:
// a bulk write then keeps no closure per row and frees every row on the thread that made it.
class WriteBatch {
public:
    WriteBatch() = default;
    // Worker side: a batch whose writes run at once on the connection, inside its transaction.
    explicit WriteBatch(SqliteConnection& direct) : m_direct(&direct) {}

    template <typename Companion>
    void insert(const Companion& companion, InsertMode mode = InsertMode::Plain)
    {
        if (m_direct) {
            m_direct->insert(Companion::table(), companion.toColumns(), mode, [&] { return companion.toString(); });
            ++m_directCount;
            return;
        }
        m_writes.append([companion, mode](SqliteConnection& connection) {
            connection.insert(Companion::table(), companion.toColumns(), mode,
                [&] { return companion.toString(); });
        });
    }
    template <typename Companion>
    void insertAll(const QList<Companion>& companions, InsertMode mode = InsertMode::Plain)
    {
        for (const Companion& companion : companions)
            insert(companion, mode);
    }
    template <typename Companion>
    void update(const Companion& values, QString where, QList<SqlValue> whereArgs)
    {
        if (m_direct) {
            m_direct->update(Companion::table(), values.toColumns(), where, whereArgs,
                [&] { return values.toString(); });
            ++m_directCount;
            return;
        }
        m_writes.append([values, where = std::move(where), whereArgs = std::move(whereArgs)](
                            SqliteConnection& connection) {
            connection.update(Companion::table(), values.toColumns(), where, whereArgs,
                [&] { return values.toString(); });
        });
    }
    void deleteWhere(const TableInfo& table, QString where, QList<SqlValue> args);
    // Raw SQL; `updates` names the tables to announce as changed.
    void customStatement(QString sql, QList<SqlValue> args = {}, QSet<QString> updates = {});

    bool isEmpty() const { return size() == 0; }
    // The writes collected, or run so far by a worker-side batch.
    qsizetype size() const { return m_direct ? m_directCount : m_writes.size(); }
    // Worker side: runs every write in order.
    void runOn(SqliteConnection& connection) const;

private:
    QList<std::function<void(SqliteConnection&)>> m_writes;
    SqliteConnection* m_direct = nullptr;
    qsizetype m_directCount = 0;
};

} // namespace quillmere
