/*
 * Runs whole web imports against a local HTTP server and checks the record or failure that comes
 * out. Tests register answers by path, start an import through the fixture's server helper or
 * RecipeImportEngine::parseFromUrl, and then often count the requests to see which pages were
 * asked for. The sections follow the import's steps: status and failures, the retry as a phone,
 * link handling, page text, platform pages, oEmbed and the pin detours. The last ones cover the
 * time limit, dropped and parallel imports and the responsiveness of the window. Platform hosts
 * appear as part of the path, since the pages are served locally.
 */
#include <gtest/gtest.h>

#include "services/import/recipe_import_engine.h"
#include "services/import/text/structured_text_parser.h"
#include "support/event_loop_gap_meter.h"
#include "support/param_name.h"
#include "support/slowdown.h"
#include "support/web_link_test_server.h"

#include <QTest>

#include <memory>

using namespace quillmere;
using namespace quillmere::test;

namespace recipe_import_engine_test {

using Failure = WebImportResult::Failure;

// GoogleTest builds a new fixture for every test, so routes and request counts do not carry over
// from one test to the next.
class WebImport : public ::testing::Test {
protected:
    WebLinkTestServer web;
};

// ---- Step 5: the page's status ----

struct StatusCase {
    const char* name;
    int status;
    Failure failure;
};

// Uses WithParamInterface and not TestWithParam, because WebImport already derives from Test and a
// second Test base would make the class ambiguous.
class WebImportStatus : public WebImport, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(WebImportStatus, EndsTheImportWithTheFailureOfTheStatus)
{
    web.server.on("GET", u"/page", HttpResponse::text("", GetParam().status));
    const WebImportResult result = web.import(web.link(u"/page"));
    // Ends the test here when a record came back, since the failure fields below would then have
    // no meaning.
    ASSERT_TRUE(result.isError());
    EXPECT_EQ(result.failure, GetParam().failure);
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_TRUE(result.detail.contains(QString::number(GetParam().status))) << result.detail.toStdString();
}

// 401, 404, 410 and 429 have meanings of their own, 403, 451 and 455 count as blocked, and the 5xx
// codes up to 599 as trouble at the site. The others tried here are unreadable, including 204,
// which is a success without content, and a 302 that was not followed.
INSTANTIATE_TEST_SUITE_P(RecipeImportEngine, WebImportStatus, ::testing::Values(
    StatusCase{"Unauthorized", 401, Failure::needsLogin},
    StatusCase{"Forbidden", 403, Failure::blocked},
    StatusCase{"LegalReasons", 451, Failure::blocked},
    StatusCase{"Status455", 455, Failure::blocked},
    StatusCase{"NotFound", 404, Failure::notFound},
    StatusCase{"Gone", 410, Failure::notFound},
    StatusCase{"TooManyRequests", 429, Failure::rateLimited},
    StatusCase{"ServerError", 500, Failure::siteTrouble},
    StatusCase{"Unavailable", 503, Failure::siteTrouble},
    StatusCase{"LastServerError", 599, Failure::siteTrouble},
    StatusCase{"NoContent", 204, Failure::unreadable},
    StatusCase{"UnfollowedRedirect", 302, Failure::unreadable},
    StatusCase{"Teapot", 418, Failure::unreadable}),
    ParamName());

// ---- Failures without an answer, and a page without a recipe ----

struct FailureCase {
    const char* name;
    FailingLink link;
    Failure failure;
    const char* detailPart; // the client's own words, kept for the log
};

class WebImportFailure : public WebImport, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WebImportFailure, EndsTheImportWithItsKindAndKeepsTheDetail)
{
    // One options object goes to serveFailing first and to the import afterwards, so the order
    // matters: the failing link is set up together with the options it is imported with.
    WebImportOptions options = web.options();
    const QString link = web.serveFailing(GetParam().link, options);
    const WebImportResult result = web.import(link, options);
    ASSERT_TRUE(result.isError());
    EXPECT_EQ(result.failure, GetParam().failure) << result.detail.toStdString();
    // A status of 0 means that no HTTP status caused the failure. That holds for the page without
    // a recipe as well, although the server did answer there.
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.detail.contains(QLatin1StringView(GetParam().detailPart), Qt::CaseInsensitive))
        << result.detail.toStdString();
}

INSTANTIATE_TEST_SUITE_P(RecipeImportEngine, WebImportFailure, ::testing::Values(
    // A slow site is not a missing connection.
    FailureCase{"PageTimedOut", FailingLink::stalled, Failure::timedOut, "timed out"},
    FailureCase{"RefusedConnection", FailingLink::refused, Failure::unreachable, "refused"},
    FailureCase{"UnknownHost", FailingLink::unknownHost, Failure::unreachable, "host lookup"},
    FailureCase{"ClosedWithoutAnswer", FailingLink::closedConnection, Failure::unreachable, "connection"},
    FailureCase{"PageWithoutRecipe", FailingLink::noRecipe, Failure::noRecipe, "recipe"}),
    ParamName());

// ---- Step 4: the retry as a phone ----

struct RetryCase {
    const char* name;
    const char* path; // the platform shows in the path
    int desktopStatus;
    int phoneStatus;
    QByteArray phoneBody;
    // Expected number of requests to path: 2 when the refusal led to a retry, 1 when it did not.
    int requests;
    bool imports;
};

