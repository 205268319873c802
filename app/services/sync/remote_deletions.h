#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

#include "utils/json.h"

namespace quillmere {

class SqliteConnection;

// Removes rows deleted on another device or by the server: a page's "deletions", the push
// answers' "deletedElsewhere" and single pulled rows marked deleted. Children go before their
// parent; a deleted cookbook's live recipes go to the trash rather than away. Runs on the
// database worker inside the caller's transaction; holds only the connection.
class RemoteDeletions {
public:
    RemoteDeletions(SqliteConnection& connection, QDateTime now) : m_connection(connection), m_now(std::move(now)) {}

    // `entries`: a list of {"entity", "id"} objects. Gives how many named a known entity and an
    // id, whether or not a local row matched. A non-object element or a key of the wrong type
    // throws PulledPageError.
    // `skipped` names rows the caller leaves alone: their deletions are passed over.
    qint64 applyAll(const Json& entries, const std::function<bool(const QString& entity, const QString& id)>& skipped = {});
    // One deletion; false for an entity outside the ten tables.
    bool apply(const QString& entity, const QString& id);

private:
    void deleteCookbook(const QString& id);
    void deleteRecipe(const QString& id);

    SqliteConnection& m_connection;
    QDateTime m_now;
};

} // namespace quillmere
