/*
 * Stages web link imports on loopback: a client whose address policy admits two local ports,
 * import options with short limits, and canned pages and failures. A test takes options(), may
 * have serveFailing() register a route, imports the link it returns, and can count what arrived
 * with requestsTo(). The options given to serveFailing() must also be the ones used for the
 * import, since staging a stall changes them.
 */
#include "support/web_link_test_server.h"

#include <QTcpServer>

namespace quillmere::test {

namespace {

HttpAddressPolicy loopbackPolicy(quint16 port, quint16 closedPort)
{
    HttpAddressPolicy policy;
    policy.allowLoopbackPort(port);
    // The closed port is allowed as well, so that a connection there is refused by the system and
    // not by the policy.
    policy.allowLoopbackPort(closedPort);
    // A link such as "file:///etc/passwd" becomes a request to the host "file"; it must not
    // reach the system's resolver from a test.
    policy.mapHostForTests(QStringLiteral("file"), {});
    policy.mapHostForTests(QStringLiteral("nowhere.test"), {});
    return policy;
}

// A port that was free a moment ago; nothing else on the machine is expected to take it.
quint16 closedLoopbackPort()
{
    QTcpServer probe;
    // Called without a port, listen() lets the system choose a free one; closing the probe then
    // leaves that port with no listener.
    if (!probe.listen(QHostAddress::LocalHost))
        qFatal("no free loopback port");
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

QByteArray pageWithoutRecipe()
{
    return "<html><head><title>Kitchen notes</title></head><body><p>Welcome to my kitchen blog.</p></body></html>";
}

} // namespace

// The members are built in the header's order: server, closedPort, http. The client's policy needs
// both port numbers, so http must come after them.
WebLinkTestServer::WebLinkTestServer()
    : closedPort(closedLoopbackPort()), http(loopbackPolicy(server.port(), closedPort))
{
}

WebImportOptions WebLinkTestServer::options() const
{
    WebImportOptions options;
    // The three single limits below add up to 7 seconds, so steps taken once each run into their
    // own limit before this one.
    options.overallLimit = std::chrono::seconds(8);
    options.shortLinkHop = std::chrono::seconds(2);
    options.pageLimit = std::chrono::seconds(3);
    options.oEmbed.tiktokEndpoint = server.url(u"/tiktok-oembed");
    options.oEmbed.pinterestEndpoint = server.url(u"/oembed.json");
    options.oEmbed.limit = std::chrono::seconds(2);
    return options;
}

QString WebLinkTestServer::serveFailing(FailingLink failing, WebImportOptions& options)
{
    // Registers a page that answers with the given code and returns its link: 404 is served at
    // /status/404.
    const auto status = [this](int code) {
        const QString path = QStringLiteral("/status/%1").arg(code);
        server.on("GET", path, html("<html><body>Nope</body></html>", code));
        return link(path);
    };
    switch (failing) {
    case FailingLink::status401:
        return status(401);
    case FailingLink::status403:
        return status(403);
    case FailingLink::status404:
        return status(404);
    case FailingLink::status410:
        return status(410);
    case FailingLink::status429:
        return status(429);
    case FailingLink::status451:
        return status(451);
    case FailingLink::status503:
        return status(503);
    case FailingLink::stalled:
        // Cut from 3 seconds, so the test does not wait long for a page that never comes.
        options.pageLimit = std::chrono::milliseconds(300);
        server.on("GET", u"/stall", HttpResponse::failing(HttpFailure::Stall));
        return link(u"/stall");
    case FailingLink::refused:
        return QStringLiteral("http://127.0.0.1:%1/soup").arg(closedPort);
    case FailingLink::unknownHost:
        return QStringLiteral("http://nowhere.test/soup");
    case FailingLink::closedConnection:
        server.on("GET", u"/closed", HttpResponse::failing(HttpFailure::CloseWithoutAnswer));
        return link(u"/closed");
    case FailingLink::noRecipe:
        server.on("GET", u"/notes", html(pageWithoutRecipe()));
        return link(u"/notes");
    }
    // Each enumerator returns above; this is reached only by a value outside the enum.
    return {};
}

qsizetype WebLinkTestServer::requestsTo(QStringView prefix) const
{
    qsizetype count = 0;
    // The bool adds 1 or 0, so the prefix "/status" counts requests to /status/404 and /status/503
    // alike.
    for (const HttpRequest& request : server.requests())
        count += request.path.startsWith(prefix);
    return count;
}

// The title goes into the JSON as it stands, so it must not hold a double quote or a backslash.
QByteArray WebLinkTestServer::recipePage(const QString& title, bool withPicture)
{
    const QByteArray image = withPicture ? R"("image": "https://cdn.example/tart.jpg",)" : "";
    return R"(<html><head><script type="application/ld+json">{"@type": "Recipe", "name": ")" +
        title.toUtf8() + R"(", )" + image +
        R"( "recipeIngredient": ["2 cups flour", "1 cup sugar"],
           "recipeInstructions": ["Mix the flour and sugar.", "Bake for 20 minutes."]}
        </script></head><body><h1>Recipe</h1></body></html>)";
}

HttpResponse WebLinkTestServer::html(QByteArray body, int status)
{
    HttpResponse response;
    response.status = status;
    response.body = std::move(body);
    return response.withHeader("Content-Type", "text/html; charset=utf-8");
}

} // namespace quillmere::test
