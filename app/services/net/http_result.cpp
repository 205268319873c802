/*
 * Reads answer headers through findHeader, turning an absent field into an empty value, and builds
 * error results whose status stays 0.
 */
#include "services/net/http_result.h"

namespace quillmere {

QByteArray HttpResult::header(QByteArrayView lowerName) const
{
    return findHeader(headers, lowerName).value_or(QByteArray());
}

HttpResult HttpResult::failure(HttpErrorKind kind, QString text, QUrl url)
{
    HttpResult result;
    result.error = kind;
    result.errorText = std::move(text);
    result.finalUrl = std::move(url);
    return result;
}

} // namespace quillmere
