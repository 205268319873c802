/*
 * Each write either runs at once, when the batch holds a direct connection, or is stored as a
 * closure that runOn later replays in the order of adding. A direct batch counts its writes
 * instead of storing them, so runOn finds nothing to replay there.
 */
#include "database/write_batch.h"

namespace quillmere {

namespace {

void runCustom(SqliteConnection& connection, const QString& sql, const QList<SqlValue>& args,
    const QSet<QString>& updates)
{
    connection.execute(sql, args);
    for (const QString& table : updates)
        connection.markChanged(table);
}

} // namespace

void WriteBatch::deleteWhere(const TableInfo& table, QString where, QList<SqlValue> args)
{
    if (m_direct) {
        m_direct->deleteWhere(table, where, args);
        ++m_directCount;
        return;
    }
    // The table is captured by reference, so it must outlive the batch; the condition and its
    // arguments are moved in and owned by the closure.
    m_writes.append([&table, where = std::move(where), args = std::move(args)](SqliteConnection& connection) {
        connection.deleteWhere(table, where, args);
    });
}

void WriteBatch::customStatement(QString sql, QList<SqlValue> args, QSet<QString> updates)
{
    if (m_direct) {
        runCustom(*m_direct, sql, args, updates);
        ++m_directCount;
        return;
    }
    m_writes.append([sql = std::move(sql), args = std::move(args), updates = std::move(updates)](
                        SqliteConnection& connection) { runCustom(connection, sql, args, updates); });
}

void WriteBatch::runOn(SqliteConnection& connection) const
{
    for (const auto& write : m_writes)
        write(connection);
}

} // namespace quillmere
