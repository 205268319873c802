/*
 * Runs the app's HTTP client against loopback servers and checks both what the caller gets back
 * and what the servers saw. A test scripts routes on a server, sends a request, waits for the task
 * with await, then compares the result and often the server's request count, which shows whether a
 * refused call went out at all. The fixture's client admits the ports of its two servers, so its
 * tests need no address setup. The service-channel tests build a client with the default policy
 * instead, where loopback is refused unless the call goes through sendToService to the origin set
 * beforehand.
 */
#include <gtest/gtest.h>

#include "services/net/http_client.h"
#include "support/await_task.h"
#include "support/loopback_http_server.h"
#include "support/slowdown.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

#include <QElapsedTimer>
#include <QTcpServer>

using namespace quillmere;
using namespace quillmere::test;
using namespace std::chrono_literals;

namespace http_client_test {

// The app's request, not the loopback server's record of one.
using quillmere::HttpRequest;

class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() : client(policyFor({server.port(), other.port()})) {}

    // Starts from the default policy and admits just the listed ports, so a loopback port left out
    // stays refused. It is static because the constructor calls it while the fixture is still
    // being built, before client exists.
    static HttpAddressPolicy policyFor(std::initializer_list<quint16> ports)
    {
        HttpAddressPolicy policy;
        for (const quint16 port : ports)
            policy.allowLoopbackPort(port);
        return policy;
    }

    // Takes the request by value, so a caller that passes a named request keeps its own copy and
    // can still compare against request.url after the call.
    HttpResult send(HttpRequest request) { return await(client.send(std::move(request))); }
    // The deadline covers the whole call, so a server that never answers ends the test with an
    // error after five seconds instead of holding up the run.
    HttpResult get(QStringView path, std::chrono::milliseconds deadline = 5s)
    {
        HttpRequest request = HttpRequest::get(server.url(path));
        request.deadline = deadline;
        return send(std::move(request));
    }

    // Both servers must stay above client. Members are built in declaration order and the
    // constructor reads the two ports to make the client's policy, so a client declared first
    // would ask servers that do not exist yet. Destruction runs the other way, which takes the
    // client down before the servers it talks to.
    LoopbackHttpServer server;
    LoopbackHttpServer other;
    HttpClient client;
};

TEST_F(HttpClientTest, SendsMethodHeadersInOrderAndBodyAndGivesTheAnswerWithLowerCaseNames)
{
    // The handler gets the server's record of the request, hence the spelled-out
    // test::HttpRequest; the bare name means the client's type here. Echoing the body lets one
    // comparison cover both directions: a body lost on the way out would come back as an empty
    // echo.
    server.on("PUT", u"/items/7", [](const test::HttpRequest& request) {
        return HttpResponse::json("{\"echo\":\"" + request.body + "\"}", 201).withHeader("X-Trace", "abc");
    });
    HttpRequest request;
    request.method = "PUT";
    request.url = server.url(u"/items/7");
    // Content-Type sits between the two X- headers so that the order check spans more than
    // neighbours. Accept-Encoding is set here in order to show below that the caller's value does
    // not reach the server.
    request.headers = {{"X-First", "1"}, {"Content-Type", "text/plain"}, {"X-Second", "2"},
                       {"Accept-Encoding", "identity"}};
    request.body = "payload";
    const HttpResult result = send(request);

    ASSERT_FALSE(result.isError()) << result.errorText.toStdString();
    EXPECT_EQ(result.status, 201);
    EXPECT_EQ(result.body, QByteArray("{\"echo\":\"payload\"}"));
    EXPECT_EQ(result.header("x-trace"), QByteArray("abc"));
    EXPECT_EQ(result.header("content-type"), QByteArray("application/json"));
    EXPECT_EQ(result.finalUrl, request.url);
    for (const auto& [name, value] : result.headers)
        EXPECT_EQ(name, name.toLower());

    ASSERT_EQ(server.requestCount(), 1);
    const test::HttpRequest seen = server.requests().constFirst();
    EXPECT_EQ(seen.method, QByteArray("PUT"));
    EXPECT_EQ(seen.body, QByteArray("payload"));
    // Only the X- names are compared, because the network layer adds headers of its own, such as
    // Host, and their place in the list is not the caller's business.
    QList<QByteArray> ours;
    for (const auto& [name, value] : seen.headers) {
        if (name.startsWith("X-"))
            ours.append(name);
    }
    EXPECT_EQ(ours, (QList<QByteArray>{"X-First", "X-Second"}));
    EXPECT_NE(seen.header("Accept-Encoding"), QByteArray("identity"))
        << "a caller's Accept-Encoding would stop the client inflating bodies";
}

