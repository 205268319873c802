#pragma once

#include "services/family/family_info.h"
#include "services/family/family_share_info.h"
#include "services/family/share_join_info.h"
#include "services/family/share_link_info.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AuthService;
class HttpClient;

struct FamilyServiceTimeouts {
    std::chrono::milliseconds request{15'000}; // the REST client's
    std::chrono::milliseconds probe{10'000};
};

// The client of the server's family, share and share-link endpoints, over the REST client
// (its bearer token and 15 s time-out); the probe of a bare code alone goes out bare through
// the service channel. It keeps the last family read. Ids, codes and types go into paths as
// one encoded segment each, and one that cannot be a segment sends nothing. Nothing throws;
// failures are logged and come back as none, false, empty lists or an error kind. Owned by
// whoever owns the REST client; UI thread.
class FamilyService final {
public:
    using Timeouts = FamilyServiceTimeouts;

    FamilyService(const AuthService& auth, HttpClient& http, Timeouts timeouts = {});
    FamilyService(const FamilyService&) = delete;
    FamilyService& operator=(const FamilyService&) = delete;

    // The last family read from the server; none until one is, or after the server said there
    // is none or the user left or deleted it. A failed read leaves it as it was.
    const std::optional<FamilyInfo>& currentFamily() const { return m_currentFamily; }

    // GET /v1/family. 200 with a family stores it; 200 with "family": null clears it; anything
    // else is not read and keeps it.
    QCoro::Task<FamilyRead> getFamily();
    // POST /v1/family {"name"}; 201 stores the new family. Signed out sends nothing.
    QCoro::Task<CreateFamilyResult> createFamily(QString name);
    // PATCH /v1/family {"name"}; on 200 the family is read again.
    QCoro::Task<bool> updateName(QString name);
    // DELETE /v1/family; 200 clears the family.
    QCoro::Task<bool> deleteFamily();
    // POST /v1/family/join {"inviteCode"} with the code trimmed; on 200 the family is read
    // again. Signed out sends nothing.
    QCoro::Task<JoinFamilyResult> joinFamily(QString code);
    // POST /v1/family/leave {}; 200 clears the family.
    QCoro::Task<bool> leaveFamily();
    // POST /v1/family/regenerate-code {}; on 200 the family is read again and the new code given.
    QCoro::Task<std::optional<QString>> regenerateInviteCode();
    // DELETE /v1/family/members/<user id>; on 200 the family is read again.
    QCoro::Task<bool> removeMember(QString userId);
    // GET /v1/family/invite/<code trimmed>. A 404 that is no JSON object is a server without
    // previews. Signed out sends nothing.
    QCoro::Task<FamilyInvitePreviewResult> previewFamilyInvite(QString code);

    // GET /v1/family/shares: on 200 the granted and received shares; any other status, or an
    // answer that does not read, gives two empty lists (the latter with one "[Family] " line).
    QCoro::Task<FamilyShares> getAllShares() const;
    // GET /v1/family/shares/<type>/<id>: the "shares" list on 200, else empty.
    QCoro::Task<QList<FamilyShareInfo>> getSharesForResource(QString resourceType, QString resourceId) const;
    // DELETE /v1/family/shares/<share id>; true on 200.
    QCoro::Task<bool> revokeShare(QString shareId) const;
    // PATCH /v1/family/shares/<share id> {"permission"}; true on 200.
    QCoro::Task<bool> updateSharePermission(QString shareId, QString permission) const;
    // GET /v1/family/shared, with "?since=" and the instant in UTC when given: the answer
    // object whole on 200, none otherwise. The answer is one unpaged body of everything shared,
    // so it may reach kSharedContentByteCap; it is decoded on a worker.
    QCoro::Task<std::optional<Json>> getSharedContent(std::optional<QDateTime> since = std::nullopt) const;
    static constexpr qint64 kSharedContentByteCap = 32LL * 1024 * 1024;

    // The collaborative lists' channel. POST /v1/collab/push {"since" (when given), "lists",
    // "items"} and GET /v1/collab/pull[?since=]: the answer object on 200; any other status none
    // without a line, a failure or an answer that is no object none with one.
    QCoro::Task<std::optional<Json>> collabPush(Json items, Json lists, std::optional<QString> since,
        std::chrono::milliseconds timeout) const;
    QCoro::Task<std::optional<Json>> collabPull(std::optional<QString> since, std::chrono::milliseconds timeout) const;
    // POST /v1/collab/cookbook-push {"recipes"}: the answer object on 200; a refusal is logged
    // with the answer's "error".
    QCoro::Task<std::optional<Json>> collabCookbookPush(Json recipes) const;
    // POST /v1/share with "resourceType", "resourceId" and, when given, "snapshot" sent as it
    // is. The link on 201 with a readable answer; none otherwise.
    QCoro::Task<std::optional<ShareLinkInfo>> createShareLink(QString resourceType, QString resourceId,
        std::optional<Json> snapshot = std::nullopt) const;
    // POST /v1/share as a live invite: "kind" "collab" and the permission after the resource.
    QCoro::Task<std::optional<ShareLinkInfo>> createCollabLink(QString resourceType, QString resourceId,
        QString permission, std::optional<Json> snapshot) const;
    // POST /v1/share/<code>/join with {}. Signed out sends nothing; 400 is a one-time link
    // whatever the body says; other refusals are classified.
    QCoro::Task<ShareJoinResult> joinShareLink(QString code) const;
    // GET /v1/share/<code> with no header at all and its own 10 s: the status of any answer,
    // none when none came.
    QCoro::Task<std::optional<int>> probeShareCode(QString code) const;

private:
    const AuthService& m_auth;
    HttpClient& m_http;
    Timeouts m_timeouts;
    std::optional<FamilyInfo> m_currentFamily;
};

} // namespace quillmere
