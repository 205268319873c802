/*
 * Offers two ways to query by many ids: one placeholder per id, split into chunks, or all ids as
 * one JSON text behind a single placeholder.
 */
#include "services/sync/id_chunks.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "database/sqlite_connection.h"

namespace quillmere {

void IdChunks::forEachRow(SqliteConnection& connection, const QString& select, const QStringList& ids,
    const std::function<void(const ResultRow&)>& each)
{
    for (qsizetype start = 0; start < ids.size(); start += size) {
        // The last chunk takes what remains: 1200 ids give chunks of 500, 500 and 200.
        const qsizetype count = std::min<qsizetype>(size, ids.size() - start);
        QList<SqlValue> args;
        args.reserve(count);
        QString sql = select + QStringLiteral(" IN (");
        for (qsizetype i = 0; i < count; ++i) {
            sql += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
            args.append(SqlValue(ids[start + i]));
        }
        sql += u')';
        connection.forEachRow(sql, args, each);
    }
}

QString IdChunks::jsonArray(const QStringList& ids)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact));
}

} // namespace quillmere
