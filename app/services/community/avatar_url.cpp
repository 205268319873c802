#include "services/community/avatar_url.h"

namespace quillmere {

QString resolveAvatarUrl(const QString& value, const QString& apiBaseUrl)
{
    if (value.startsWith(u"http://") || value.startsWith(u"https://"))
        return value;
    return apiBaseUrl + QStringLiteral("/v1/web/avatar/") + value;
}

} // namespace quillmere
