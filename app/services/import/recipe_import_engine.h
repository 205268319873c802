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
enum class HttpErrorKind;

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

// What one web-link import gives: a record, or why there is none. The failure is a kind the
// import sheet turns into the user's sentence (ImportLinkRules::friendlyImportError); the detail
// is English for the diagnostics log and never shown. A plain value.
struct [[nodiscard]] WebImportResult {
    // As far as the HTTP client's error kind and the page's status can tell causes apart.
    enum class Failure {
        none,
        unreachable, // the name does not resolve; the connection was refused, dropped or not secure
        timedOut,    // a request's deadline or the import's overall limit passed
        needsLogin,  // 401
        blocked,     // 403, 451, 455: the site turned the request away
        notFound,    // 404, 410
        rateLimited, // 429
        siteTrouble, // 5xx, with the status
        noRecipe,    // the page was read and holds neither a recipe nor a picture
        unreadable,  // anything else: another status, a refused address or redirect, a fault of ours
    };

    std::optional<ImportedRecipe> recipe;
    Failure failure = Failure::none;
    int status = 0; // the page's status when it ended the import, else 0
    QString detail;

    bool isError() const { return !recipe.has_value(); }
    static WebImportResult failed(Failure failure, QString detail, int status = 0);
};

// The web-link import: from a pasted link to one imported recipe, by short-link resolution, the
// oEmbed readers, the page fetch, the structured-data, platform and plain-text stages and the
// Pinterest detour to the page a pin points to (a nested import one level deep, so it passes the
// same address guard; its failures are only logged, since the pin's own record stands in). A
// page on which no stage finds anything, not even a picture, fails as noRecipe. Picture addresses are resolved
// against the page's final address. Static operations only, no state between calls, so several
// imports may run at once; requests run on the UI thread through the app's HttpClient, which has
// to outlive every import (a late answer still arrives after a time-out), and each fetched page
// is decoded and read on a worker, its HTML tree never leaving it.
class RecipeImportEngine {
public:
    // The whole import within the overall limit. Past it the result is a time-out, while the
    // stages run on and their late result is dropped.
    static QCoro::Task<WebImportResult> parseFromUrl(HttpClient& http, QString url,
                                                     WebImportOptions options);
    // With the import's own limits. Not a default argument: GCC 12 frees a coroutine's
    // default-argument temporary while the coroutine still reads it.
    static QCoro::Task<WebImportResult> parseFromUrl(HttpClient& http, QString url);
    // The stages without the overall limit.
    static QCoro::Task<WebImportResult> parseFromUrlInternal(HttpClient& http, QString url,
                                                             WebImportOptions options);

    // The failure a page answer's status ends the import with, or none for 200.
    static std::optional<WebImportResult::Failure> statusFailure(int status);
    // The failure of a request that got no answer.
    static WebImportResult::Failure requestFailure(HttpErrorKind error);

    // The offline half, for a fetched page: decoding, the structured data, the platform readers
    // and the fallbacks, without the Pinterest page detour. Like the import, it skips the HTML
    // tree when the page's JSON-LD recipe and meta elements settle the record.
    static ImportedRecipe readFetchedPage(const HttpResult& response, SourcePlatform platform,
                                          const QString& finalLink);
    // The same offline half for a page saved as a file: what the link of the page would give,
    // without a source link; none when no stage finds a recipe.
    static std::optional<ImportedRecipe> readSavedPage(QStringView html);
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
