/*
 * Builds a request from a link and headers, leaving the other fields at their declared defaults.
 */
#include "services/net/http_request.h"

namespace quillmere {

HttpRequest HttpRequest::get(QUrl url, HttpHeaderList headers)
{
    HttpRequest request;
    request.url = std::move(url);
    request.headers = std::move(headers);
    return request;
}

} // namespace quillmere
