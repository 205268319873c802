#pragma once

#include "services/account/auth_state.h"
#include "services/account/auth_user.h"
#include "services/account/service_caller.h"
#include "utils/secret.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace quillmere {

class AppleSignInClient;
class DesktopGoogleAuth;
class SecureStore;

// What the start-up and transfer check of a token gave: a user, or whether the server answered
// at all (and with which status).
struct [[nodiscard]] TokenCheck {
    bool reachable = false;
    int status = 0;
    std::optional<AuthUser> user;
};

struct [[nodiscard]] DiscordStatus {
    std::optional<QString> discordId;
    bool linked = false;
};

// The client of the service's own server and the keeper of the session: the token and the user,
// mirrored into the secure store under four keys. It holds no state that screens watch
// (AuthNotifier does). Requests go out through ServiceCaller, which never follows a redirect.
// The token lives in a Secret and is revealed only where a request is built or stored. Owned by
// the application context; UI thread.
class AuthService final {
public:
    struct Parts {
        const ServiceCaller& caller;
        SecureStore& store;
        const DesktopGoogleAuth& google;
        const AppleSignInClient& apple;
    };

    static inline const QString kTokenKey = QStringLiteral("auth_jwt");
    static inline const QString kUserKey = QStringLiteral("auth_user");
    static inline const QString kProviderKey = QStringLiteral("auth_provider");
    static inline const QString kLastBoundUserKey = QStringLiteral("last_bound_user_id");
    static constexpr std::chrono::milliseconds kTokenCheckTimeout{10'000};

    explicit AuthService(Parts parts);
    AuthService(const AuthService&) = delete;
    AuthService& operator=(const AuthService&) = delete;

    const std::optional<AuthUser>& currentUser() const { return m_user; }
    const std::optional<Secret>& token() const { return m_token; }
    bool isSignedIn() const { return m_user && m_token; }
    const ServiceCaller& caller() const { return m_caller; }

    // The verbs of every signed-in request: the bearer is added while a token is held. Statuses
    // are not judged; transport failures come back in the response.
    QCoro::Task<ServiceResponse> request(QByteArray method, QString path, std::optional<Json> body = std::nullopt,
        std::chrono::milliseconds timeout = ServiceCaller::kDefaultTimeout) const;
    QCoro::Task<ServiceResponse> get(QString path, std::chrono::milliseconds timeout = ServiceCaller::kDefaultTimeout) const;
    QCoro::Task<ServiceResponse> post(QString path, Json body, std::chrono::milliseconds timeout = ServiceCaller::kDefaultTimeout) const;
    QCoro::Task<ServiceResponse> postBytes(QString path, QByteArray jsonBody,
        std::chrono::milliseconds timeout = ServiceCaller::kDefaultTimeout, qint64 byteCap = HttpRequest::kApiByteCap) const;
    // A GET whose answer may be larger than an API answer's cap.
    QCoro::Task<ServiceResponse> getLarge(QString path, std::chrono::milliseconds timeout, qint64 byteCap) const;
    QCoro::Task<ServiceResponse> put(QString path, Json body) const;
    QCoro::Task<ServiceResponse> patch(QString path, Json body) const;
    QCoro::Task<ServiceResponse> remove(QString path) const;

    // Start-up: the saved session, checked with the server. Only 401 and 403 end it; any other
    // answer or none keeps the saved copy. Never fails; loading is off in the result.
    QCoro::Task<AuthState> initialize();
    // GET /v1/auth/me with that token, whatever the session holds.
    QCoro::Task<TokenCheck> checkToken(Secret token) const;

    QCoro::Task<AuthState> signInWithGoogle();
    QCoro::Task<AuthState> signInWithApple();
    bool appleSignInAvailable() const;
    QCoro::Task<AuthState> restoreFromTransfer(Secret token);
    // POSTs the body without a bearer; on 200 or 201 the answer's token and user become the
    // session and are stored.
    QCoro::Task<AuthState> exchangeToken(Json body, QString path, QString provider);

    // Forgets the session here and in the store; the server is not told. The last bound user stays.
    QCoro::Task<void> signOut();

    QCoro::Task<void> saveLastBoundUserId(QString id);
    QCoro::Task<std::optional<QString>> lastBoundUserId() const;

    struct ProfileChange {
        std::optional<QString> name;
        std::optional<QString> avatarUrl;
    };
    using ProfileErrorCallback = std::function<void(int status, const Json& answer)>;
    QCoro::Task<std::optional<AuthUser>> updateProfile(ProfileChange change, ProfileErrorCallback onError = {});
    QCoro::Task<DiscordStatus> discordStatus() const;
    QCoro::Task<bool> unlinkDiscord();
    // The page that links a Discord account, with the token in the fragment (never sent to the
    // server by the browser). Made when the user asks for it; never logged or kept.
    std::optional<Secret> discordLinkUrl() const;
    // True once the server took the deletion (200 or 204) and the user is signed out.
    QCoro::Task<bool> deleteAccount(std::chrono::milliseconds timeout = ServiceCaller::kDefaultTimeout);

private:
    QCoro::Task<void> saveUser(const AuthUser& user);
    QCoro::Task<void> clearStorage();
    // Writes the token, user and provider in that order; the first failure's text, or empty.
    QCoro::Task<QString> storeSession(const Secret& token, const AuthUser& user, const QString& provider);

    const ServiceCaller& m_caller;
    SecureStore& m_store;
    const DesktopGoogleAuth& m_google;
    const AppleSignInClient& m_apple;
    std::optional<AuthUser> m_user;
    std::optional<Secret> m_token;
};

} // namespace quillmere
