/*
 * Runs the page fetcher against a local HTTP server and checks what it sends, when it retries and
 * how it decodes a body. The fixture owns the server and a client allowed to reach it; tests
 * register answers, fetch a path and then read the recorded requests. The User-Agent tells the
 * fetcher's phone requests from its ordinary ones, which matters because the network layer may
 * repeat a request by itself. The decoding tests need no server: they fill an HttpResult by hand
 * and pass it to decodeBody.
 */
#include <gtest/gtest.h>

#include "services/import/web/page_fetcher.h"
#include "services/net/http_client.h"
#include "support/await_task.h"
#include "support/loopback_http_server.h"
#include "support/param_name.h"

using namespace quillmere;
using namespace quillmere::test;

namespace page_fetcher_test {

bool fromPhone(const test::HttpRequest& request)
{
    return request.header("User-Agent") == QByteArray(RecipeLinks::kMobileIdentity);
}

class PageFetcherTest : public ::testing::Test {
protected:
    // The client's policy gets an exception for exactly the port this server listens on, so that
    // the tests can reach a loopback address.
    PageFetcherTest() : http([this] {
        HttpAddressPolicy policy;
        policy.allowLoopbackPort(server.port());
        return policy;
    }()) {}

    HttpResult fetch(QStringView path, SourcePlatform platform = SourcePlatform::Generic)
    {
        return await(PageFetcher::fetchWithFallback(http, server.url(path).toString(), platform));
    }

    // Must stay declared before http: members are built in declaration order, and the policy given
    // to http reads server.port().
    LoopbackHttpServer server;
    HttpClient http;
};

TEST_F(PageFetcherTest, SendsTheBrowserHeadersInOrderWithTheIdentityOfThePlatform)
{
    server.on("GET", u"/page", HttpResponse::text("ok"));
    for (const auto& [platform, phone] : {std::pair{SourcePlatform::Generic, false},
                                          std::pair{SourcePlatform::YouTube, false},
                                          std::pair{SourcePlatform::TikTok, true},
                                          std::pair{SourcePlatform::Instagram, true}}) {
        SCOPED_TRACE(toString(platform).toStdString());
        // Each platform is judged by its own request; without this the count of 1 below would fail
        // from the second platform on.
        server.clearRequests();
        ASSERT_EQ(fetch(u"/page", platform).status, 200);
        ASSERT_EQ(server.requestCount(), 1);
        const test::HttpRequest seen = server.requests().constFirst();
        EXPECT_EQ(fromPhone(seen), phone);

        QList<QByteArray> sent;
        for (const auto& [name, value] : seen.headers)
            sent.append(name.toLower());
        // Starting at -1 lets the first header sit at index 0. A header that was not sent also
        // gives -1 from indexOf, which is never greater than previous, so a missing header fails
        // the same check as a misplaced one.
        qsizetype previous = -1;
        for (const auto& [name, value] : PageFetcher::headersForPlatform(platform)) {
            if (name == "Accept-Encoding")
                continue; // the client asks for what it inflates itself
            const qsizetype at = sent.indexOf(name.toLower());
            EXPECT_GT(at, previous) << name.toStdString();
            EXPECT_EQ(seen.header(name), value);
            previous = at;
        }
    }
    // The loop only checks the headers that are in the list, so the size is pinned here to notice
    // one being added or removed.
    EXPECT_EQ(PageFetcher::headersForPlatform(SourcePlatform::Generic).size(), 9);
}

// One server script and its expected outcome: firstStatus and the retry fields say what the server
// answers, while requests, status and body say what the fetch must come to.
struct FallbackCase {
    const char* name;
    SourcePlatform platform;
    int firstStatus;
    int retryStatus; // 0: the retry's connection is reset mid-answer
    QByteArray retryBody;
    int requests;
    int status;
    QByteArray body;
};

class PageFetcherFallback : public PageFetcherTest, public ::testing::WithParamInterface<FallbackCase> {};

// In these rows 403 and 500 lead to a phone retry, while 200, 404 and 410 do not. The retry's
// answer replaces the first if it has a body, even with status 503; an empty or broken retry gives
// back the first answer.
TEST_P(PageFetcherFallback, RetriesOnceAsAPhoneByTheStatusOfTheFirstAnswer)
{
    const FallbackCase c = GetParam();
    server.on("GET", u"/recipe", [c](const test::HttpRequest& request) {
        // Platforms other than Generic may send the phone identity on their first request, as
        // TikTok does, so identity alone cannot mark a retry here. Without the platform test the
        // TikTok row would be served the retry's 200 instead of its 403.
        if (!fromPhone(request) || c.platform != SourcePlatform::Generic)
            return HttpResponse::text("first", c.firstStatus);
        // The status is 200 but the body breaks off, so this stands for a retry that fails in
        // transit rather than one refused by status.
        if (c.retryStatus == 0)
            return HttpResponse::text(QByteArray(2000, 'p')).withFailure(HttpFailure::ResetMidBody);
        return HttpResponse::text(c.retryBody, c.retryStatus);
    });
    const HttpResult result = fetch(u"/recipe", c.platform);
    // Holds for the broken retry too: its error must not replace the usable first answer.
    ASSERT_FALSE(result.isError()) << result.errorText.toStdString();
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.body, c.body);
    // The network layer may send a broken request once more itself; count ours by identity.
    const QList<test::HttpRequest> seen = server.requests();
    // The list must not be empty, since constFirst below needs an element.
    ASSERT_FALSE(seen.isEmpty());
    const auto phones = std::count_if(seen.begin(), seen.end(), fromPhone);
    if (c.platform == SourcePlatform::Generic) {
        EXPECT_FALSE(fromPhone(seen.constFirst()));
        EXPECT_EQ(seen.size() - phones, 1);
    }
    // Compares two truths: a phone retry was seen exactly when the row expects two requests. The
    // TikTok row has a phone request, but it is its first one, so the platform test makes the left
    // side false to match its count of 1.
    EXPECT_EQ(phones > 0 && c.platform == SourcePlatform::Generic, c.requests == 2);
    // The exact total is only checked when the connection was not reset, because a repeat by the
    // network layer would add to it.
    if (c.retryStatus != 0) {
        EXPECT_EQ(seen.size(), c.requests);
    }
}

