/*
 * Keeps the signed-in session as a token and a user in memory, mirrors it to the secure store and
 * sends API requests with that token. Google and Apple sign-in each turn a provider's answer into
 * a JSON body and end in exchangeToken, while start-up and transfer begin with an existing token
 * and ask checkToken about it. These paths meet in m_token and m_user, which the request, profile
 * and Discord methods then use. A saved token reaches requests once initialize has put it in
 * m_token. Failures come back as values: an AuthState with an error, an empty optional or false.
 */
#include "services/account/auth_service.h"

#include "platform/apple_sign_in_client.h"
#include "platform/secure_store.h"
#include "services/account/desktop_google_auth.h"
#include "utils/diagnostics.h"
#include "utils/json_reader.h"

namespace quillmere {

namespace {

void log(const QString& detail)
{
    logLine(u"Auth", detail);
}

// The user object of a /v1/auth/me answer: its "user" member, or the answer itself.
AuthUserRead userOfMeAnswer(const QByteArray& body)
{
    const JsonParseResult parsed = parseJson(body);
    if (!parsed.ok())
        return {std::nullopt, QStringLiteral("the answer is not JSON: ") + parsed.error};
    // A "user" member of the wrong kind is an error, not a reason to fall back to the whole
    // answer; the fallback is for an answer such as {"id": "a"} that has no wrapper.
    const JsonField<Json> wrapped = readJsonObject(parsed.value, "user");
    if (wrapped.isWrongKind())
        return {std::nullopt, QStringLiteral("\"user\" is not an object")};
    return AuthUser::fromJson(wrapped.isPresent() ? wrapped.value : parsed.value);
}

// The text an exchange answer other than 200/201 gives the user.
QString exchangeErrorText(const QByteArray& body)
{
    const QString fallback = QStringLiteral("Sign-in failed");
    const JsonParseResult parsed = parseJson(body);
    if (!parsed.ok() || !parsed.value.is_object())
        return fallback;
    // The order is the priority: {"message": "Busy", "error": "E1"} gives "Busy", and "error" is
    // read when "message" is absent.
    for (const char* key : {"message", "error"}) {
        const JsonField<QString> field = readJsonText(parsed.value, key);
        if (field.isPresent())
            return field.value;
        // A member that is there but unusable ends the search, so {"message": 5, "error": "E1"}
        // gives the fallback and not "E1".
        if (field.presence != JsonPresence::absent)
            return fallback;
    }
    return fallback;
}

} // namespace

// The service keeps references to its parts and owns none of them, so all four must outlive it and
// any of its tasks still running.
AuthService::AuthService(Parts parts)
    : m_caller(parts.caller), m_store(parts.store), m_google(parts.google), m_apple(parts.apple)
{
}

// The arguments are taken by value because this is a coroutine: they live in its frame while the
// call is pending, even when the caller passed temporaries.
QCoro::Task<ServiceResponse> AuthService::request(QByteArray method, QString path, std::optional<Json> body,
                                                  std::chrono::milliseconds timeout) const
{
    // The token is read when the request is built: one built before a sign-out still carries it.
    co_return co_await m_caller.call(std::move(method), std::move(path), std::move(body), m_token, timeout);
}

// Not a coroutine itself: it hands back the task of request(), which already owns the moved
// arguments. The same holds for post, put, patch and remove.
QCoro::Task<ServiceResponse> AuthService::get(QString path, std::chrono::milliseconds timeout) const
{
    return request("GET", std::move(path), std::nullopt, timeout);
}

QCoro::Task<ServiceResponse> AuthService::post(QString path, Json body, std::chrono::milliseconds timeout) const
{
    return request("POST", std::move(path), std::move(body), timeout);
}

// Sends a body that is already serialized and lets the caller set the byte cap. request() offers
// neither, so this goes to the caller directly and has to pass m_token itself.
QCoro::Task<ServiceResponse> AuthService::postBytes(QString path, QByteArray jsonBody, std::chrono::milliseconds timeout,
    qint64 byteCap) const
{
    co_return co_await m_caller.callWithBytes("POST", std::move(path), std::move(jsonBody), m_token, timeout, byteCap);
}

// A GET with an empty body. Timeout and cap have no defaults, so each call site has to choose its
// own limits.
QCoro::Task<ServiceResponse> AuthService::getLarge(QString path, std::chrono::milliseconds timeout, qint64 byteCap) const
{
    co_return co_await m_caller.callWithBytes("GET", std::move(path), {}, m_token, timeout, byteCap);
}

QCoro::Task<ServiceResponse> AuthService::put(QString path, Json body) const
{
    return request("PUT", std::move(path), std::move(body));
}

QCoro::Task<ServiceResponse> AuthService::patch(QString path, Json body) const
{
    return request("PATCH", std::move(path), std::move(body));
}

// Runs with the default timeout. A DELETE that needs another one goes through request(), as
// deleteAccount does.
QCoro::Task<ServiceResponse> AuthService::remove(QString path) const
{
    return request("DELETE", std::move(path));
}

// Uses the token it is given and leaves m_token and m_user alone, so a candidate token can be
// tried before it becomes the session. A user in the result means the token was accepted; without
// one, callers look at reachable and status.
QCoro::Task<TokenCheck> AuthService::checkToken(Secret token) const
{
    const ServiceResponse response = co_await m_caller.call("GET", QStringLiteral("/v1/auth/me"), std::nullopt,
                                                            std::move(token), kTokenCheckTimeout);
    if (response.failed()) {
        log(response.failure == ServiceFailure::connection ? QStringLiteral("Refresh user failed: no internet")
                                                           : QStringLiteral("Refresh user failed: ") + response.errorText);
        // No usable response: reachable is false and status is 0.
        co_return TokenCheck{};
    }
    // The status is passed on unjudged, so a 503 gives {true, 503, no user} and the caller decides
    // what that means for the session.
    if (response.status != 200)
        co_return TokenCheck{true, response.status, std::nullopt};
    AuthUserRead read = userOfMeAnswer(response.body);
    if (!read.user) {
        log(QStringLiteral("Refresh user failed: ") + read.error);
        // A 200 whose user cannot be read counts as not reachable. It says nothing against the
        // token, and initialize then keeps the saved session as it does offline.
        co_return TokenCheck{false, response.status, std::nullopt};
    }
    co_return TokenCheck{true, 200, std::move(read.user)};
}

// Reads the saved token and user, asks the server about the token, and takes the server's user,
// the saved user or the signed-out state. This run sets m_token and m_user only after the check
// has been answered.
QCoro::Task<AuthState> AuthService::initialize()
{
    const SecretReadResult token = co_await m_store.read(kTokenKey);
    const SecretReadResult userText = co_await m_store.read(kUserKey);
    QString failure;
    // When both reads fail, the token's error is the one kept. A store that works but lacks either
    // value is an ordinary signed-out start: nothing is logged and nothing is removed.
    if (!token.ok || !userText.ok)
        failure = token.ok ? userText.error : token.error;
    else if (!token.value || !userText.value)
        co_return AuthState{};

    std::optional<AuthUser> saved;
    if (failure.isEmpty()) {
        const JsonParseResult parsed = parseJson(QStringView(*userText.value));
        AuthUserRead read = parsed.ok() ? AuthUser::fromJson(parsed.value)
                                        : AuthUserRead{std::nullopt, QStringLiteral("the saved user is not JSON")};
        if (read.user)
            saved = std::move(read.user);
        else
            failure = read.error;
    }
    // Reached after a failed read, a saved user that is not JSON, or one that fromJson rejects.
    // Removing the entries keeps the next start from meeting the same broken record.
    if (!saved) {
        log(QStringLiteral("Auth init error: ") + failure);
        co_await clearStorage();
        co_return AuthState{};
    }

    const Secret savedToken(*token.value);
    const TokenCheck check = co_await checkToken(savedToken);
    // The server's user replaces the saved one and is written back, so a later offline start shows
    // the newer data. A failed write is only logged and the sign-in stands.
    if (check.user) {
        m_token = savedToken;
        m_user = check.user;
        co_await saveUser(*check.user);
        co_return AuthState::signedIn(*m_user, *m_token);
    }
    // The status counts only together with reachable, because an unreadable 200 also carries a
    // status. This run has put nothing in memory yet, so the store is all there is to clear.
    if (check.reachable && (check.status == 401 || check.status == 403)) {
        co_await clearStorage();
        co_return AuthState{};
    }
    // Only a refusal of the token ends the session: a busy or broken server (5xx, 429) says
    // nothing about it, so the saved copy carries on as if offline.
    if (check.reachable)
        log(QStringLiteral("Server answered %1 — using saved session for ").arg(check.status) + saved->displayName());
    else
        log(QStringLiteral("Offline — using saved session for ") + saved->displayName());
    // The saved user carries no stored role, so an admin appears as an ordinary user until a
    // server answer supplies the role again.
    m_token = savedToken;
    m_user = saved;
    co_return AuthState::signedIn(*m_user, *m_token);
}

// Runs the browser sign-in and trades its code for a session. The outcome has three shapes: an
// error, a result, or neither.
QCoro::Task<AuthState> AuthService::signInWithGoogle()
{
    const DesktopGoogleAuthOutcome outcome = co_await m_google.signIn();
    if (!outcome.error.isEmpty()) {
        log(QStringLiteral("Google sign-in error: ") + outcome.error);
        co_return AuthState::failed(QStringLiteral("Google sign-in failed: ") +
                                    friendlyError(ServiceFailure::other, outcome.error));
    }
    // Neither error nor result means the browser did not open, the wait ran out or the redirect
    // was not accepted. The user gets the signed-out state without an error text.
    if (!outcome.result)
        co_return AuthState{};
    // The three values belong to one sign-in run: the verifier matches the challenge sent to
    // Google, and the redirect address is the one used there, port included. Mixing values from
    // two runs would make the exchange fail.
    Json body = Json::object();
    body["code"] = toJson(outcome.result->code.reveal());
    body["code_verifier"] = toJson(outcome.result->codeVerifier.reveal());
    body["redirect_uri"] = toJson(outcome.result->redirectUri);
    co_return co_await exchangeToken(std::move(body), QStringLiteral("/v1/auth/google/desktop-exchange"),
                                     QStringLiteral("google"));
}

bool AuthService::appleSignInAvailable() const
{
    return m_apple.isAvailable();
}

QCoro::Task<AuthState> AuthService::signInWithApple()
{
    const AppleCredentialResult asked = co_await m_apple.requestCredential();
    if (!asked.credential) {
        log(QStringLiteral("Apple sign-in error: ") + asked.error);
        // Cancelling is a choice and not a failure, so it returns the signed-out state without an
        // error, though it is logged like the rest.
        if (asked.cancelled)
            co_return AuthState{};
        co_return AuthState::failed(QStringLiteral("Apple sign-in failed: ") +
                                    friendlyError(ServiceFailure::other, asked.error));
    }
    const AppleCredential& credential = *asked.credential;
    // Key spelling differs by endpoint: camelCase here, snake_case for the Google exchange. A
    // missing identity token is sent as null, whereas missing names are left out altogether.
    Json body = Json::object();
    body["identityToken"] = credential.identityToken ? toJson(credential.identityToken->reveal()) : Json(nullptr);
    body["authorizationCode"] = toJson(credential.authorizationCode.reveal());
    if (credential.givenName)
        body["firstName"] = toJson(*credential.givenName);
    if (credential.familyName)
        body["lastName"] = toJson(*credential.familyName);
    co_return co_await exchangeToken(std::move(body), QStringLiteral("/v1/auth/apple"), QStringLiteral("apple"));
}

// Shared last step of the provider sign-ins. Until a valid token and user have been read, each
// failure returns without touching m_token or m_user, so an earlier session survives a failed
// attempt.
QCoro::Task<AuthState> AuthService::exchangeToken(Json body, QString path, QString provider)
{
    const ServiceResponse response = co_await m_caller.call("POST", std::move(path), std::move(body));
    // Lack of a connection gets a fixed text; other transport failures have their raw text passed
    // through friendlyError first.
    if (response.failed()) {
        if (response.failure == ServiceFailure::connection)
            co_return AuthState::failed(QStringLiteral("No internet connection"));
        co_return AuthState::failed(QStringLiteral("Sign-in failed: ") +
                                    friendlyError(response.failure, response.errorText));
    }
    if (response.status != 200 && response.status != 201)
        co_return AuthState::failed(exchangeErrorText(response.body));

    const JsonParseResult parsed = parseJson(response.body);
    const JsonField<QString> token = readJsonText(parsed.value, "token");
    const JsonField<Json> userJson = readJsonObject(parsed.value, "user");
    AuthUserRead user = userJson.isPresent() ? AuthUser::fromJson(userJson.value)
                                             : AuthUserRead{std::nullopt, QStringLiteral("the answer carries no user")};
    // The causes are tested in order and the first is reported: {"user": {"id": "a"}} gives "the
    // answer carries no token", since the user itself is valid.
    if (!parsed.ok() || !token.isPresent() || !user.user) {
        const QString why = !parsed.ok() ? QStringLiteral("the answer is not JSON")
            : !token.isPresent()         ? QStringLiteral("the answer carries no token")
                                         : user.error;
        co_return AuthState::failed(QStringLiteral("Sign-in failed: ") + why);
    }
    const Secret secret(token.value);
    // Memory is set before the store is written, so requests built while the writes are pending
    // already carry the new token.
    m_token = secret;
    m_user = user.user;
    const QString stored = co_await storeSession(secret, *user.user, provider);
    // An empty text from storeSession means success; anything else is the reason shown to the
    // user.
    if (!stored.isEmpty()) {
        // A session the next start cannot find is no session: nothing is half kept.
        m_token.reset();
        m_user.reset();
        co_return AuthState::failed(QStringLiteral("Sign-in failed: ") + stored);
    }
    co_return AuthState::signedIn(*m_user, *m_token);
}

// Adopts a token handed over from elsewhere. There is no saved user to fall back on as in
// initialize, so the server has to return one before the token becomes the session.
QCoro::Task<AuthState> AuthService::restoreFromTransfer(Secret token)
{
    const TokenCheck check = co_await checkToken(token);
    if (!check.user) {
        log(QStringLiteral("Transfer token is expired or invalid"));
        co_return AuthState::failed(QStringLiteral("Transfer sign-in failed — token expired"));
    }
    m_token = token;
    m_user = check.user;
    // "transfer" is stored in the place where the other sign-ins store "google" or "apple".
    const QString stored = co_await storeSession(token, *check.user, QStringLiteral("transfer"));
    if (!stored.isEmpty()) {
        log(QStringLiteral("restoreFromTransfer error: ") + stored);
        m_token.reset();
        m_user.reset();
        co_return AuthState::failed(QStringLiteral("Transfer sign-in failed: ") + stored);
    }
    co_return AuthState::signedIn(*m_user, *m_token);
}

// The parameters are references, so the caller has to await this task at once and keep the
// arguments alive until it ends.
QCoro::Task<QString> AuthService::storeSession(const Secret& token, const AuthUser& user, const QString& provider)
{
    const std::pair<QString, QString> entries[] = {
        {kTokenKey, token.reveal()},
        {kUserKey, writeJsonText(user.toJson())},
        {kProviderKey, provider},
    };
    for (const auto& [key, value] : entries) {
        const SecretWriteResult written = co_await m_store.write(key, value);
        // Callers read an empty text as success, so a failure without a message is given one that
        // names the key.
        if (!written.ok)
            co_return written.error.isEmpty() ? QStringLiteral("the secure store refused ") + key : written.error;
    }
    co_return QString();
}

// Best effort: a failure is logged and the user in memory stays valid. The argument is a
// reference, so callers pass a local of their own that outlives the await.
QCoro::Task<void> AuthService::saveUser(const AuthUser& user)
{
    const SecretWriteResult written = co_await m_store.write(kUserKey, writeJsonText(user.toJson()));
    if (!written.ok)
        log(QStringLiteral("Saving the signed-in user failed: ") + written.error);
}

QCoro::Task<void> AuthService::clearStorage()
{
    // A failed removal does not stop the loop, so the remaining keys are still tried.
    for (const QString& key : {kTokenKey, kUserKey, kProviderKey}) {
        const SecretWriteResult removed = co_await m_store.remove(key);
        if (!removed.ok)
            log(QStringLiteral("Removing ") + key + QStringLiteral(" failed: ") + removed.error);
    }
}

QCoro::Task<void> AuthService::signOut()
{
    // Memory is cleared before the first suspension, so a request built while the store is still
    // being emptied carries no token.
    m_token.reset();
    m_user.reset();
    co_await clearStorage();
}

QCoro::Task<void> AuthService::saveLastBoundUserId(QString id)
{
    const SecretWriteResult written = co_await m_store.write(kLastBoundUserKey, id);
    if (!written.ok)
        log(QStringLiteral("Saving the last bound user failed: ") + written.error);
}

// A failed read and a missing entry look the same to the caller: both give no id.
QCoro::Task<std::optional<QString>> AuthService::lastBoundUserId() const
{
    const SecretReadResult read = co_await m_store.read(kLastBoundUserKey);
    co_return read.ok ? read.value : std::nullopt;
}

// Sends the given changes and makes the answer the new current user. An empty result covers a
// transport failure, a status other than 200 and an invalid answer; onError hears only of the
// status case.
QCoro::Task<std::optional<AuthUser>> AuthService::updateProfile(ProfileChange change, ProfileErrorCallback onError)
{
    // Only the members that were given are sent: a change of name alone sends {"name": "Ann"} and
    // does not mention the avatar.
    Json body = Json::object();
    if (change.name)
        body["name"] = toJson(*change.name);
    if (change.avatarUrl)
        body["avatarUrl"] = toJson(*change.avatarUrl);
    const ServiceResponse response = co_await patch(QStringLiteral("/v1/auth/profile"), std::move(body));
    if (response.failed()) {
        log(QStringLiteral("updateProfile error: ") + response.errorText);
        co_return std::nullopt;
    }
    const JsonParseResult parsed = parseJson(response.body);
    if (response.status != 200) {
        // The callback gets an object in either case: the server's own, or a substitute with an
        // "error" text when the answer is not one.
        if (onError)
            onError(response.status, parsed.ok() && parsed.value.is_object() ? parsed.value : Json{{"error", "Unknown error"}});
        co_return std::nullopt;
    }
    const JsonField<QString> id = readJsonText(parsed.value, "id");
    const JsonField<QString> email = readJsonText(parsed.value, "email");
    const JsonField<QString> name = readJsonText(parsed.value, "name");
    const JsonField<QString> avatar = readJsonText(parsed.value, "avatarUrl");
    const JsonField<QString> role = readJsonText(parsed.value, "role");
    // The id is required, while the others may be missing but not of the wrong kind. A rejected
    // answer leaves m_user and the store as they were.
    if (!parsed.ok() || !id.isPresent() || email.isWrongKind() || name.isWrongKind() || avatar.isWrongKind() ||
        role.isWrongKind()) {
        log(QStringLiteral("updateProfile error: the answer is not a valid user"));
        co_return std::nullopt;
    }
    AuthUser user;
    user.id = id.value;
    user.email = email.value;
    if (name.isPresent())
        user.name = name.value;
    if (avatar.isPresent())
        user.avatarUrl = avatar.value;
    // Falls back from the answer to the current user and then to "user", so an admin whose answer
    // omits the role stays an admin.
    user.role = role.isPresent() ? role.value : m_user ? m_user->role : QStringLiteral("user");
    // These two are not read from this answer. Without the copy, a change of name would drop them
    // from memory and from the saved user.
    if (m_user) {
        user.discordId = m_user->discordId;
        user.createdAt = m_user->createdAt;
    }
    m_user = user;
    co_await saveUser(user);
    co_return user;
}

// Each failure gives the default status, no id and not linked, so the caller cannot tell it from
// an account without a link. A status other than 200 is not logged.
QCoro::Task<DiscordStatus> AuthService::discordStatus() const
{
    const ServiceResponse response = co_await get(QStringLiteral("/v1/auth/discord/status"));
    if (response.failed()) {
        log(QStringLiteral("Discord status check failed: ") + response.errorText);
        co_return DiscordStatus{};
    }
    if (response.status != 200)
        co_return DiscordStatus{};
    const JsonParseResult parsed = parseJson(response.body);
    if (!parsed.ok()) {
        log(QStringLiteral("Discord status check failed: the answer is not JSON"));
        co_return DiscordStatus{};
    }
    const JsonField<QString> id = readJsonText(parsed.value, "discordId");
    const JsonField<bool> linked = readJsonBool(parsed.value, "linked");
    // The two members are read independently: {"discordId": "42"} without "linked" gives the id 42
    // and linked false.
    co_return DiscordStatus{id.isPresent() ? std::optional<QString>(id.value) : std::nullopt,
                            linked.isPresent() && linked.value};
}

QCoro::Task<bool> AuthService::unlinkDiscord()
{
    const ServiceResponse response = co_await post(QStringLiteral("/v1/auth/discord/unlink"), Json::object());
    if (response.failed()) {
        log(QStringLiteral("Discord unlink failed: ") + response.errorText);
        co_return false;
    }
    if (response.status != 200)
        co_return false;
    // Tested after the request because a sign-out may have happened while it was pending. The
    // local copy also keeps saveUser's reference valid if m_user changes during the write.
    if (m_user) {
        AuthUser user = *m_user;
        user.discordId.reset();
        m_user = user;
        co_await saveUser(user);
    }
    co_return true;
}

std::optional<Secret> AuthService::discordLinkUrl() const
{
    if (!m_token)
        return std::nullopt;
    // The link contains the revealed token, so the whole text is wrapped in a Secret again. The
    // fragment is appended after the address has been encoded.
    return Secret(m_caller.urlFor(QStringLiteral("/v1/auth/discord/link")).toString(QUrl::FullyEncoded) +
                  QStringLiteral("#token=") + m_token->reveal());
}

QCoro::Task<bool> AuthService::deleteAccount(std::chrono::milliseconds timeout)
{
    // Without a token there is no account to name, so no request is sent.
    if (!m_token)
        co_return false;
    const ServiceResponse response = co_await request("DELETE", QStringLiteral("/v1/auth/account"), std::nullopt, timeout);
    if (response.failed()) {
        log(QStringLiteral("Delete account error: ") + response.errorText);
        co_return false;
    }
    if (response.status != 200 && response.status != 204) {
        log(QStringLiteral("Delete account failed: %1").arg(response.status));
        co_return false;
    }
    // The session is dropped only after the server has accepted the deletion; on the earlier
    // returns the user stays signed in and can try again.
    co_await signOut();
    co_return true;
}

} // namespace quillmere
