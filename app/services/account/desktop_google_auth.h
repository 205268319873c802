#pragma once

#include "utils/secret.h"

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace quillmere {

class UrlLauncherClient;

// What the browser step of one Google attempt gave: the code for the server to exchange, with
// the attempt's PKCE verifier and redirect URI.
struct DesktopGoogleAuthResult {
    Secret code;
    Secret codeVerifier;
    QString redirectUri;
};

// The browser step's end: a result, none (cancelled, refused, timed out: the browser page told
// the user), or an error that the sign-in reports.
struct [[nodiscard]] DesktopGoogleAuthOutcome {
    std::optional<DesktopGoogleAuthResult> result;
    QString error;
};

// Desktop Google sign-in: an OAuth 2.0 authorization-code flow with PKCE, a loopback listener on
// 127.0.0.1 for the redirect and the system browser. Each attempt makes a fresh verifier, state
// and listener; nothing of it is stored. Owned by the application context; UI thread.
class DesktopGoogleAuth {
public:
    static constexpr std::chrono::milliseconds kRedirectWait{300'000};

    struct Settings {
        QUrl authorizeUrl;
        QString clientId;
        // How long the browser has to come back; tests shorten it.
        std::chrono::milliseconds redirectWait = kRedirectWait;
    };

    DesktopGoogleAuth(const UrlLauncherClient& launcher, Settings settings);

    QCoro::Task<DesktopGoogleAuthOutcome> signIn() const;

    // base64url without padding of 64 (verifier) or 32 (state) bytes of the system's secure source.
    static QString generateCodeVerifier();
    static QString generateState();
    // base64url without padding of SHA-256 of the verifier's UTF-8 bytes (RFC 7636, S256).
    static QString codeChallenge(QStringView verifier);
    // The authorize URL with its nine parameters in the order the endpoint documents them.
    QUrl authorizationUrl(const QString& redirectUri, const QString& state, const QString& challenge) const;

private:
    const UrlLauncherClient& m_launcher;
    Settings m_settings;
};

} // namespace quillmere
