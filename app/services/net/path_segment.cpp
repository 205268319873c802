/*
 * Percent-encodes one path value; dots survive that encoding, so dot segments are refused
 * beforehand.
 */
#include "services/net/path_segment.h"

#include <QUrl>

namespace quillmere {

std::optional<QString> pathSegment(const QString& value)
{
    if (value.isEmpty() || value == u"." || value == u"..")
        return std::nullopt;
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace quillmere
