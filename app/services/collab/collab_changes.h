#pragma once

#include <QList>
#include <QStringList>

#include <optional>

#include "database/sync_journal.h"
#include "utils/json.h"

namespace quillmere {

class SqliteConnection;

// What one exchange of the collaborative lists' channel sends: the list and item objects of the
// collaborative lists changed here and the item deletions from the journal's tombstones, in the
// wire's form. Read on the database worker; a plain value.
struct CollabChanges {
    Json lists = Json::array();
    Json items = Json::array(); // the item deletions first, then the changed items
    QList<JournalEntry> deletions; // the tombstones the item deletions were made from

    bool empty() const { return lists.empty() && items.empty(); }

    // `fromSecond`: rows stamped at or after it count as changed here (selected by updated_at in
    // SQL, two reads a list); none takes every row. Items whose name is blank are never sent.
    static CollabChanges collect(SqliteConnection& connection, const QStringList& listIds, std::optional<qint64> fromSecond);
};

} // namespace quillmere
