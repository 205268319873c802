/*
 * Narrows HTTP client errors to the few ServiceFailure kinds and words those for the user.
 */
#include "services/account/service_response.h"

namespace quillmere {

ServiceFailure serviceFailureOf(HttpErrorKind kind)
{
    // There is no default label, so a compiler that checks enum switches can point out a new
    // HttpErrorKind; one not handled here would end as other.
    switch (kind) {
    case HttpErrorKind::None:
        return ServiceFailure::none;
    case HttpErrorKind::HostNotFound:
    case HttpErrorKind::ConnectionFailed:
        return ServiceFailure::connection;
    case HttpErrorKind::TlsFailed:
        return ServiceFailure::tls;
    case HttpErrorKind::TimedOut:
        return ServiceFailure::timeOut;
    case HttpErrorKind::InvalidUrl:
    case HttpErrorKind::SchemeRefused:
    case HttpErrorKind::TooLarge:
        return ServiceFailure::tooLarge;
    case HttpErrorKind::AddressRefused:
    case HttpErrorKind::TooManyRedirects:
    case HttpErrorKind::InsecureRedirect:
    case HttpErrorKind::NetworkFailure:
    case HttpErrorKind::Cancelled:
        break;
    }
    return ServiceFailure::other;
}

QString friendlyError(ServiceFailure failure, const QString& errorText)
{
    switch (failure) {
    case ServiceFailure::connection:
    case ServiceFailure::tls:
        return QStringLiteral("No internet connection");
    case ServiceFailure::timeOut:
        return QStringLiteral("Connection timed out");
    case ServiceFailure::none:
    case ServiceFailure::tooLarge:
    case ServiceFailure::other:
        break;
    }
    // Failures without a fixed text show their own, minus a leading "Exception: " (11 characters):
    // "Exception: Bad reply" becomes "Bad reply".
    QString text = errorText;
    if (text.startsWith(u"Exception: "))
        text.remove(0, 11);
    return text;
}

} // namespace quillmere
