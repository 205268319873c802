/*
 * Looks up request fields, builds responses and compresses bodies with zlib. The static makers
 * give a fresh response; the with... methods change it in place and return it, so calls can be
 * chained. Their order matters for withEncoding(), which compresses the body as it stands at that
 * moment.
 */
#include "support/http_exchange.h"

#include <QUrlQuery>

#include <zlib.h>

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

// The status stays at its default of 200; only the failure is set.
HttpResponse HttpResponse::failing(HttpFailure failure)
{
    HttpResponse response;
    response.failure = failure;
    return response;
}

HttpResponse& HttpResponse::withHeader(QByteArray name, QByteArray value)
{
    // Fields are appended, never replaced, so setting a name twice leaves both entries, and a
    // lookup that takes the first match sees the older one.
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

HttpResponse& HttpResponse::withDrip(int intervalMs, qsizetype bytes)
{
    dripIntervalMs = intervalMs;
    // At least one byte per step, or the drip would never finish the body.
    dripBytes = qMax<qsizetype>(1, bytes);
    return *this;
}

HttpResponse& HttpResponse::withFailure(HttpFailure how)
{
    failure = how;
    return *this;
}

HttpResponse& HttpResponse::withEncoding(HttpEncoding encoding)
{
    // Identity adds no Content-Encoding field at all.
    if (encoding == HttpEncoding::Identity)
        return *this;
    body = compressed(body, encoding);
    return withHeader("Content-Encoding", encoding == HttpEncoding::Gzip ? "gzip" : "deflate");
}

// Compresses in a single deflate call, which works because the output buffer is sized by
// deflateBound() for the worst case. Any zlib failure gives empty bytes.
QByteArray compressed(QByteArrayView data, HttpEncoding encoding)
{
    if (encoding == HttpEncoding::Identity)
        return data.toByteArray();
    z_stream stream{};
    // 15 window bits give a zlib stream; 16 more make it a gzip member.
    const int windowBits = encoding == HttpEncoding::Gzip ? 15 + 16 : 15;
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    // zlib's input pointer may be non-const, hence the cast; deflate only reads from it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int status = deflate(&stream, Z_FINISH);
    // Cuts the worst-case buffer down to the bytes written; total_out is read before deflateEnd()
    // releases the stream.
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return status == Z_STREAM_END ? out : QByteArray();
}

} // namespace quillmere::test
