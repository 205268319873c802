/*
 * Checks barcode look-ups from the request sent to the product returned, with two loopback servers
 * standing in for Open Food Facts and the UPC database. Open Food Facts is asked first, and a
 * product found there ends the look-up. An answer that holds no product passes the code on to the
 * UPC database, while a failed or malformed answer ends the look-up with nothing but a log line.
 * The fixture points the settings and the address policy at the two servers, and a test sets the
 * answers before it calls lookup.
 */
#include <gtest/gtest.h>

#include "services/import/lookup/barcode_scanner_service.h"
#include "services/net/http_client.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/loopback_http_server.h"
#include "support/param_name.h"

using namespace quillmere;
using namespace quillmere::test;

namespace barcode_scanner_test {

const QByteArray kFound = R"({"status": 1, "product": {"code": "3017620422003", "product_name": "Spread"}})";
// The barcode differs from kCode on purpose of the checks below: a result with 0123 can only have
// taken its barcode from this answer, not from the code that was asked for.
const QByteArray kUpcItem = R"({"code": "OK", "items": [{"upc": "0123", "title": "Beans", "brand": "Acme"}]})";
const QString kCode = QStringLiteral("3017620422003");

class BarcodeScannerServiceAgainstServers : public ::testing::Test {
protected:
    BarcodeScannerServiceAgainstServers() : http([this] {
        HttpAddressPolicy policy;
        policy.allowLoopbackPort(openFoodFacts.port());
        policy.allowLoopbackPort(upcItemDb.port());
        return policy;
    }())
    {
        BuildSettings build;
        build.openFoodFactsBaseUrl = openFoodFacts.baseUrl().toString();
        build.upcItemDbBaseUrl = upcItemDb.baseUrl().toString();
        build.userAgentContact = QStringLiteral("food@example.org");
        settings = CatalogueSettings::fromBuildSettings(build);
        // The UPC database finds a product unless a test says otherwise. A test that needs another
        // answer registers the same path again before the look-up and relies on the later one
        // being served.
        upcItemDb.on("GET", u"/prod/trial/lookup", HttpResponse::json(kUpcItem));
    }

    // The default locale is the source of the lc=en&cc=gb that the path test expects.
    std::optional<ProductInfo> lookup(const QString& code, const QLocale& locale = QLocale(u"en_GB"_qs))
    {
        return await(BarcodeScannerService::lookupProduct(http, settings, code, locale));
    }

    // Matched by prefix because the code is part of the path, so one answer serves whichever code
    // a test looks up.
    void answerOpenFoodFacts(HttpResponse response)
    {
        openFoodFacts.onPrefix("GET", u"/api/v0/product/", std::move(response));
    }

