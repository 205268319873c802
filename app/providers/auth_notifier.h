#pragma once

#include "providers/observable.h"
#include "services/account/auth_service.h"
#include "services/account/auth_state.h"

#include <qcoro/qcorotask.h>

namespace quillmere {

class SyncService;

// Owns the sign-in state that the shell and the account screens watch and runs the account
// operations that change it: start-up restore, the sign-in flows, the account-switch step,
// sign-out, profile update and deletion. A sign-in by another account than the last one clears the
// sync's last-sync mark, so the library is pushed whole into the new account. It starts signed out
// and idle. Owned by the application context; UI thread. Operations may overlap; the last to end
// sets the state.
class AuthNotifier final {
public:
    AuthNotifier(AuthService& service, SyncService& sync);
    AuthNotifier(const AuthNotifier&) = delete;
    AuthNotifier& operator=(const AuthNotifier&) = delete;

    const AuthState& value() const { return m_state.value(); }
    const ValueSource<AuthState>& state() const { return m_state; }

    QCoro::Task<void> initialize();
    QCoro::Task<void> signInWithGoogle();
    QCoro::Task<void> signInWithApple();
    bool appleSignInAvailable() const { return m_service.appleSignInAvailable(); }
    // A token a device transfer handed over; true when it signed the user in.
    QCoro::Task<bool> restoreFromTransfer(Secret token);
    QCoro::Task<void> signOut();
    QCoro::Task<bool> updateProfile(AuthService::ProfileChange change, AuthService::ProfileErrorCallback onError = {});
    QCoro::Task<bool> deleteAccount(std::chrono::milliseconds timeout = ServiceCaller::kDefaultTimeout);
    void clearError();

    // Sets the state as it stands; for screens' previews and tests that start from a given state.
    void publish(AuthState next) { m_state.set(std::move(next)); }

private:
    QCoro::Task<void> finishSignIn(AuthState result);
    QCoro::Task<void> handleSignInResult(AuthState result);

    AuthService& m_service;
    SyncService& m_sync;
    Observable<AuthState> m_state;
};

} // namespace quillmere