class WebImportRetry : public WebImport, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(WebImportRetry, RetriesADesktopRefusalOnceAsAPhone)
{
    // The handler below captures this by reference, which holds because the parameter lives for
    // the whole test.
    const RetryCase& c = GetParam();
    // One route plays both roles: the User-Agent of the request decides whether the desktop or the
    // phone answer is sent.
    web.server.on("GET", QString::fromLatin1(c.path), [&c](const test::HttpRequest& request) {
        const bool phone = request.header("User-Agent") == QByteArray(RecipeLinks::kMobileIdentity);
        return phone ? WebLinkTestServer::html(c.phoneBody, c.phoneStatus)
                     : WebLinkTestServer::html("", c.desktopStatus);
    });
    const WebImportResult result = web.import(web.link(QString::fromLatin1(c.path)));
    // The count is what shows a retry that also failed; the result alone looks the same for one
    // refusal and for two.
    EXPECT_EQ(web.requestsTo(QString::fromLatin1(c.path)), c.requests);
    EXPECT_EQ(result.isError(), !c.imports) << result.detail.toStdString();
    if (c.imports)
        EXPECT_EQ(result.recipe->title, u"Phone Tart");
}

// Only the 403 leads to a second request; after a 404 the phone is not tried, although it would
// have got the recipe. The TikTok case has a desktop status of 0 because no desktop request is
// expected there, and its single request gets the 403 meant for phones.
INSTANTIATE_TEST_SUITE_P(RecipeImportEngine, WebImportRetry, ::testing::Values(
    RetryCase{"DesktopForbiddenPhoneAnswers", "/tart", 403, 200,
              WebLinkTestServer::recipePage(QStringLiteral("Phone Tart")), 2, true},
    RetryCase{"PhoneAlsoForbidden", "/tart", 403, 403, "", 2, false},
    RetryCase{"NotFoundIsNotRetried", "/tart", 404, 200,
              WebLinkTestServer::recipePage(QStringLiteral("Phone Tart")), 1, false},
    // The page was fetched as a phone already (after the oEmbed endpoint said nothing).
    RetryCase{"TiktokIsNotRetried", "/www.tiktok.com/@a/video/9", 0, 403, "", 1, false}),
    ParamName());

// ---- Network failures keep the client's own words for the log ----

TEST_F(WebImport, ANetworkFailureKeepsTheClientsOwnTextAsItsDetail)
{
    web.server.on("GET", u"/closed", HttpResponse::failing(HttpFailure::CloseWithoutAnswer));
    const WebImportResult closed = web.import(web.link(u"/closed"));
    ASSERT_TRUE(closed.isError());
    EXPECT_EQ(closed.failure, Failure::unreachable);
    EXPECT_EQ(closed.detail, QStringLiteral("The connection to 127.0.0.1 closed before the answer was complete"));

    web.server.on("GET", u"/stall", HttpResponse::failing(HttpFailure::Stall));
    WebImportOptions quick = web.options();
    // Short enough to keep the test quick; the stalled route would otherwise hold it until the
    // usual page limit.
    quick.pageLimit = std::chrono::milliseconds(300);
    const WebImportResult stalled = web.import(web.link(u"/stall"), quick);
    ASSERT_TRUE(stalled.isError());
    EXPECT_EQ(stalled.failure, Failure::timedOut);
    // Just the start is compared here, so the client may add more after it, while the text for the
    // closed connection is compared in full.
    EXPECT_TRUE(stalled.detail.startsWith(QStringLiteral("The request timed out"))) << stalled.detail.toStdString();
}

// ---- Steps 1, 2 and 12: the link the record carries ----

TEST_F(WebImport, ARecordCarriesTheNormalisedLinkAndTheCourse)
{
    web.server.on("GET", u"/tart", WebLinkTestServer::html(WebLinkTestServer::recipePage(QStringLiteral("Lemon Tart"), true)));
    // A kept parameter keeps the port too (a link left with tracking parameters only loses it).
    const WebImportResult result = web.import(QStringLiteral("  ") + web.link(u"/tart?id=4&utm_source=mail&fbclid=x"));
    ASSERT_FALSE(result.isError()) << result.detail.toStdString();
    EXPECT_EQ(result.recipe->title, u"Lemon Tart");
    EXPECT_EQ(result.recipe->ingredients, QStringList({"2 cups flour", "1 cup sugar"}));
    // The leading spaces and the two tracking parameters are gone and id is kept:
    // /tart?id=4&utm_source=mail&fbclid=x becomes /tart?id=4.
    EXPECT_EQ(result.recipe->sourceUrl, web.link(u"/tart?id=4"));
    EXPECT_EQ(result.recipe->imageUrl, u"https://cdn.example/tart.jpg");
    EXPECT_TRUE(result.recipe->suggestedCourse.has_value());
}

TEST_F(WebImport, TheImportsOwnLimitsApplyWhenNoneAreGiven)
{
    web.server.on("GET", u"/tart", WebLinkTestServer::html(WebLinkTestServer::recipePage(QStringLiteral("Plain Tart"))));
    // Calls the engine directly and without options, so this is the path on which its own default
    // limits have to be good enough for a normal page.
    const WebImportResult result = await(RecipeImportEngine::parseFromUrl(web.http, web.link(u"/tart")));
    ASSERT_FALSE(result.isError()) << result.detail.toStdString();
    EXPECT_EQ(result.recipe->title, u"Plain Tart");
}

