#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace quillmere::test {

// The sync side of the fake server: per user, the row objects of the ten synced tables as the
// clients sent them (with the client's "updatedAt" and a server change time in microseconds,
// strictly increasing across the store), a global id -> owner map for the tables whose ids
// must not collide across accounts, and tombstones. Pages list what changed after a cursor.
// Taxonomy ids go out prefixed with the user id ("u1:tag_x"), in rows and deletions, as the
// real server sends them; a seed makes the served instants mix ISO forms (milliseconds,
// microseconds, an offset) and integers of milliseconds. Not locked itself: the server holds
// its mutex around every call.
class FakeSyncStore {
public:
    struct Page {
        QJsonObject body;
        bool found = true; // false for a page token the store never made
    };

    // A change time later than every earlier one.
    qint64 nextChangeMicros(qint64 nowMs);

    void putRow(const QString& userId, const QString& table, QJsonObject row, qint64 nowMs);
    void putDeletion(const QString& userId, const QString& entity, const QString& id, qint64 nowMs);
    std::optional<QJsonObject> row(const QString& userId, const QString& table, const QString& id) const;
    QList<QJsonObject> rows(const QString& userId, const QString& table) const;
    std::optional<QString> clientUpdatedAt(const QString& userId, const QString& table, const QString& id) const;
    std::optional<QString> owner(const QString& id) const;
    QList<QPair<QString, QString>> deletions(const QString& userId) const;

    // One row or tombstone of a table as it changed last.
    struct Change {
        QString id;
        std::optional<QJsonObject> row; // none for a tombstone
        QString listId;                 // an item tombstone's list, when its row was stored
        qint64 changeMicros = 0;
    };
    // The rows and tombstones of `table` that changed after `afterMicros`, in change order.
    QList<Change> changesAfter(const QString& userId, const QString& table, qint64 afterMicros) const;
    // The change time of a row or tombstone, or none.
    std::optional<qint64> changeMicros(const QString& userId, const QString& table, const QString& id) const;
    bool isTombstoned(const QString& userId, const QString& table, const QString& id) const;
    // The latest change time handed out so far.
    qint64 lastChangeMicros() const { return m_lastChangeMicros; }
    // A stored row changes again as it is, so every reader of changes gets it once more.
    void touchRow(const QString& userId, const QString& table, const QString& id, qint64 nowMs);
    // A change time as pages carry it.
    static QString microsText(qint64 micros);

    void setPageSize(int rows) { m_pageSize = qMax(1, rows); }
    // 0 serves the instants as stored.
    void setStampSeed(quint32 seed) { m_stampSeed = seed; }
    // `row` goes into the `table` list of page `pageNumber` (1 for the first) of every pull.
    void injectRow(int pageNumber, const QString& table, QJsonObject row);

    // One push request as a client sends it: the deletions become tombstones, then each row is
    // judged in table order. An id another user owns is a conflict; a tombstoned id was deleted
    // elsewhere; a recipe or item whose cookbook or list is not stored is rejected; a row whose
    // stored copy changed after the request's "lastSyncAt" and carries a strictly later
    // "updatedAt" is stale (kept, and the client gets it with the page). Anything else is stored.
    // Gives "conflicts", "stale", "rejected" and "deletedElsewhere".
    QJsonObject push(const QString& userId, const QJsonObject& body, qint64 nowMs);

    // A page of `userId`'s changes after `cursorMicros`, or the page a token names.
    Page page(const QString& userId, std::optional<qint64> cursorMicros, const std::optional<QString>& pageToken,
        qint64 nowMs) const;

    static const QStringList& tables();
    static bool isTaxonomy(const QString& table);
    // A token with "+", "/", "=" and a space, so a client that does not form-encode it fails.
    static QString pageToken(qint64 afterMicros, int pageNumber);
    // A cursor as pages carry it: UTC with up to six fraction digits.
    static std::optional<qint64> parseCursor(const QString& text);

private:
    struct Entry {
        QJsonObject row;
        QString clientUpdatedAt;
        qint64 changeMicros = 0;
    };
    struct Tombstone {
        QString entity;
        QString id;
        qint64 changeMicros = 0;
        QString listId;
    };
    struct User {
        QMap<QString, QMap<QString, Entry>> tables;
        QMap<QString, Tombstone> tombstones; // entity + "/" + id
    };

    QJsonObject served(const QString& userId, const QString& table, QJsonObject row) const;
    QJsonValue servedStamp(const QJsonValue& value, const QString& id, const QString& key) const;

    QMap<QString, User> m_users;
    QMap<QString, QString> m_owners;
    QMultiMap<int, QPair<QString, QJsonObject>> m_injected;
    qint64 m_lastChangeMicros = 0;
    int m_pageSize = 500;
    quint32 m_stampSeed = 0;
};

} // namespace quillmere::test
