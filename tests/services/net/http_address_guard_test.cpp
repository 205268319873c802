/*
 * Checks which addresses the HTTP client may contact. HttpAddressPolicy is tested first on its
 * own, with addresses passed in directly, and then through HttpClient, where the same rules have
 * to hold for odd spellings of a host, mapped names and redirect targets. The request tests look
 * at two things together: the error the client reports and the request count of a loopback server,
 * which shows whether anything was sent. Scheme checks come last, because a link that is not HTTP
 * has to be refused before any address matters.
 */
#include <gtest/gtest.h>

#include "services/net/http_address_policy.h"
#include "services/net/http_client.h"
#include "support/await_task.h"
#include "support/loopback_http_server.h"
#include "support/param_name.h"
#include "support/reserved_addresses.h"

using namespace quillmere;
using namespace quillmere::test;

namespace guard_test {

// The app's request, not the loopback server's record of one.
using quillmere::HttpRequest;

class HttpAddressGuardRanges : public ::testing::TestWithParam<ReservedAddressCase> {};

// The table holds refused and admitted addresses alike, so a range drawn too wide fails as surely
// as one drawn too narrow.
TEST_P(HttpAddressGuardRanges, RefusesExactlyTheLocalAndReservedRanges)
{
    const QHostAddress address(QString::fromLatin1(GetParam().address));
    // An address with a typing error would parse to null and the row would then test nothing.
    ASSERT_FALSE(address.isNull());
    EXPECT_EQ(HttpAddressPolicy::isRefusedAddress(address), GetParam().refused);
}

INSTANTIATE_TEST_SUITE_P(HttpAddressGuard, HttpAddressGuardRanges, ::testing::ValuesIn(kReservedAddressCases),
    ParamName());

// admits receives the host as written, the port and the addresses it resolved to. The allowance
// depends on the written host too: "localhost" is refused on port 5000 although it resolves to the
// very address that is allowed.
TEST(HttpAddressGuard, LoopbackAllowanceAdmitsOnlyThatLiteralAddressAndPort)
{
    HttpAddressPolicy policy;
    const QList<QHostAddress> loopback{QHostAddress(QStringLiteral("127.0.0.1"))};
    EXPECT_FALSE(policy.admits(QStringLiteral("127.0.0.1"), 5000, loopback)) << "strict by default";

    policy.allowLoopbackPort(5000);
    EXPECT_TRUE(policy.admits(QStringLiteral("127.0.0.1"), 5000, loopback));
    EXPECT_FALSE(policy.admits(QStringLiteral("127.0.0.1"), 5001, loopback));
    EXPECT_FALSE(policy.admits(QStringLiteral("::1"), 5000, {QHostAddress(QStringLiteral("::1"))}));
    EXPECT_FALSE(policy.admits(QStringLiteral("127.0.0.2"), 5000,
                               {QHostAddress(QStringLiteral("127.0.0.2"))}));
    // The IPv4-mapped form means the same machine but is another literal, so the exception does
    // not extend to it.
    EXPECT_FALSE(policy.admits(QStringLiteral("::ffff:127.0.0.1"), 5000,
                               {QHostAddress(QStringLiteral("::ffff:127.0.0.1"))}));
    EXPECT_FALSE(policy.admits(QStringLiteral("localhost"), 5000, loopback));
}

TEST(HttpAddressGuard, RefusesANameWhenAnyOfItsAddressesIsLocal)
{
    const HttpAddressPolicy policy;
    const QHostAddress publicAddress(QStringLiteral("93.184.216.34"));
    EXPECT_TRUE(policy.admits(QStringLiteral("example.test"), 443, {publicAddress}));
    // One public and one private address refuse the whole name, since a connection might use
    // either of them.
    EXPECT_FALSE(policy.admits(QStringLiteral("example.test"), 443,
                               {publicAddress, QHostAddress(QStringLiteral("10.0.0.7"))}));
    // Without a single address there is nothing to check, and that counts as a refusal.
    EXPECT_FALSE(policy.admits(QStringLiteral("example.test"), 443, {}));
}

// Every request goes to a loopback server whose port the client admits, so a refusal can only
// come from the guard, and the server's log shows that nothing went out.
class HttpAddressGuardRequests : public ::testing::Test {
protected:
    HttpAddressGuardRequests()
    {
        HttpAddressPolicy policy;
        policy.allowLoopbackPort(server.port());
        // Fixed addresses keep these names independent of real DNS.
        policy.mapHostForTests(QStringLiteral("intranet.test"), {QHostAddress(QStringLiteral("10.1.2.3"))});
        // The public address comes first on purpose: a check that stopped at the first entry would
        // admit this name.
        policy.mapHostForTests(QStringLiteral("rebind.test"),
            {QHostAddress(QStringLiteral("93.184.216.34")), QHostAddress(QStringLiteral("127.0.0.1"))});
        // Created in the body, once the policy is complete, which is why client is a pointer. The
        // policy needs the port of the running server, so later changes to the local variable are
        // of no use to these tests.
        client = std::make_unique<HttpClient>(policy);
        // Answers any method and path, so a request that slipped through would be counted and
        // return a status.
        server.onPrefix("*", u"/", HttpResponse::text("reached"));
    }

