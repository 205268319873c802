#pragma once

#include "services/community/community_publish.h"
#include "services/community/creator_profile.h"
#include "services/community/my_publication.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace quillmere {

class AuthService;
class Clock;

// The client of the service's public community, as far as the account page and the cookbooks screen
// ask: the signed-in user's publications, a creator's profile and publishing. Requests go through
// AuthService's verbs, so they carry the bearer while signed in. No call fails towards its caller:
// any other status gives the neutral result silently, and a failure (no answer, a body that is no
// JSON, a record that does not read) gives it with one "[Community] <operation>: " line. Holds no
// state. Owned by the application context; UI thread.
class CommunityService final {
public:
    CommunityService(const AuthService& auth, const Clock& clock);
    CommunityService(const CommunityService&) = delete;
    CommunityService& operator=(const CommunityService&) = delete;

    // GET /v1/community/me/publications: "publications" on 200, else an empty list.
    QCoro::Task<QList<MyPublication>> getMyPublications() const;
    // GET /v1/community/creator/{id} (the id inserted as it is): the profile on 200, else none.
    QCoro::Task<std::optional<CreatorProfile>> getCreatorProfile(QString userId) const;

    // POST /v1/community with the request's body. 201: success with "id" and "status". Any other
    // status: the answer's "error" text, "Unknown error" without one, "Request failed" when the
    // body is no JSON object. No answer at all: "Connection error".
    QCoro::Task<CommunityPublishResult> publish(CommunityPublishRequest request) const;

private:
    const AuthService& m_auth;
    const Clock& m_clock;
};

} // namespace quillmere
