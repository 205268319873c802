#include "support/http_exchange.h"

#include <QUrlQuery>

namespace quillmere::test {

QByteArray HttpRequest::header(QByteArrayView name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QString HttpRequest::queryItem(QStringView name) const
{
    return QUrlQuery(query).queryItemValue(name.toString(), QUrl::FullyDecoded);
}

namespace {

HttpResponse withBody(QByteArray body, int status, QByteArray contentType)
{
    HttpResponse response;
    response.status = status;
    response.body = std::move(body);
    return response.withHeader("Content-Type", std::move(contentType));
}

} // namespace

HttpResponse HttpResponse::text(QByteArray body, int status)
{
    return withBody(std::move(body), status, "text/plain; charset=utf-8");
}

HttpResponse HttpResponse::json(QByteArray body, int status)
{
    return withBody(std::move(body), status, "application/json");
}

HttpResponse HttpResponse::redirect(QByteArray location, int status)
{
    HttpResponse response;
    response.status = status;
    response.headers.append({"Location", std::move(location)});
    return response;
}

HttpResponse HttpResponse::failing(HttpFailure failure)
{
    HttpResponse response;
    response.failure = failure;
    return response;
}

HttpResponse& HttpResponse::withHeader(QByteArray name, QByteArray value)
{
    headers.append({std::move(name), std::move(value)});
    return *this;
}

HttpResponse& HttpResponse::withDelay(int ms)
{
    delayMs = ms;
    return *this;
}

HttpResponse& HttpResponse::withChunks()
{
    chunked = true;
    return *this;
}

} // namespace quillmere::test
