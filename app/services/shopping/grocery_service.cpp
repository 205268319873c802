/*
 * Connects a grocery account through the OAuth authorization code flow. Starting a sign-in stores
 * a random state with its time and opens the browser; the callback must bring that state back
 * before its code is exchanged for tokens. The state is used up before the exchange, so a failed
 * exchange needs a new sign-in. The secure store holds both the waiting state and the tokens, and
 * the order of the token writes keeps an access token from standing beside another token's expiry.
 */
#include "services/shopping/grocery_service.h"

#include "platform/secure_store.h"
#include "platform/url_launcher_client.h"
#include "services/account/auth_service.h"
#include "utils/build_settings.h"
#include "utils/clock.h"
#include "utils/diagnostics.h"
#include "utils/iso8601.h"
#include "utils/json.h"
#include "utils/secret.h"

#include <QRandomGenerator>
#include <QUrlQuery>

#include <array>

namespace quillmere {

namespace {

void krogerLog(const QString& text)
{
    logLine(u"Kroger", text);
}

// The tokens of one answer, checked whole before anything is stored.
struct TokenAnswer {
    Secret access;
    std::optional<Secret> refresh;
    qint64 expiresIn = GroceryService::kDefaultExpiresInSeconds;
};

// Gives either a complete answer or nothing, and fills why only in the second case. The caller can
// therefore start storing without checking single fields.
std::optional<TokenAnswer> readAnswer(const QByteArray& body, QString& why)
{
    const JsonParseResult parsed = parseJson(QByteArrayView(body));
    if (!parsed.ok() || !parsed.value.is_object()) {
        why = QStringLiteral("the answer is not a JSON object");
        return std::nullopt;
    }
    const Json& json = parsed.value;
    TokenAnswer answer;
    const Json* access = jsonMember(json, "access_token");
    if (!access || !access->is_string() || access->get_ref<const std::string&>().empty()) {
        why = QStringLiteral("access_token is missing or not a text");
        return std::nullopt;
    }
    answer.access = Secret(fromUtf8String(access->get_ref<const std::string&>()));
    // Absent and null both mean that no refresh token was sent, which is allowed; any other kind
    // than text refuses the whole answer.
    if (const Json* refresh = jsonMember(json, "refresh_token"); refresh && !refresh->is_null()) {
        if (!refresh->is_string()) {
            why = QStringLiteral("refresh_token is not a text");
            return std::nullopt;
        }
        answer.refresh = Secret(fromUtf8String(refresh->get_ref<const std::string&>()));
    }
    if (const Json* expires = jsonMember(json, "expires_in"); expires && !expires->is_null()) {
        // A whole number of seconds, at most ten years: anything else is not a token's life.
        const bool whole = expires->is_number_integer()
            || (expires->is_number_float() && expires->get<double>() == double(qint64(expires->get<double>())));
        // A value that is not a number counts as 0 here and is refused. 3600 and 3600.0 both pass
        // as 3600, while 3600.5 does not.
        const double seconds = expires->is_number() ? expires->get<double>() : 0;
        if (!whole || seconds <= 0 || seconds > 10.0 * 365 * 24 * 3600) {
            why = QStringLiteral("expires_in is not a positive whole number");
            return std::nullopt;
        }
        // At most 315,360,000, so the later multiplication by 1000 stays far inside 64 bits.
        // Without expires_in the default lifetime remains.
        answer.expiresIn = qint64(seconds);
    }
    return answer;
}

} // namespace

GroceryService::GroceryService(SecureStore& store, const AuthService& auth, const BuildSettings& settings,
    const UrlLauncherClient& launcher, const Clock& clock, std::chrono::milliseconds exchangeTimeout)
    : m_store(store), m_auth(auth), m_settings(settings), m_launcher(launcher), m_clock(clock),
      m_exchangeTimeout(exchangeTimeout)
{
}

// Tells only that a token is stored; its expiry is not looked at. A store that cannot be read
// counts as not connected.
QCoro::Task<bool> GroceryService::isConfigured() const
{
    auto reading = m_store.read(QString::fromLatin1(kTokenKey));
    const SecretReadResult token = co_await std::move(reading);
    co_return token.ok && token.value && !token.value->isEmpty();
}

// Sixteen random bytes make 24 base64 characters, of which two are padding and are dropped,
// leaving 22. The URL alphabet has no space, which takeState relies on when it splits the stored
// value.
QString GroceryService::newState()
{
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    const QByteArray bytes(reinterpret_cast<const char*>(words.data()), qsizetype(sizeof(words)));
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

bool GroceryService::sameSecret(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    // Only the lengths may tell: a state is always 22 characters.
    if (x.size() != y.size())
        return false;
    // Collects the differences of all bytes and does not stop at the first, so the time taken does
    // not show how much of a guess was right.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < x.size(); ++i)
        diff |= static_cast<unsigned char>(x[i] ^ y[i]);
    return diff == 0;
}

// Empty only when there is no client id.
std::optional<QUrl> GroceryService::authorizeUrl(const QString& state) const
{
    if (m_settings.groceryClientId.isEmpty())
        return std::nullopt;
    QUrl url(m_settings.groceryAuthorizeUrl);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("scope"), QString::fromLatin1(kScopes));
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    // Encoded beforehand because QUrlQuery leaves characters such as ':' and '/' as they are; in
    // the redirect address they become %3A and %2F. The state needs no encoding, as its alphabet
    // has no reserved characters.
    query.addQueryItem(QStringLiteral("client_id"), QString::fromLatin1(QUrl::toPercentEncoding(m_settings.groceryClientId)));
    query.addQueryItem(QStringLiteral("redirect_uri"), QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(kRedirectUri))));
    query.addQueryItem(QStringLiteral("state"), state);
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

