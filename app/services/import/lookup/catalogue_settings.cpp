/*
 * Builds catalogue requests from configured addresses: catalogueUrl() makes the address,
 * catalogueRequest() adds headers and limits.
 */
#include "services/import/lookup/catalogue_settings.h"

namespace quillmere {

CatalogueSettings CatalogueSettings::fromBuildSettings(const BuildSettings& settings)
{
    // The deadline is not set here and keeps its default.
    CatalogueSettings catalogues;
    catalogues.openLibrary = QUrl(settings.openLibraryBaseUrl);
    catalogues.googleBooks = QUrl(settings.googleBooksBaseUrl);
    catalogues.openFoodFacts = QUrl(settings.openFoodFactsBaseUrl);
    catalogues.upcItemDb = QUrl(settings.upcItemDbBaseUrl);
    catalogues.userAgentContact = settings.userAgentContact;
    return catalogues;
}

QByteArray CatalogueSettings::userAgent() const
{
    return "Quillmere/1.6 (" + userAgentContact.toUtf8() + ')';
}

QString encodedPathSegment(QStringView text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text.toString()));
}

QUrl catalogueUrl(const QUrl& base, QStringView encodedPath, const CatalogueQuery& query)
{
    QUrl url = base;
    // Taken in encoded form and set back in tolerant mode, so an existing "%2F" is neither decoded
    // nor encoded twice. Dropping the last slashes makes "/mirror/" and "/prod" into
    // "/mirror/prod".
    QString path = base.path(QUrl::FullyEncoded);
    while (path.endsWith(u'/'))
        path.chop(1);
    path += encodedPath;
    url.setPath(path, QUrl::TolerantMode);
    QString encodedQuery;
    for (const auto& [key, value] : query) {
        if (!encodedQuery.isEmpty())
            encodedQuery += u'&';
        // The colon stays readable in values, so "isbn:123" is sent as it is.
        encodedQuery += QString::fromLatin1(QUrl::toPercentEncoding(key)) + u'='
            + QString::fromLatin1(QUrl::toPercentEncoding(value, ":"));
    }
    // A null text removes the query, including one that came with the base address.
    url.setQuery(encodedQuery.isEmpty() ? QString() : encodedQuery, QUrl::TolerantMode);
    url.setFragment({});
    return url;
}

HttpRequest catalogueRequest(QUrl url, const CatalogueSettings& settings, bool identify)
{
    HttpRequest request = HttpRequest::get(std::move(url));
    if (identify)
        request.headers.append({"User-Agent", settings.userAgent()});
    request.deadline = settings.deadline;
    request.byteCap = HttpRequest::kApiByteCap;
    return request;
}

} // namespace quillmere
