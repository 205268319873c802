/*
 * Checks the reader that cuts HTTP requests out of a byte stream. Bytes go in through append, and
 * next is called until it stops returning Ready, since one buffer may hold several requests.
 * NeedMore means a request is still incomplete, Malformed that the bytes can't become one. The
 * table runs whole streams byte by byte, and a last test looks at the parsed fields.
 */
#include <gtest/gtest.h>

#include "support/http_request_reader.h"

using namespace quillmere::test;
using Status = HttpRequestReader::Status;

namespace {

struct ReaderCase {
    const char* name;
    QByteArray bytes;
    QList<QByteArray> bodies; // one per complete request, in order
    bool malformedAfter;      // the reader refuses what follows the complete requests
};

// Lets GoogleTest print a failing case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const ReaderCase& c) { return os << c.name; }

class HttpRequestReaderCases : public ::testing::TestWithParam<ReaderCase> {};

// Feeds the bytes one at a time, as a slow client would send them.
TEST_P(HttpRequestReaderCases, CutsRequestsOutOfBytesArrivingOneByOne)
{
    const ReaderCase& c = GetParam();
    HttpRequestReader reader;
    QList<QByteArray> bodies;
    bool malformed = false;
    for (const char byte : c.bytes) {
        // The view covers a loop variable that is gone after this pass, so the reader must have
        // copied the byte by the time append returns.
        reader.append(QByteArrayView(&byte, 1));
        HttpRequest request;
        Status status;
        // Drains finished requests after each byte. The loop leaves status at NeedMore or
        // Malformed, which the check below depends on.
        while ((status = reader.next(request)) == Status::Ready)
            bodies.append(request.body);
        if (status == Status::Malformed) {
            malformed = true;
            break;
        }
    }
    EXPECT_EQ(bodies, c.bodies);
    EXPECT_EQ(malformed, c.malformedAfter);
}

// Chunk sizes are hexadecimal: "3;ext=1" brings 3 bytes and "A" brings 10, which join to
// "abc0123456789"; size 0 ends the body and the trailer line is not part of it. In the pipelined
// case the single body byte "1" is followed directly by the next request. EndlessHeaders sends 70
// * 1024 = 71,680 bytes of one header without an end, and must be refused rather than buffered on.
INSTANTIATE_TEST_SUITE_P(Cases, HttpRequestReaderCases, ::testing::Values(
    ReaderCase{"GetWithoutBody", "GET / HTTP/1.1\r\nHost: x\r\n\r\n", {""}, false},
    ReaderCase{"PostWithLength", "POST /a HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello", {"hello"}, false},
    ReaderCase{"ChunkedWithExtensionAndTrailer",
               "POST /a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n"
               "3;ext=1\r\nabc\r\nA\r\n0123456789\r\n0\r\nX-Sum: 1\r\n\r\n",
               {"abc0123456789"}, false},
    ReaderCase{"TwoPipelinedRequests",
               "PUT /a HTTP/1.1\r\nContent-Length: 1\r\n\r\n1GET /b HTTP/1.1\r\n\r\n", {"1", ""}, false},
    ReaderCase{"BadRequestLine", "GARBAGE\r\n\r\n", {}, true},
    ReaderCase{"HeaderWithoutColon", "GET / HTTP/1.1\r\nbroken\r\n\r\n", {}, true},
    ReaderCase{"NegativeLength", "POST / HTTP/1.1\r\nContent-Length: -4\r\n\r\n", {}, true},
    ReaderCase{"BadChunkSize", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", {}, true},
    ReaderCase{"EndlessHeaders", "GET / HTTP/1.1\r\nX: " + QByteArray(70 * 1024, 'a'), {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HttpRequestReader, SplitsTargetIntoPathAndQueryAndKeepsHeaders)
{
    HttpRequestReader reader;
    reader.append("GET /v1/items%20x?since=3&q=a%20b HTTP/1.1\r\nX-Token: abc\r\nAccept:  */* \r\n\r\n");
    HttpRequest request;
    ASSERT_EQ(reader.next(request), Status::Ready);
    EXPECT_EQ(request.method, QByteArray("GET"));
    // Path and query keep their percent encoding; queryItem decodes, turning "a%20b" into "a b".
    EXPECT_EQ(request.path, QStringLiteral("/v1/items%20x"));
    EXPECT_EQ(request.query, QStringLiteral("since=3&q=a%20b"));
    EXPECT_EQ(request.queryItem(u"q"), QStringLiteral("a b"));
    // Header names are found whatever their case, and blanks around a value are cut off. A missing
    // header reads as empty.
    EXPECT_EQ(request.header("x-token"), QByteArray("abc"));
    EXPECT_EQ(request.header("accept"), QByteArray("*/*"));
    EXPECT_EQ(request.header("missing"), QByteArray());
    // The request has been taken out of the buffer, so asking again doesn't deliver it twice.
    EXPECT_EQ(reader.next(request), Status::NeedMore);
}

} // namespace