TEST_F(WebImport, AShortLinkIsFollowedAndItsTargetIsTheSourceLink)
{
    web.server.on("GET", u"/bit.ly/abc", HttpResponse::redirect("/tart"));
    web.server.on("GET", u"/tart", WebLinkTestServer::html(WebLinkTestServer::recipePage(QStringLiteral("Lemon Tart"))));
    const WebImportResult result = web.import(web.link(u"/bit.ly/abc"));
    ASSERT_FALSE(result.isError()) << result.detail.toStdString();
    // A short link is replaced by its target in the record. An ordinary redirect is treated
    // differently: the test with /old keeps the link the user gave.
    EXPECT_EQ(result.recipe->sourceUrl, web.link(u"/tart"));
}

TEST_F(WebImport, AShortLinkThatCannotBeResolvedIsFetchedUnchanged)
{
    // Lives outside the handler so that it keeps counting from one request to the next; the first
    // request stalls and later ones get the page.
    int calls = 0;
    // The first (hand-walked) hop stalls past its limit; the page request gets the recipe.
    web.server.on("GET", u"/bit.ly/slow", [&calls](const test::HttpRequest&) {
        return ++calls == 1 ? HttpResponse::failing(HttpFailure::Stall)
                            : WebLinkTestServer::html(WebLinkTestServer::recipePage(QStringLiteral("Slow Tart")));
    });
    WebImportOptions options = web.options();
    // Limits the one hop and leaves the page limit alone, so the stalled hop is given up after 200
    // ms and there is time left for the page request.
    options.shortLinkHop = std::chrono::milliseconds(200);
    const WebImportResult result = web.import(web.link(u"/bit.ly/slow"), options);
    ASSERT_FALSE(result.isError()) << result.detail.toStdString();
    EXPECT_EQ(result.recipe->title, u"Slow Tart");
    // With no target known, the short link itself stays as the source.
    EXPECT_EQ(result.recipe->sourceUrl, web.link(u"/bit.ly/slow"));
}

// Mended: a relative picture address could never be downloaded.
TEST_F(WebImport, ARelativePictureIsResolvedAgainstThePageAfterItsRedirects)
{
    struct Case {
        const char* name;
        QByteArray image;
        QString expected;
    };
    const QString base = web.server.baseUrl().toString();
    // The page ends up at /recipes/final, so tart.jpg must become /recipes/tart.jpg; read against
    // /old it would be /tart.jpg. The address that starts with two slashes takes its http from the
    // page.
    const QList<Case> cases = {
        {"RootRelative", "/img/tart.jpg", base + QStringLiteral("/img/tart.jpg")},
        {"PathRelative", "tart.jpg", base + QStringLiteral("/recipes/tart.jpg")},
        {"ProtocolRelative", "//cdn.example/tart.jpg", QStringLiteral("http://cdn.example/tart.jpg")},
        {"Absolute", "https://cdn.example/a.jpg", QStringLiteral("https://cdn.example/a.jpg")},
    };
    web.server.on("GET", u"/old", HttpResponse::redirect("/recipes/final", 301));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Registers the same path again for each case and relies on the newest answer taking the
        // place of the one before.
        web.server.on("GET", u"/recipes/final", WebLinkTestServer::html(
            R"(<html><head><meta property="og:image" content=")" + c.image +
            R"("><script type="application/ld+json">{"@type":"Recipe","name":"Tart",
            "recipeIngredient":["1 egg"],"recipeInstructions":["Whisk the egg."]}</script></head></html>)"));
        const WebImportResult result = web.import(web.link(u"/old"));
        ASSERT_FALSE(result.isError()) << result.detail.toStdString();
        EXPECT_EQ(result.recipe->imageUrl, c.expected);
        // The record keeps the link the user gave, not the redirect's target.
        EXPECT_EQ(result.recipe->sourceUrl, web.link(u"/old"));
    }
}

// ---- Steps 7, 8, 10 and 11: what a page without a recipe card gives ----

QByteArray bodyOfLength(int length)
{
    // A body text of exactly `length` characters that holds no recipe structure.
    QByteArray text = "Welcome to my kitchen blog";
    // The opening text has 26 characters, so a length of 99 adds 73 times x. Cutting afterwards
    // matters only for lengths below 26.
    while (text.size() < length)
        text += 'x';
    text.truncate(length);
    // The picture sits in the head and the body holds the text alone, so the text of the body has
    // exactly the length asked for.
    return "<html><head><meta property=\"og:image\" content=\"https://cdn.example/p.jpg\"></head><body>" +
        text + "</body></html>";
}

