/*
 * Checks what happens to a pasted recipe link: cleaning it, naming the platform it comes from,
 * spotting short links and following those to their target. The first three work on text alone and
 * are driven by tables and loops. Following a short link needs real requests, so
 * RecipeLinksShortUrl runs a loopback server and an HttpClient that may reach it, and compares
 * both the resolved address and the requests the server recorded.
 */
#include <gtest/gtest.h>

#include "services/links/recipe_links.h"
#include "services/net/http_client.h"
#include "support/await_task.h"
#include "support/loopback_http_server.h"
#include "support/param_name.h"

using namespace quillmere;
using namespace quillmere::test;

namespace recipe_links_test {

// The texts are UTF-16 literals, so non-ASCII links reach the code without a conversion that could
// alter them.
struct NormalizeCase {
    const char* name;
    const char16_t* input;
    const char16_t* expected;
};

class RecipeLinksNormalize : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(RecipeLinksNormalize, CleansThePastedLink)
{
    EXPECT_EQ(RecipeLinks::normalizeUrl(QStringView(GetParam().input)),
              QString::fromUtf16(GetParam().expected));
}

// How the query is rebuilt: kept pieces are written exactly as the link wrote them (so "+",
// "%2F", an encoded "&" or "=" and non-ASCII text keep their meaning), a literal space becomes
// "%20", a bare name stays bare, and a repeated name keeps its last value at its first place.
INSTANTIATE_TEST_SUITE_P(RecipeLinks, RecipeLinksNormalize, ::testing::Values(
    NormalizeCase{"AddsHttpsWithoutScheme", u"  example.com/pie  ", u"https://example.com/pie"},
    NormalizeCase{"LeavesHttpPrefixWithoutSchemeSeparator", u"httpexample.com/pie", u"httpexample.com/pie"},
    NormalizeCase{"KeepsALinkWithoutQuery", u"https://example.com:8443/pie#step-2",
                  u"https://example.com:8443/pie#step-2"},
    NormalizeCase{"InstagramToSchemeHostPathAndSlash",
                  u"https://www.instagram.com/p/Cx12?igsh=abc&utm_source=ig#top",
                  u"https://www.instagram.com/p/Cx12/"},
    NormalizeCase{"InstagramKeepsItsSlash", u"https://instagram.com/reel/Ab/", u"https://instagram.com/reel/Ab/"},
    NormalizeCase{"OnlyTrackingLosesQueryFragmentAndPort",
                  u"https://user@example.com:8080/pie?utm_source=x&fbclid=y#top",
                  u"https://example.com/pie"},
    NormalizeCase{"KeptParameterKeepsPortAndFragment",
                  u"https://example.com:8080/pie?id=4&utm_medium=mail#top",
                  u"https://example.com:8080/pie?id=4#top"},
    NormalizeCase{"TrackingNamesInAnyCase", u"https://example.com/pie?UTM_Source=a&Ref=b&id=1",
                  u"https://example.com/pie?id=1"},
    NormalizeCase{"EncodedTrackingName", u"https://example.com/pie?utm%5Fsource=a&id=1",
                  u"https://example.com/pie?id=1"},
    NormalizeCase{"PlusStaysPlus", u"https://example.com/s?q=apple+pie&gclid=1",
                  u"https://example.com/s?q=apple+pie"},
    NormalizeCase{"SpaceBecomesPercent20", u"https://example.com/s?q=apple pie&ref=x",
                  u"https://example.com/s?q=apple%20pie"},
    NormalizeCase{"EncodedSlashStays", u"https://example.com/go?to=%2Frecipes%2Fpie&ref=x",
                  u"https://example.com/go?to=%2Frecipes%2Fpie"},
    NormalizeCase{"EncodedAmpersandAndEqualsStay", u"https://example.com/s?q=salt%26pepper%3D1&ref=x",
                  u"https://example.com/s?q=salt%26pepper%3D1"},
    NormalizeCase{"NonAsciiStaysAsWritten", u"https://example.com/s?q=crème brûlée&ref=x",
                  u"https://example.com/s?q=crème%20brûlée"},
    NormalizeCase{"BareNameStaysBare", u"https://example.com/pie?print&utm_term=t",
                  u"https://example.com/pie?print"},
    NormalizeCase{"RepeatedNameKeepsLastValueAtFirstPlace",
                  u"https://example.com/pie?a=1&b=2&a=3&fbclid=z", u"https://example.com/pie?a=3&b=2"},
    NormalizeCase{"EmptyQueryIsUnchanged", u"https://example.com/pie?", u"https://example.com/pie?"},
    NormalizeCase{"TextThatDoesNotParseKeepsItsPrefix", u"  not a link at all ",
                  u"https://not a link at all"}),
    ParamName());

struct PlatformCase {
    const char* name;
    const char16_t* url;
    SourcePlatform platform;
};

class RecipeLinksPlatform : public ::testing::TestWithParam<PlatformCase> {};

// The whole link is searched, not just its host, so a blog link with "via=youtube.com" in its
// query counts as YouTube. The search is for particular domains: "pinterest.de" is not among them
// and gives Generic, whereas Squarespace is found under ".net" too.
TEST_P(RecipeLinksPlatform, DetectsTheSourcePlatformAnywhereInTheLink)
{
    // Compared as text so that a failure shows the platform names instead of enum values.
    EXPECT_EQ(toString(RecipeLinks::detectPlatform(QStringView(GetParam().url))),
              toString(GetParam().platform));
}

INSTANTIATE_TEST_SUITE_P(RecipeLinks, RecipeLinksPlatform, ::testing::Values(
    PlatformCase{"Instagram", u"https://www.instagram.com/p/x/", SourcePlatform::Instagram},
    PlatformCase{"InstagramShort", u"https://instagr.am/p/x", SourcePlatform::Instagram},
    PlatformCase{"TikTokShort", u"https://vm.tiktok.com/ZM1/", SourcePlatform::TikTok},
    PlatformCase{"TikTokUpperCase", u"https://WWW.TIKTOK.COM/@a/video/1", SourcePlatform::TikTok},
    PlatformCase{"PinterestShort", u"https://pin.it/abc", SourcePlatform::Pinterest},
    PlatformCase{"PinterestCountryDomain", u"https://www.pinterest.de/pin/1/", SourcePlatform::Generic},
    PlatformCase{"YouTubeShort", u"https://youtu.be/abc", SourcePlatform::YouTube},
    PlatformCase{"SquarespaceDomain", u"https://shop.squarespace.com/r", SourcePlatform::Squarespace},
    PlatformCase{"SquarespaceLabel", u"https://cdn.squarespace.net/r", SourcePlatform::Squarespace},
    PlatformCase{"DomainOnlyInQuery", u"https://blog.example/r?via=youtube.com", SourcePlatform::YouTube},
    PlatformCase{"Generic", u"https://example.com/pie", SourcePlatform::Generic}),
    ParamName());

TEST(RecipeLinks, PlatformTextFormsCarryTheirPrefix)
{
    // The prefix belongs to the text form, so code that stores or compares these strings has to
    // expect it.
    EXPECT_EQ(toString(SourcePlatform::TikTok), QStringLiteral("_Platform.tiktok"));
    EXPECT_EQ(toString(SourcePlatform::Generic), QStringLiteral("_Platform.generic"));
}

TEST(RecipeLinks, KnowsTheFiveShortLinkHosts)
{
    // "VT" in capitals shows that the host is matched without regard to case.
    for (const char16_t* url : {u"https://vm.tiktok.com/a", u"https://VT.tiktok.com/a", u"https://pin.it/a",
                                u"https://bit.ly/a", u"https://tinyurl.com/a"})
        EXPECT_TRUE(RecipeLinks::isShortUrl(QStringView(url))) << QString::fromUtf16(url).toStdString();
    // An ordinary TikTok video link must not count as short, although it shares its domain with
    // two of the short hosts.
    for (const char16_t* url : {u"https://www.tiktok.com/@a/video/1", u"https://example.com/pie"})
        EXPECT_FALSE(RecipeLinks::isShortUrl(QStringView(url))) << QString::fromUtf16(url).toStdString();
}

class RecipeLinksShortUrl : public ::testing::Test {
protected:
    // The policy has to be complete before the client is constructed, so a lambda called on the
    // spot builds it inside the initializer. Without the loopback allowance the client would
    // refuse the test server.
    RecipeLinksShortUrl() : http([this] {
        HttpAddressPolicy policy;
        policy.allowLoopbackPort(server.port());
        return policy;
    }()) {}

