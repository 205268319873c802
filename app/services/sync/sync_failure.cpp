/*
 * Turns failed server calls into the text a sync run reports. fromTransport has fixed sentences
 * for connection, time-out and TLS failures and hands the other kinds to fromError, which logs the
 * raw message and shortens it. parseError separately draws a message from an HTTP error body.
 */
#include "services/sync/sync_failure.h"

#include "utils/diagnostics.h"
#include "utils/json.h"

namespace quillmere::sync_failure {

SyncResult fromTransport(const ServiceResponse& response)
{
    switch (response.failure) {
    case ServiceFailure::connection:
        return SyncResult::failure(QStringLiteral("No internet connection"));
    // The connection was there; it is the server that kept quiet.
    case ServiceFailure::timeOut:
        return SyncResult::failure(QStringLiteral("The server did not answer in time"));
    // The real cause goes to the log alone; the result carries a fixed text.
    case ServiceFailure::tls:
        logLine(u"Sync", QStringLiteral("Error: ") + response.errorText);
        return SyncResult::failure(QStringLiteral("Sync failed: No internet connection"));
    case ServiceFailure::none:
    case ServiceFailure::tooLarge:
    case ServiceFailure::other:
        break;
    }
    return fromError(response.errorText);
}

SyncResult fromError(const QString& message)
{
    logLine(u"Sync", QStringLiteral("Error: ") + message);
    return SyncResult::failure(QStringLiteral("Sync failed: ") + friendlyError(message));
}

QString friendlyError(const QString& message)
{
    QString text = message;
    // Cuts the 11 characters of the first match wherever it stands: "Exception: disk full" becomes
    // "disk full".
    const qsizetype at = text.indexOf(QLatin1String("Exception: "));
    if (at >= 0)
        text.remove(at, 11);
    return text;
}

QString parseError(int status, const QByteArray& body)
{
    const QString fallback = QStringLiteral("HTTP ") + QString::number(status);
    const JsonParseResult parsed = parseJson(QByteArrayView(body));
    if (!parsed.ok() || !parsed.value.is_object())
        return fallback;
    // "error" goes before "message" and null is passed over: a null "error" with "message" "busy"
    // gives "busy", while a numeric "error" at status 500 gives "HTTP 500".
    for (const char* key : {"error", "message"}) {
        if (const Json* value = jsonMember(parsed.value, key)) {
            if (value->is_null())
                continue;
            return value->is_string() ? fromUtf8String(value->get_ref<const std::string&>()) : fallback;
        }
    }
    return QStringLiteral("Unknown error");
}

} // namespace quillmere::sync_failure
