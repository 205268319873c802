#pragma once

#include "models/imported_recipe.h"
#include "services/import/social/oembed_reader.h"
#include "services/links/recipe_links.h"

#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class HtmlDocument;
class HttpClient;
struct HttpResult;

// How one web-link import runs. The limits are the import's own; tests pass short ones.
struct WebImportOptions {
    static constexpr std::chrono::milliseconds kOverallLimit = std::chrono::seconds(30);
    static constexpr std::chrono::milliseconds kPageLimit = std::chrono::seconds(20);

    // Set only for the page a Pinterest pin points to, so such detours go one level deep.
    bool isRecursiveCall = false;
    std::chrono::milliseconds overallLimit = kOverallLimit;
    std::chrono::milliseconds shortLinkHop = RecipeLinks::kShortLinkHop;
    std::chrono::milliseconds pageLimit = kPageLimit;
    OEmbedSettings oEmbed;

    static WebImportOptions fromBuildSettings(const BuildSettings& settings);
};

// What one web-link import gives: a record, or an English error text that the import sheet never
// shows as it stands: ImportLinkRules::friendlyImportError reads its words and gives the user's
// sentence from the catalogue. A plain value.
struct [[nodiscard]] WebImportResult {
    std::optional<ImportedRecipe> recipe;
    QString error;

    bool isError() const { return !recipe.has_value(); }
    static WebImportResult failure(QString error);
};

// The web-link import: from a pasted link to one imported recipe, by short-link resolution, the
// oEmbed readers, the page fetch, the structured-data, platform and plain-text stages and the
// Pinterest detour to the page a pin points to (a nested import one level deep, so it passes the
// same address guard; its failures are dropped). Picture addresses are resolved against the page's
// final address. Static operations only, no state between calls, so several imports may run at
// once; requests run on the UI thread through the app's HttpClient, which has to outlive every
// import (a late answer still arrives after a time-out).
class RecipeImportEngine {
public:
    static inline const QString kTimedOut =
        QStringLiteral("Import timed out — the website took too long to respond.");
    static inline const QString kFailedPrefix = QStringLiteral("Failed to parse recipe: ");

    // The whole import within the overall limit. Past it the result is kTimedOut as it stands,
    // while the stages run on and their late result is dropped. Any other failure reads
    // kFailedPrefix and the failure's text: "Exception: " and a sentence of ours, or the HTTP
    // client's own text for network failures.
    static QCoro::Task<WebImportResult> parseFromUrl(HttpClient& http, QString url,
                                                     WebImportOptions options);
    // With the import's own limits. Not a default argument: GCC 12 frees a coroutine's
    // default-argument temporary while the coroutine still reads it.
    static QCoro::Task<WebImportResult> parseFromUrl(HttpClient& http, QString url);
    // The stages without the overall limit.
    static QCoro::Task<WebImportResult> parseFromUrlInternal(HttpClient& http, QString url,
                                                             WebImportOptions options);

    // The sentence of a page answer's status that ends the import, or none for 200.
    static std::optional<QString> statusError(int status);

    // The offline half, for a fetched page: decoding, the structured data, the platform readers
    // and the fallbacks, without the Pinterest page detour. Like the import, it skips the HTML
    // tree when the page's JSON-LD recipe and meta elements settle the record.
    static ImportedRecipe readFetchedPage(const HttpResult& response, SourcePlatform platform,
                                          const QString& finalLink);
    // Structured data, then the platform readers when it gave no lists.
    static std::optional<ImportedRecipe> readPageStages(const HtmlDocument& document,
                                                        SourcePlatform platform);
    // The plain-text fallback, the empty record, the source link, the picture and the course.
    static ImportedRecipe completeRecord(std::optional<ImportedRecipe> record,
                                         const HtmlDocument& document, const QString& finalLink,
                                         const QUrl& pageUrl);
    // The page's visible text through the structured text parser, when it has 100 characters.
    static std::optional<ImportedRecipe> tryGenericHtml(const HtmlDocument& document);
};

} // namespace quillmere
