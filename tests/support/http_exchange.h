#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <utility>

namespace quillmere::test {

using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

// One request as the loopback server received it; a plain value, copied into the request log.
struct HttpRequest {
    QByteArray method;
    QString path;  // as sent, percent-encoding kept
    QString query; // the text after '?', empty when there is none
    HttpHeaders headers;
    QByteArray body; // chunked bodies already joined

    // The first header of that name, any case; empty when absent.
    QByteArray header(QByteArrayView name) const;
    // A query item, percent-decoded; empty when absent.
    QString queryItem(QStringView name) const;
};

// How an answer goes wrong on purpose.
enum class HttpFailure {
    None,
    CloseWithoutAnswer, // the connection closes after the request, nothing sent
    Garbage,            // bytes that are no HTTP, then the connection closes
    Stall,              // nothing is ever sent, until the client gives up
    ResetMidBody,       // the head and half the body, then the connection is reset (RST)
    TruncatedBody,      // the head (with the whole length) and half the body, then a clean close
};

// How the body travels; the Content-Encoding field is set to match.
enum class HttpEncoding { Identity, Gzip, Deflate };

// What the loopback server answers to one request; a plain value.
struct HttpResponse {
    int status = 200;
    HttpHeaders headers;
    QByteArray body;
    int delayMs = 0;      // wait this long before answering (or failing)
    bool chunked = false; // send the body with Transfer-Encoding: chunked, in several parts
    HttpFailure failure = HttpFailure::None;
    // A slow drip: after the head, dripBytes of the body every dripIntervalMs.
    int dripIntervalMs = 0;
    qsizetype dripBytes = 1;

    static HttpResponse text(QByteArray body, int status = 200);
    static HttpResponse json(QByteArray body, int status = 200);
    static HttpResponse redirect(QByteArray location, int status = 302);
    static HttpResponse failing(HttpFailure failure);

    HttpResponse& withHeader(QByteArray name, QByteArray value);
    HttpResponse& withDelay(int ms);
    HttpResponse& withChunks();
    HttpResponse& withDrip(int intervalMs, qsizetype bytes = 1);
    HttpResponse& withFailure(HttpFailure how);
    // Compresses the body as it stands now and names the coding in Content-Encoding.
    HttpResponse& withEncoding(HttpEncoding encoding);
};

// The bytes of a gzip member, or of a zlib stream (HTTP's "deflate"), holding `data`.
QByteArray compressed(QByteArrayView data, HttpEncoding encoding);

} // namespace quillmere::test