// Checks both sides of the limit: 99 characters are too few for the plain-text parser and give the
// fallback title, and 100 are enough. The picture and the source link are filled in even for the
// empty record.
TEST_F(WebImport, PageTextOf99CharactersGivesTheEmptyRecordAnd100TheParsersOne)
{
    web.server.on("GET", u"/short", WebLinkTestServer::html(bodyOfLength(99)));
    const WebImportResult shortPage = web.import(web.link(u"/short"));
    ASSERT_FALSE(shortPage.isError());
    EXPECT_EQ(shortPage.recipe->title, u"Imported Recipe");
    EXPECT_TRUE(shortPage.recipe->ingredients.isEmpty());
    EXPECT_TRUE(shortPage.recipe->instructions.isEmpty());
    EXPECT_EQ(shortPage.recipe->sourceUrl, web.link(u"/short"));
    EXPECT_EQ(shortPage.recipe->imageUrl, u"https://cdn.example/p.jpg");

    web.server.on("GET", u"/long", WebLinkTestServer::html(bodyOfLength(100)));
    const WebImportResult longPage = web.import(web.link(u"/long"));
    ASSERT_FALSE(longPage.isError());
    // Cuts the same 100 characters out of the page, where the 6 skips the tag itself, and parses
    // them directly. The import is thus compared with the parser's real answer and not with a
    // title written down here.
    const ImportedRecipe parsed = StructuredTextParser::parseStructuredText(
        QString::fromLatin1(bodyOfLength(100).sliced(bodyOfLength(100).indexOf("<body>") + 6, 100)));
    EXPECT_EQ(longPage.recipe->title, parsed.title);
    // Guards the comparison above: if the parser itself gave the fallback title, equal titles
    // would not show which way the import had gone.
    EXPECT_NE(longPage.recipe->title, u"Imported Recipe");
    EXPECT_EQ(longPage.recipe->imageUrl, u"https://cdn.example/p.jpg");
}

TEST_F(WebImport, AJsonLdRecipeWithoutListsOnAGenericSiteIsKeptAsItIs)
{
    // The body is longer than 100 characters and mentions flour and sugar, so empty lists show
    // that the page text was not used to fill the record.
    web.server.on("GET", u"/stub", WebLinkTestServer::html(
        R"(<html><head><meta property="og:image" content="https://cdn.example/stub.jpg">
        <script type="application/ld+json">{"@type":"Recipe","name":"Chocolate Cake Stub"}</script>
        </head><body><p>Lots of page text that a plain-text reader could read as a recipe if it were
        asked to, with 2 cups flour and 1 cup sugar and then mix everything well.</p></body></html>)"));
    const WebImportResult result = web.import(web.link(u"/stub"));
    ASSERT_FALSE(result.isError());
    EXPECT_EQ(result.recipe->title, u"Chocolate Cake Stub");
    EXPECT_TRUE(result.recipe->ingredients.isEmpty());
    EXPECT_TRUE(result.recipe->instructions.isEmpty());
    EXPECT_EQ(result.recipe->imageUrl, u"https://cdn.example/stub.jpg");
    // The structured data names no course, so this one has to come from the import itself, with a
    // title that speaks of a chocolate cake.
    EXPECT_EQ(result.recipe->suggestedCourse, u"dessert");
}

// Holds real line breaks, because it goes into an HTML attribute. The TikTok caption further down
// has escaped ones, because it goes into a JSON text.
const QByteArray kCaption =
    "Best lemon tart ever!\n2 cups flour\n1 cup sugar\n3 eggs\nMix the flour and sugar together in a bowl.\n"
    "Bake for 25 minutes until golden.";

// The description is put into the attribute unchanged, so it must not contain a double quotation
// mark. With jsonLd left empty the page gets no script element at all.
QByteArray socialPage(const QByteArray& description, const QByteArray& jsonLd = {})
{
    return R"(<html><head><meta property="og:title" content="Lemon tart - YouTube">
        <meta property="og:description" content=")" + description +
        R"("><meta property="og:image" content="https://cdn.example/post.jpg">)" +
        (jsonLd.isEmpty() ? QByteArray() : R"(<script type="application/ld+json">)" + jsonLd + "</script>") +
        "</head><body></body></html>";
}

// The structured data gives a recipe with a name but no lists. On a generic site such a record is
// kept, but here the caption in the description supplies the ingredients and the steps.
TEST_F(WebImport, APlatformPageReplacesARecordWithoutLists)
{
    web.server.on("GET", u"/youtube.com/watch/1",
                  WebLinkTestServer::html(socialPage(kCaption, R"({"@type":"Recipe","name":"Stub"})")));
    const WebImportResult result = web.import(web.link(u"/youtube.com/watch/1"));
    ASSERT_FALSE(result.isError()) << result.detail.toStdString();
    EXPECT_FALSE(result.recipe->ingredients.isEmpty());
    EXPECT_FALSE(result.recipe->instructions.isEmpty());
    EXPECT_EQ(result.recipe->imageUrl, u"https://cdn.example/post.jpg");
    EXPECT_EQ(result.recipe->sourceUrl, web.link(u"/youtube.com/watch/1"));
}

TEST_F(WebImport, ThePlatformPageIsNotReadWhenTheStructuredDataHasLists)
{
    // Ingredients without instructions are enough to keep the structured record; the caption,
    // which has both, is then left alone.
    web.server.on("GET", u"/youtube.com/watch/2", WebLinkTestServer::html(socialPage(
        kCaption, R"({"@type":"Recipe","name":"Card","recipeIngredient":["1 lime"]})")));
    const WebImportResult result = web.import(web.link(u"/youtube.com/watch/2"));
    ASSERT_FALSE(result.isError());
    EXPECT_EQ(result.recipe->title, u"Card");
    EXPECT_EQ(result.recipe->ingredients, QStringList({"1 lime"}));
}

