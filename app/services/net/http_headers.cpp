/*
 * Finds a header by scanning the list in order, so the earliest of repeated fields wins.
 */
#include "services/net/http_headers.h"

namespace quillmere {

std::optional<QByteArray> findHeader(const HttpHeaderList& headers, QByteArrayView name)
{
    for (const auto& [field, value] : headers) {
        if (field.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

} // namespace quillmere
