#pragma once

#include "support/http_exchange.h"

#include <QByteArray>

namespace quillmere::test {

// Cuts HTTP/1.1 requests out of the bytes of one connection, as they arrive: request line,
// headers, and a body by Content-Length or chunked transfer coding. Owned by one connection of
// the loopback server and used on its thread only.
class HttpRequestReader {
public:
    enum class Status { NeedMore, Ready, Malformed };

    void append(QByteArrayView bytes) { m_buffer.append(bytes); }
    // Takes the next complete request out of the buffer into `request`.
    Status next(HttpRequest& request);

private:
    // Where a chunked body starting at `from` ends, filling `body`; -1 while incomplete,
    // -2 when malformed.
    qsizetype readChunked(qsizetype from, QByteArray& body) const;

    QByteArray m_buffer;
    qsizetype m_searchedTo = 0; // no blank line ends the header before this offset
};

} // namespace quillmere::test
