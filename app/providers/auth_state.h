#pragma once

#include "providers/auth_user.h"

#include <QString>

#include <optional>

namespace quillmere {

// What screens watch about the sign-in: who is signed in, whether a sign-in is running and the
// last failure text. The default value is the signed-out state. Immutable; any thread.
struct AuthState {
    std::optional<AuthUser> user;
    std::optional<QString> token;
    bool isLoading = false;
    std::optional<QString> error;

    bool isSignedIn() const { return user.has_value() && token.has_value(); }

    bool operator==(const AuthState&) const = default;
};

} // namespace quillmere