INSTANTIATE_TEST_SUITE_P(PageFetcher, PageFetcherFallback, ::testing::Values(
    FallbackCase{"ForbiddenThenPhone200", SourcePlatform::Generic, 403, 200, "phone page", 2, 200, "phone page"},
    FallbackCase{"ForbiddenThen503WithBody", SourcePlatform::Generic, 403, 503, "busy", 2, 503, "busy"},
    FallbackCase{"ForbiddenThen503Empty", SourcePlatform::Generic, 403, 503, "", 2, 403, "first"},
    FallbackCase{"ServerErrorThenRetryFails", SourcePlatform::Generic, 500, 0, "", 2, 500, "first"},
    FallbackCase{"PhonePlatformIsNotRetried", SourcePlatform::TikTok, 403, 200, "x", 1, 403, "first"},
    FallbackCase{"NotFoundIsNotRetried", SourcePlatform::Generic, 404, 200, "x", 1, 404, "first"},
    FallbackCase{"GoneIsNotRetried", SourcePlatform::Generic, 410, 200, "x", 1, 410, "first"},
    FallbackCase{"OkIsKept", SourcePlatform::Generic, 200, 200, "x", 1, 200, "first"}),
    ParamName());

// A retry as a phone depends on having a status to judge; a connection closed without an answer
// has none, and its error goes to the caller.
TEST_F(PageFetcherTest, TheFirstRequestsFailureComesBackAsItIs)
{
    server.on("GET", u"/closed", HttpResponse::failing(HttpFailure::CloseWithoutAnswer));
    const HttpResult result = fetch(u"/closed");
    EXPECT_EQ(result.error, HttpErrorKind::ConnectionFailed);
    // The network layer may send a request again on a connection closed unanswered; the phone
    // retry never runs.
    for (const test::HttpRequest& request : server.requests())
        EXPECT_FALSE(fromPhone(request));
}

