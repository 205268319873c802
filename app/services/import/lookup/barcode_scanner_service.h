#pragma once

#include "services/import/lookup/catalogue_settings.h"
#include "services/import/lookup/product_info.h"

#include <QLocale>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class HttpClient;

// Turns a grocery product's barcode into a ProductInfo: Open Food Facts first, the UPC item
// database only when Open Food Facts answered that it has no such product. Static operations
// only, no state; look-ups run on the UI thread through the app's HttpClient and may overlap,
// and their answers are read on a worker. Nothing here touches the database.
class BarcodeScannerService {
public:
    // None when neither database knows the code or the look-up failed; a failure is one debug
    // line ("Product lookup failed: ", "UPC Database lookup failed: "). A failure of Open Food
    // Facts (no answer, not JSON, a member of the wrong kind) does not ask the UPC database.
    // The language and country sent come from `locale` ("iw" sends "he", no country "us").
    static QCoro::Task<std::optional<ProductInfo>> lookupProduct(HttpClient& http,
                                                                 CatalogueSettings settings,
                                                                 QString code,
                                                                 QLocale locale = QLocale::system());

    // The "lc" and "cc" values for a locale: canonical codes, lower-cased.
    static QString languageCode(const QLocale& locale);
    static QString countryCode(const QLocale& locale);

private:
    static QCoro::Task<std::optional<ProductInfo>> lookupUpcDatabase(HttpClient& http,
                                                                     const CatalogueSettings& settings,
                                                                     QString code);
};

} // namespace quillmere
