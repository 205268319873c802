#pragma once

#include "services/account/auth_user.h"
#include "utils/secret.h"

#include <QString>

#include <optional>

namespace quillmere {

// What screens watch about the sign-in: who is signed in, whether a sign-in is running and the
// last failure text. The default value is the signed-out state. Immutable; any thread.
struct AuthState {
    std::optional<AuthUser> user;
    std::optional<Secret> token;
    bool isLoading = false;
    std::optional<QString> error;

    bool isSignedIn() const { return user.has_value() && token.has_value(); }

    static AuthState signedIn(AuthUser user, Secret token) { return {std::move(user), std::move(token), false, {}}; }
    static AuthState failed(QString error) { return {{}, {}, false, std::move(error)}; }

    // The token always stays; the user and the loading flag stay unless given; the error is
    // replaced by what is given, so a copy without one clears it.
    AuthState copyWith(std::optional<AuthUser> nextUser = {}, std::optional<bool> nextLoading = {},
                       std::optional<QString> nextError = {}) const
    {
        return {nextUser ? std::move(nextUser) : user, token, nextLoading.value_or(isLoading), std::move(nextError)};
    }

    bool operator==(const AuthState&) const = default;
};

} // namespace quillmere
