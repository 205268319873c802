#pragma once

#include "services/family/share_join_info.h"
#include "services/share/share_envelope.h"

#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AuthService;
class CollabService;
class FamilyService;
class JoinFollowUps;

enum class ShareJoinOutcome {
    joined,         // joined and registered with the collaboration service
    ownItem,        // the user owns it already; nothing was registered
    signInDeclined, // the user did not sign in; nothing was sent (or nothing more)
    expired,        // the link is unknown or expired
    notCollab,      // a one-time copy, not a live invite
    noConnection,
    failed,         // any other refusal; `message` holds the server's text when it gave one
    unavailable,    // this build cannot bring the joined content in; `message` says why
};

struct [[nodiscard]] ShareJoinFlowResult {
    ShareJoinOutcome outcome = ShareJoinOutcome::failed;
    std::optional<ShareJoinInfo> info;
    QString message;
    // The session ran out on the first try (the viewer tells the user before asking again).
    bool sessionExpired = false;
};

// Joining a collaboration link from the share viewer, as values: sign-in when signed out, one
// retry after an expired session, then the list or cookbook registered and pulled. The viewer
// supplies how to ask for a sign-in and how to sign out. A plain value over long-lived
// services, which must outlive each call. UI thread.
class ShareJoinFlow {
public:
    struct Session {
        // Asks the user to sign in; true when they are signed in afterwards.
        std::function<QCoro::Task<bool>()> askSignIn;
        // Forgets the expired session everywhere the app keeps it.
        std::function<QCoro::Task<void>()> signOut;
    };

    ShareJoinFlow(const AuthService& auth, const FamilyService& family, CollabService& collab, JoinFollowUps& followUps);

    QCoro::Task<ShareJoinFlowResult> joinList(QString code, Session session) const;
    // The envelope's sharer is recorded as the cookbook's owner.
    QCoro::Task<ShareJoinFlowResult> joinCookbook(QString code, ShareSharer owner, Session session) const;

private:
    QCoro::Task<ShareJoinFlowResult> joinInvite(QString code, Session session) const;

    const AuthService& m_auth;
    const FamilyService& m_family;
    CollabService& m_collab;
    JoinFollowUps& m_followUps;
};

} // namespace quillmere
