#include "services/net/service_base_url.h"

namespace quillmere {

QString serviceBaseUrlRefusal(const QUrl& baseUrl)
{
    if (!baseUrl.isValid() || baseUrl.host().isEmpty())
        return QStringLiteral("the API base URL \"%1\" is not a valid link").arg(baseUrl.toString());
    const QString scheme = baseUrl.scheme().toLower();
    if (scheme == u"https")
        return {};
    const QString host = baseUrl.host().toLower();
    if (scheme == u"http" && (host == u"127.0.0.1" || host == u"::1" || host == u"localhost"))
        return {};
    return QStringLiteral("the API base URL must be https (or http on 127.0.0.1, ::1 or localhost), not %1://%2")
        .arg(scheme, host);
}

} // namespace quillmere
