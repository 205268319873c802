/*
 * Asks one or two product catalogues about a barcode and returns the product or nothing.
 * lookupProduct() sends the first request, has a worker read the answer, and then stops with a
 * product, stops on an error, or goes on to lookupUpcDatabase(). The readers report these three
 * outcomes in a CatalogueReading, which is what decides about the second request. Errors end in
 * the log and not with the caller, who cannot tell them from an unknown code.
 */
#include "services/import/lookup/barcode_scanner_service.h"

#include "services/net/http_client.h"
#include "utils/async.h"
#include "utils/diagnostics.h"

#include <variant>

namespace quillmere {

namespace {

void log(const QString& detail)
{
    logLine(u"Barcode", detail);
}

// Treats a null member like a missing one. The pointer leads into `object`, so the readers keep
// the parsed body in a local while they use it.
const Json* memberOf(const Json& object, const char* key)
{
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

// The answer's JSON object, or the error that stops the look-up.
std::variant<Json, QString> answerObject(const HttpResult& answer)
{
    JsonParseResult parsed = parseJson(answer.body);
    if (!parsed.ok())
        return QStringLiteral("the answer is not JSON: ") + parsed.error;
    if (!parsed.value.is_object())
        return QStringLiteral("the answer is not a JSON object");
    return std::move(parsed.value);
}

// One catalogue answer as a worker reads it: the product, the error that stops the look-up,
// or neither when the catalogue does not know the code.
struct CatalogueReading {
    std::optional<ProductInfo> product;
    std::optional<QString> error;
};

// A status of 0, a status that is not a number, or a status of 1 without a product all read as
// "not known", so the look-up goes on. A body that is not a JSON object, or a product that cannot
// be read, is an error and ends it.
CatalogueReading readOpenFoodFacts(const HttpResult& answer)
{
    std::variant<Json, QString> body = answerObject(answer);
    if (const QString* error = std::get_if<QString>(&body))
        return {std::nullopt, *error};
    const Json& object = std::get<Json>(body);
    const Json* status = memberOf(object, "status");
    const Json* product = memberOf(object, "product");
    // Any number equal to 1 (1.0 too) says the product was found.
    if (!status || !status->is_number() || status->get<double>() != 1.0 || !product)
        return {};
    ProductReadResult read = ProductInfo::fromOpenFoodFacts(*product);
    if (!read.ok())
        return {std::nullopt, read.error};
    return {std::move(read.product), std::nullopt};
}

// Reads the first item alone, even when the list has more. A missing or empty "items" means the
// code is not known.
CatalogueReading readUpcDatabase(const HttpResult& answer)
{
    std::variant<Json, QString> body = answerObject(answer);
    if (const QString* error = std::get_if<QString>(&body))
        return {std::nullopt, *error};
    const Json* items = memberOf(std::get<Json>(body), "items");
    if (!items || !items->is_array() || items->empty())
        return {};
    ProductReadResult read = ProductInfo::fromUpcDatabase(items->front());
    if (!read.ok())
        return {std::nullopt, read.error};
    return {std::move(read.product), std::nullopt};
}

} // namespace

QString BarcodeScannerService::languageCode(const QLocale& locale)
{
    // The C locale is Qt's English.
    if (locale.language() == QLocale::C)
        return QStringLiteral("en");
    // Gives the language without script or territory: a German locale for Austria sends "de", and
    // "at" comes from countryCode().
    return QLocale::languageToCode(locale.language()).toLower();
}

QString BarcodeScannerService::countryCode(const QLocale& locale)
{
    // The length is tested before the two characters are read, so an empty code is not indexed.
    // "AT" passes and becomes "at"; "419" (Latin America) has three characters and falls back to
    // "us".
    const QString code = QLocale::territoryToCode(locale.territory());
    // No territory, or a region such as "001" (World) rather than a country.
    if (code.size() != 2 || !code[0].isLetter() || !code[1].isLetter())
        return QStringLiteral("us");
    return code.toLower();
}

// Settings, code and locale are taken by value because the coroutine outlives the call that starts
// it. `http` is a reference and must live until the look-up has ended.
QCoro::Task<std::optional<ProductInfo>> BarcodeScannerService::lookupProduct(HttpClient& http,
                                                                            CatalogueSettings settings,
                                                                            QString code,
                                                                            QLocale locale)
{
    // The code is encoded as one segment before ".json" is added: "12/3" asks for "12%2F3.json"
    // and not for a deeper path.
    const QUrl url = catalogueUrl(settings.openFoodFacts,
        QStringLiteral("/api/v0/product/") + encodedPathSegment(code) + QStringLiteral(".json"),
        {{QStringLiteral("lc"), languageCode(locale)}, {QStringLiteral("cc"), countryCode(locale)}});
    HttpRequest request = catalogueRequest(url, settings, true);
    auto sending = http.send(std::move(request));
    const HttpResult answer = co_await sending;
    if (answer.isError()) {
        log(QStringLiteral("Product lookup failed: ") + answer.errorText);
        co_return std::nullopt;
    }
    // An answer with another status that is not reported as an error is not read at all; the UPC
    // database is asked next.
    if (answer.status == 200) {
        // Named, not a temporary in the awaited expression: GCC 12 frees such a lambda twice.
        auto read = [answer] { return readOpenFoodFacts(answer); };
        CatalogueReading reading = co_await runOnWorker(std::move(read));
        // An unreadable answer does not say that the product is unknown, so the look-up stops here
        // instead of falling through.
        if (reading.error) {
            log(QStringLiteral("Product lookup failed: ") + *reading.error);
            co_return std::nullopt;
        }
        if (reading.product)
            co_return std::move(reading.product);
    }
    auto asking = lookupUpcDatabase(http, settings, code);
    co_return co_await asking;
}

// Takes the settings by reference although it suspends. This holds because lookupProduct() awaits
// it to the end, keeping its own copy alive in its frame; a caller that did not wait would leave
// the reference dangling.
QCoro::Task<std::optional<ProductInfo>> BarcodeScannerService::lookupUpcDatabase(HttpClient& http,
                                                                                const CatalogueSettings& settings,
                                                                                QString code)
{
    const QUrl url = catalogueUrl(settings.upcItemDb, u"/prod/trial/lookup", {{QStringLiteral("upc"), code}});
    // This database is asked without the app's User-Agent.
    HttpRequest request = catalogueRequest(url, settings, false);
    auto sending = http.send(std::move(request));
    const HttpResult answer = co_await sending;
    if (answer.isError()) {
        log(QStringLiteral("UPC Database lookup failed: ") + answer.errorText);
        co_return std::nullopt;
    }
    // Another status counts as "not found" and, unlike the failures around it, writes no log line.
    if (answer.status != 200)
        co_return std::nullopt;
    auto read = [answer] { return readUpcDatabase(answer); };
    CatalogueReading reading = co_await runOnWorker(std::move(read));
    if (reading.error) {
        log(QStringLiteral("UPC Database lookup failed: ") + *reading.error);
        co_return std::nullopt;
    }
    // May still be empty, when the database does not know the code.
    co_return std::move(reading.product);
}

} // namespace quillmere