    // The time limit is passed in so that a test with a stalled answer need not wait the default
    // ten seconds.
    std::optional<QString> resolve(const QUrl& url, std::chrono::milliseconds hop = std::chrono::seconds(10))
    {
        return await(RecipeLinks::resolveShortUrl(http, url.toString(), hop));
    }

    // Must stay above http: members are initialized in declaration order, and the initializer of
    // http asks the server for its port.
    LoopbackHttpServer server;
    HttpClient http;
};

TEST_F(RecipeLinksShortUrl, FollowsRedirectsByHandWithThePhoneHeaders)
{
    const QUrl start = server.redirectChain(u"s", 3, HttpResponse::text("recipe page"));
    EXPECT_EQ(resolve(start), server.url(u"/s/3").toString());
    // Three redirects and the final page make four requests.
    ASSERT_EQ(server.requestCount(), 4);
    // The qualified name picks the server's record of a request; the client has a type of the same
    // name.
    for (const test::HttpRequest& request : server.requests()) {
        EXPECT_EQ(request.header("User-Agent"), QByteArray(RecipeLinks::kMobileIdentity));
        EXPECT_EQ(request.header("Accept"), QByteArray("text/html"));
    }
}

// The status does not matter as long as it is no usable redirect: a 404 page and a redirect with
// an empty Location both give back the address that was asked for.
TEST_F(RecipeLinksShortUrl, AFirstAnswerThatIsNoRedirectResolvesToItself)
{
    server.on("GET", u"/direct", HttpResponse::text("page", 404));
    server.on("GET", u"/nowhere", HttpResponse::redirect("").withHeader("X", "1"));
    EXPECT_EQ(resolve(server.url(u"/direct")), server.url(u"/direct").toString());
    EXPECT_EQ(resolve(server.url(u"/nowhere")), server.url(u"/nowhere").toString());
}

// The chain has twelve hops, but the walk stops at the tenth Location. That one names /long/10,
// which is returned without being requested, hence ten requests and not eleven.
TEST_F(RecipeLinksShortUrl, TheTenthLocationEndsTheWalk)
{
    const QUrl start = server.redirectChain(u"long", 12, HttpResponse::text("end"));
    EXPECT_EQ(resolve(start), server.url(u"/long/10").toString());
    EXPECT_EQ(server.requestCount(), 10);
}

// A failure must not return the last address reached, because the caller could take it for the
// real target.
TEST_F(RecipeLinksShortUrl, AnyFailureOnTheWayGivesNothing)
{
    server.on("GET", u"/slow", HttpResponse::failing(HttpFailure::Stall));
    // The client's policy makes an exception for the loopback server only, so this redirect ends
    // in a refusal.
    server.on("GET", u"/private", HttpResponse::redirect("http://192.168.1.1/router"));
    server.on("GET", u"/closed", HttpResponse::failing(HttpFailure::CloseWithoutAnswer));
    // 300 milliseconds are enough here because the server never answers this path.
    EXPECT_EQ(resolve(server.url(u"/slow"), std::chrono::milliseconds(300)), std::nullopt);
    EXPECT_EQ(resolve(server.url(u"/private")), std::nullopt);
    EXPECT_EQ(resolve(server.url(u"/closed")), std::nullopt);
    // Goes in as text and not through resolve, since a QUrl cannot carry a host with a blank in
    // it.
    EXPECT_EQ(await(RecipeLinks::resolveShortUrl(http, QStringLiteral("https://exa mple.com/"))), std::nullopt);
}

} // namespace recipe_links_test
