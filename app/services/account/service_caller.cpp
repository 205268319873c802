/*
 * Turns a method, path and optional JSON body into one request on the HTTP client's service
 * channel. call only serializes its body and hands over to callWithBytes, where the method check,
 * the base URL refusal and the building of the request happen in that order.
 */
#include "services/account/service_caller.h"

#include "services/net/http_client.h"
#include "services/net/service_base_url.h"

namespace quillmere {

// m_refusal reads the member, not the parameter, which has been moved from by then; this relies on
// m_apiBaseUrl being declared before m_refusal.
ServiceCaller::ServiceCaller(HttpClient& http, QUrl apiBaseUrl)
    : m_http(http), m_apiBaseUrl(std::move(apiBaseUrl)), m_refusal(serviceBaseUrlRefusal(m_apiBaseUrl))
{
}

QUrl ServiceCaller::urlFor(const QString& path) const
{
    // Trailing slashes go because the path brings its own: a base ending in "/api/" plus
    // "/v1/feedback" ends in "/api/v1/feedback".
    QString base = m_apiBaseUrl.toString(QUrl::FullyEncoded);
    while (base.endsWith(u'/'))
        base.chop(1);
    return QUrl(base + path, QUrl::StrictMode);
}

QCoro::Task<ServiceResponse> ServiceCaller::call(QByteArray method, QString path, std::optional<Json> body,
    std::optional<Secret> bearer, std::chrono::milliseconds timeout) const
{
    QByteArray bytes;
    if (body)
        bytes = writeJson(*body);
    co_return co_await callWithBytes(std::move(method), std::move(path), std::move(bytes), std::move(bearer), timeout);
}

QCoro::Task<ServiceResponse> ServiceCaller::callWithBytes(QByteArray method, QString path, QByteArray jsonBody,
    std::optional<Secret> bearer, std::chrono::milliseconds timeout, qint64 byteCap) const
{
    // The match is case-sensitive, so "get" is refused.
    static const QByteArrayList kMethods = {"GET", "POST", "PUT", "PATCH", "DELETE"};
    if (!kMethods.contains(method)) {
        co_return ServiceResponse::failedWith(ServiceFailure::other,
            QStringLiteral("Unsupported method: ") + QString::fromLatin1(method));
    }
    if (!m_refusal.isEmpty())
        co_return ServiceResponse::failedWith(ServiceFailure::other, QStringLiteral("Not sent: ") + m_refusal);

    HttpRequest request;
    request.method = method;
    request.url = urlFor(path);
    request.headers.emplaceBack("Content-Type", "application/json");
    if (bearer)
        request.headers.emplaceBack("Authorization", "Bearer " + bearer->reveal().toUtf8());
    // Bytes passed with GET or DELETE are dropped without an error.
    const bool carriesBody = method == "POST" || method == "PUT" || method == "PATCH";
    if (carriesBody && !jsonBody.isEmpty())
        request.body = std::move(jsonBody);
    request.deadline = timeout;
    request.redirects = HttpRedirectMode::Manual;
    request.byteCap = byteCap;

    const HttpResult result = co_await m_http.sendToService(std::move(request));
    if (result.isError())
        co_return ServiceResponse::failedWith(serviceFailureOf(result.error), result.errorText);
    co_return ServiceResponse{result.status, result.body, ServiceFailure::none, {}};
}

} // namespace quillmere
