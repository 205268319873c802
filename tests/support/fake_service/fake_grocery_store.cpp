/*
 * Plays the browser and token halves of an OAuth authorization-code sign-in for the grocery link.
 * An authorize request is recorded, checked and answered with a redirect that carries a fresh
 * code; the exchange request then trades that code, once, for tokens whose presence and lifetime
 * setAnswer() decides. Both steps share one map of codes and one serial, so a code must come from
 * authorize before it can be exchanged. handle() takes no lock itself and leaves that to the
 * handler it picks.
 */
#include "support/fake_service/fake_grocery_store.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QUrl>

namespace quillmere::test {

namespace {

HttpResponse groceryAnswer(const QJsonObject& object, int status = 200)
{
    return HttpResponse::json(QJsonDocument(object).toJson(QJsonDocument::Compact), status);
}

HttpResponse groceryRefusal(int status, const QString& error)
{
    return groceryAnswer(QJsonObject{{QStringLiteral("error"), error}}, status);
}

const QString kCallback = QStringLiteral("quillmere://kroger-callback");

} // namespace

std::optional<HttpResponse> FakeGroceryStore::handle(const HttpRequest& request, bool signedIn)
{
    if (request.method == "GET" && request.path == QLatin1String(kAuthorizePath))
        return authorize(request);
    if (request.method == "POST" && request.path == u"/v1/grocery/kroger/exchange-code")
        return exchange(request, signedIn);
    return std::nullopt;
}

HttpResponse FakeGroceryStore::authorize(const HttpRequest& request)
{
    QMutexLocker lock(&m_mutex);
    const QUrlQuery query(request.query);
    // Recorded before the checks, so authorizeQueries() also shows the requests that get a 400.
    m_authorizeQueries.append(query);
    const QString client = query.queryItemValue(QStringLiteral("client_id"), QUrl::FullyDecoded);
    const QString redirect = query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded);
    const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    if (client != QLatin1String(kClientId) || redirect != kCallback
        || query.queryItemValue(QStringLiteral("response_type")) != u"code")
        return HttpResponse::text("unknown client, redirect or response type", 400);
    // The serial is shared with the tokens: a first sign-in gives kroger-code-1, then
    // cart-access-2.
    const QString code = QStringLiteral("kroger-code-%1").arg(++m_serial);
    m_codes.insert(code, Code{state, false});
    QUrlQuery back;
    back.addQueryItem(QStringLiteral("code"), code);
    // addQueryItem() takes text that is already percent-encoded, so a state such as a&b goes in as
    // a%26b and cannot split the query.
    if (!state.isEmpty())
        back.addQueryItem(QStringLiteral("state"), QString::fromLatin1(QUrl::toPercentEncoding(state)));
    QUrl location(kCallback);
    location.setQuery(back.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return HttpResponse::redirect(location.toString(QUrl::FullyEncoded).toUtf8(), 302);
}

HttpResponse FakeGroceryStore::exchange(const HttpRequest& request, bool signedIn)
{
    QMutexLocker lock(&m_mutex);
    if (!signedIn)
        return groceryRefusal(401, QStringLiteral("unauthorized"));
    const QJsonDocument document = QJsonDocument::fromJson(request.body);
    const QJsonObject body = document.object();
    if (!document.isObject() || body.value(u"redirect_uri").toString() != kCallback)
        return groceryRefusal(400, QStringLiteral("invalid_request"));
    // The refusals above leave the code unspent, so it still works in a later, well-formed
    // exchange.
    const auto it = m_codes.find(body.value(u"code").toString());
    if (it == m_codes.end() || it->used)
        return groceryRefusal(400, QStringLiteral("invalid_grant"));
    it->used = true;
    const QString token = QStringLiteral("cart-access-%1").arg(++m_serial);
    // Noted even when setAnswer() keeps the access token out of the answer.
    m_issued.append(token);
    QJsonObject answer;
    if (m_answer.accessToken)
        answer.insert(QStringLiteral("access_token"), token);
    // The serial is not advanced again, so the access and refresh tokens of one exchange end in
    // the same number.
    if (m_answer.refreshToken)
        answer.insert(QStringLiteral("refresh_token"), QStringLiteral("cart-refresh-%1").arg(m_serial));
    if (m_answer.expiresIn)
        answer.insert(QStringLiteral("expires_in"), *m_answer.expiresIn);
    return groceryAnswer(answer);
}

void FakeGroceryStore::setAnswer(Answer answer)
{
    QMutexLocker lock(&m_mutex);
    m_answer = answer;
}

std::optional<QString> FakeGroceryStore::stateOf(const QString& code) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_codes.constFind(code);
    return it == m_codes.constEnd() ? std::nullopt : std::optional<QString>(it->state);
}

QList<QUrlQuery> FakeGroceryStore::authorizeQueries() const
{
    QMutexLocker lock(&m_mutex);
    return m_authorizeQueries;
}

QStringList FakeGroceryStore::issuedAccessTokens() const
{
    QMutexLocker lock(&m_mutex);
    return m_issued;
}

} // namespace quillmere::test