TEST_F(HttpClientTest, AStatusOfFailureIsAnAnswerNotAnError)
{
    // 400 included: the network layer reports it as a protocol error of its own.
    for (const int status : {400, 410}) {
        SCOPED_TRACE(status);
        // The same path is registered again on each pass and the newest answer has to win: the
        // second pass expects 410 from a path that gave 400 before.
        server.on("GET", u"/gone", HttpResponse::text("no longer here", status));
        const HttpResult result = get(u"/gone");
        EXPECT_FALSE(result.isError()) << result.errorText.toStdString();
        EXPECT_EQ(result.status, status);
        EXPECT_EQ(result.body, QByteArray("no longer here"));
    }
}

TEST_F(HttpClientTest, InflatesGzipAndDeflateBodies)
{
    // 5013 bytes, nearly all the same letter, so both encodings shrink it a great deal.
    const QByteArray page = QByteArray("<html>") + QByteArray(5000, 'a') + "</html>";
    const struct {
        const char* name;
        HttpEncoding encoding;
        bool chunked;
    } cases[] = {
        {"gzip", HttpEncoding::Gzip, false},
        {"gzip in chunks", HttpEncoding::Gzip, true},
        {"deflate", HttpEncoding::Deflate, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpResponse response = HttpResponse::text(page).withEncoding(c.encoding);
        if (c.chunked)
            response.withChunks();
        // Proves that the stored body really is compressed. Without this check an answer sent as
        // plain text would satisfy the comparison below and the test would say nothing about
        // inflating.
        ASSERT_LT(response.body.size(), page.size());
        server.on("GET", u"/page", response);
        const HttpResult result = get(u"/page");
        ASSERT_FALSE(result.isError()) << result.errorText.toStdString();
        EXPECT_EQ(result.body, page);
    }
}

TEST_F(HttpClientTest, FollowsUpToTenRedirectsAndRefusesTheEleventh)
{
    // One hop is the plain case, ten is the last length allowed and eleven the first refused. A
    // chain of n redirects takes n + 1 requests when followed to its end, so one hop costs 2
    // requests and ten hops cost 11.
    for (const int hops : {1, 10, 11}) {
        SCOPED_TRACE(hops);
        // The server lives through the whole loop, so its log has to be emptied; otherwise the
        // second pass would count 2 + 11 requests instead of 11.
        server.clearRequests();
        // A name for each length keeps the chains on separate paths, so no pass can land on a page
        // left by an earlier one. The last page of the ten-hop chain is /chain10/10.
        const QString name = QStringLiteral("chain%1").arg(hops);
        const QUrl start = server.redirectChain(name, hops, HttpResponse::text("arrived"));
        const HttpResult result = send(HttpRequest::get(start));
        if (hops <= HttpClient::kMaxRedirects) {
            ASSERT_FALSE(result.isError()) << result.errorText.toStdString();
            EXPECT_EQ(result.body, QByteArray("arrived"));
            EXPECT_EQ(result.finalUrl, server.url(QStringLiteral("/%1/%2").arg(name).arg(hops)));
            EXPECT_EQ(server.requestCount(), hops + 1);
        } else {
            EXPECT_EQ(result.error, HttpErrorKind::TooManyRedirects);
            // The first request plus ten followed redirects make 11. The answer to the eleventh
            // request is the eleventh redirect, which is refused there, so the page at the end is
            // never asked for.
            EXPECT_EQ(server.requestCount(), HttpClient::kMaxRedirects + 1);
        }
    }
}

TEST_F(HttpClientTest, ManualModeGivesTheRedirectAndItsLocation)
{
    server.on("GET", u"/short", HttpResponse::redirect("/long/recipe", 301));
    HttpRequest request = HttpRequest::get(server.url(u"/short"));
    // In this mode a redirect is an ordinary answer: no error, the 301 itself, and Location
    // exactly as the server wrote it, still relative. The request count of 1 shows that the target
    // was not fetched behind the caller's back.
    request.redirects = HttpRedirectMode::Manual;
    const HttpResult result = send(request);
    EXPECT_FALSE(result.isError());
    EXPECT_EQ(result.status, 301);
    EXPECT_EQ(result.header("location"), QByteArray("/long/recipe"));
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(HttpClientTest, RedirectsChangeMethodAndBodyByTheirStatus)
{
    // Registered for any method, since the redirected request may arrive as GET or as POST. The
    // answer is the method, a space and the body, so a request whose body was dropped reads "GET "
    // with the space at its end.
    server.on("*", u"/done", [](const test::HttpRequest& request) {
        return HttpResponse::text(request.method + " " + request.body);
    });
    // After 301, 302 and 303 the POST becomes a GET without a body, while 307 and 308 repeat the
    // same method and body. The expected texts therefore check two things at once: "POST " would
    // mean the method survived but the form was lost.
    const struct {
        int status;
        const char* answer;
    } cases[] = {{303, "GET "}, {302, "GET "}, {301, "GET "}, {307, "POST form"}, {308, "POST form"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        server.on("POST", u"/submit", HttpResponse::redirect("/done", c.status));
        HttpRequest request;
        request.method = "POST";
        request.url = server.url(u"/submit");
        request.headers = {{"Content-Type", "text/plain"}};
        request.body = "form";
        const HttpResult result = send(request);
        EXPECT_EQ(result.body, QByteArray(c.answer));
    }
}

TEST_F(HttpClientTest, DropsAuthorizationWhenARedirectLeavesTheOrigin)
{
    // The final page reports the Authorization header it received. A missing header reads as
    // empty, which is why the other origin is expected to answer with a bare "auth=".
    const auto echo = [](const test::HttpRequest& request) {
        return HttpResponse::text("auth=" + request.header("Authorization"));
    };
    server.on("GET", u"/same", echo);
    other.on("GET", u"/elsewhere", echo);
    server.on("GET", u"/to-same", HttpResponse::redirect("/same"));
    // The two servers differ in their port, and that alone makes them separate origins. The
    // Location has to be absolute here, because a relative one would resolve against the first
    // server and never leave it.
    server.on("GET", u"/to-other", HttpResponse::redirect(other.url(u"/elsewhere").toEncoded()));
    for (const auto& [path, answer] : {std::pair{u"/to-same", "auth=Bearer t0ken"},
                                       std::pair{u"/to-other", "auth="}}) {
        HttpRequest request = HttpRequest::get(server.url(path), {{"Authorization", "Bearer t0ken"}});
        EXPECT_EQ(send(request).body, QByteArray(answer));
    }
}

TEST_F(HttpClientTest, TheDeadlineTimesTheWholeCallNotJustSilence)
{
    const QByteArray body(200, 'x');
    // The body comes out slowly enough to outlast the one-second deadline, yet bytes keep
    // arriving. A timer that restarts on each byte would not fire here, so this case needs one
    // that runs from the start of the call.
    server.on("GET", u"/drip", HttpResponse::text(body).withDrip(20, 1));
    const struct {
        const char* name;
        QUrl url;
    } cases[] = {
        {"a drip that never falls silent", server.url(u"/drip")},
        {"a stall", server.url(u"/stall")},
        {"slow hops", server.redirectChain(u"slow", 4, HttpResponse::text("late"))},
    };
    server.on("GET", u"/stall", HttpResponse::failing(HttpFailure::Stall));
    // Four hops at 300 ms each add up to 1200 ms, past the deadline of 1000, though no single one
    // comes near it. Each Location is a bare number that resolves against the current path:
    // /slow/0 leads to /slow/1, and /slow/3 to the page at /slow/4.
    for (int hop = 0; hop < 4; ++hop) // each hop is quick enough alone, not together
        server.on("*", QStringLiteral("/slow/%1").arg(hop),
                  HttpResponse::redirect(QByteArray::number(hop + 1)).withDelay(300));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request = HttpRequest::get(c.url);
        request.deadline = 1s;
        QElapsedTimer clock;
        clock.start();
        const HttpResult result = send(request);
        EXPECT_EQ(result.error, HttpErrorKind::TimedOut);
        EXPECT_EQ(result.errorText, QStringLiteral("The request timed out after 1 s"));
        // The lower bound shows that the call did not fail early for some other reason; its 50 ms
        // of slack allow for a timer that fires slightly ahead of time. The upper bound is
        // multiplied by kSlowdown, so it widens where that is above one.
        EXPECT_GE(clock.elapsed(), 950);
        EXPECT_LT(clock.elapsed(), 3000 * test::kSlowdown);
    }
}

TEST_F(HttpClientTest, EndsTheCallWhenTheBodyPassesItsCap)
{
    // The cap is inclusive, so 1000 bytes pass and 1001 do not. A chunked body announces no
    // length, so the cap has to be enforced while bytes arrive. The gzip cases show that inflated
    // bytes are what counts: 3000 repeated letters travel as far fewer than 2000 bytes, and a
    // check on the wire size would let them through.
    const struct {
        const char* name;
        HttpResponse response;
        qint64 cap;
        bool tooLarge;
    } cases[] = {
        {"exactly the cap", HttpResponse::text(QByteArray(1000, 'a')), 1000, false},
        {"one byte more", HttpResponse::text(QByteArray(1001, 'a')), 1000, true},
        {"in chunks without a length", HttpResponse::text(QByteArray(5000, 'a')).withChunks(), 1000, true},
        {"a gzip bomb", HttpResponse::text(QByteArray(24 * 1024 * 1024, '\0')).withEncoding(HttpEncoding::Gzip),
         HttpRequest::kPageByteCap, true},
        {"a small gzip body that inflates past the cap",
         HttpResponse::text(QByteArray(3000, 'z')).withEncoding(HttpEncoding::Gzip), 2000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.on("GET", u"/big", c.response);
        HttpRequest request = HttpRequest::get(server.url(u"/big"));
        request.byteCap = c.cap;
        const HttpResult result = send(request);
        if (c.tooLarge) {
            EXPECT_EQ(result.error, HttpErrorKind::TooLarge);
            // A body over the cap is dropped whole, so a caller cannot mistake its first part for
            // the complete page.
            EXPECT_TRUE(result.body.isEmpty());
        } else {
            EXPECT_FALSE(result.isError()) << result.errorText.toStdString();
            EXPECT_EQ(result.body.size(), c.cap);
        }
    }
}

TEST_F(HttpClientTest, NetworkFailuresCarryOurOwnTextsWithTheirKeywords)
{
    // Listening for a moment makes the system pick a free port; closing again leaves a port where
    // nobody answers, so a connection to it is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 closedPort = closed.serverPort();
    closed.close();
    // The closed port has to be admitted as well, or the guard would refuse the address before any
    // connection was tried and the case would never reach ConnectionFailed. The fixture's client
    // lacks that port, hence the separate client.
    HttpAddressPolicy policy = policyFor({server.port(), closedPort});
    // An empty address list makes the lookup of this name come up with nothing, so the case does
    // not depend on a real name server.
    policy.mapHostForTests(QStringLiteral("nowhere.test"), {});
    HttpClient failing(policy);

    // This route and the next break off once the answer has begun, and the third closes before
    // there is any answer. All three must end in the same error kind and the same text.
    server.on("GET", u"/reset",
              HttpResponse::text(QByteArray(4000, 'r')).withFailure(HttpFailure::ResetMidBody));
    server.on("GET", u"/truncated",
              HttpResponse::text(QByteArray(4000, 't')).withFailure(HttpFailure::TruncatedBody));
    server.on("GET", u"/close", HttpResponse::failing(HttpFailure::CloseWithoutAnswer));

    const QString host = QStringLiteral("127.0.0.1");
    const struct {
        const char* name;
        QUrl url;
        HttpErrorKind error;
        QString text;
        const char* keyword;
    } cases[] = {
        {"unknown name", QUrl(QStringLiteral("http://nowhere.test/a")), HttpErrorKind::HostNotFound,
         QStringLiteral("Failed host lookup: nowhere.test"), "failed host lookup"},
        {"refused", QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort)),
         HttpErrorKind::ConnectionFailed, QStringLiteral("The connection to %1 was refused").arg(host),
         "connection"},
        {"reset mid-body", server.url(u"/reset"), HttpErrorKind::ConnectionFailed,
         QStringLiteral("The connection to %1 closed before the answer was complete").arg(host), "connection"},
        {"truncated body", server.url(u"/truncated"), HttpErrorKind::ConnectionFailed,
         QStringLiteral("The connection to %1 closed before the answer was complete").arg(host), "connection"},
        {"closed without answer", server.url(u"/close"), HttpErrorKind::ConnectionFailed,
         QStringLiteral("The connection to %1 closed before the answer was complete").arg(host), "connection"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HttpResult result = await(failing.send(HttpRequest::get(c.url)));
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.errorText, c.text);
        // The text is lower-cased before the search, so the keywords in the table must be written
        // in lower case.
        EXPECT_TRUE(result.errorText.toLower().contains(QLatin1StringView(c.keyword)));
        EXPECT_TRUE(result.body.isEmpty()) << "half a body is no answer";
    }
}

TEST_F(HttpClientTest, RefusalsCarryNoWordThatReadsAsANetworkFault)
{
    server.on("GET", u"/big", HttpResponse::text(QByteArray(2000, 'b')));
    // Eleven hops is one more than the client follows, so this ends as a refusal and not as an
    // answer.
    const QUrl tooMany = server.redirectChain(u"loop", 11, HttpResponse::text("never"));
    HttpRequest big = HttpRequest::get(server.url(u"/big"));
    big.byteCap = 100;
    // One refusal of each sort: a private address, a scheme other than HTTP, a body of 2000 bytes
    // against a cap of 100, one redirect too many, and a URL without a host. The calls run one
    // after another while the array is being filled.
    const HttpResult refusals[] = {
        send(HttpRequest::get(QUrl(QStringLiteral("http://10.0.0.1/")))),
        send(HttpRequest::get(QUrl(QStringLiteral("file:///etc/passwd")))),
        send(big),
        send(HttpRequest::get(tooMany)),
        send(HttpRequest::get(QUrl(QStringLiteral("http:///nohost")))),
    };
    for (const HttpResult& result : refusals) {
        SCOPED_TRACE(result.errorText.toStdString());
        // Needed before the word search: a call that wrongly succeeded need not carry any error
        // text, and an empty text contains none of the words.
        ASSERT_TRUE(result.isError());
        const QString lower = result.errorText.toLower();
        for (const char* word : {"private", "network", "connection", "not found", "empty", "timed out",
                                 "timeout", "failed host lookup", "socketexception"})
            EXPECT_FALSE(lower.contains(QLatin1StringView(word))) << word;
    }
}

TEST(HttpClientServiceChannel, ReachesOnlyTheServiceOriginWithoutTheGuardAndNeverFollowsARedirect)
{
    LoopbackHttpServer service;
    LoopbackHttpServer stranger;
    service.on("GET", u"/me", HttpResponse::json("{\"id\":\"u1\"}"));
    service.on("GET", u"/moved", HttpResponse::redirect(stranger.url(u"/steal").toString().toUtf8(), 302));
    stranger.on("*", u"/steal", HttpResponse::text("stolen"));
    HttpClient client; // the strict guard: no loopback port admitted
    // The origin is given with a path, yet /me outside that path is still reached below: only
    // scheme, host and port decide what belongs to the service.
    client.setServiceOrigin(service.url(u"/api/v1"));

    HttpRequest me = HttpRequest::get(service.url(u"/me"), {{"Authorization", "Bearer t"}});
    const HttpResult answer = await(client.sendToService(me));
    ASSERT_FALSE(answer.isError()) << answer.errorText.toStdString();
    EXPECT_EQ(answer.status, 200);

    // The guard still holds for the same link through the ordinary channel.
    EXPECT_EQ(await(client.send(HttpRequest::get(service.url(u"/me")))).error,
              HttpErrorKind::AddressRefused);

    HttpRequest moved = HttpRequest::get(service.url(u"/moved"), {{"Authorization", "Bearer t"}});
    // Follow is asked for on purpose. The service channel returns the 302 all the same, so the
    // bearer token is not carried on to the stranger.
    moved.redirects = HttpRedirectMode::Follow;
    const HttpResult redirect = await(client.sendToService(moved));
    EXPECT_EQ(redirect.status, 302);
    EXPECT_EQ(stranger.requestCount(), 0);

    struct Case {
        const char* name;
        QUrl url;
    };
    // Each refused URL differs from the origin in a single part. The name localhost normally leads
    // to the same machine, but it is refused too, because the host is compared as written and not
    // by the address behind it.
    QUrl otherScheme = service.url(u"/me");
    otherScheme.setScheme(QStringLiteral("https"));
    QUrl localhostName = service.url(u"/me");
    localhostName.setHost(QStringLiteral("localhost"));
    for (const Case& c : {Case{"another port", stranger.url(u"/steal")}, Case{"another scheme", otherScheme},
                          Case{"another host name", localhostName}}) {
        SCOPED_TRACE(c.name);
        const HttpResult refused = await(client.sendToService(HttpRequest::get(c.url)));
        EXPECT_EQ(refused.error, HttpErrorKind::AddressRefused);
    }
    EXPECT_EQ(stranger.requestCount(), 0);
    // The two are /me and /moved. The call through the ordinary channel and the three foreign URLs
    // were turned down before anything was sent.
    EXPECT_EQ(service.requestCount(), 2);
}

TEST(HttpClientServiceChannel, AnHttpsOriginThatAnswersPlainHttpIsATlsFailure)
{
    // A server that speaks no TLS: the client's handshake meets plain HTTP and fails.
    QTcpServer plain;
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost, 0));
    // One signal can stand for several waiting connections, so the loop drains them all. The reply
    // goes out without reading what the client sent, and disconnectFromHost closes only after the
    // written bytes have left. The sockets are children of the server and go when it does.
    QObject::connect(&plain, &QTcpServer::newConnection, &plain, [&plain] {
        while (QTcpSocket* socket = plain.nextPendingConnection()) {
            socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
        }
    });
    HttpClient client;
    const QUrl origin(QStringLiteral("https://127.0.0.1:%1").arg(plain.serverPort()));
    client.setServiceOrigin(origin);
    HttpRequest request = HttpRequest::get(QUrl(origin.toString() + QStringLiteral("/v1/auth/me")));
    // A handshake that hung would end as a timeout after five seconds and fail the check on the
    // error kind, instead of blocking the run.
    request.deadline = 5s;
    const HttpResult result = await(client.sendToService(request));
    EXPECT_EQ(result.error, HttpErrorKind::TlsFailed) << result.errorText.toStdString();
}

