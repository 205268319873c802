#pragma once

#include "services/net/http_result.h"

#include <QByteArray>
#include <QString>

namespace quillmere {

// Why a call to the service's server got no answer, in the words the account texts need.
enum class ServiceFailure {
    none,
    connection, // no network, the name did not resolve, refused or reset
    tls,        // the secure connection could not be set up
    timeOut,    // the call's own time-out passed
    tooLarge,   // the answer passed the call's byte cap
    other,      // refused before sending, an answer that is no HTTP, anything else
};

ServiceFailure serviceFailureOf(HttpErrorKind kind);

// One answer of the service's server, or the failure that stood in for it. The status is never
// judged here: a 401 or 503 comes back like a 200, for the caller to read. A plain value.
struct [[nodiscard]] ServiceResponse {
    int status = 0;
    QByteArray body;
    ServiceFailure failure = ServiceFailure::none;
    QString errorText; // our own sentence for the failure; empty without one

    bool failed() const { return failure != ServiceFailure::none; }
    bool isSuccess() const { return !failed() && status >= 200 && status < 300; }

    static ServiceResponse failedWith(ServiceFailure failure, QString text) { return {0, {}, failure, std::move(text)}; }
};

// The short text a user sees for a failure: "No internet connection" for connection and TLS
// failures, "Connection timed out" for a time-out, else the error's own text.
QString friendlyError(ServiceFailure failure, const QString& errorText);

} // namespace quillmere
