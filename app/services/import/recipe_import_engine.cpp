#include "services/import/recipe_import_engine.h"

#include "services/import/web/course_category_detector.h"
#include "services/import/social/social_page_reader.h"
#include "services/import/text/structured_text_parser.h"
#include "services/import/web/html_document.h"
#include "services/import/web/html_tag_scanner.h"
#include "services/import/web/page_fetcher.h"
#include "services/import/web/page_recipe_extractor.h"
#include "services/import/web/schema_org_extractor.h"
#include "services/import/web/selector_extractor.h"
#include "services/net/http_client.h"
#include "utils/async.h"
#include "utils/await_within.h"
#include "utils/diagnostics.h"

#include <exception>

namespace quillmere {

namespace {

// Page text shorter than this is navigation and footers, not a recipe.
constexpr qsizetype kGenericTextMinimum = 100;

using Failure = WebImportResult::Failure;

bool hasLists(const ImportedRecipe& recipe)
{
    return !recipe.ingredients.isEmpty() || !recipe.instructions.isEmpty();
}

bool isPinterestLink(QStringView link)
{
    return link.contains(QLatin1StringView(RecipeLinks::kPinterestHost)) ||
        link.contains(QLatin1StringView(RecipeLinks::kPinterestShortHost));
}

// Pages write pictures relative to themselves ("/img/tart.jpg", "//cdn.site/tart.jpg"); kept as
// written they could never be downloaded, so they are read against the page's final address.
void resolvePicture(std::optional<QString>& image, const QUrl& pageUrl)
{
    if (!image || image->isEmpty() || !pageUrl.isValid())
        return;
    const QUrl picture(*image);
    if (picture.isValid() && picture.isRelative())
        image = pageUrl.resolved(picture).toString();
}

ImportedRecipe withCourse(ImportedRecipe recipe)
{
    CourseCategoryDetector::detectCourseAndCategory(recipe);
    return recipe;
}

WebImportResult succeeded(ImportedRecipe recipe)
{
    WebImportResult result;
    result.recipe = std::move(recipe);
    return result;
}

// Most pages carry a JSON-LD recipe with both lists and a picture. Their scripts and meta
// elements are found by one scan of the text, and then no later stage could change the record,
// so the HTML tree is not built. Absent when the scan cannot settle the page.
std::optional<ImportedRecipe> readWithoutTree(QStringView html, SourcePlatform platform,
                                              bool isRecursiveCall, const QString& finalLink,
                                              const QUrl& pageUrl)
{
    const std::optional<HtmlPageTags> tags = HtmlTagScanner::scan(html);
    if (!tags)
        return std::nullopt;
    JsonLdResult jsonLd = SchemaOrgExtractor::readJsonLd(tags->jsonLdScripts);
    if (!jsonLd.recipe)
        return std::nullopt;
    ImportedRecipe& recipe = *jsonLd.recipe;
    // Where the pin page detour would run, the tree has its link.
    if (platform == SourcePlatform::Pinterest && !isRecursiveCall && recipe.ingredients.isEmpty())
        return std::nullopt;
    if (!recipe.imageUrl)
        recipe.imageUrl = SelectorExtractor::imageFromMetaTags(*tags);
    // A list the JSON-LD lacks may stand in the HTML.
    if (!recipe.imageUrl || recipe.ingredients.isEmpty() || recipe.instructions.isEmpty())
        return std::nullopt;
    recipe.sourceUrl = finalLink;
    resolvePicture(recipe.imageUrl, pageUrl);
    return withCourse(std::move(recipe));
}

// A pin's own link to a recipe page, imported as any link would be (the same address guard
// and limits); only a record with ingredients is worth taking over. A failure is only logged:
// the pin's own record stands in for the page.
QCoro::Task<std::optional<ImportedRecipe>> detour(HttpClient& http, QString source,
                                                  WebImportOptions options)
{
    options.isRecursiveCall = true;
    WebImportResult nested = co_await RecipeImportEngine::parseFromUrl(http, std::move(source), options);
    if (nested.isError()) {
        logLine(u"Import", QStringLiteral("the pin's recipe page gave nothing: ") + nested.detail);
        co_return std::nullopt;
    }
    if (nested.recipe->ingredients.isEmpty())
        co_return std::nullopt;
    co_return std::move(nested.recipe);
}

// What the offline half of one page gives the import's coroutine. A plain value: the page's
// tree is built and dropped on the worker that reads it, and only records come back.
struct PageReading {
    // The record settled without the tree; when set, nothing else was read.
    std::optional<ImportedRecipe> quick;
    // What the page holds once the fallbacks ran, unless `quick` settled it; `found` is false
    // when no stage gave a record.
    std::optional<ImportedRecipe> complete;
    bool found = false;
    // For the pin page detour: the pin's link to its recipe page and the page's best picture.
    std::optional<QString> pinSource;
    std::optional<QString> pinPicture;
    // What a reader threw; the import fails with it as the coroutine's own handler would.
    std::optional<QString> fault;
};

// The scan, the tree and every stage of one page's text; runs on a worker.
PageReading readPageText(QStringView html, SourcePlatform platform, bool isRecursiveCall,
                         const QString& finalLink, const QUrl& pageUrl)
{
    PageReading reading;
    reading.quick = readWithoutTree(html, platform, isRecursiveCall, finalLink, pageUrl);
    if (reading.quick)
        return reading;
    const HtmlDocument document(html);
    std::optional<ImportedRecipe> record = RecipeImportEngine::readPageStages(document, platform);
    if (platform == SourcePlatform::Pinterest && !isRecursiveCall &&
        (!record || record->ingredients.isEmpty())) {
        reading.pinSource = SelectorExtractor::extractPinterestSourceUrl(document);
        if (reading.pinSource) {
            reading.pinPicture = SelectorExtractor::findBestImage(document);
            resolvePicture(reading.pinPicture, pageUrl);
        }
    }
    if (!record)
        record = RecipeImportEngine::tryGenericHtml(document);
    reading.found = record.has_value();
    reading.complete = RecipeImportEngine::completeRecord(std::move(record), document, finalLink, pageUrl);
    return reading;
}

// Decoding and then every stage of one fetched page; runs on a worker.
PageReading readPage(const HttpResult& response, SourcePlatform platform, bool isRecursiveCall,
                     const QString& finalLink)
{
    const QUrl pageUrl = response.finalUrl.isValid() ? response.finalUrl : QUrl(finalLink);
    return readPageText(PageFetcher::decodeBody(response), platform, isRecursiveCall, finalLink, pageUrl);
}

QCoro::Task<WebImportResult> runStages(HttpClient& http, QString url, WebImportOptions options)
{
    QString finalLink = RecipeLinks::normalizeUrl(url);
    SourcePlatform platform = RecipeLinks::detectPlatform(finalLink);

    if (RecipeLinks::isShortUrl(finalLink)) {
        const std::optional<QString> resolved =
            co_await RecipeLinks::resolveShortUrl(http, finalLink, options.shortLinkHop);
        if (resolved && *resolved != finalLink) {
            finalLink = RecipeLinks::normalizeUrl(*resolved);
            platform = RecipeLinks::detectPlatform(finalLink);
        }
    }

    if (platform == SourcePlatform::TikTok || platform == SourcePlatform::Pinterest) {
        std::optional<ImportedRecipe> oembed =
            co_await OEmbedReader::tryOEmbed(http, finalLink, platform, options.oEmbed);
        if (oembed) {
            if (platform == SourcePlatform::Pinterest && !options.isRecursiveCall &&
                oembed->sourceUrl && !isPinterestLink(*oembed->sourceUrl)) {
                if (std::optional<ImportedRecipe> page =
                        co_await detour(http, *oembed->sourceUrl, options)) {
                    if (!page->imageUrl)
                        page->imageUrl = oembed->imageUrl;
                    page->sourceUrl = finalLink;
                    co_return succeeded(withCourse(std::move(*page)));
                }
            }
            if (hasLists(*oembed)) {
                oembed->sourceUrl = finalLink;
                co_return succeeded(withCourse(std::move(*oembed)));
            }
        }
    }

    const HttpResult response =
        co_await PageFetcher::fetchWithFallback(http, finalLink, platform, options.pageLimit);
    if (response.isError())
        co_return WebImportResult::failed(RecipeImportEngine::requestFailure(response.error), response.errorText);
    if (const std::optional<Failure> refusal = RecipeImportEngine::statusFailure(response.status))
        co_return WebImportResult::failed(*refusal, QStringLiteral("the page answered HTTP %1").arg(response.status),
                                          response.status);

    // A page is outside input of up to the page cap: read on a worker, so the window keeps
    // drawing however long the page takes.
    auto read = [response, platform, recursive = options.isRecursiveCall, finalLink] {
        try {
            return readPage(response, platform, recursive, finalLink);
        } catch (const std::exception& error) {
            PageReading failed;
            failed.fault = QString::fromUtf8(error.what());
            return failed;
        }
    };
    PageReading reading = co_await runOnWorker(std::move(read));
    if (reading.fault)
        co_return WebImportResult::failed(Failure::unreadable, QStringLiteral("the import failed: ") + *reading.fault);
    if (reading.quick)
        co_return succeeded(std::move(*reading.quick));

    if (reading.pinSource) {
        if (std::optional<ImportedRecipe> page = co_await detour(http, *reading.pinSource, options)) {
            if (!page->imageUrl)
                page->imageUrl = reading.pinPicture;
            page->sourceUrl = finalLink;
            co_return succeeded(withCourse(std::move(*page)));
        }
    }
    // The empty record still opens the preview with the page's picture; without one it would
    // give the user nothing to start from.
    if (!reading.found && (!reading.complete->imageUrl || reading.complete->imageUrl->isEmpty()))
        co_return WebImportResult::failed(Failure::noRecipe,
            QStringLiteral("nothing on the page reads as a recipe, and it has no picture"));
    co_return succeeded(std::move(*reading.complete));
}

} // namespace

WebImportOptions WebImportOptions::fromBuildSettings(const BuildSettings& settings)
{
    WebImportOptions options;
    options.oEmbed = OEmbedSettings::fromBuildSettings(settings);
    return options;
}

WebImportResult WebImportResult::failed(Failure failure, QString detail, int status)
{
    WebImportResult result;
    result.failure = failure;
    result.status = status;
    result.detail = std::move(detail);
    return result;
}

QCoro::Task<WebImportResult> RecipeImportEngine::parseFromUrl(HttpClient& http, QString url,
                                                              WebImportOptions options)
{
    const std::chrono::milliseconds limit = options.overallLimit;
    std::optional<WebImportResult> result =
        co_await awaitWithin(parseFromUrlInternal(http, std::move(url), std::move(options)), limit);
    if (!result)
        co_return WebImportResult::failed(Failure::timedOut,
            QStringLiteral("the import passed its limit of %1 ms").arg(limit.count()));
    co_return std::move(*result);
}

QCoro::Task<WebImportResult> RecipeImportEngine::parseFromUrl(HttpClient& http, QString url)
{
    return parseFromUrl(http, std::move(url), WebImportOptions());
}

QCoro::Task<WebImportResult> RecipeImportEngine::parseFromUrlInternal(HttpClient& http, QString url,
                                                                      WebImportOptions options)
{
    WebImportResult result;
    try {
        result = co_await runStages(http, std::move(url), std::move(options));
    } catch (const std::exception& error) {
        result = WebImportResult::failed(Failure::unreadable,
            QStringLiteral("the import failed: ") + QString::fromUtf8(error.what()));
    }
    co_return result;
}

std::optional<WebImportResult::Failure> RecipeImportEngine::statusFailure(int status)
{
    switch (status) {
    case 200:
        return std::nullopt;
    case 401:
        return Failure::needsLogin;
    case 403:
    case 451:
    case 455:
        return Failure::blocked;
    case 404:
    case 410:
        return Failure::notFound;
    case 429:
        return Failure::rateLimited;
    default:
        break;
    }
    if (status >= 500 && status <= 599)
        return Failure::siteTrouble;
    return Failure::unreadable;
}

WebImportResult::Failure RecipeImportEngine::requestFailure(HttpErrorKind error)
{
    switch (error) {
    case HttpErrorKind::None:
        return Failure::none;
    case HttpErrorKind::HostNotFound:
    case HttpErrorKind::ConnectionFailed:
    case HttpErrorKind::NetworkFailure:
    case HttpErrorKind::TlsFailed:
        return Failure::unreachable;
    case HttpErrorKind::TimedOut:
        return Failure::timedOut;
    // A refused address, scheme or redirect, or a page past the cap: no retry would help.
    case HttpErrorKind::InvalidUrl:
    case HttpErrorKind::SchemeRefused:
    case HttpErrorKind::AddressRefused:
    case HttpErrorKind::TooLarge:
    case HttpErrorKind::TooManyRedirects:
    case HttpErrorKind::InsecureRedirect:
    case HttpErrorKind::Cancelled:
        break;
    }
    return Failure::unreadable;
}

ImportedRecipe RecipeImportEngine::readFetchedPage(const HttpResult& response, SourcePlatform platform,
                                                   const QString& finalLink)
{
    PageReading reading = readPage(response, platform, true, finalLink);
    return reading.quick ? std::move(*reading.quick) : std::move(*reading.complete);
}

std::optional<ImportedRecipe> RecipeImportEngine::readSavedPage(QStringView html)
{
    PageReading reading = readPageText(html, SourcePlatform::Generic, true, QString(), QUrl());
    std::optional<ImportedRecipe> record;
    if (reading.quick)
        record = std::move(reading.quick);
    else if (reading.found)
        record = std::move(reading.complete);
    // A saved page has no address of its own.
    if (record)
        record->sourceUrl = std::nullopt;
    return record;
}

std::optional<ImportedRecipe> RecipeImportEngine::readPageStages(const HtmlDocument& document,
                                                                 SourcePlatform platform)
{
    std::optional<ImportedRecipe> record = PageRecipeExtractor::tryStructuredData(document);
    if (!record || !hasLists(*record)) {
        if (std::optional<ImportedRecipe> page = SocialPageReader::tryPlatformSpecific(document, platform))
            record = std::move(page);
    }
    return record;
}

ImportedRecipe RecipeImportEngine::completeRecord(std::optional<ImportedRecipe> record,
                                                  const HtmlDocument& document,
                                                  const QString& finalLink, const QUrl& pageUrl)
{
    if (!record)
        record = tryGenericHtml(document);
    if (!record)
        record.emplace(QStringLiteral("Imported Recipe"), QStringList(), QStringList());
    record->sourceUrl = finalLink;
    if (!record->imageUrl)
        record->imageUrl = SelectorExtractor::findBestImage(document);
    resolvePicture(record->imageUrl, pageUrl);
    return withCourse(std::move(*record));
}

std::optional<ImportedRecipe> RecipeImportEngine::tryGenericHtml(const HtmlDocument& document)
{
    const std::optional<HtmlElement> body = document.body();
    const QString text = body ? body->text() : QString();
    if (text.size() < kGenericTextMinimum)
        return std::nullopt;
    return StructuredTextParser::parseStructuredText(text);
}

} // namespace quillmere
