#include "support/web_link_test_server.h"

namespace quillmere::test {

namespace {

HttpAddressPolicy loopbackPolicy(quint16 port)
{
    HttpAddressPolicy policy;
    policy.allowLoopbackPort(port);
    // A link such as "file:///etc/passwd" becomes a request to the host "file"; it must not
    // reach the system's resolver from a test.
    policy.mapHostForTests(QStringLiteral("file"), {});
    return policy;
}

} // namespace

WebLinkTestServer::WebLinkTestServer() : http(loopbackPolicy(server.port())) {}

WebImportOptions WebLinkTestServer::options() const
{
    WebImportOptions options;
    options.overallLimit = std::chrono::seconds(8);
    options.shortLinkHop = std::chrono::seconds(2);
    options.pageLimit = std::chrono::seconds(3);
    options.oEmbed.tiktokEndpoint = server.url(u"/tiktok-oembed");
    options.oEmbed.pinterestEndpoint = server.url(u"/oembed.json");
    options.oEmbed.limit = std::chrono::seconds(2);
    return options;
}

qsizetype WebLinkTestServer::requestsTo(QStringView prefix) const
{
    qsizetype count = 0;
    for (const HttpRequest& request : server.requests())
        count += request.path.startsWith(prefix);
    return count;
}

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
