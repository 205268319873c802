#pragma once

#include "services/share/share_envelope.h"

#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class HttpClient;

enum class ShareLoadStatus {
    loaded,
    expired,      // 404 or 410: unknown or expired
    failed,       // any other status
    noConnection, // no answer in time, or a 200 whose body is no JSON object
};

struct [[nodiscard]] ShareLoadResult {
    ShareLoadStatus status = ShareLoadStatus::noConnection;
    std::optional<ShareEnvelope> envelope;

    // The viewer's error kind: "expired", "no_connection", "failed", or empty when loaded.
    QString errorKind() const;
};

// Opens share links without sign-in: the envelope GET and the addresses of the pictures
// inside a shared recipe, both on the API base URL. Holds the HTTP client by reference; the
// application context owns both. UI thread; an envelope is read on a worker.
class ShareEnvelopeClient final {
public:
    static constexpr std::chrono::milliseconds kLoadTimeout{15'000};

    ShareEnvelopeClient(HttpClient& http, QUrl apiBaseUrl);

    // GET /v1/share/<code> with no authorisation header.
    QCoro::Task<ShareLoadResult> load(QString code) const;
    // Where a picture of the share lies: /v1/web/images/share/<code>/<path>, each segment of
    // the path percent-encoded. None for an empty path or one with an empty, "." or ".."
    // segment, which could reach past the share's own folder.
    std::optional<QUrl> pictureUrl(const QString& code, const QString& path) const;
    static std::optional<QUrl> pictureUrl(const QUrl& apiBaseUrl, const QString& code, const QString& path);

    const QUrl& apiBaseUrl() const { return m_apiBaseUrl; }
    // Tests shorten the wait.
    void setLoadTimeout(std::chrono::milliseconds timeout) { m_loadTimeout = timeout; }

private:
    HttpClient& m_http;
    QUrl m_apiBaseUrl;
    std::chrono::milliseconds m_loadTimeout = kLoadTimeout;
};

} // namespace quillmere
