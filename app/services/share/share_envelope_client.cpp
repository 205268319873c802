/*
 * Fetches a share by its code and builds the addresses of its pictures. Codes and paths pass
 * through pathSegment first, so a value that does not fit as a path segment never reaches an
 * address. An answer is sorted in a fixed order: transport error, then status, then body. The
 * envelope is set only when the status is loaded.
 */
#include "services/share/share_envelope_client.h"

#include "services/net/path_segment.h"
#include "services/net/http_client.h"
#include "utils/async.h"
#include "utils/diagnostics.h"

namespace quillmere {

namespace {

// Trailing slashes of the base are cut because encodedPath brings its own leading one. Both parts
// are already percent-encoded, so they are joined as bytes and parsed strictly, which neither
// encodes twice nor repairs a bad address.
QUrl onBase(const QUrl& apiBaseUrl, const QByteArray& encodedPath)
{
    QByteArray base = apiBaseUrl.toEncoded();
    while (base.endsWith('/'))
        base.chop(1);
    return QUrl::fromEncoded(base + encodedPath, QUrl::StrictMode);
}

} // namespace

// With no default branch, the compiler can warn when a new status is added without a case here.
QString ShareLoadResult::errorKind() const
{
    switch (status) {
    case ShareLoadStatus::loaded:
        return {};
    case ShareLoadStatus::expired:
        return QStringLiteral("expired");
    case ShareLoadStatus::failed:
        return QStringLiteral("failed");
    case ShareLoadStatus::noConnection:
        break;
    }
    return QStringLiteral("no_connection");
}

ShareEnvelopeClient::ShareEnvelopeClient(HttpClient& http, QUrl apiBaseUrl)
    : m_http(http)
    , m_apiBaseUrl(std::move(apiBaseUrl))
{
}

QCoro::Task<ShareLoadResult> ShareEnvelopeClient::load(QString code) const
{
    // A code that cannot be a path segment names no link the server could hold.
    const std::optional<QString> segment = pathSegment(code);
    if (!segment)
        co_return ShareLoadResult{ShareLoadStatus::expired, std::nullopt};
    HttpRequest request = HttpRequest::get(onBase(m_apiBaseUrl, "/v1/share/" + segment->toLatin1()));
    request.deadline = m_loadTimeout;
    // A redirect status is not 200, so it ends as failed below.
    request.redirects = HttpRedirectMode::Manual;
    request.byteCap = HttpRequest::kPageByteCap;
    // Worked out before the request is moved away on the next line, since it reads the request's
    // address.
    const bool service = m_http.isServiceUrl(request.url);
    auto sending = service ? m_http.sendToService(std::move(request)) : m_http.send(std::move(request));
    const HttpResult answer = co_await std::move(sending);
    // Comes before the status checks because without an answer the status says nothing about the
    // share.
    if (answer.isError()) {
        logLine(u"Share", QStringLiteral("load failed: ") + answer.errorText);
        co_return ShareLoadResult{ShareLoadStatus::noConnection, std::nullopt};
    }
    if (answer.status == 404 || answer.status == 410)
        co_return ShareLoadResult{ShareLoadStatus::expired, std::nullopt};
    if (answer.status != 200)
        co_return ShareLoadResult{ShareLoadStatus::failed, std::nullopt};
    // An envelope may carry a whole cookbook: read on a worker.
    auto read = [body = answer.body]() -> std::optional<ShareEnvelope> {
        const JsonParseResult parsed = parseJson(body);
        return parsed.ok() ? ShareEnvelope::read(parsed.value) : std::nullopt;
    };
    // The lambda holds its own copy of the body, so the worker does not depend on this coroutine's
    // answer. A parse error and a value that is not an object both come back as none.
    std::optional<ShareEnvelope> envelope = co_await runOnWorker(std::move(read));
    if (!envelope) {
        logLine(u"Share", QStringLiteral("load failed: the answer is no JSON object"));
        co_return ShareLoadResult{ShareLoadStatus::noConnection, std::nullopt};
    }
    co_return ShareLoadResult{ShareLoadStatus::loaded, std::move(envelope)};
}

std::optional<QUrl> ShareEnvelopeClient::pictureUrl(const QString& code, const QString& path) const
{
    return pictureUrl(m_apiBaseUrl, code, path);
}

// Each part is checked and encoded separately, so the slashes between parts stay separators: "a/b
// c.jpg" becomes two segments, the second with its space encoded. One bad part rejects the whole
// path, as in "a//b", whose middle part is empty.
std::optional<QUrl> ShareEnvelopeClient::pictureUrl(const QUrl& apiBaseUrl, const QString& code, const QString& path)
{
    const std::optional<QString> codeSegment = pathSegment(code);
    if (path.isEmpty() || !codeSegment)
        return std::nullopt;
    QByteArray encoded = "/v1/web/images/share/" + codeSegment->toLatin1();
    for (const QString& part : path.split(u'/')) {
        const std::optional<QString> segment = pathSegment(part);
        if (!segment)
            return std::nullopt;
        encoded += '/' + segment->toLatin1();
    }
    const QUrl url = onBase(apiBaseUrl, encoded);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

} // namespace quillmere
