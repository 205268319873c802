/*
 * Drives a scripted loopback HTTP server with two kinds of client. Most tests register answers by
 * method and path, send a request with send() through a real QNetworkAccessManager, and compare
 * the reply with the script and the server's request log. The others write raw bytes on a blocking
 * QTcpSocket to see what a Qt client hides, such as the status line, the reaction to malformed
 * input and connection reuse. An answer has to be registered before the request that needs it.
 * GoogleTest builds a new fixture for each test, so routes and logs do not carry over.
 */
#include <gtest/gtest.h>

#include "support/loopback_http_server.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>

#include <memory>

using namespace quillmere::test;

namespace {

// What one send() produced, copied out of the finished reply. The reply is kept so that tests can
// still read its headers, but its body has already been drained into body. The manager is the
// reply's QObject parent, so an Answer has to be destroyed before the manager, or the reply would
// be deleted twice.
struct Answer {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray body;
    QUrl finalUrl;
    std::unique_ptr<QNetworkReply> reply;
};

// Sends one request with a real QNetworkAccessManager and waits for it to finish.
Answer send(QNetworkAccessManager& manager, const QUrl& url, QByteArrayView verb = "GET",
            const QByteArray& body = {}, int timeoutMs = 0)
{
    QNetworkRequest request(url);
    // With 0 no transfer timeout is set, and the event loop below waits for as long as the reply
    // takes.
    if (timeoutMs > 0)
        request.setTransferTimeout(timeoutMs);
    // The echo test relies on this type reaching the handler. Without a body there is nothing to
    // describe, so the header is left out.
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("text/plain"));
    Answer answer;
    // sendCustomRequest() takes the verb as plain bytes, so one branch covers POST, PUT, PATCH and
    // DELETE.
    if (verb == "GET")
        answer.reply.reset(manager.get(request));
    else
        answer.reply.reset(manager.sendCustomRequest(request, verb.toByteArray(), body));
    QEventLoop loop;
    QObject::connect(answer.reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished will not emit finished() again, so entering the loop then
    // would hang the test.
    if (!answer.reply->isFinished())
        loop.exec();
    answer.error = answer.reply->error();
    // If no status line arrived, the attribute is an invalid QVariant and toInt() gives 0. The
    // failure tests count on that.
    answer.status = answer.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = answer.reply->readAll();
    answer.finalUrl = answer.reply->url();
    return answer;
}

// Writes raw bytes on a blocking socket and reads until the server closes the connection; this
// blocks the test thread, which the server must not need.
QByteArray exchangeUntilClosed(quint16 port, QByteArrayView bytes, bool* closed = nullptr)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    // On a failed connect *closed is not written, so the caller's initial value stands.
    if (!socket.waitForConnected(5'000))
        return {};
    socket.write(bytes.toByteArray());
    QByteArray received;
    // The wait returns false when the peer closes or when five seconds pass without data. A server
    // that keeps the connection open therefore costs the full five seconds.
    while (socket.waitForReadyRead(5'000))
        received += socket.readAll();
    received += socket.readAll();
    // The state tells the two ways out of the loop apart: unconnected means that the server
    // closed, anything else that the wait ran out.
    if (closed)
        *closed = socket.state() == QAbstractSocket::UnconnectedState;
    return received;
}

class LoopbackHttpServerTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test runs against a
    // server that is not listening.
    void SetUp() override { ASSERT_TRUE(server.isListening()); }

    // Declared before the manager and so destroyed after it: the client goes away while its server
    // still exists.
    LoopbackHttpServer server;
    QNetworkAccessManager manager;
};

TEST_F(LoopbackHttpServerTest, ListensOnLoopbackWithAFreePort)
{
    EXPECT_EQ(server.baseUrl().host(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(server.baseUrl().port(), server.port());
    LoopbackHttpServer other;
    // Both servers are alive here, so they cannot have been given the same port.
    EXPECT_NE(other.port(), server.port());
    EXPECT_EQ(server.url(u"/v1/a?b=1").toString(),
              QStringLiteral("http://127.0.0.1:%1/v1/a?b=1").arg(server.port()));
}

TEST_F(LoopbackHttpServerTest, AnswersAScriptedGetAndGives404Otherwise)
{
    server.on("GET", u"/v1/ping", HttpResponse::json(R"({"ok":true})").withHeader("X-Trace", "7"));
    const Answer hit = send(manager, server.url(u"/v1/ping"));
    EXPECT_EQ(hit.error, QNetworkReply::NoError);
    EXPECT_EQ(hit.status, 200);
    EXPECT_EQ(hit.body, QByteArray(R"({"ok":true})"));
    EXPECT_EQ(hit.reply->rawHeader("X-Trace"), QByteArray("7"));
    EXPECT_EQ(hit.reply->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("application/json"));

    // Same path, other method: the route does not match, and the answer is the same 404 as for an
    // unknown path.
    const Answer wrongMethod = send(manager, server.url(u"/v1/ping"), "DELETE");
    EXPECT_EQ(wrongMethod.status, 404);
    const Answer unknown = send(manager, server.url(u"/nothing"));
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(unknown.error, QNetworkReply::ContentNotFoundError);
}

TEST_F(LoopbackHttpServerTest, HandlerSeesTheRequestAndEchoesThePostBody)
{
    // queryItem() returns the decoded value, so name=a%20b arrives as "a b", while the logged
    // query further down keeps its encoded form. The 201 passed to text() becomes the status.
    server.on("POST", u"/echo", [](const HttpRequest& request) {
        return HttpResponse::text(request.method + " " + request.queryItem(u"name").toUtf8() + " " +
                                  request.header("content-type") + " " + request.body, 201);
    });
    const Answer answer = send(manager, server.url(u"/echo?name=a%20b"), "POST", "payload ü");
    EXPECT_EQ(answer.status, 201);
    EXPECT_EQ(answer.body, QByteArray("POST a b text/plain payload ü"));

    ASSERT_EQ(server.requestCount(), 1);
    const HttpRequest logged = server.requests().constFirst();
    EXPECT_EQ(logged.method, QByteArray("POST"));
    EXPECT_EQ(logged.path, QStringLiteral("/echo"));
    EXPECT_EQ(logged.query, QStringLiteral("name=a%20b"));
    EXPECT_EQ(logged.body, QByteArray("payload ü"));
    EXPECT_EQ(logged.header("Host"), QStringLiteral("127.0.0.1:%1").arg(server.port()).toLatin1());
}

TEST_F(LoopbackHttpServerTest, ExactPathsWinOverPrefixesAndLongerPrefixesOverShorter)
{
    // The routes go from least to most specific. A lookup that stopped at the first match would
    // answer "any v1" in all four cases.
    server.onPrefix("*", u"/v1/", HttpResponse::text("any v1"));
    server.onPrefix("GET", u"/v1/images/", HttpResponse::text("image"));
    server.on("GET", u"/v1/images/special", HttpResponse::text("special"));
    // Same method and path as the line before: the later registration replaces the earlier one.
    server.on("GET", u"/v1/images/special", HttpResponse::text("special, replaced"));
    // The PUT case shows that the method is part of the match. The longer prefix /v1/images/ is
    // registered for GET only, so PUT falls back to the "*" route on /v1/.
    const struct {
        const char* verb;
        const char16_t* path;
        const char* body;
    } cases[] = {
        {"GET", u"/v1/images/special", "special, replaced"},
        {"GET", u"/v1/images/a.jpg", "image"},
        {"PUT", u"/v1/images/a.jpg", "any v1"},
        {"PATCH", u"/v1/sync", "any v1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.verb) + " " + QString::fromUtf16(c.path).toStdString());
        EXPECT_EQ(send(manager, server.url(QString::fromUtf16(c.path)), c.verb).body, QByteArray(c.body));
    }
    EXPECT_EQ(send(manager, server.url(u"/v2/x")).status, 404);
}

TEST_F(LoopbackHttpServerTest, SendsChunkedBodiesTheClientJoins)
{
    // 16 bytes repeated 100 times give a body of 1600 bytes.
    const QByteArray body = QByteArray("0123456789abcdef").repeated(100);
    server.on("GET", u"/chunked", HttpResponse::text(body).withChunks());
    const Answer answer = send(manager, server.url(u"/chunked"));
    EXPECT_EQ(answer.error, QNetworkReply::NoError);
    EXPECT_EQ(answer.body, body);
    // Qt removes the chunk framing from the body, so this header is the evidence that the answer
    // really was chunked.
    EXPECT_EQ(answer.reply->rawHeader("Transfer-Encoding"), QByteArray("chunked"));
}

TEST_F(LoopbackHttpServerTest, RedirectIsFollowedByTheClient)
{
    server.on("GET", u"/old", HttpResponse::redirect(server.url(u"/new").toEncoded()));
    server.on("GET", u"/new", HttpResponse::text("moved here"));
    const Answer answer = send(manager, server.url(u"/old"));
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, QByteArray("moved here"));
    EXPECT_EQ(answer.finalUrl.path(), QStringLiteral("/new"));
    QStringList paths;
    for (const HttpRequest& request : server.requests())
        paths.append(request.path);
    // Qt 6.4 sometimes sends the first request twice on one connection after earlier transfer
    // time-outs in the process; the redirect itself is what is checked here.
    ASSERT_GE(paths.size(), 2);
    // Only the ends of the list and the count of /new are checked, so /old, /old, /new passes just
    // as /old, /new does.
    EXPECT_EQ(paths.constFirst(), QStringLiteral("/old"));
    EXPECT_EQ(paths.constLast(), QStringLiteral("/new"));
    EXPECT_EQ(paths.count(QStringLiteral("/new")), 1);
}

TEST_F(LoopbackHttpServerTest, DelayedAnswerArrivesWithinTheClientsTimeout)
{
    server.on("GET", u"/slow", HttpResponse::text("late").withDelay(50));
    const Answer answer = send(manager, server.url(u"/slow"), "GET", {}, 10'000);
    EXPECT_EQ(answer.error, QNetworkReply::NoError);
    EXPECT_EQ(answer.body, QByteArray("late"));
}

TEST_F(LoopbackHttpServerTest, FailuresReachTheClientAsErrors)
{
    // The delay of 5000 ms is far beyond the 200 ms the client allows below, so the transfer
    // timeout ends the request first.
    server.on("GET", u"/too-slow", HttpResponse::text("never seen").withDelay(5'000));
    server.on("GET", u"/stall", HttpResponse::failing(HttpFailure::Stall));
    server.on("GET", u"/close", HttpResponse::failing(HttpFailure::CloseWithoutAnswer));
    server.on("GET", u"/garbage", HttpResponse::failing(HttpFailure::Garbage));
    const struct {
        const char16_t* path;
        QNetworkReply::NetworkError error;
    } cases[] = {
        {u"/too-slow", QNetworkReply::OperationCanceledError},
        {u"/stall", QNetworkReply::OperationCanceledError},
        {u"/close", QNetworkReply::RemoteHostClosedError},
        // Qt takes bytes that are no status line for a connection that broke.
        {u"/garbage", QNetworkReply::RemoteHostClosedError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.path).toStdString());
        // Only the first two cases need the timeout to end; the other two end when the connection
        // does.
        const Answer answer = send(manager, server.url(QString::fromUtf16(c.path)), "GET", {}, 200);
        EXPECT_EQ(answer.error, c.error);
        EXPECT_EQ(answer.status, 0);
        EXPECT_TRUE(answer.body.isEmpty());
    }
    // The server keeps serving other requests after each failure.
    server.on("GET", u"/fine", HttpResponse::text("fine"));
    EXPECT_EQ(send(manager, server.url(u"/fine")).body, QByteArray("fine"));
}

TEST_F(LoopbackHttpServerTest, AnswersWhileTheTestThreadBlocks)
{
    server.on("GET", u"/raw", HttpResponse::text("raw"));
    // "Connection: close" makes the server hang up after the answer, which ends the read loop
    // without its five-second wait.
    const QByteArray received =
        exchangeUntilClosed(server.port(), "GET /raw HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(received.startsWith("HTTP/1.1 200 OK\r\n")) << received.toStdString();
    EXPECT_TRUE(received.contains("Connection: close\r\n"));
    EXPECT_TRUE(received.endsWith("\r\n\r\nraw"));
}

TEST_F(LoopbackHttpServerTest, MalformedRequestGets400AndAClosedConnection)
{
    bool closed = false;
    const QByteArray received = exchangeUntilClosed(server.port(), "NOT HTTP AT ALL\r\n\r\n", &closed);
    EXPECT_TRUE(received.startsWith("HTTP/1.1 400 Bad Request\r\n")) << received.toStdString();
    EXPECT_TRUE(closed);
    // A request that could not be parsed gets an answer but does not enter the log.
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(LoopbackHttpServerTest, GarbageAnswerIsNoHttpAndEndsTheConnection)
{
    // The Qt client reports this failure only as a closed connection. The raw socket shows that
    // bytes did arrive and that they do not start like HTTP. The request does not ask for a close,
    // so the hang-up is the server's own doing.
    server.on("GET", u"/garbage", HttpResponse::failing(HttpFailure::Garbage));
    bool closed = false;
    const QByteArray received =
        exchangeUntilClosed(server.port(), "GET /garbage HTTP/1.1\r\nHost: x\r\n\r\n", &closed);
    EXPECT_FALSE(received.isEmpty());
    EXPECT_FALSE(received.startsWith("HTTP/"));
    EXPECT_TRUE(closed);
}

TEST_F(LoopbackHttpServerTest, WaitsForRequestsWhileTheClientRunsOnTheSameThread)
{
    server.on("GET", u"/a", HttpResponse::text("a"));
    // Neither request is awaited here. The manager makes progress through this thread's event
    // loop, so waitForRequests() has to let events run while it waits.
    std::unique_ptr<QNetworkReply> first(manager.get(QNetworkRequest(server.url(u"/a?n=1"))));
    std::unique_ptr<QNetworkReply> second(manager.get(QNetworkRequest(server.url(u"/a?n=2"))));
    ASSERT_TRUE(server.waitForRequests(2));
    // No third request is coming, so this wait has to run out and return false.
    EXPECT_FALSE(server.waitForRequests(3, 100));
    QStringList queries;
    for (const HttpRequest& request : server.requests())
        queries.append(request.query);
    // The two requests may travel on separate connections and arrive in either order.
    queries.sort();
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma.
    EXPECT_EQ(queries, (QStringList{QStringLiteral("n=1"), QStringLiteral("n=2")}));
    server.clearRequests();
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(LoopbackHttpServerTest, KeepsTheConnectionAliveForTheNextRequest)
{
    server.on("GET", u"/k", HttpResponse::text("k"));
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.port());
    ASSERT_TRUE(socket.waitForConnected(5'000));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        socket.write("GET /k HTTP/1.1\r\nHost: x\r\n\r\n");
        QByteArray received;
        // The server leaves the connection open, so the end of an answer is recognised by its
        // content: the blank line followed by the body "k".
        while (!received.endsWith("\r\n\r\nk") && socket.waitForReadyRead(5'000))
            received += socket.readAll();
        EXPECT_TRUE(received.contains("Connection: keep-alive\r\n"));
        EXPECT_TRUE(received.endsWith("\r\n\r\nk"));
        EXPECT_EQ(socket.state(), QAbstractSocket::ConnectedState);
    }
    EXPECT_EQ(server.requestCount(), 3);
}

} // namespace