// ---- Step 3: oEmbed ----

const QByteArray kTiktokCaption =
    "Easy garlic noodles 🍜\\nIngredients\\n200g noodles\\n4 cloves garlic\\n2 tbsp butter\\n"
    "Instructions\\nBoil the noodles for 8 minutes.\\nFry the garlic in the butter and toss.";

struct OEmbedCase {
    const char* name;
    HttpResponse answer;
    bool fromOEmbed; // else from the page
};

// The page is served in every case, so a failed oEmbed answer shows up as the page's title and not
// as an import error.
class WebImportTiktokOEmbed : public WebImport, public ::testing::WithParamInterface<OEmbedCase> {};

TEST_P(WebImportTiktokOEmbed, ACaptionWithARecipeAnswersWithoutFetchingThePage)
{
    web.server.on("GET", u"/tiktok-oembed", GetParam().answer);
    web.server.on("GET", u"/www.tiktok.com/@chef/video/1",
                  WebLinkTestServer::html(WebLinkTestServer::recipePage(QStringLiteral("From The Page"))));
    const QString link = web.link(u"/www.tiktok.com/@chef/video/1");
    const WebImportResult result = web.import(link);
    ASSERT_FALSE(result.isError()) << result.detail.toStdString();
    // Counts the requests to the video page. None may be made when the caption was enough, and
    // exactly one when the import falls back to the page.
    EXPECT_EQ(web.requestsTo(u"/www.tiktok.com"), GetParam().fromOEmbed ? 0 : 1);
    EXPECT_EQ(result.recipe->title == u"From The Page", !GetParam().fromOEmbed);
    EXPECT_EQ(result.recipe->sourceUrl, link);
    EXPECT_TRUE(result.recipe->suggestedCourse.has_value());
    if (GetParam().fromOEmbed) {
        EXPECT_EQ(result.recipe->imageUrl, u"https://cdn.example/video.jpg");
        // Looks at the very first request, which must be the oEmbed one: it carries the whole link
        // as its url parameter and asks for JSON.
        const test::HttpRequest asked = web.server.requests().constFirst();
        EXPECT_EQ(asked.queryItem(u"url"), link);
        EXPECT_EQ(asked.header("Accept"), "application/json");
    }
}

// The list and the 404 both carry a usable caption, yet neither may be used: the answer has to be
// an object and its status a success. Text that is no JSON and a stalled answer also lead to the
// page.
INSTANTIATE_TEST_SUITE_P(RecipeImportEngine, WebImportTiktokOEmbed, ::testing::Values(
    OEmbedCase{"Object", HttpResponse::json(R"({"title": ")" + kTiktokCaption +
                             R"(", "author_name": "chef", "thumbnail_url": "https://cdn.example/video.jpg"})"),
               true},
    OEmbedCase{"List", HttpResponse::json(R"([{"title": ")" + kTiktokCaption + R"("}])"), false},
    OEmbedCase{"NotFound", HttpResponse::json(R"({"title": ")" + kTiktokCaption + R"("})", 404), false},
    OEmbedCase{"NotJson", HttpResponse::text("<html>busy</html>"), false},
    OEmbedCase{"Stalls", HttpResponse::failing(HttpFailure::Stall), false}),
    ParamName());

// ---- Step 3.1: the Pinterest oEmbed detour ----

QByteArray pinAnswer(const QString& description)
{
    // The description is put into the JSON as it is, so callers must escape it themselves; line
    // breaks are written as a backslash and an n.
    return R"({"title": "Lemon tart pin", "thumbnail_url": "https://cdn.example/pin.jpg", "description": ")" +
        description.toUtf8() + R"("})";
}

// Has a picture of its own, different from the oEmbed thumbnail, so the picture in the record
// tells which of the two was used. There are no lists in it.
const QByteArray kPinPage = R"(<html><head><meta property="og:title" content="Pin page">
    <meta property="og:image" content="https://cdn.example/pin-page.jpg"></head><body></body></html>)";

// Shared by the oEmbed detour and the pin page detour below, which differ in where the link is
// found.
struct DetourCase {
    const char* name;
    // How the linked page answers; ignored for refused links.
    HttpResponse source;
    QString link; // empty: the loopback page "/source"
    bool takesSource;
};

class WebImportPinDetour : public WebImport, public ::testing::WithParamInterface<DetourCase> {
protected:
    // The address of the local server is not known when the parameters are built, so the default
    // link is put together here, once the fixture's server exists.
    QString sourceLink() { return GetParam().link.isEmpty() ? web.link(u"/source") : GetParam().link; }
};