    HttpResult get(const QString& url)
    {
        HttpRequest request = HttpRequest::get(QUrl(url));
        // Ends a request that was wrongly sent to an address where nobody answers.
        request.deadline = std::chrono::seconds(5);
        return await(client->send(request));
    }

    LoopbackHttpServer server;
    std::unique_ptr<HttpClient> client;
};

// The port is the allowed one throughout, so the refusal can only be due to the host.
TEST_F(HttpAddressGuardRequests, RefusesEveryOtherSpellingOfALocalHost)
{
    const QString port = QString::number(server.port());
    const QString hosts[] = {
        QStringLiteral("localhost"), QStringLiteral("127.0.0.2"), QStringLiteral("[::1]"),
        QStringLiteral("[::ffff:7f00:1]"), QStringLiteral("intranet.test"),
        QStringLiteral("rebind.test"), QStringLiteral("10.0.0.1"), QStringLiteral("169.254.169.254"),
        QStringLiteral("0.0.0.0"),
    };
    for (const QString& host : hosts) {
        SCOPED_TRACE(host.toStdString());
        const HttpResult result = get(QStringLiteral("http://%1:%2/x").arg(host, port));
        EXPECT_EQ(result.error, HttpErrorKind::AddressRefused) << result.errorText.toStdString();
        // Zero means that no HTTP answer was received.
        EXPECT_EQ(result.status, 0);
    }
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(HttpAddressGuardRequests, RefusesNumericFormsOfLoopbackUnderTheStrictPolicy)
{
    HttpClient strict;
    const QString port = QString::number(server.port());
    for (const char* host : {"2130706433", "0x7f.0.0.1", "0177.0.0.1", "127.1", "[::ffff:7f00:1]",
                             "127.0.0.1"}) {
        SCOPED_TRACE(host);
        HttpRequest request = HttpRequest::get(
            QUrl(QStringLiteral("http://%1:%2/x").arg(QLatin1StringView(host), port)));
        const HttpResult result = await(strict.send(request));
        EXPECT_EQ(result.error, HttpErrorKind::AddressRefused) << result.errorText.toStdString();
    }
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(HttpAddressGuardRequests, ChecksEveryRedirectHopBeforeItIsSent)
{
    // Runs on a port the policy does not know, which shows that the exception covers one port and
    // not loopback as a whole.
    LoopbackHttpServer unallowed;
    unallowed.onPrefix("*", u"/", HttpResponse::text("should never be reached"));
    const struct {
        const char* name;
        QByteArray location;
        HttpErrorKind error;
    } cases[] = {
        {"private address", "http://10.0.0.1/admin", HttpErrorKind::AddressRefused},
        {"local file", "file:///etc/hostname", HttpErrorKind::SchemeRefused},
        {"data link", "data:text/plain,hello", HttpErrorKind::SchemeRefused},
        {"loopback on another port", unallowed.url(u"/secret").toEncoded(), HttpErrorKind::AddressRefused},
        {"mapped name", "http://intranet.test/", HttpErrorKind::AddressRefused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Registered anew for each case, so the same path redirects to the next target.
        server.on("GET", u"/hop", HttpResponse::redirect(c.location));
        const HttpResult result = get(server.url(u"/hop").toString());
        EXPECT_EQ(result.error, c.error) << result.errorText.toStdString();
        EXPECT_EQ(result.status, 0);
        EXPECT_FALSE(result.body.contains("hostname"));
    }
    EXPECT_EQ(unallowed.requestCount(), 0);
    // One request per case: the first hop was sent and answered, and the refusal came only at its
    // redirect target.
    EXPECT_EQ(server.requestCount(), qsizetype(std::size(cases)));
}

// The list mixes schemes Qt can read locally with one that needs the network; an empty body shows
// that no content was delivered from either.
TEST_F(HttpAddressGuardRequests, RefusesSchemesOtherThanHttpBeforeAnythingIsRead)
{
    for (const char* url : {"file:///etc/passwd", "qrc:/icons/app.svg", "data:text/plain,x",
                            "ftp://example.com/a"}) {
        SCOPED_TRACE(url);
        const HttpResult result = get(QString::fromLatin1(url));
        EXPECT_EQ(result.error, HttpErrorKind::SchemeRefused);
        EXPECT_TRUE(result.body.isEmpty());
    }
}

} // namespace guard_test
