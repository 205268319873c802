/*
 * Encodes a relative path part by part, keeping its slashes as separators, and gives none if a
 * single part is refused.
 */
#include "services/community/community_url_parts.h"

#include "services/net/path_segment.h"

#include <QStringList>

namespace quillmere {

std::optional<QString> communityPathSegments(const QString& path)
{
    if (path.isEmpty() || path.contains(u'\\') || path.contains(u':'))
        return std::nullopt;
    QStringList segments;
    // The split keeps empty parts, so "a//b" passes an empty string to pathSegment.
    for (const QString& part : path.split(u'/')) {
        const std::optional<QString> segment = pathSegment(part);
        if (!segment)
            return std::nullopt;
        segments.append(*segment);
    }
    return segments.join(u'/');
}

} // namespace quillmere
