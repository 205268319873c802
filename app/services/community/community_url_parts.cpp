#include "services/community/community_url_parts.h"

#include <QStringList>
#include <QUrl>

namespace quillmere {

std::optional<QString> communityIdSegment(const QString& id)
{
    if (id.isEmpty() || id == u"." || id == u"..")
        return std::nullopt;
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

std::optional<QString> communityPathSegments(const QString& path)
{
    if (path.isEmpty() || path.contains(u'\\') || path.contains(u':'))
        return std::nullopt;
    QStringList segments;
    for (const QString& part : path.split(u'/')) {
        const std::optional<QString> segment = communityIdSegment(part);
        if (!segment)
            return std::nullopt;
        segments.append(*segment);
    }
    return segments.join(u'/');
}

} // namespace quillmere