    // Members are built in the order they are declared. Both servers must stay above http, whose
    // initialiser already reads their ports for the address policy.
    LoopbackHttpServer openFoodFacts;
    LoopbackHttpServer upcItemDb;
    HttpClient http;
    CatalogueSettings settings;
};

TEST_F(BarcodeScannerServiceAgainstServers, AsksOpenFoodFactsWithTheLocaleAndTheAppsIdentity)
{
    answerOpenFoodFacts(HttpResponse::json(kFound));
    const std::optional<ProductInfo> product = lookup(kCode, QLocale(u"de_AT"_qs));
    ASSERT_TRUE(product);
    EXPECT_EQ(product->name, u"Spread"_qs);
    EXPECT_EQ(product->source, ProductSource::OpenFoodFacts);
    EXPECT_EQ(upcItemDb.requestCount(), 0);
    // This has to be a fatal check: with no request recorded, constFirst below would read from an
    // empty list.
    ASSERT_EQ(openFoodFacts.requestCount(), 1);
    // The namespace is spelled out because quillmere has an HttpRequest of its own, and both
    // namespaces are opened at the top.
    const test::HttpRequest seen = openFoodFacts.requests().constFirst();
    EXPECT_EQ(seen.path, u"/api/v0/product/3017620422003.json"_qs);
    EXPECT_EQ(seen.query, u"lc=de&cc=at"_qs);
    EXPECT_EQ(seen.header("User-Agent"), QByteArray("Quillmere/1.6 (food@example.org)"));
}

// The query carries today's language codes, not the old ones: iw becomes he and in becomes id. A
// bare language gets the country QLocale fills in, so iw alone gives il. Where there is no country
// to send, as with Esperanto or the C locale, us is sent, and the C locale counts as English.
TEST_F(BarcodeScannerServiceAgainstServers, SendsTheCanonicalLanguageAndUsWithoutACountry)
{
    answerOpenFoodFacts(HttpResponse::json(kFound));
    const std::pair<QLocale, const char*> cases[] = {
        {QLocale(u"iw"_qs), "lc=he&cc=il"},
        {QLocale(u"iw_IL"_qs), "lc=he&cc=il"},
        {QLocale(u"eo"_qs), "lc=eo&cc=us"},
        {QLocale(QLocale::Esperanto, QLocale::AnyTerritory), "lc=eo&cc=us"},
        {QLocale::c(), "lc=en&cc=us"},
        {QLocale(u"pt_BR"_qs), "lc=pt&cc=br"},
        {QLocale(u"in"_qs), "lc=id&cc=id"},
    };
    for (const auto& [locale, query] : cases) {
        SCOPED_TRACE(locale.name().toStdString());
        // The server records requests across the loop, so without this the count of 1 would fail
        // from the second case on.
        openFoodFacts.clearRequests();
        ASSERT_TRUE(lookup(kCode, locale));
        ASSERT_EQ(openFoodFacts.requestCount(), 1);
        EXPECT_EQ(openFoodFacts.requests().constFirst().query, QLatin1String(query));
    }
}

// A code is free text and must not reshape the address. A slash becomes %2F, and a percent sign
// becomes %25, so %2e%2e arrives as %252e%252e and cannot turn into two dots. The plain two dots
// need no escape, because with .json added the segment is "...json", which is not a step to the
// parent folder. Both servers answer without a product, so one look-up shows how the same code is
// written for each of them.
TEST_F(BarcodeScannerServiceAgainstServers, TheCodeIsOnePathSegmentAndTheUpcCodeAQueryValue)
{
    answerOpenFoodFacts(HttpResponse::json(R"({"status": 0})"));
    upcItemDb.on("GET", u"/prod/trial/lookup", HttpResponse::json(R"({"items": []})"));
    const std::pair<QString, const char*> cases[] = {
        {u"../x"_qs, "/api/v0/product/..%2Fx.json"},
        {u"a/b"_qs, "/api/v0/product/a%2Fb.json"},
        {u"?q"_qs, "/api/v0/product/%3Fq.json"},
        {u"%2e%2e"_qs, "/api/v0/product/%252e%252e.json"},
        {u".."_qs, "/api/v0/product/...json"},
        {u"1&upc=2#x"_qs, "/api/v0/product/1%26upc%3D2%23x.json"},
    };
    for (const auto& [code, path] : cases) {
        SCOPED_TRACE(code.toStdString());
        openFoodFacts.clearRequests();
        upcItemDb.clearRequests();
        EXPECT_FALSE(lookup(code));
        ASSERT_EQ(openFoodFacts.requestCount(), 1);
        EXPECT_EQ(openFoodFacts.requests().constFirst().path, QLatin1String(path));
        EXPECT_EQ(openFoodFacts.requests().constFirst().query, u"lc=en&cc=gb"_qs);
        ASSERT_EQ(upcItemDb.requestCount(), 1);
        const test::HttpRequest upc = upcItemDb.requests().constFirst();
        EXPECT_EQ(upc.path, u"/prod/trial/lookup"_qs);
        EXPECT_EQ(upc.queryItem(u"upc"), code);
        // A bare & would split the code 1&upc=2#x into two parameters, and the second upc could
        // replace the first.
        EXPECT_FALSE(upc.query.contains(u'&')) << upc.query.toStdString();
    }
}

// The fallback result is built from the UPC answer alone: its own barcode, a display name made of
// brand and title, and no nutrition details. The User-Agent with the contact address goes to Open
// Food Facts and must not reach this second server.
TEST_F(BarcodeScannerServiceAgainstServers, StatusZeroAsksTheUpcDatabaseWithoutTheAppsIdentity)
{
    answerOpenFoodFacts(HttpResponse::json(R"({"status": 0, "status_verbose": "product not found"})"));
    const std::optional<ProductInfo> product = lookup(kCode);
    ASSERT_TRUE(product);
    EXPECT_EQ(product->source, ProductSource::UpcItemDb);
    EXPECT_EQ(product->barcode, u"0123"_qs);
    EXPECT_EQ(product->displayName(), u"Acme Beans"_qs);
    EXPECT_FALSE(product->nutriments || product->ingredients || product->nutriScore || product->novaGroup);
    EXPECT_TRUE(product->additivesTags.isEmpty());
    ASSERT_EQ(upcItemDb.requestCount(), 1);
    const test::HttpRequest seen = upcItemDb.requests().constFirst();
    EXPECT_EQ(seen.query, u"upc=3017620422003"_qs);
    EXPECT_FALSE(seen.header("User-Agent").startsWith("Quillmere"));
}

struct AskUpcCase {
    const char* name;
    HttpResponse openFoodFactsAnswer;
};

// The fixture is built anew for each case, so the UPC answer and the request counts start fresh.
class OpenFoodFactsHasNoProduct : public BarcodeScannerServiceAgainstServers, public ::testing::WithParamInterface<AskUpcCase> {};

TEST_P(OpenFoodFactsHasNoProduct, AsksTheUpcDatabase)
{
    answerOpenFoodFacts(GetParam().openFoodFactsAnswer);
    const std::optional<ProductInfo> product = lookup(kCode);
    ASSERT_TRUE(product);
    EXPECT_EQ(product->source, ProductSource::UpcItemDb);
    EXPECT_EQ(upcItemDb.requestCount(), 1);
}

// These answers mean "not known here" and not "broken". Only a numeric status of one together with
// a product object counts as found, so the text "1" does not. With a 404 or 503 the body is not
// considered: the 404 carries a complete product and the 503 carries no JSON, yet both lead to the
// UPC database.
INSTANTIATE_TEST_SUITE_P(BarcodeScannerService, OpenFoodFactsHasNoProduct, ::testing::Values(
    AskUpcCase{"StatusZero", HttpResponse::json(R"({"status": 0})")},
    AskUpcCase{"StatusOneWithoutProduct", HttpResponse::json(R"({"status": 1})")},
    AskUpcCase{"StatusOneWithNullProduct", HttpResponse::json(R"({"status": 1, "product": null})")},
    AskUpcCase{"StatusAsText", HttpResponse::json(R"({"status": "1", "product": {}})")},
    AskUpcCase{"NoStatus", HttpResponse::json(R"({"product": {}})")},
    AskUpcCase{"EmptyObject", HttpResponse::json("{}")},
    AskUpcCase{"NotFoundStatus", HttpResponse::json(kFound, 404)},
    AskUpcCase{"ServerErrorWithGarbage", HttpResponse::text("<html>oops", 503)}),
    ParamName());

struct FailureCase {
    const char* name;
    HttpResponse openFoodFactsAnswer;
    const char* logged; // part of the debug line
};

class OpenFoodFactsFails : public BarcodeScannerServiceAgainstServers, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(OpenFoodFactsFails, GivesNothingWithoutAskingTheUpcDatabase)
{
    // Short enough to keep the run quick and well below the 2000 ms delay of the late answer,
    // which therefore has to end as a timeout.
    settings.deadline = std::chrono::milliseconds(400);
    // Must exist before the look-up starts, or the debug line would be written before anything
    // captures it.
    const LogCapture log;
    answerOpenFoodFacts(GetParam().openFoodFactsAnswer);
    EXPECT_FALSE(lookup(kCode));
    // A failure is kept apart from a missing product: the UPC database would have answered with a
    // product here, but it is not asked.
    EXPECT_EQ(upcItemDb.requestCount(), 0);
    ASSERT_TRUE(log.contains(u"[Barcode] Product lookup failed: ")) << log.lines().join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QString::fromUtf8(GetParam().logged))) << log.lines().join(u'\n').toStdString();
}

