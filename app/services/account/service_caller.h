#pragma once

#include "services/account/service_response.h"
#include "services/net/http_request.h"
#include "utils/json.h"
#include "utils/secret.h"

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace quillmere {

class HttpClient;

// Sends one request to the service's own server: the API base URL plus a path, the JSON content
// type on every request, the bearer token when one is given, a JSON body for POST, PUT and PATCH.
// It goes through the HTTP client's service channel, so no redirect is ever followed and the
// token stays on that origin. A base URL that may not carry a token (see
// serviceBaseUrlRefusal) sends nothing at all. Owned by the application context; UI thread.
class ServiceCaller {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{15'000};

    ServiceCaller(HttpClient& http, QUrl apiBaseUrl);

    const QUrl& apiBaseUrl() const { return m_apiBaseUrl; }
    // Empty while requests may be sent.
    const QString& refusal() const { return m_refusal; }

    // `method` is GET, POST, PUT, PATCH or DELETE; any other fails at once with
    // "Unsupported method: <method>". `path` starts with "/" and may carry an encoded query.
    // Logs nothing of the request: its headers and body may hold a token.
    QCoro::Task<ServiceResponse> call(QByteArray method, QString path, std::optional<Json> body = std::nullopt,
        std::optional<Secret> bearer = std::nullopt, std::chrono::milliseconds timeout = kDefaultTimeout) const;

    // As call, with a body already written as JSON text (a sync push assembles its own).
    // `byteCap` bounds the answer; only calls that carry a whole library raise it.
    QCoro::Task<ServiceResponse> callWithBytes(QByteArray method, QString path, QByteArray jsonBody,
        std::optional<Secret> bearer = std::nullopt, std::chrono::milliseconds timeout = kDefaultTimeout,
        qint64 byteCap = HttpRequest::kApiByteCap) const;

    // The base URL followed directly by the path (and query).
    QUrl urlFor(const QString& path) const;

private:
    HttpClient& m_http;
    QUrl m_apiBaseUrl;
    QString m_refusal;
};

} // namespace quillmere