TEST_P(WebImportPinDetour, TheOEmbedDescriptionsLinkIsFollowedOnlyForARecordWithIngredients)
{
    // The link stands inside a sentence, so it has to be found in the description and is not given
    // in a member of its own.
    web.server.on("GET", u"/oembed.json", HttpResponse::json(pinAnswer(QStringLiteral("Find the recipe at ") + sourceLink())));
    web.server.on("GET", u"/source", GetParam().source);
    web.server.on("GET", u"/www.pinterest.com/pin/1/", WebLinkTestServer::html(kPinPage));
    const QString pin = web.link(u"/www.pinterest.com/pin/1/");
    WebImportOptions options = web.options();
    // Bounds the case in which the linked page stalls, so that the import gives up on it after
    // half a second and still has time to read the pin page.
    options.pageLimit = std::chrono::milliseconds(500);
    const WebImportResult result = web.import(pin, options);
    ASSERT_FALSE(result.isError()) << result.detail.toStdString();
    EXPECT_EQ(result.recipe->sourceUrl, pin);
    if (GetParam().takesSource) {
        EXPECT_EQ(result.recipe->title, u"Source Tart");
        // The linked page has no picture: the pin's thumbnail stands in.
        EXPECT_EQ(result.recipe->imageUrl, u"https://cdn.example/pin.jpg");
        // With ingredients from the linked page there is no reason left to fetch the pin page.
        EXPECT_EQ(web.requestsTo(u"/www.pinterest.com"), 0);
    } else {
        // The oEmbed record has no lists, so the pin page is read.
        EXPECT_EQ(web.requestsTo(u"/www.pinterest.com"), 1);
        EXPECT_EQ(result.recipe->imageUrl, u"https://cdn.example/pin-page.jpg");
    }
}

// Has the title that the tests look for and an instruction, so the lack of ingredients is the one
// thing that can get it turned down.
const QByteArray kNoIngredients = R"(<html><head><script type="application/ld+json">{"@type":"Recipe",
    "name":"Source Tart","recipeInstructions":["Bake it."]}</script></head></html>)";

// A failed detour must not fail the import: after the 403, the stall and the refused address the
// pin still gives a record. The last case leaves its source answer empty, since its link leads
// elsewhere.
INSTANTIATE_TEST_SUITE_P(RecipeImportEngine, WebImportPinDetour, ::testing::Values(
    DetourCase{"WithIngredients", WebLinkTestServer::html(WebLinkTestServer::recipePage(QStringLiteral("Source Tart"))),
               {}, true},
    DetourCase{"WithoutIngredients", WebLinkTestServer::html(kNoIngredients), {}, false},
    DetourCase{"Failing", WebLinkTestServer::html("", 403), {}, false},
    DetourCase{"TimingOut", HttpResponse::failing(HttpFailure::Stall), {}, false},
    DetourCase{"RefusedPrivateAddress", {}, QStringLiteral("http://10.0.0.1/"), false}),
    ParamName());

TEST_F(WebImport, APinDescriptionWithARecipeIsTheRecordWithThePinsThumbnail)
{
    // The doubled backslashes put JSON escapes into the answer, which become line breaks when it
    // is parsed. The headings and line breaks let the description be read as a recipe.
    const QString description = QStringLiteral(
        "Lemon tart\\nIngredients\\n2 cups flour\\n1 cup sugar\\nInstructions\\nMix the flour and sugar.\\nBake for 20 minutes.");
    web.server.on("GET", u"/oembed.json", HttpResponse::json(pinAnswer(description)));
    const QString pin = web.link(u"/www.pinterest.com/pin/2/");
    const WebImportResult result = web.import(pin);
    ASSERT_FALSE(result.isError()) << result.detail.toStdString();
    EXPECT_EQ(result.recipe->ingredients, QStringList({"2 cups flour", "1 cup sugar"}));
    EXPECT_EQ(result.recipe->imageUrl, u"https://cdn.example/pin.jpg");
    EXPECT_EQ(result.recipe->sourceUrl, pin);
    // The description gave the lists, so neither a detour nor the pin page is needed.
    EXPECT_EQ(web.requestsTo(u"/www.pinterest.com"), 0);
}

// ---- Step 9: the pin page's link ----

QByteArray pinPageLinking(const QString& href)
{
    // The picture is a relative address on purpose, so that the tests can tell which page it was
    // resolved against.
    return R"(<html><head><meta property="og:image" content="/pin-page.jpg"></head><body>
        <a data-test-id="pin-action-link" href=")" + href.toUtf8() + R"(">Visit site</a></body></html>)";
}

class WebImportPinPageDetour : public WebImport, public ::testing::WithParamInterface<DetourCase> {};

TEST_P(WebImportPinPageDetour, ThePinPagesLinkIsFollowedOnlyForARecordWithIngredients)
{
    const QString source = GetParam().link.isEmpty() ? web.link(u"/source") : GetParam().link;
    // A 404 from oEmbed sends the import on to the pin page, which is the step under test here.
    web.server.on("GET", u"/oembed.json", HttpResponse::json("{}", 404));
    web.server.on("GET", u"/source", GetParam().source);
    web.server.on("GET", u"/www.pinterest.com/pin/3/", WebLinkTestServer::html(pinPageLinking(source)));
    const QString pin = web.link(u"/www.pinterest.com/pin/3/");
    WebImportOptions options = web.options();
    options.pageLimit = std::chrono::milliseconds(500);
    const WebImportResult result = web.import(pin, options);
    ASSERT_FALSE(result.isError()) << result.detail.toStdString();
    EXPECT_EQ(result.recipe->sourceUrl, pin);
    // The pin page's own picture, read against the pin page's address.
    EXPECT_EQ(result.recipe->imageUrl, web.link(u"/pin-page.jpg"));
    // Compares two truth values, so one line covers both outcomes: the title must be there when
    // the link is followed and must not be when it is not.
    EXPECT_EQ(result.recipe->title == u"Source Tart", GetParam().takesSource);
    if (!GetParam().takesSource)
        EXPECT_TRUE(result.recipe->ingredients.isEmpty());
}

