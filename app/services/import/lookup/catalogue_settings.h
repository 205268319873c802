#pragma once

#include "services/net/http_request.h"
#include "utils/build_settings.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <chrono>
#include <utility>

namespace quillmere {

// Where the public book and product catalogues are and how a request to them is made: the
// addresses and the User-Agent contact come from the build settings (so tests point them at
// loopback), the deadline is the catalogues' own 10 s unless a test shortens it. A plain value.
struct CatalogueSettings {
    static constexpr std::chrono::milliseconds kRequestDeadline = std::chrono::seconds(10);

    QUrl openLibrary;
    QUrl googleBooks;
    // One host serves the product API and the product pages.
    QUrl openFoodFacts;
    QUrl upcItemDb;
    QString userAgentContact;
    std::chrono::milliseconds deadline = kRequestDeadline;

    static CatalogueSettings fromBuildSettings(const BuildSettings& settings);

    // "Quillmere/1.6 (<contact>)"
    QByteArray userAgent() const;
};

using CatalogueQuery = QList<std::pair<QString, QString>>;

// `base` with `encodedPath` appended to its own path and the query items in this order, each
// value percent-encoded whole (so "&", "=", "+" and "#" in a value stay inside it).
QUrl catalogueUrl(const QUrl& base, QStringView encodedPath, const CatalogueQuery& query = {});

// One path segment: every character but the unreserved ones percent-encoded, so digits pass
// unchanged and "/", "?", "#" or "%" in a code cannot change the path.
QString encodedPathSegment(QStringView text);

// A GET for an API answer: the settings' deadline for the whole call, the API byte cap, and the
// app's User-Agent when `identify` is set.
HttpRequest catalogueRequest(QUrl url, const CatalogueSettings& settings, bool identify);

} // namespace quillmere
