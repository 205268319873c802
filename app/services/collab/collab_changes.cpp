/*
 * Gathers what changed in the given shopping lists since a given second, as JSON rows ready to
 * send. Tombstones are read first and give both a deletion record and a short item row; then each
 * list contributes its own row and its items. The start is inclusive in all three queries, so a
 * change in the boundary second is collected again by a later call from that second.
 */
#include "services/collab/collab_changes.h"

#include <limits>

#include "database/sqlite_connection.h"
#include "services/sync/id_chunks.h"
#include "services/collab/collab_channel.h"

namespace quillmere {

namespace {

// SQL NULL becomes JSON null, so the key stays in the object with no value.
Json textOrNull(const SqlValue& value)
{
    const std::optional<QString> text = sqlconv::readText(value);
    return text ? toJson(*text) : Json();
}

// The columns read through this hold seconds and iso takes microseconds: 5 becomes 5,000,000. A
// missing value counts as 0, the epoch.
QString secondsIso(const SqlValue& value)
{
    return CollabChannel::iso(sqlconv::readInteger(value).value_or(0) * 1'000'000);
}

} // namespace

CollabChanges CollabChanges::collect(SqliteConnection& c, const QStringList& listIds, std::optional<qint64> fromSecond)
{
    CollabChanges out;
    // Without a start the lowest possible value lets every stored time through.
    const qint64 second = fromSecond.value_or(std::numeric_limits<qint64>::min());
    // Tombstone times are in milliseconds, so a start of 1,700,000,000 is compared as
    // 1,700,000,000,000. The lowest value is passed unscaled, since multiplying it would overflow.
    const ResultSet tombstones = c.query(QStringLiteral(
        "SELECT entity_id, deleted_at, parent_id FROM sync_tombstones WHERE entity = ? AND deleted_at >= ? "
        "AND parent_id IN (SELECT value FROM json_each(?)) ORDER BY deleted_at, entity_id"),
        {SyncJournal::shoppingListItems, SqlValue(fromSecond ? second * 1000 : second), IdChunks::jsonArray(listIds)});
    for (const ResultRow& row : tombstones) {
        const QString id = sqlconv::readText(row.at(0)).value_or(QString());
        const qint64 deletedMs = sqlconv::readInteger(row.at(1)).value_or(0);
        const QString listId = sqlconv::readText(row.at(2)).value_or(QString());
        out.deletions.append({SyncJournal::shoppingListItems, id, QDateTime::fromMSecsSinceEpoch(deletedMs, Qt::UTC), listId});
        const QString at = CollabChannel::iso(deletedMs * 1000);
        // The deletion time doubles as updatedAt, and no name or other content goes along.
        out.items.push_back(Json{{"id", toUtf8String(id)}, {"listId", toUtf8String(listId)},
            {"updatedAt", toUtf8String(at)}, {"deletedAt", toUtf8String(at)}});
    }
    // The item query does not depend on the list query: a list that did not change itself still
    // yields its changed items.
    for (const QString& listId : listIds) {
        const ResultSet lists = c.query(QStringLiteral(
            "SELECT id, name, color, updated_at, deleted_at FROM shopping_lists WHERE id = ? AND updated_at >= ?"),
            {listId, SqlValue(second)});
        for (const ResultRow& row : lists) {
            Json list{{"id", toUtf8String(listId)}, {"name", textOrNull(row.at(1))}, {"color", textOrNull(row.at(2))},
                {"updatedAt", toUtf8String(secondsIso(row.at(3)))}};
            // Rows marked as deleted are collected too; the key is present only for them, so a
            // live row has no deletedAt at all.
            if (!isNull(row.at(4)))
                list["deletedAt"] = toUtf8String(secondsIso(row.at(4)));
            out.lists.push_back(std::move(list));
        }
        const ResultSet items = c.query(QStringLiteral(
            "SELECT id, name, quantity, unit, is_checked, note, sort_order, updated_at, deleted_at "
            "FROM shopping_list_items WHERE list_id = ? AND updated_at >= ? ORDER BY sort_order, id"),
            {listId, SqlValue(second)});
        for (const ResultRow& row : items) {
            const QString name = sqlconv::readText(row.at(1)).value_or(QString());
            // A name of spaces alone counts as empty, and its item is left out.
            if (name.trimmed().isEmpty())
                continue;
            Json item{{"id", textOrNull(row.at(0))}, {"listId", toUtf8String(listId)}, {"name", toUtf8String(name)},
                {"quantity", textOrNull(row.at(2))}, {"unit", textOrNull(row.at(3))},
                {"isChecked", sqlconv::readBoolean(row.at(4)).value_or(false)}, {"note", textOrNull(row.at(5))},
                {"sortOrder", sqlconv::readInteger(row.at(6)).value_or(0)},
                {"updatedAt", toUtf8String(secondsIso(row.at(7)))}};
            if (!isNull(row.at(8)))
                item["deletedAt"] = toUtf8String(secondsIso(row.at(8)));
            out.items.push_back(std::move(item));
        }
    }
    return out;
}

} // namespace quillmere