// Besides the failures known from the oEmbed detour there is an answer that breaks off in its
// body, and a link with the file scheme. Neither may turn the import into an error or change the
// picture.
INSTANTIATE_TEST_SUITE_P(RecipeImportEngine, WebImportPinPageDetour, ::testing::Values(
    DetourCase{"WithIngredients", WebLinkTestServer::html(WebLinkTestServer::recipePage(QStringLiteral("Source Tart"))),
               {}, true},
    DetourCase{"WithoutIngredients", WebLinkTestServer::html(kNoIngredients), {}, false},
    DetourCase{"Failing", HttpResponse::failing(HttpFailure::ResetMidBody), {}, false},
    DetourCase{"TimingOut", HttpResponse::failing(HttpFailure::Stall), {}, false},
    DetourCase{"RefusedPrivateAddress", {}, QStringLiteral("http://10.0.0.1/"), false},
    DetourCase{"RefusedLocalFile", {}, QStringLiteral("file:///etc/passwd"), false}),
    ParamName());

TEST_F(WebImport, ADetourPageIsNotFollowedAgainFromWithinADetour)
{
    // The source page is itself a pin page linking further; the second link is never asked for.
    web.server.on("GET", u"/oembed.json", HttpResponse::json("{}", 404));
    // The chain is pin page 4 to /pin.it/5 to /further. The first link may be followed, and the
    // page behind it is again a pin page with a link.
    web.server.on("GET", u"/www.pinterest.com/pin/4/",
                  WebLinkTestServer::html(pinPageLinking(web.link(u"/pin.it/5"))));
    web.server.on("GET", u"/pin.it/5", WebLinkTestServer::html(pinPageLinking(web.link(u"/further"))));
    web.server.on("GET", u"/further", WebLinkTestServer::html(WebLinkTestServer::recipePage(QStringLiteral("Too Far"))));
    const WebImportResult result = web.import(web.link(u"/www.pinterest.com/pin/4/"));
    ASSERT_FALSE(result.isError());
    EXPECT_NE(result.recipe->title, u"Too Far");
    // The title check alone would pass if the page had been fetched and thrown away, so the
    // requests are counted too.
    EXPECT_EQ(web.requestsTo(u"/further"), 0);
}

// ---- The overall limit ----

TEST_F(WebImport, TheOverallLimitEndsTheImportWhileAPageDripsAndTheLateAnswerIsDropped)
{
    const QByteArray page = WebLinkTestServer::recipePage(QStringLiteral("Late Tart"));
    // The + 1 makes up for the integer division: for 410 bytes it gives 21, and 20 times 21 is
    // 420, so the whole page gets sent.
    web.server.on("GET", u"/drip", WebLinkTestServer::html(page).withDrip(20, page.size() / 20 + 1));
    WebImportOptions options = web.options();
    // Far below the page limit of five seconds, so only the overall limit can end this import in
    // time.
    options.overallLimit = std::chrono::milliseconds(150);
    options.pageLimit = std::chrono::seconds(5);
    const WebImportResult result = web.import(web.link(u"/drip"), options);
    ASSERT_TRUE(result.isError());
    EXPECT_EQ(result.failure, Failure::timedOut);

    // The page finishes after the import gave up; its answer goes nowhere.
    QTest::qWait(800);
    web.server.on("GET", u"/tart", WebLinkTestServer::html(WebLinkTestServer::recipePage(QStringLiteral("Next Tart"))));
    // A second import on the same fixture must get its own page, which shows that the late answer
    // did not end up in a later result.
    const WebImportResult next = web.import(web.link(u"/tart"));
    ASSERT_FALSE(next.isError());
    EXPECT_EQ(next.recipe->title, u"Next Tart");
}

TEST_F(WebImport, AnImportWhoseTaskIsDroppedRunsOnWithoutTouchingItsCaller)
{
    const QByteArray page = WebLinkTestServer::recipePage(QStringLiteral("Dropped Tart"));
    web.server.on("GET", u"/slow", WebLinkTestServer::html(page).withDelay(200));
    {
        // The task is destroyed at the end of this block, long before the answer, which the server
        // holds back for 200 ms.
        auto dropped = RecipeImportEngine::parseFromUrl(web.http, web.link(u"/slow"), web.options());
    }
    // Makes sure that the request really went out; without it the test could pass because nothing
    // had been started.
    ASSERT_TRUE(web.server.waitForRequests(1));
    // Runs the event loop well past the delay of 200 ms, so the answer arrives while nobody holds
    // the task.
    QTest::qWait(500);
    EXPECT_EQ(web.server.requestCount(), 1);
}

