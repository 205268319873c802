#include "services/import/lookup/barcode_scanner_service.h"

#include "services/net/http_client.h"
#include "utils/diagnostics.h"

#include <variant>

namespace quillmere {

namespace {

void log(const QString& detail)
{
    logLine(u"Barcode", detail);
}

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

} // namespace

QString BarcodeScannerService::languageCode(const QLocale& locale)
{
    // The C locale is Qt's English.
    if (locale.language() == QLocale::C)
        return QStringLiteral("en");
    return QLocale::languageToCode(locale.language()).toLower();
}

QString BarcodeScannerService::countryCode(const QLocale& locale)
{
    const QString code = QLocale::territoryToCode(locale.territory());
    // No territory, or a region such as "001" (World) rather than a country.
    if (code.size() != 2 || !code[0].isLetter() || !code[1].isLetter())
        return QStringLiteral("us");
    return code.toLower();
}

QCoro::Task<std::optional<ProductInfo>> BarcodeScannerService::lookupProduct(HttpClient& http,
                                                                            CatalogueSettings settings,
                                                                            QString code,
                                                                            QLocale locale)
{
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
    if (answer.status == 200) {
        std::variant<Json, QString> body = answerObject(answer);
        if (const QString* error = std::get_if<QString>(&body)) {
            log(QStringLiteral("Product lookup failed: ") + *error);
            co_return std::nullopt;
        }
        const Json& object = std::get<Json>(body);
        const Json* status = memberOf(object, "status");
        const Json* product = memberOf(object, "product");
        // Any number equal to 1 (1.0 too) says the product was found.
        if (status && status->is_number() && status->get<double>() == 1.0 && product) {
            ProductReadResult read = ProductInfo::fromOpenFoodFacts(*product);
            if (!read.ok()) {
                log(QStringLiteral("Product lookup failed: ") + read.error);
                co_return std::nullopt;
            }
            co_return std::move(read.product);
        }
    }
    auto asking = lookupUpcDatabase(http, settings, code);
    co_return co_await asking;
}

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
    if (answer.status != 200)
        co_return std::nullopt;
    std::variant<Json, QString> body = answerObject(answer);
    if (const QString* error = std::get_if<QString>(&body)) {
        log(QStringLiteral("UPC Database lookup failed: ") + *error);
        co_return std::nullopt;
    }
    const Json* items = memberOf(std::get<Json>(body), "items");
    if (!items || !items->is_array() || items->empty())
        co_return std::nullopt;
    ProductReadResult read = ProductInfo::fromUpcDatabase(items->front());
    if (!read.ok()) {
        log(QStringLiteral("UPC Database lookup failed: ") + read.error);
        co_return std::nullopt;
    }
    co_return std::move(read.product);
}

} // namespace quillmere
