/*
 * Runs the account operations as coroutines that await the service and publish the outcome as one
 * shared state. Both sign-in flows end in finishSignIn, which tells a sign-in from a cancel and
 * from a failure. Successful sign-ins and transfers then pass through handleSignInResult, which
 * compares the user id with the last bound one before the signed-in state goes out. The bound id
 * thus links one session to the next.
 */
#include "providers/auth_notifier.h"

#include "services/sync/sync_service.h"
#include "utils/diagnostics.h"

namespace quillmere {

AuthNotifier::AuthNotifier(AuthService& service, SyncService& sync) : m_service(service), m_sync(sync) {}

QCoro::Task<void> AuthNotifier::initialize()
{
    // A whole new state rather than a copy: until the service answers, watchers see nobody signed
    // in and loading set.
    m_state.set(AuthState{{}, {}, true, {}});
    const AuthState restored = co_await m_service.initialize();
    m_state.set(restored);
    // A restored session skips the account-switch check but still records its id, so a later
    // sign-in has something to compare with.
    if (restored.isSignedIn())
        co_await m_service.saveLastBoundUserId(restored.user->id);
}

QCoro::Task<void> AuthNotifier::signInWithGoogle()
{
    m_state.set(value().copyWith({}, true, std::nullopt));
    logLine(u"Auth", QStringLiteral("Starting Google sign-in..."));
    const AuthState result = co_await m_service.signInWithGoogle();
    logLine(u"Auth", QStringLiteral("Result: isSignedIn=%1, error=%2, user=%3")
        .arg(result.isSignedIn() ? u"true" : u"false", result.error.value_or(QStringLiteral("null")),
             result.user ? result.user->displayName() : QStringLiteral("null")));
    co_await finishSignIn(result);
}

QCoro::Task<void> AuthNotifier::signInWithApple()
{
    m_state.set(value().copyWith({}, true, std::nullopt));
    co_await finishSignIn(co_await m_service.signInWithApple());
}

// Three outcomes: a user with a token goes on to the account check, no user and no error counts as
// a cancel, and an error replaces the whole state with a failed one.
QCoro::Task<void> AuthNotifier::finishSignIn(AuthState result)
{
    if (result.isSignedIn())
        co_await handleSignInResult(std::move(result));
    else if (!result.error)
        m_state.set(value().copyWith({}, false, std::nullopt)); // cancelled: whoever was signed in stays
    else
        m_state.set(AuthState::failed(*result.error));
}

QCoro::Task<bool> AuthNotifier::restoreFromTransfer(Secret token)
{
    m_state.set(value().copyWith({}, true, std::nullopt));
    AuthState result = co_await m_service.restoreFromTransfer(std::move(token));
    if (!result.isSignedIn()) {
        // Unlike finishSignIn, a failure here is laid over the current state instead of replacing
        // it, and a result without an error just ends the loading.
        m_state.set(value().copyWith({}, false, result.error));
        co_return false;
    }
    co_await handleSignInResult(std::move(result));
    co_return true;
}

// The result must hold a user, as the id is read unchecked; both callers test isSignedIn first.
// With last id "a" and new id "b" the sync mark is cleared; with "a" twice, or no last id, it is
// left alone.
QCoro::Task<void> AuthNotifier::handleSignInResult(AuthState result)
{
    const QString newId = result.user->id;
    const std::optional<QString> last = co_await m_service.lastBoundUserId();
    if (last && *last != newId) {
        // The library stays and is pushed into the new account by its first (full) sync.
        logLine(u"Auth", QStringLiteral("Account switch: ") + *last + QStringLiteral(" → ") + newId +
                QStringLiteral(" (local data preserved)"));
        // A failed write is logged there; the sign-in goes on and the next run is merely not full.
        const PreferenceWriteResult cleared = co_await m_sync.clearLastSyncAt();
        Q_UNUSED(cleared);
    }
    // Saved after the mark is cleared: if the run ends between the two, the old id is still stored
    // and the next sign-in sees the switch again.
    co_await m_service.saveLastBoundUserId(newId);
    // Published last, so a watcher that reacts to the signed-in state does so after the switch
    // step and the id write have finished.
    m_state.set(std::move(result));
}

QCoro::Task<void> AuthNotifier::signOut()
{
    co_await m_service.signOut();
    m_state.set(AuthState{});
}

QCoro::Task<bool> AuthNotifier::updateProfile(AuthService::ProfileChange change, AuthService::ProfileErrorCallback onError)
{
    // A null user means the update did not go through: the shared state stays as it was, and the
    // callback is the way to report errors.
    const std::optional<AuthUser> user = co_await m_service.updateProfile(std::move(change), std::move(onError));
    if (!user)
        co_return false;
    m_state.set(value().copyWith(*user, std::nullopt, std::nullopt));
    co_return true;
}

// On failure the error text is set before the return, because the data reset reads it from the
// state once it gets false.
QCoro::Task<bool> AuthNotifier::deleteAccount(std::chrono::milliseconds timeout)
{
    m_state.set(value().copyWith({}, true, std::nullopt));
    const bool deleted = co_await m_service.deleteAccount(timeout);
    if (deleted)
        m_state.set(AuthState{});
    else
        m_state.set(value().copyWith({}, false, QStringLiteral("Failed to delete account")));
    co_return deleted;
}

void AuthNotifier::clearError()
{
    m_state.set(value().copyWith({}, std::nullopt, std::nullopt));
}

} // namespace quillmere
