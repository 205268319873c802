#pragma once

#include "utils/secret.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace quillmere {

class MethodChannel;
class PluginRegistry;

// What the platform's Sign in with Apple sheet handed over. Names come only when the platform
// shares them, as a rule on the first authorisation.
struct AppleCredential {
    std::optional<Secret> identityToken;
    Secret authorizationCode;
    std::optional<QString> givenName;
    std::optional<QString> familyName;
};

struct [[nodiscard]] AppleCredentialResult {
    std::optional<AppleCredential> credential;
    bool cancelled = false;
    QString error; // when neither a credential nor a cancellation
};

// The app's typed view of the "quillmere/apple_sign_in" channel, asking for the e-mail and
// full-name scopes. This desktop has no Sign in with Apple, so the plugin answers
// "unavailable" and so does a registry without it. UI thread.
class AppleSignInClient {
public:
    explicit AppleSignInClient(const PluginRegistry* registry);

    QCoro::Task<AppleCredentialResult> requestCredential() const;
    // Whether this desktop offers it at all: a plugin that answers "isAvailable" without refusing.
    bool isAvailable() const;

    static QString unavailableText() { return QStringLiteral("Sign in with Apple is not available on this computer"); }

private:
    MethodChannel* m_channel = nullptr;
};

} // namespace quillmere