TEST_F(PageFetcherTest, FollowsRedirectsToThePage)
{
    const QUrl start = server.redirectChain(u"moved", 2, HttpResponse::text("<html>pie</html>"));
    const HttpResult result = await(PageFetcher::fetchWithFallback(http, start.toString(),
                                                                   SourcePlatform::Generic));
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, QByteArray("<html>pie</html>"));
    // After two redirects finalUrl must name the page that answered, not the address the fetch
    // started from.
    EXPECT_EQ(result.finalUrl, server.url(u"/moved/2"));
}

struct DecodeCase {
    const char* name;
    QByteArray contentType;
    QByteArray body;
    const char16_t* text;
};

class PageFetcherDecode : public ::testing::TestWithParam<DecodeCase> {};

// A known charset in the header decides. Without one, valid UTF-8 wins even over a meta charset,
// then the meta charset counts, and windows-1252 is the last resort. ISO-8859-1 is read as
// windows-1252, so byte 0x93 becomes a curly quote.
TEST_P(PageFetcherDecode, TurnsTheBodyIntoText)
{
    HttpResult response;
    response.status = 200;
    // An empty contentType in a row means that the header is absent, not that it is sent empty.
    if (!GetParam().contentType.isEmpty())
        response.headers.append({"content-type", GetParam().contentType});
    response.body = GetParam().body;
    EXPECT_EQ(PageFetcher::decodeBody(response), QString::fromUtf16(GetParam().text));
}

// The literal is split after \x93 because a hex escape takes every hex digit that follows, and the
// "Caf" of "Café" would be read as part of it.
const QByteArray kMetaCp1252 = "<meta charset=\"windows-1252\"><p>\x93" "Caf\xe9\x94</p>";
// The 5000 spaces push the meta element beyond the first 4096 bytes. The last two bytes are one
// character in Shift_JIS and two in windows-1252, so the result shows which charset was used.
const QByteArray kFarMeta = QByteArray(5000, ' ') + "<meta charset=\"shift_jis\">\x93\xfa";

INSTANTIATE_TEST_SUITE_P(PageFetcher, PageFetcherDecode, ::testing::Values(
    DecodeCase{"Utf8", "text/html; charset=utf-8", "Cr\xc3\xa8me", u"Crème"},
    DecodeCase{"Utf8InCapitals", "text/html; charset=UTF-8", "Cr\xc3\xa8me", u"Crème"},
    DecodeCase{"NoHeaderValidUtf8", "", "Cr\xc3\xa8me", u"Crème"},
    DecodeCase{"Iso88591", "text/html; charset=ISO-8859-1", "Caf\xe9", u"Café"},
    DecodeCase{"Iso88591ReadAsWindows1252", "text/html; charset=iso-8859-1", "\x93hi\x94", u"“hi”"},
    DecodeCase{"ShiftJis", "text/html; charset=Shift_JIS", "\x93\xfa\x96\x7b", u"日本"},
    DecodeCase{"QuotedCharset", "text/html; charset=\"shift_jis\"", "\x93\xfa\x96\x7b", u"日本"},
    DecodeCase{"InvalidUtf8FallsBackToWindows1252", "text/html", "Caf\xe9 \x80 5", u"Café € 5"},
    DecodeCase{"UndefinedWindows1252BytesKeepTheirValue", "", "a\x81z", u"a\u0081z"},
    DecodeCase{"MetaOnlyWindows1252", "text/html", kMetaCp1252,
               u"<meta charset=\"windows-1252\"><p>“Café”</p>"},
    DecodeCase{"MetaHttpEquivShiftJis", "",
               "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\x93\xfa",
               u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">日"},
    DecodeCase{"ValidUtf8WinsOverMeta", "", "<meta charset=\"windows-1252\">\xc3\xa9",
               u"<meta charset=\"windows-1252\">é"},
    DecodeCase{"UnknownCharsetFallsBack", "text/html; charset=x-no-such", "Caf\xe9", u"Café"}),
    ParamName());

TEST(PageFetcher, AMetaCharsetPastTheFirstFourKilobytesIsIgnored)
{
    HttpResult response;
    response.body = kFarMeta;
    const QString text = PageFetcher::decodeBody(response);
    // 0x93 and 0xFA read as windows-1252 give “ú; had the meta charset been followed, the text
    // would end in 日.
    EXPECT_TRUE(text.endsWith(QStringLiteral("\u201C\u00FA"))) << text.right(4).toStdString();
}

} // namespace page_fetcher_test
