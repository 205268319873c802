#pragma once

#include "services/import/recipe_import_engine.h"
#include "services/net/http_client.h"
#include "support/await_task.h"
#include "support/loopback_http_server.h"

#include <QByteArray>
#include <QString>

namespace quillmere::test {

// A loopback server with the client and import options pointed at it: the oEmbed endpoints
// are "/tiktok-oembed" and "/oembed.json" there, the limits short. Platform links are paths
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
    // Requests whose path starts with `prefix`.
    qsizetype requestsTo(QStringView prefix) const;

    // A page with a JSON-LD recipe of that title and two ingredients and steps.
    static QByteArray recipePage(const QString& title, bool withPicture = false);
    static HttpResponse html(QByteArray body, int status = 200);

    LoopbackHttpServer server;
    HttpClient http;
};

} // namespace quillmere::test
