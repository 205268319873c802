#pragma once

#include "services/family/family_share_info.h"
#include "services/family/share_join_info.h"
#include "services/family/share_link_info.h"
#include "utils/json.h"

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AuthService;

// The client of the server's family, share and share-link endpoints, over the REST client
// (its bearer token and 15 s time-out). So far it holds the listing of every share, creating a
// one-time link and joining a collaboration link. Nothing throws; failures are logged and
// come back as empty lists, none or an error kind. Owned by whoever owns the REST client; UI thread.
class FamilyService final {
public:
    explicit FamilyService(const AuthService& auth);
    FamilyService(const FamilyService&) = delete;
    FamilyService& operator=(const FamilyService&) = delete;

    // GET /v1/family/shares: on 200 the granted and received shares; any other status, or an
    // answer that does not read, gives two empty lists (the latter with one "[Family] " line).
    QCoro::Task<FamilyShares> getAllShares() const;
    // POST /v1/share with "resourceType", "resourceId" and, when given, "snapshot" sent as it
    // is. The link on 201 with a readable answer; none otherwise.
    QCoro::Task<std::optional<ShareLinkInfo>> createShareLink(QString resourceType, QString resourceId,
        std::optional<Json> snapshot = std::nullopt) const;
    // POST /v1/share/<code>/join with {}. Signed out sends nothing; 400 is a one-time link
    // whatever the body says; other refusals are classified.
    QCoro::Task<ShareJoinResult> joinShareLink(QString code) const;

    // The code as one percent-encoded path segment.
    static QString encodedCode(const QString& code);

private:
    const AuthService& m_auth;
};

} // namespace quillmere
