#pragma once

#include "support/http_exchange.h"

#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <optional>

namespace quillmere::test {

class FakeFamilyStore;
class FakeShareStore;
class FakeSyncStore;

// The collaboration routes of FakeServiceServer over the one model of the sync store: a
// collaborative list or shared cookbook is its owner's rows there, so a member's change is a
// change of the owner's row that the owner's other devices pull. Members and permissions come
// from the family store's share records (a removed member loses the list); an owner holds "full"
// on each list it made a collaboration link for or shared.
//
// POST /v1/collab/push and GET /v1/collab/pull?since= answer every change of the caller's lists
// after `since` except the rows this request wrote, plus the stored copy of each row the request
// lost (items are last-writer-wins by "updatedAt", a deletion winning a tie), "serverTime" and
// the full permission map. POST /v1/collab/cookbook-push writes the owner's recipes for "edit" or
// "add", else 403 {error}; GET /v1/family/shared[?since=] is a page of what is shared with the
// caller. Not locked itself: the server holds its mutex around every call.
class FakeCollabStore {
public:
    FakeCollabStore(FakeSyncStore& sync, FakeFamilyStore& families, FakeShareStore& shares);

    // None when the request is not one of these routes.
    std::optional<HttpResponse> handle(const HttpRequest& request, const std::optional<QString>& callerId, qint64 nowMs);

    // List id -> {owner id, permission} for every collaborative list the user may see.
    struct Access {
        QString ownerId;
        QString permission;
    };
    QMap<QString, Access> listAccess(const QString& userId) const;

private:
    HttpResponse exchange(const QString& callerId, const std::optional<QJsonObject>& body, const QString& sinceText,
        qint64 nowMs);
    HttpResponse cookbookPush(const QString& callerId, const QJsonObject& body, qint64 nowMs);
    HttpResponse familyShared(const QString& callerId, const QString& sinceText, qint64 nowMs) const;
    // The serverTime of an answer: no change made so far is after it.
    QString serverTime(qint64 nowMs) const;
    static bool canEditCookbook(const QString& permission);

    FakeSyncStore& m_sync;
    FakeFamilyStore& m_families;
    FakeShareStore& m_shares;
    // Item id -> the "updatedAt" (ms) of the deletion that removed it, for last-writer-wins.
    QHash<QString, qint64> m_deletedAtMs;
};

} // namespace quillmere::test
