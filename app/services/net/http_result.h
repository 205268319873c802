#pragma once

#include "services/net/http_headers.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace quillmere {

// Why a call produced no answer. An answer with any status (404, 503) is not an error.
enum class HttpErrorKind {
    None,
    InvalidUrl,       // the link (or a redirect's location) does not parse or has no host
    SchemeRefused,    // not http or https
    AddressRefused,   // the host is or resolves to a private, local or reserved address
    HostNotFound,     // the name does not resolve
    ConnectionFailed, // refused, reset or closed before the answer was complete
    TimedOut,         // the request's deadline passed
    TooLarge,         // the body passed the request's byte cap
    TooManyRedirects, // more hops than HttpClient::kMaxRedirects
    InsecureRedirect, // a redirect from https to http
    NetworkFailure,   // anything else the network layer reports (protocol, session)
    TlsFailed,        // the secure connection could not be set up
    Cancelled,        // the caller cancelled the request's token
};

// What one HttpClient::send gives back; a plain value.
struct HttpResult {
    int status = 0;         // 0 when there was no answer
    HttpHeaderList headers; // names lower-cased, in arrival order
    QByteArray body;
    QUrl finalUrl; // the link that gave this answer, after the hops followed
    HttpErrorKind error = HttpErrorKind::None;
    // Our own sentence for the error, never the network layer's; empty without an error.
    QString errorText;

    bool isError() const { return error != HttpErrorKind::None; }
    // The first value of a field, the name in lower case; empty when absent.
    QByteArray header(QByteArrayView lowerName) const;

    static HttpResult failure(HttpErrorKind kind, QString text, QUrl url = {});
};

} // namespace quillmere
