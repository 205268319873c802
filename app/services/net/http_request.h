#pragma once

#include "services/net/http_headers.h"
#include "utils/cancel_token.h"

#include <QByteArray>
#include <QUrl>

#include <chrono>

namespace quillmere {

enum class HttpRedirectMode {
    Follow, // the client follows up to HttpClient::kMaxRedirects hops itself
    Manual, // a 3xx answer is returned as it is, with its "location" header
};

// One outside request as the app's callers describe it; a plain value. See HttpClient::send.
struct HttpRequest {
    // Body caps by kind of answer: bytes after decompression, counted as they arrive.
    static constexpr qint64 kPageByteCap = 16 * 1024 * 1024;
    static constexpr qint64 kPictureByteCap = 20 * 1024 * 1024;
    static constexpr qint64 kApiByteCap = 4 * 1024 * 1024;

    QByteArray method = "GET";
    QUrl url;
    // Sent in this order. An "Accept-Encoding" field is never sent: the client asks for the
    // encodings it can inflate itself, so the body always arrives decoded.
    HttpHeaderList headers;
    QByteArray body;
    // Times the whole call: every lookup, hop and byte of the body.
    std::chrono::milliseconds deadline = std::chrono::seconds(20);
    HttpRedirectMode redirects = HttpRedirectMode::Follow;
    qint64 byteCap = kPageByteCap;
    // Cancelling it aborts the call, which then ends with HttpErrorKind::Cancelled.
    CancelToken cancel;

    static HttpRequest get(QUrl url, HttpHeaderList headers = {});
};

} // namespace quillmere
