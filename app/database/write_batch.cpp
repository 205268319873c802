#include "database/write_batch.h"

namespace quillmere {

void WriteBatch::deleteWhere(const TableInfo& table, QString where, QList<SqlValue> args)
{
    m_writes.append([&table, where = std::move(where), args = std::move(args)](SqliteConnection& connection) {
        connection.deleteWhere(table, where, args);
    });
}

void WriteBatch::customStatement(QString sql, QList<SqlValue> args, QSet<QString> updates)
{
    m_writes.append([sql = std::move(sql), args = std::move(args), updates = std::move(updates)](
                        SqliteConnection& connection) {
        connection.execute(sql, args);
        for (const QString& table : updates)
            connection.markChanged(table);
    });
}

void WriteBatch::runOn(SqliteConnection& connection) const
{
    for (const auto& write : m_writes)
        write(connection);
}

} // namespace quillmere