QCoro::Task<bool> GroceryService::krogerStartOAuthLogin() const
{
    // The same test as in authorizeUrl, so the URL dereferenced below has a value.
    if (m_settings.groceryClientId.isEmpty()) {
        krogerLog(QStringLiteral("Missing KROGER_CLIENT_ID — cannot start OAuth flow"));
        co_return false;
    }
    const QString state = newState();
    // Stored before the browser opens, so that a quick callback finds it. There is one slot:
    // starting a second sign-in replaces the state of the first, whose callback is then refused.
    auto storing = m_store.write(QString::fromLatin1(kStateKey), state + u' ' + QString::number(m_clock.nowMs()));
    const SecretWriteResult stored = co_await std::move(storing);
    if (!stored.ok) {
        krogerLog(QStringLiteral("The sign-in state could not be stored: ") + stored.error);
        co_return false;
    }
    const std::optional<QUrl> url = authorizeUrl(state);
    auto launching = m_launcher.launch(*url);
    const UrlLaunchResult launched = co_await std::move(launching);
    if (!launched.opened()) {
        krogerLog(QStringLiteral("The sign-in page did not open: ") + launched.error);
        // No callback can be expected now, so the state is not left waiting. The result is ignored
        // because the sign-in has failed either way.
        auto removing = m_store.remove(QString::fromLatin1(kStateKey));
        static_cast<void>(co_await std::move(removing));
        co_return false;
    }
    co_return true;
}

// Checks the callback's state against the stored one and uses it up, so the same callback cannot
// succeed twice.
QCoro::Task<bool> GroceryService::takeState(QString state) const
{
    auto reading = m_store.read(QString::fromLatin1(kStateKey));
    const SecretReadResult stored = co_await std::move(reading);
    if (!stored.ok || !stored.value)
        co_return false;
    const QStringList parts = stored.value->split(u' ');
    bool stamped = false;
    // The stored form is the state, a space and the time in milliseconds. With any other shape
    // stamped stays false, so the entry counts as stale and is removed.
    const qint64 madeAt = parts.size() == 2 ? parts.at(1).toLongLong(&stamped) : 0;
    const qint64 age = m_clock.nowMs() - madeAt;
    // A negative age appears when the clock was set back after the sign-in began; it counts as
    // stale too.
    const bool fresh = stamped && age >= 0 && age <= kStateLifetimeMs;
    const bool matches = parts.size() == 2 && !state.isEmpty() && sameSecret(parts.at(0), state);
    // Used up when it matches; an old one goes too. A wrong one leaves the waiting sign-in be.
    if (matches || !fresh) {
        auto removing = m_store.remove(QString::fromLatin1(kStateKey));
        const SecretWriteResult removed = co_await std::move(removing);
        if (!removed.ok)
            co_return false; // a state that cannot be used up must not be used
    }
    // A matching state that is too old has been removed above and is still refused.
    co_return matches && fresh;
}

