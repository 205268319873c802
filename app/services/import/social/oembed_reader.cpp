/*
 * Asks a platform's oEmbed endpoint about a link and turns the JSON answer into a recipe record.
 * tryOEmbed sends one GET on the calling thread and passes a 200 answer to a worker, where
 * readAnswer checks it and picks the reader for the platform. Both readers work in falling order
 * of detail: the structured text parser, then the caption reader shared with the page readers,
 * then a bare record built from a title. What the worker needs travels in its lambda as copies.
 */
#include "services/import/social/oembed_reader.h"

#include "services/import/social/social_page_reader.h"
#include "services/import/text/social_titles.h"
#include "services/import/text/structured_text_parser.h"
#include "services/import/web/page_fetcher.h"
#include "services/net/http_client.h"
#include "utils/async.h"
#include "utils/build_settings.h"
#include "utils/js_regexp.h"
#include "utils/json_text_form.h"

#include <QUrlQuery>

namespace quillmere {

namespace {

// Compared with ">", so a description of exactly 50 characters goes unparsed and one of 51 is
// parsed.
constexpr qsizetype kPinterestDescriptionToParse = 50;
// Compared with "<", so a caption of exactly 30 is read. QString counts UTF-16 units, so one emoji
// can count as two.
constexpr qsizetype kTiktokCaptionMinimum = 30;

// Checked for both platforms alike: a Pinterest answer with a numeric author_name is refused
// although its reader never uses that field.
constexpr std::string_view kAnswerFields[] = {"thumbnail_url", "title", "description", "author_name"};

// A missing field, null and any other kind all come back absent, but an empty string stays
// present, so a caller's value_or default does not replace it.
std::optional<QString> textField(const Json& answer, std::string_view key)
{
    const Json* value = jsonMember(answer, key);
    if (!value || !value->is_string())
        return std::nullopt;
    return jsonStringToQString(*value);
}

// A field of another kind than text or null makes the whole answer unreadable.
bool fieldsAreText(const Json& answer)
{
    for (const std::string_view key : kAnswerFields) {
        const Json* value = jsonMember(answer, key);
        // A missing field passes like a null one, so an empty object is readable. For Pinterest it
        // still ends in a record under the default title.
        if (value && !value->is_null() && !value->is_string())
            return false;
    }
    return true;
}

// One filled list is enough: ingredients without steps already count as a recipe.
bool hasLists(const ImportedRecipe& recipe)
{
    return !recipe.ingredients.isEmpty() || !recipe.instructions.isEmpty();
}

bool isPinterestLink(QStringView link)
{
    return link.contains(QLatin1StringView(RecipeLinks::kPinterestHost)) ||
        link.contains(QLatin1StringView(RecipeLinks::kPinterestShortHost));
}

// Looks at the first web address only. When that is Pinterest's own, the result is absent and
// later addresses in the text are not tried.
std::optional<QString> descriptionLink(QStringView description)
{
    static const JsRegExp webAddress(uR"(https?://[^\s<>"{}|\\^`\[\]]+)", JsRegExp::IgnoreCase);
    const std::optional<JsMatch> match = webAddress.exec(description);
    if (!match || isPinterestLink(match->captured(0)))
        return std::nullopt;
    return match->captured(0);
}

} // namespace

// Sets the two endpoints only; limit keeps its default, kRequestLimit.
OEmbedSettings OEmbedSettings::fromBuildSettings(const BuildSettings& settings)
{
    return {QUrl(settings.tiktokOembedUrl), QUrl(settings.pinterestOembedUrl)};
}

// The link and settings are taken by value because the coroutine may outlive the caller's copies.
// http is a reference and has to stay alive until the request is done.
QCoro::Task<std::optional<ImportedRecipe>> OEmbedReader::tryOEmbed(HttpClient& http, QString url,
                                                                   SourcePlatform platform,
                                                                   OEmbedSettings settings)
{
    // Sends nothing for other platforms, and lets the choice below treat whatever is not TikTok as
    // Pinterest.
    if (platform != SourcePlatform::TikTok && platform != SourcePlatform::Pinterest)
        co_return std::nullopt;
    QUrl endpoint = platform == SourcePlatform::TikTok ? settings.tiktokEndpoint
                                                       : settings.pinterestEndpoint;
    QUrlQuery query;
    // Encoded whole, so the link's own "&" and "#" stay inside the one value.
    query.addQueryItem(QStringLiteral("url"), QString::fromLatin1(QUrl::toPercentEncoding(url)));
    // setQuery replaces a query the configured endpoint already has, so "url" is the only
    // parameter sent.
    endpoint.setQuery(query);
    HttpRequest request = HttpRequest::get(endpoint, {{"User-Agent", PageFetcher::kDesktopIdentity},
                                                      {"Accept", "application/json"}});
    request.deadline = settings.limit;
    request.byteCap = HttpRequest::kApiByteCap;
    const HttpResult response = co_await http.send(std::move(request));
    // Other success codes, such as 204, count as no answer too.
    if (response.isError() || response.status != 200)
        co_return std::nullopt;
    // Named, not a temporary in the awaited expression: GCC 12 frees such a lambda twice.
    auto read = [response, url, platform] { return readAnswer(PageFetcher::decodeBody(response), url, platform); };
    // The lambda owns its copies of the response, link and platform, so the worker does not depend
    // on this frame's locals. Decoding the body happens there as well.
    co_return co_await runOnWorker(std::move(read));
}

std::optional<ImportedRecipe> OEmbedReader::readAnswer(QStringView body, const QString& url,
                                                       SourcePlatform platform)
{
    const JsonParseResult parsed = parseJson(body);
    // The order matters: fieldsAreText looks up members, so the value must first be known to be an
    // object.
    if (!parsed.ok() || !parsed.value.is_object() || !fieldsAreText(parsed.value))
        return std::nullopt;
    const std::optional<QString> thumbnail = textField(parsed.value, "thumbnail_url");
    if (platform == SourcePlatform::TikTok)
        return parseTiktokOEmbed(parsed.value, url, thumbnail);
    if (platform == SourcePlatform::Pinterest)
        return parsePinterestOEmbed(parsed.value, url, thumbnail);
    // tryOEmbed has filtered other platforms already, but this method is public and can be called
    // with any of them.
    return std::nullopt;
}

// The link found in the description becomes the source only in the last, bare record; a record
// with lists keeps the pin's own url. A 40-character description naming an outside site skips both
// parsers and ends in a bare record with that site as its source.
ImportedRecipe OEmbedReader::parsePinterestOEmbed(const Json& answer, const QString& url,
                                                  const std::optional<QString>& thumbnail)
{
    const QString title = textField(answer, "title").value_or(QStringLiteral("Pinterest Recipe"));
    const std::optional<QString> description = textField(answer, "description");
    const std::optional<QString> source = description ? descriptionLink(*description) : std::nullopt;

    if (description && description->size() > kPinterestDescriptionToParse) {
        ImportedRecipe recipe = StructuredTextParser::parseStructuredText(*description);
        if (hasLists(recipe)) {
            recipe.title = SocialTitles::cleanSocialTitle(title);
            recipe.imageUrl = thumbnail;
            recipe.sourceUrl = url;
            return recipe;
        }
        // Gets the title as it came, because the caption reader cleans it itself. It takes no
        // link, so the source is set afterwards.
        if (std::optional<ImportedRecipe> caption =
                SocialPageReader::parseSocialCaption(*description, title, thumbnail)) {
            caption->sourceUrl = url;
            return *caption;
        }
    }
    return ImportedRecipe(SocialTitles::cleanSocialTitle(title), {}, {},
                          {.description = description,
                           .imageUrl = thumbnail,
                           .sourceUrl = source.value_or(url)});
}

std::optional<ImportedRecipe> OEmbedReader::parseTiktokOEmbed(const Json& answer, const QString& url,
                                                              const std::optional<QString>& thumbnail)
{
    const std::optional<QString> caption = textField(answer, "title");
    if (!caption || caption->size() < kTiktokCaptionMinimum)
        return std::nullopt;
    const QString author = textField(answer, "author_name").value_or(QString());

    ImportedRecipe recipe = StructuredTextParser::parseStructuredText(*caption);
    if (hasLists(recipe)) {
        // The parser's title is only the second choice, used when extractSocialTitle finds none in
        // the caption; the fixed name covers a parser that found none either.
        const QString parsedTitle = recipe.title.isEmpty() ? QStringLiteral("TikTok Recipe") : recipe.title;
        recipe.title = SocialTitles::extractSocialTitle(*caption)
                           .value_or(SocialTitles::cleanSocialTitle(parsedTitle));
        recipe.imageUrl = thumbnail;
        recipe.sourceUrl = url;
        return recipe;
    }
    // An author_name of "Chef" gives "Chef's Recipe"; a missing and an empty author both give the
    // fixed name.
    const QString fallbackTitle =
        author.isEmpty() ? QStringLiteral("TikTok Recipe") : author + QStringLiteral("'s Recipe");
    if (std::optional<ImportedRecipe> record =
            SocialPageReader::parseSocialCaption(*caption, fallbackTitle, thumbnail)) {
        record->sourceUrl = url;
        return record;
    }
    // The whole caption becomes the single step, so its text is kept and a caption that passed the
    // length test always yields a record.
    return ImportedRecipe(SocialTitles::cleanSocialTitle(fallbackTitle), {}, {*caption},
                          {.imageUrl = thumbnail, .sourceUrl = url});
}

} // namespace quillmere
