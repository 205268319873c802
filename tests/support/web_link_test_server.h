#pragma once

#include "services/import/recipe_import_engine.h"
#include "services/net/http_client.h"
#include "support/await_task.h"
#include "support/loopback_http_server.h"

#include <QByteArray>
#include <QString>

namespace quillmere::test {

// The ways a link import fails that a test can stage on loopback.
enum class FailingLink {
    status401,
    status403,
    status404,
    status410,
    status429,
    status451,
    status503,
    stalled,          // the page never answers, past a short page limit
    refused,          // nothing listens on the link's port
    unknownHost,      // the name does not resolve
    closedConnection, // the server hangs up without an answer
    noRecipe,         // a short page with neither a recipe nor a picture
};

// A loopback server with the client and import options pointed at it: the oEmbed endpoints
// are "/tiktok-oembed" and "/oembed.json" there, the limits short; "nowhere.test" resolves to
// nothing. Platform links are paths
// holding the platform's domain, which detection finds anywhere in the link.
class WebLinkTestServer {
public:
    WebLinkTestServer();

    QString link(QStringView pathAndQuery) const { return server.url(pathAndQuery).toString(); }
    WebImportOptions options() const;
    WebImportResult import(const QString& link) { return import(link, options()); }
    WebImportResult import(const QString& link, const WebImportOptions& options)
    {
        return await(RecipeImportEngine::parseFromUrl(http, link, options));
    }
    // Stages the failure and gives the link that meets it; a stall shortens options' page limit.
    QString serveFailing(FailingLink failing, WebImportOptions& options);
    // Requests whose path starts with `prefix`.
    qsizetype requestsTo(QStringView prefix) const;

    // A page with a JSON-LD recipe of that title and two ingredients and steps.
    static QByteArray recipePage(const QString& title, bool withPicture = false);
    static HttpResponse html(QByteArray body, int status = 200);

    LoopbackHttpServer server;
    // A loopback port the client may use but where nothing listens.
    const quint16 closedPort;
    HttpClient http;
};

} // namespace quillmere::test