TEST(HttpClientServiceChannel, RefusesEverythingUntilAnOriginIsSet)
{
    LoopbackHttpServer service;
    HttpClient client;
    // With no origin set no URL counts as a service URL, and sendToService refuses before it
    // connects, as the request count of 0 confirms.
    EXPECT_FALSE(client.isServiceUrl(service.url(u"/me")));
    EXPECT_EQ(await(client.sendToService(HttpRequest::get(service.url(u"/me")))).error,
              HttpErrorKind::AddressRefused);
    EXPECT_EQ(service.requestCount(), 0);
}

TEST(HttpClientContext, TheTestContextsClientReachesOnlyItsOwnServers)
{
    LoopbackHttpServer admitted;
    LoopbackHttpServer stranger;
    admitted.on("GET", u"/ok", HttpResponse::text("ok"));
    // Declared before the context so that the folder is destroyed after it.
    TempDir dir;
    auto context = makeTestContext(dir, 0, {admitted.port()});
    EXPECT_EQ(await(context->http().send(HttpRequest::get(admitted.url(u"/ok")))).body, QByteArray("ok"));
    // The stranger has no /ok route, which does not matter here: its port is not on the list given
    // to the context, so the guard answers before a request goes out.
    EXPECT_EQ(await(context->http().send(HttpRequest::get(stranger.url(u"/ok")))).error,
              HttpErrorKind::AddressRefused);
    EXPECT_EQ(stranger.requestCount(), 0);
    // Comparing addresses shows that repeated calls give the same client and not a fresh one each
    // time.
    EXPECT_EQ(&context->http(), &context->http());
}

} // namespace http_client_test
