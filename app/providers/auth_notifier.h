#pragma once

#include "providers/auth_state.h"
#include "providers/observable.h"

namespace quillmere {

// Holds the sign-in state that the shell and the account screens watch. It starts signed out and
// idle; the sign-in flows publish into it. Owned by the application context; UI thread.
class AuthNotifier final {
public:
    AuthNotifier() = default;
    AuthNotifier(const AuthNotifier&) = delete;
    AuthNotifier& operator=(const AuthNotifier&) = delete;

    const AuthState& value() const { return m_state.value(); }
    const ValueSource<AuthState>& state() const { return m_state; }

    void publish(AuthState next) { m_state.set(std::move(next)); }
    void clearError()
    {
        AuthState next = value();
        next.error.reset();
        m_state.set(std::move(next));
    }

private:
    Observable<AuthState> m_state;
};

} // namespace quillmere
