/*
 * Decides by its prefix whether an avatar value is kept, refused or joined to the service's base
 * address.
 */
#include "services/community/avatar_url.h"

#include "services/community/community_url_parts.h"

namespace quillmere {

QString resolveAvatarUrl(const QString& value, const QString& apiBaseUrl)
{
    if (value.startsWith(u"https://"))
        return value;
    if (value.startsWith(u"http://"))
        return {};
    const std::optional<QString> path = communityPathSegments(value);
    if (!path)
        return {};
    QString base = apiBaseUrl;
    // Trailing slashes go, since the appended path starts with its own.
    while (base.endsWith(u'/'))
        base.chop(1);
    return base + QStringLiteral("/v1/web/avatar/") + *path;
}

} // namespace quillmere
