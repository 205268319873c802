#pragma once

#include "providers/observable.h"
#include "services/account/auth_state.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

class QWidget;

namespace quillmere {

class AppContext;

// Makes sure somebody is signed in before an action that needs an account. Already signed in
// (a user and a token in AuthService): yes at once, nothing shown. Otherwise a sheet asks the
// user to continue with Google or Apple, under the caller's icon and sentence, and runs the
// chosen sign-in through AuthNotifier. Dismissed, it answers whether somebody is signed in and
// starts nothing. A failed sign-in's error text is shown in a toast while the caller is still
// shown. The answer is whether AuthService holds a user and a token at the end. GUI thread.
QCoro::Task<bool> promptSignIn(QWidget* context, AppContext& app, QString icon, QString message);

inline constexpr std::chrono::milliseconds kAuthReadyWait{15'000};

// Starts the bound of one wait: calls onTimeout once after `wait` (tests call it when they like).
using AuthReadyTimeout = std::function<void(std::chrono::milliseconds wait, std::function<void()> onTimeout)>;

// Returns once the sign-in state is no longer loading: at once when it is not, else at its first
// state that is not, and after kAuthReadyWait at the latest. The state going away ends the wait
// too. Never fails; the caller then reads whatever state there is. Unset timeout: a real timer.
QCoro::Task<void> waitForAuthReady(const ValueSource<AuthState>& auth, AuthReadyTimeout timeout = {});

} // namespace quillmere
