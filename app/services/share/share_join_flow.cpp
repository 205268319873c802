/*
 * Joins a shared list or cookbook by its code, asking for sign-in where needed. Both kinds go
 * through the same invite step, which renews an expired session once and tries again. After a
 * successful join by someone other than the owner, the item is marked locally as shared, and only
 * then is its content fetched. Each way out is reported as an outcome value.
 */
#include "services/share/share_join_flow.h"

#include "services/account/auth_service.h"
#include "services/collab/collab_service.h"
#include "services/family/family_service.h"
#include "services/family/join_follow_ups.h"

namespace quillmere {

namespace {

// Present join info decides first, whatever the error says; with neither info nor error the result
// is failed. An expired session would also land in the default branch, so joinInvite handles that
// case before calling here.
ShareJoinFlowResult outcomeOf(const ShareJoinResult& joined)
{
    if (joined.joined)
        return {ShareJoinOutcome::joined, joined.joined, {}};
    switch (joined.error.value_or(InviteErrorKind::other)) {
    case InviteErrorKind::notFound:
        return {ShareJoinOutcome::expired, std::nullopt, {}};
    case InviteErrorKind::notCollab:
        return {ShareJoinOutcome::notCollab, std::nullopt, {}};
    case InviteErrorKind::network:
        return {ShareJoinOutcome::noConnection, std::nullopt, {}};
    case InviteErrorKind::signedOut:
        return {ShareJoinOutcome::signInDeclined, std::nullopt, {}};
    default:
        return {ShareJoinOutcome::failed, std::nullopt, joined.message.value_or(QString())};
    }
}

} // namespace

ShareJoinFlow::ShareJoinFlow(const AuthService& auth, const FamilyService& family, CollabService& collab,
    JoinFollowUps& followUps)
    : m_auth(auth)
    , m_family(family)
    , m_collab(collab)
    , m_followUps(followUps)
{
}

// The code and session are taken by value because they are used again after the awaits; the code
// is sent a second time when the session has expired.
QCoro::Task<ShareJoinFlowResult> ShareJoinFlow::joinInvite(QString code, Session session) const
{
    if (!m_auth.isSignedIn()) {
        auto asking = session.askSignIn();
        const bool signedIn = co_await std::move(asking);
        // The answer of the prompt is not enough: the auth service must confirm the sign-in before
        // the server is asked.
        if (!signedIn || !m_auth.isSignedIn())
            co_return ShareJoinFlowResult{ShareJoinOutcome::signInDeclined, std::nullopt, {}};
    }
    auto joining = m_family.joinShareLink(code);
    ShareJoinResult joined = co_await std::move(joining);
    // A successful join has no error, and an empty optional differs from every kind, so success
    // leaves here too.
    if (joined.error != InviteErrorKind::sessionExpired)
        co_return outcomeOf(joined);

    // The expired session is ended before the prompt, so the signed-in check below cannot pass on
    // the old one.
    auto signingOut = session.signOut();
    co_await std::move(signingOut);
    auto asking = session.askSignIn();
    const bool signedIn = co_await std::move(asking);
    if (!signedIn || !m_auth.isSignedIn()) {
        ShareJoinFlowResult declined{ShareJoinOutcome::signInDeclined, std::nullopt, {}};
        // Set on both ways out after the sign-out, so the caller can tell that the earlier session
        // was ended even when the outcome is a plain one.
        declined.sessionExpired = true;
        co_return declined;
    }
    auto retrying = m_family.joinShareLink(code);
    joined = co_await std::move(retrying);
    // A second expired session is a plain failure: the user has just signed in.
    ShareJoinFlowResult result = joined.error == InviteErrorKind::sessionExpired
        ? ShareJoinFlowResult{ShareJoinOutcome::failed, std::nullopt, joined.message.value_or(QString())}
        : outcomeOf(joined);
    result.sessionExpired = true;
    co_return result;
}

QCoro::Task<ShareJoinFlowResult> ShareJoinFlow::joinList(QString code, Session session) const
{
    // Asked first, so the user is not sent through sign-in, nor the invite used, for a join that
    // cannot be completed.
    if (const std::optional<QString> reason = m_followUps.listJoinUnavailable())
        co_return ShareJoinFlowResult{ShareJoinOutcome::unavailable, std::nullopt, *reason};
    auto joining = joinInvite(std::move(code), std::move(session));
    ShareJoinFlowResult result = co_await std::move(joining);
    if (result.outcome != ShareJoinOutcome::joined)
        co_return result;
    // The info is present whenever the outcome is joined, so it can be read without a check.
    // Owners opening their own link are neither marked nor synced.
    if (result.info->isOwner) {
        result.outcome = ShareJoinOutcome::ownItem;
        co_return result;
    }
    // A failure here comes after the server has accepted the join: the outcome turns to failed
    // with the local error, while the info stays in the result.
    const PreferenceWriteResult marked = m_collab.markCollab(result.info->resourceId, result.info->permission);
    if (!marked.ok) {
        result.outcome = ShareJoinOutcome::failed;
        result.message = marked.error;
        co_return result;
    }
    auto syncing = m_followUps.syncAfterJoin();
    co_await std::move(syncing);
    co_return result;
}

QCoro::Task<ShareJoinFlowResult> ShareJoinFlow::joinCookbook(QString code, ShareSharer owner, Session session) const
{
    if (const std::optional<QString> reason = m_followUps.cookbookJoinUnavailable())
        co_return ShareJoinFlowResult{ShareJoinOutcome::unavailable, std::nullopt, *reason};
    auto joining = joinInvite(std::move(code), std::move(session));
    ShareJoinFlowResult result = co_await std::move(joining);
    if (result.outcome != ShareJoinOutcome::joined)
        co_return result;
    if (result.info->isOwner) {
        result.outcome = ShareJoinOutcome::ownItem;
        co_return result;
    }
    // Same order as for a list, but the sharer's avatar, id and name are stored as well; owner is
    // held by value so that it is still there after the awaits.
    const PreferenceWriteResult marked = m_collab.markCollabCookbook(result.info->resourceId, result.info->permission,
        owner.avatarUrl, owner.id, owner.name);
    if (!marked.ok) {
        result.outcome = ShareJoinOutcome::failed;
        result.message = marked.error;
        co_return result;
    }
    // Runs only once the mark is written, and its own result does not change the outcome.
    auto pulling = m_followUps.pullSharedNow();
    co_await std::move(pulling);
    co_return result;
}

} // namespace quillmere