QCoro::Task<GroceryExchange> GroceryService::krogerExchangeAuthCode(QString code, QString state) const
{
    auto taking = takeState(state);
    const bool ours = co_await std::move(taking);
    if (!ours) {
        krogerLog(QStringLiteral("Refused a callback without the state of a waiting sign-in"));
        co_return GroceryExchange::refusedState;
    }
    auto exchanging = exchange(std::move(code));
    co_return co_await std::move(exchanging);
}

QCoro::Task<GroceryExchange> GroceryService::exchange(QString code) const
{
    krogerLog(QStringLiteral("Exchanging auth code via proxy..."));
    Json body = Json::object();
    body["code"] = toJson(code);
    // Has to be the address that authorizeUrl sent, since OAuth ties a code to the redirect
    // address it was issued for.
    body["redirect_uri"] = kRedirectUri;
    auto posting = m_auth.postBytes(QString::fromLatin1(kExchangePath), writeJson(body), m_exchangeTimeout, kAnswerByteCap);
    const ServiceResponse response = co_await std::move(posting);
    if (response.failed()) {
        krogerLog(QStringLiteral("Token exchange error: ") + response.errorText);
        co_return GroceryExchange::failed;
    }
    krogerLog(QStringLiteral("Token exchange → ") + QString::number(response.status));
    // Any status but 200 is a failure, even another one in the success range.
    if (response.status != 200) {
        krogerLog(QString::number(response.status));
        co_return GroceryExchange::failed;
    }
    QString why;
    const std::optional<TokenAnswer> answer = readAnswer(response.body, why);
    if (!answer) {
        krogerLog(QStringLiteral("Token exchange error: ") + why);
        co_return GroceryExchange::failed;
    }

    // Expiry and refresh token first, the access token last: a token is never stored beside an
    // expiry that is not its own. A failed write after the expiry takes the access token away.
    const QString expiry = formatIso8601UtcSeconds(m_clock.nowMs() + answer->expiresIn * 1000);
    // Also steers the writes below: each goes ahead only while this is empty, so the first failure
    // stops the rest.
    QString failure;
    {
        auto writing = m_store.write(QString::fromLatin1(kExpiryKey), expiry);
        const SecretWriteResult written = co_await std::move(writing);
        if (!written.ok)
            failure = written.error;
    }
    // Remembered separately, because failure may be filled by a later write and would no longer
    // tell whether the expiry was replaced.
    const bool expiryWritten = failure.isEmpty();
    // When the answer has no refresh token, one stored earlier stays in place.
    if (failure.isEmpty() && answer->refresh) {
        auto writing = m_store.write(QString::fromLatin1(kRefreshTokenKey), answer->refresh->reveal());
        const SecretWriteResult written = co_await std::move(writing);
        if (!written.ok)
            failure = written.error;
    }
    if (failure.isEmpty()) {
        auto writing = m_store.write(QString::fromLatin1(kTokenKey), answer->access.reveal());
        const SecretWriteResult written = co_await std::move(writing);
        if (!written.ok)
            failure = written.error;
    }
    if (!failure.isEmpty()) {
        // Once the expiry is the new one, no earlier token may stay beside it.
        if (expiryWritten) {
            // Signs the user out of the grocery account as isConfigured sees it. If the expiry
            // write itself failed, this is not done and the earlier token stays.
            auto removing = m_store.remove(QString::fromLatin1(kTokenKey));
            static_cast<void>(co_await std::move(removing));
        }
        krogerLog(QStringLiteral("Token exchange error: the tokens could not be stored: ") + failure);
        co_return GroceryExchange::failed;
    }
    krogerLog(QStringLiteral("Cart tokens saved, expires ") + expiry);
    co_return GroceryExchange::connected;
}

} // namespace quillmere