// The fragment "onnection" leaves out its first letter so that the message may write it large or
// small. A body that is not JSON is a failure here because it comes with status 200. A field of
// the wrong type discards the whole product, even a nova_group of 4.0, which is whole in value but
// written as a real.
INSTANTIATE_TEST_SUITE_P(BarcodeScannerService, OpenFoodFactsFails, ::testing::Values(
    FailureCase{"PastTheDeadline", HttpResponse::json(kFound).withDelay(2000), "timed out"},
    FailureCase{"Stalled", HttpResponse::failing(HttpFailure::Stall), "timed out"},
    FailureCase{"Garbage", HttpResponse::failing(HttpFailure::Garbage), "Product lookup failed: "},
    FailureCase{"ResetMidBody", HttpResponse::json(kFound).withFailure(HttpFailure::ResetMidBody), "onnection"},
    FailureCase{"BodyNotJson", HttpResponse::text("<html>busy</html>"), "not JSON"},
    FailureCase{"BodyAList", HttpResponse::json("[1]"), "not a JSON object"},
    FailureCase{"ProductNotAnObject", HttpResponse::json(R"({"status": 1, "product": "x"})"), "not an object"},
    FailureCase{"NovaGroupReal", HttpResponse::json(R"({"status": 1, "product": {"nova_group": 4.0}})"), "nova_group"},
    FailureCase{"NovaGroupText", HttpResponse::json(R"({"status": 1, "product": {"nova_group": "4"}})"), "nova_group"},
    FailureCase{"BrandsNumber", HttpResponse::json(R"({"status": 1, "product": {"brands": 7}})"), "brands"}),
    ParamName());