TEST_F(WebImport, SeveralImportsRunAtOnceAndEachGetsItsOwnPage)
{
    // The delays fall from 1000 to 700 ms, so the last import started is answered first and a
    // mix-up between them would show in the titles. Run one after the other, the second request
    // would wait at least 1000 ms for the first answer and miss the 850 ms limit below.
    constexpr int kImports = 4;
    for (int i = 0; i < kImports; ++i)
        web.server.on("GET", QStringLiteral("/tart/%1").arg(i), WebLinkTestServer::html(
            WebLinkTestServer::recipePage(QStringLiteral("Tart %1").arg(i))).withDelay(1000 - 100 * i));
    // A QCoro task starts running when it is created, so filling the vector sets the imports going
    // before the first one is awaited.
    std::vector<QCoro::Task<WebImportResult>> running;
    for (int i = 0; i < kImports; ++i)
        running.push_back(RecipeImportEngine::parseFromUrl(web.http, web.link(QStringLiteral("/tart/%1").arg(i)),
                                                           web.options()));
    // Every request is out before the slowest first answer comes back.
    ASSERT_TRUE(web.server.waitForRequests(kImports, 850));
    for (int i = 0; i < kImports; ++i) {
        // Awaited in the order of their start and not of their answers, so a result that is ready
        // early has to wait unharmed in its task.
        const WebImportResult result = await(std::move(running[i]));
        ASSERT_FALSE(result.isError()) << result.detail.toStdString();
        EXPECT_EQ(result.recipe->title, QStringLiteral("Tart %1").arg(i));
        EXPECT_EQ(result.recipe->sourceUrl, web.link(QStringLiteral("/tart/%1").arg(i)));
    }
}

// ---- The window while a page is read ----

// A food blog's page as the big ones come: the recipe card in microdata, then a navigation
// menu and thousands of readers' comments, each with its picture, link and date.
QByteArray bigBlogPage(int comments)
{
    QByteArray page = R"(<!DOCTYPE html><html lang="en"><head><meta charset="utf-8">
<title>Weeknight Lentil Soup</title><link rel="stylesheet" href="/css/site.css"></head><body>
<header class="site-header"><nav><ul>)";
    // The menu stands in front of the recipe, so the reader has to get past 200 links before it
    // reaches the card.
    for (int i = 0; i < 200; ++i)
        page += "<li class=\"menu-item\"><a href=\"/category/" + QByteArray::number(i) + "\">Category " +
            QByteArray::number(i) + "</a></li>";
    page += R"(</ul></nav></header><main><article itemscope itemtype="https://schema.org/Recipe">
<h1 itemprop="name">Weeknight Lentil Soup</h1>
<img itemprop="image" src="/images/lentil-soup.jpg" alt="A bowl of lentil soup">
<ul class="ingredients">
<li itemprop="recipeIngredient">1 cup red lentils</li>
<li itemprop="recipeIngredient">2 carrots, diced</li>
<li itemprop="recipeIngredient">1 onion, chopped</li>
<li itemprop="recipeIngredient">4 cups vegetable stock</li></ul>
<ol class="instructions">
<li itemprop="recipeInstructions">Soften the onion and carrots in a little oil.</li>
<li itemprop="recipeInstructions">Add the lentils and stock and simmer for 20 minutes.</li></ol>
</article><section class="comments"><h2>Comments</h2>)";
    // The number goes into ids, links and picture addresses, so the comments differ from one
    // another as they do on a real page.
    for (int i = 0; i < comments; ++i) {
        const QByteArray n = QByteArray::number(i);
        page += "<div class=\"comment\" id=\"comment-" + n + "\"><div class=\"comment-author\">"
            "<img class=\"avatar\" src=\"/avatars/" + n + ".jpg\" alt=\"\"><a href=\"/readers/" + n +
            "\">Reader " + n + "</a></div><p>Made this on a rainy <em>Sunday</em> and it was lovely; I added "
            "a squeeze of lemon and some cumin at the end, and the children asked for seconds.</p>"
            "<p class=\"meta\"><time datetime=\"2024-02-01\">February 1, 2024</time> <a class=\"reply\" "
            "href=\"#comment-" + n + "\">Reply</a></p></div>\n";
    }
    page += "</section></main><footer><p>&copy; 2024 The Soup Pot</p></footer></body></html>";
    return page;
}

TEST_F(WebImport, APageOfSeveralMegabytesIsReadWhileTheWindowKeepsDrawing)
{
    const QByteArray page = bigBlogPage(12'000);
    // Guards the size and not the import: with 12,000 comments, each has to come to roughly 417
    // bytes. Shortening the comment text or lowering the count would make the timing below say
    // little.
    ASSERT_GT(page.size(), 5'000'000);
    web.server.on("GET", u"/soup", WebLinkTestServer::html(page));

    // The meter starts after the page has been built and stops before the checks, so neither of
    // them counts towards the longest gap.
    EventLoopGapMeter meter;
    const WebImportResult result = web.import(web.link(u"/soup"));
    const double longestGapMs = meter.stop();

    ASSERT_FALSE(result.isError()) << result.detail.toStdString();
    EXPECT_EQ(result.recipe->title, u"Weeknight Lentil Soup");
    EXPECT_EQ(result.recipe->ingredients.size(), 4);
    // The card gives the picture as a relative address, and it must win over the thousands of
    // avatar pictures on the page.
    EXPECT_EQ(result.recipe->imageUrl, web.link(u"/images/lentil-soup.jpg"));
    // The limit concerns the longest single pause of the event loop and not the total time of the
    // import. It is scaled by kSlowdown, so builds that run slower get a longer limit.
    EXPECT_LT(longestGapMs, 50.0 * test::kSlowdown) << "the UI thread stood still for " << longestGapMs << " ms";
}

} // namespace recipe_import_engine_test
