/*
 * Cuts one HTTP/1.x request at a time off the front of the buffer. next() finds the blank line,
 * parses the request line and fields, then takes the body by chunks or by Content-Length. Until
 * the request is complete the buffer stays whole and the caller's `request` untouched, so each
 * later call parses again from the start. Only Ready removes bytes.
 */
#include "support/http_request_reader.h"

namespace quillmere::test {

namespace {

constexpr qsizetype kMaxHeaderBytes = 64 * 1024;
constexpr qsizetype kMaxBodyBytes = 64 * 1024 * 1024;

} // namespace

HttpRequestReader::Status HttpRequestReader::next(HttpRequest& request)
{
    // Resumes the search for the blank line where the last call stopped, so that a header
    // arriving byte by byte costs linear time.
    const qsizetype headerEnd = m_buffer.indexOf("\r\n\r\n", qMax<qsizetype>(0, m_searchedTo - 3));
    if (headerEnd < 0) {
        // Up to three bytes of the blank line may already be here, hence the step back of 3 above:
        // with 100 bytes ending in "\r\n\r" the next search starts at 97.
        m_searchedTo = m_buffer.size();
        return m_buffer.size() > kMaxHeaderBytes ? Status::Malformed : Status::NeedMore;
    }
    m_searchedTo = headerEnd;

    // Splitting at '\n' leaves a '\r' on the lines, which trimmed() removes below.
    const QList<QByteArray> lines = m_buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1."))
        return Status::Malformed;

    HttpRequest parsed;
    parsed.method = requestLine[0];
    const QByteArray target = requestLine[1];
    const qsizetype question = target.indexOf('?');
    parsed.path = QString::fromLatin1(question < 0 ? target : target.left(question));
    parsed.query = question < 0 ? QString() : QString::fromLatin1(target.mid(question + 1));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // Refuses a line without a colon and one with an empty name.
        if (colon <= 0)
            return Status::Malformed;
        parsed.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
    }

    const qsizetype bodyStart = headerEnd + 4;
    qsizetype end = bodyStart;
    // Chunked is tested first, so it wins over a Content-Length. With neither field the body is
    // empty and the request ends at the blank line.
    if (parsed.header("Transfer-Encoding").toLower().contains("chunked")) {
        end = readChunked(bodyStart, parsed.body);
        if (end == -2)
            return Status::Malformed;
        if (end == -1)
            return Status::NeedMore;
    } else if (const QByteArray length = parsed.header("Content-Length"); !length.isEmpty()) {
        bool ok = false;
        const qlonglong size = length.toLongLong(&ok);
        // The limit is checked before waiting, so an oversized length is refused without buffering
        // its body.
        if (!ok || size < 0 || size > kMaxBodyBytes)
            return Status::Malformed;
        if (m_buffer.size() - bodyStart < size)
            return Status::NeedMore;
        parsed.body = m_buffer.mid(bodyStart, size);
        end = bodyStart + size;
    }
    // Bytes past `end` belong to the next request and stay for the next call.
    m_buffer.remove(0, end);
    m_searchedTo = 0;
    request = std::move(parsed);
    return Status::Ready;
}

// Returns the index just past the chunked body, -1 when more bytes are needed, -2 when it is
// malformed. For "3\r\nabc\r\n0\r\n\r\n" read from 0, the data starts at 3, the next size line at
// 8, and the result is 13.
qsizetype HttpRequestReader::readChunked(qsizetype from, QByteArray& body) const
{
    qsizetype pos = from;
    for (;;) {
        const qsizetype lineEnd = m_buffer.indexOf("\r\n", pos);
        if (lineEnd < 0)
            return -1;
        QByteArray sizeText = m_buffer.mid(pos, lineEnd - pos);
        // A chunk extension after ';' is dropped.
        if (const qsizetype semicolon = sizeText.indexOf(';'); semicolon >= 0)
            sizeText.truncate(semicolon);
        bool ok = false;
        const qlonglong size = sizeText.trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0 || body.size() + size > kMaxBodyBytes)
            return -2;
        pos = lineEnd + 2;
        if (size == 0) {
            // Trailer headers, if any, end with an empty line.
            const qsizetype trailerEnd = m_buffer.indexOf("\r\n", pos);
            if (trailerEnd < 0)
                return -1;
            if (trailerEnd == pos)
                return pos + 2;
            const qsizetype blank = m_buffer.indexOf("\r\n\r\n", pos);
            return blank < 0 ? -1 : blank + 4;
        }
        // The 2 extra bytes are the line end that follows the chunk's data.
        if (m_buffer.size() < pos + size + 2)
            return -1;
        body.append(m_buffer.mid(pos, size));
        pos += size + 2;
    }
}

} // namespace quillmere::test
