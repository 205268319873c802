/*
 * Runs Google's OAuth sign-in through the system browser and catches the redirect on a local port.
 * Each run makes its own verifier and state, sends the verifier's hash and the state to Google,
 * and accepts a code only when the same state comes back. It does not trade the code for tokens;
 * it returns the code with the verifier and redirect address for the caller to do so. An outcome
 * with neither error nor result means the sign-in ended without a code, for instance after a
 * timeout.
 */
#include "services/account/desktop_google_auth.h"

#include "platform/loopback_redirect_listener.h"
#include "platform/url_launcher_client.h"
#include "utils/diagnostics.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QUrlQuery>

#include <vector>

namespace quillmere {

namespace {

const QString kPageTitle = QStringLiteral("Quillmere");

void logGoogleAuth(const QString& detail)
{
    logLine(u"DesktopGoogleAuth", detail);
}

// The URL-safe alphabet without "=" padding, the form PKCE requires for the challenge.
QString base64Url(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Fills whole 32-bit words and cuts to the byte count, so the division rounds up: 5 bytes take 2
// words. The system generator is used because these texts must be unpredictable.
QString randomText(int byteCount)
{
    std::vector<quint32> words((byteCount + 3) / 4);
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    const QByteArray bytes(reinterpret_cast<const char*>(words.data()), byteCount);
    return base64Url(bytes);
}

} // namespace

DesktopGoogleAuth::DesktopGoogleAuth(const UrlLauncherClient& launcher, Settings settings)
    : m_launcher(launcher), m_settings(std::move(settings))
{
}

QString DesktopGoogleAuth::generateCodeVerifier()
{
    // 64 bytes become 86 characters, within the 43 to 128 that PKCE allows for a verifier.
    return randomText(64);
}

QString DesktopGoogleAuth::generateState()
{
    return randomText(32);
}

QString DesktopGoogleAuth::codeChallenge(QStringView verifier)
{
    // Hashes the verifier's text and not the random bytes behind it, since the text is what the
    // other side receives and hashes. The 32-byte digest becomes 43 characters.
    return base64Url(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256));
}

QUrl DesktopGoogleAuth::authorizationUrl(const QString& redirectUri, const QString& state,
                                         const QString& challenge) const
{
    QUrlQuery query;
    query.setQueryItems({
        {QStringLiteral("client_id"), m_settings.clientId},
        {QStringLiteral("redirect_uri"), redirectUri},
        {QStringLiteral("response_type"), QStringLiteral("code")},
        {QStringLiteral("scope"), QStringLiteral("openid email profile")},
        {QStringLiteral("state"), state},
        {QStringLiteral("code_challenge"), challenge},
        {QStringLiteral("code_challenge_method"), QStringLiteral("S256")},
        {QStringLiteral("access_type"), QStringLiteral("offline")},
        {QStringLiteral("prompt"), QStringLiteral("select_account")},
    });
    // Works on a copy of the configured address; setQuery replaces any query that address had.
    QUrl url = m_settings.authorizeUrl;
    // Encoded fully so that "+" in base64 texts or ":" and "/" in the redirect survive any reader.
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

QCoro::Task<DesktopGoogleAuthOutcome> DesktopGoogleAuth::signIn() const
{
    const QString verifier = generateCodeVerifier();
    const QString challenge = codeChallenge(verifier);
    const QString state = generateState();

    // Closed on every way out of here by its destructor at the latest.
    LoopbackRedirectListener listener;
    // Listening starts before the browser does: the port is part of the redirect address, and the
    // redirect must find the listener ready.
    if (!listener.listen())
        co_return DesktopGoogleAuthOutcome{{}, QStringLiteral("Could not open a local port for the sign-in")};
    const QString redirectUri = QStringLiteral("http://localhost:%1").arg(listener.port());
    logGoogleAuth(QStringLiteral("Listening on ") + redirectUri);

    const UrlLaunchResult launched = co_await m_launcher.launch(authorizationUrl(redirectUri, state, challenge));
    // A browser that did not open gives an empty outcome, which the caller treats as no sign-in; a
    // launch that failed carries its error on to the user.
    if (launched.outcome == UrlLaunchResult::Outcome::notOpened) {
        listener.close();
        logGoogleAuth(QStringLiteral("Failed to launch browser"));
        co_return DesktopGoogleAuthOutcome{};
    }
    if (launched.outcome == UrlLaunchResult::Outcome::failed) {
        listener.close();
        co_return DesktopGoogleAuthOutcome{{}, launched.error};
    }

    const std::optional<QUrl> redirect = co_await listener.waitForRedirect(m_settings.redirectWait);
    if (!redirect) {
        logGoogleAuth(QStringLiteral("Timed out waiting for redirect"));
        listener.close();
        co_return DesktopGoogleAuthOutcome{};
    }

    const QUrlQuery query(*redirect);
    const auto item = [&query](const char* name) -> std::optional<QString> {
        const QString key = QString::fromLatin1(name);
        // Keeps a missing item apart from an empty one: "code=" gives an empty text, no "code"
        // gives none.
        if (!query.hasQueryItem(key))
            return std::nullopt;
        return query.queryItemValue(key, QUrl::FullyDecoded);
    };
    const std::optional<QString> error = item("error");
    const std::optional<QString> gotState = item("state");
    const std::optional<QString> code = item("code");

    DesktopGoogleAuthOutcome outcome;
    // The order matters. A reported error ends the run first, and the state is compared before the
    // code is looked at, so a code arriving with a foreign state is dropped.
    if (error) {
        logGoogleAuth(QStringLiteral("OAuth error: ") + *error);
        listener.respond(kPageTitle, QStringLiteral("Sign-in was cancelled or failed. You can close this tab."));
    } else if (!gotState || *gotState != state) {
        logGoogleAuth(QStringLiteral("State mismatch — possible CSRF"));
        listener.respond(kPageTitle, QStringLiteral("Sign-in failed (state mismatch). Please try again."));
    } else if (!code) {
        logGoogleAuth(QStringLiteral("No auth code in redirect"));
        listener.respond(kPageTitle, QStringLiteral("Sign-in failed. Please try again."));
    } else {
        listener.respond(kPageTitle,
            QStringLiteral("Signed in successfully! You can close this tab and return to Quillmere."));
        logGoogleAuth(QStringLiteral("Got auth code, returning for server exchange"));
        // The redirect address goes along because the exchange has to repeat the one sent to
        // Google, including this run's port.
        outcome.result = DesktopGoogleAuthResult{Secret(*code), Secret(verifier), redirectUri};
    }
    // Closed after the page has been handed over, since each branch above still answers the
    // browser through the listener.
    listener.close();
    co_return outcome;
}

} // namespace quillmere