// The status is compared by value, so 1.0 equals 1. That is looser than the rule for nova_group,
// where 4.0 is refused.
TEST_F(BarcodeScannerServiceAgainstServers, StatusOneAsARealNumberStillFindsTheProduct)
{
    answerOpenFoodFacts(HttpResponse::json(R"({"status": 1.0, "product": {"product_name": "Spread"}})"));
    const std::optional<ProductInfo> product = lookup(kCode);
    ASSERT_TRUE(product);
    EXPECT_EQ(product->name, u"Spread"_qs);
}

// An empty product object still counts as found, unlike a null or absent one, so the UPC database
// is not asked. The barcode stays empty and is not filled in from the code that was looked up. The
// comparison with QString() accepts a null and an empty string alike.
TEST_F(BarcodeScannerServiceAgainstServers, AnEmptyProductGivesTheUnknownProduct)
{
    answerOpenFoodFacts(HttpResponse::json(R"({"status": 1, "product": {}})"));
    const std::optional<ProductInfo> product = lookup(kCode);
    ASSERT_TRUE(product);
    EXPECT_EQ(product->barcode, QString());
    EXPECT_EQ(product->displayName(), u"Unknown Product"_qs);
    EXPECT_EQ(upcItemDb.requestCount(), 0);
}

struct UpcAnswerCase {
    const char* name;
    HttpResponse answer;
    const char* logged; // empty: nothing is logged
};

class UpcDatabaseGivesNothing : public BarcodeScannerServiceAgainstServers, public ::testing::WithParamInterface<UpcAnswerCase> {};

TEST_P(UpcDatabaseGivesNothing, AndLogsOnlyFailures)
{
    settings.deadline = std::chrono::milliseconds(400);
    const LogCapture log;
    answerOpenFoodFacts(HttpResponse::json(R"({"status": 0})"));
    upcItemDb.on("GET", u"/prod/trial/lookup", GetParam().answer);
    EXPECT_FALSE(lookup(kCode));
    const QString logged = QString::fromUtf8(GetParam().logged);
    if (logged.isEmpty()) {
        // The fragment is common to the log lines of both services, so this rules out a failure
        // reported by either of them.
        EXPECT_FALSE(log.contains(u"lookup failed")) << log.lines().join(u'\n').toStdString();
    } else {
        EXPECT_TRUE(log.contains(u"[Barcode] UPC Database lookup failed: ")) << log.lines().join(u'\n').toStdString();
        EXPECT_TRUE(log.contains(logged)) << log.lines().join(u'\n').toStdString();
    }
}

// An empty expectation marks an ordinary miss: no items, items that are not a list, or a 429,
// whose valid body is ignored. Once there is a first item, a wrong type in it is a failure and is
// logged, as are a body that is not JSON, a timeout and a closed connection.
INSTANTIATE_TEST_SUITE_P(BarcodeScannerService, UpcDatabaseGivesNothing, ::testing::Values(
    UpcAnswerCase{"EmptyItems", HttpResponse::json(R"({"items": []})"), ""},
    UpcAnswerCase{"NoItems", HttpResponse::json(R"({"code": "INVALID_UPC"})"), ""},
    UpcAnswerCase{"ItemsNotAList", HttpResponse::json(R"({"items": {"upc": "1"}})"), ""},
    UpcAnswerCase{"RateLimited", HttpResponse::json(kUpcItem, 429), ""},
    UpcAnswerCase{"FirstItemNotAnObject", HttpResponse::json(R"({"items": ["0123"]})"), "not an object"},
    UpcAnswerCase{"TitleNumber", HttpResponse::json(R"({"items": [{"title": 5}]})"), "title"},
    UpcAnswerCase{"FirstImageNotText", HttpResponse::json(R"({"items": [{"images": [null]}]})"), "images"},
    UpcAnswerCase{"BodyNotJson", HttpResponse::text("nope"), "not JSON"},
    UpcAnswerCase{"PastTheDeadline", HttpResponse::json(kUpcItem).withDelay(2000), "timed out"},
    UpcAnswerCase{"ClosedWithoutAnswer", HttpResponse::failing(HttpFailure::CloseWithoutAnswer), "UPC Database lookup failed: "}),
    ParamName());

} // namespace barcode_scanner_test
