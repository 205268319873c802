#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

#include "database/sqlite_connection.h"
#include "database/table_info.h"

namespace quillmere {

// Writes collected on the caller's side and run by AppDatabase::batch as one job on the worker,
// inside one transaction: they all happen or none does. A plain value, owned by its caller.
class WriteBatch {
public:
    template <typename Companion>
    void insert(const Companion& companion, InsertMode mode = InsertMode::Plain)
    {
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
        m_writes.append([values, where = std::move(where), whereArgs = std::move(whereArgs)](
                            SqliteConnection& connection) {
            connection.update(Companion::table(), values.toColumns(), where, whereArgs,
                [&] { return values.toString(); });
        });
    }
    void deleteWhere(const TableInfo& table, QString where, QList<SqlValue> args);
    // Raw SQL; `updates` names the tables to announce as changed.
    void customStatement(QString sql, QList<SqlValue> args = {}, QSet<QString> updates = {});

    bool isEmpty() const { return m_writes.isEmpty(); }
    qsizetype size() const { return m_writes.size(); }
    // Worker side: runs every write in order.
    void runOn(SqliteConnection& connection) const;

private:
    QList<std::function<void(SqliteConnection&)>> m_writes;
};

} // namespace quillmere
