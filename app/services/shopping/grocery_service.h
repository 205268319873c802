#pragma once

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace quillmere {

class AuthService;
class Clock;
class SecureStore;
class UrlLauncherClient;
struct BuildSettings;

// How the grocery sign-in callback ended.
enum class GroceryExchange {
    connected,
    refusedState, // no sign-in of ours is waiting for this answer: nothing was sent
    failed,       // the server said no, answered something unusable, or a token could not be stored
};

// The Kroger cart connection: starts the OAuth sign-in in the browser, turns the code the
// callback brings into cart tokens through the service's own server, and keeps them in the
// secure store only (never the preference file or a log). The sign-in carries a random state
// kept in the secure store for ten minutes and used once, so a callback link that another page
// opened cannot make the app exchange a code it did not ask for. Owned by the application
// context; UI thread.
class GroceryService {
public:
    static constexpr char kTokenKey[] = "grocery_kroger_cart_token";
    static constexpr char kRefreshTokenKey[] = "grocery_kroger_cart_refresh_token";
    static constexpr char kExpiryKey[] = "grocery_kroger_token_expiry";
    // The waiting sign-in's state and when it was made: "<state> <ms since the epoch>".
    static constexpr char kStateKey[] = "grocery_kroger_oauth_state";
    static constexpr char kRedirectUri[] = "quillmere://kroger-callback";
    static constexpr char kExchangePath[] = "/v1/grocery/kroger/exchange-code";
    static constexpr char kScopes[] = "cart.basic:write profile.compact";
    static constexpr qint64 kStateLifetimeMs = 10 * 60 * 1000;
    static constexpr qint64 kDefaultExpiresInSeconds = 1800;
    // The token answer is a few hundred bytes; anything near this is not one.
    static constexpr qint64 kAnswerByteCap = 64 * 1024;

    GroceryService(SecureStore& store, const AuthService& auth, const BuildSettings& settings,
        const UrlLauncherClient& launcher, const Clock& clock,
        std::chrono::milliseconds exchangeTimeout = std::chrono::seconds(15));

    // A non-empty cart token is stored.
    QCoro::Task<bool> isConfigured() const;
    // Stores a fresh state and opens the authorisation page; false (and the reason logged)
    // without a client id, when the state cannot be stored or the browser does not open.
    QCoro::Task<bool> krogerStartOAuthLogin() const;
    // Exchanges `code` only when `state` is the waiting sign-in's (which is then used up).
    QCoro::Task<GroceryExchange> krogerExchangeAuthCode(QString code, QString state) const;

    // The authorisation page for this state; none without a client id.
    std::optional<QUrl> authorizeUrl(const QString& state) const;
    // 128 random bits from the system's generator, base64url without padding.
    static QString newState();
    // Equal texts, compared in time that does not depend on where they differ.
    static bool sameSecret(const QString& a, const QString& b);

private:
    QCoro::Task<bool> takeState(QString state) const;
    QCoro::Task<GroceryExchange> exchange(QString code) const;

    SecureStore& m_store;
    const AuthService& m_auth;
    const BuildSettings& m_settings;
    const UrlLauncherClient& m_launcher;
    const Clock& m_clock;
    std::chrono::milliseconds m_exchangeTimeout;
};

} // namespace quillmere
