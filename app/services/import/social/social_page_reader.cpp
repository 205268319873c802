/*
 * Finds recipes in the meta tags, scripts and text blocks of social and Squarespace pages.
 * tryPlatformSpecific picks the reader; most readers collect the meta tags first and pass one text
 * to readSocialText, which tries the structured text parser and then parseSocialCaption.
 * Squarespace joins its blocks and relies on the parser alone. Apart from a recipe taken from a
 * TikTok script, a returned record has at least one ingredient or step.
 */
#include "services/import/social/social_page_reader.h"

#include "services/import/text/recipe_line_classifier.h"
#include "services/import/text/social_titles.h"
#include "services/import/text/structured_text_parser.h"
#include "services/import/web/css_selector.h"
#include "services/import/web/html_document.h"
#include "services/import/web/schema_org_extractor.h"
#include "services/import/web/selector_extractor.h"
#include "utils/js_regexp.h"
#include "utils/js_string.h"
#include "utils/json.h"

namespace quillmere {

namespace {

// Below this a caption line that reads like a call to follow or like is taken for promotion.
constexpr qsizetype kPromotionLineLength = 80;
// A line this long after the ingredients, scoring as neither, is taken for the first step.
constexpr qsizetype kFirstStepLength = 21;
// Both scores must be exceeded, and the step score is tested first. A line with 0.4 for steps and
// 0.35 for ingredients is therefore treated as an ingredient.
constexpr double kCaptionInstructionScore = 0.4;
constexpr double kCaptionIngredientScore = 0.3;

// The title is always set, if need be from the reader's default; description and image may be
// absent.
struct SocialMeta {
    std::optional<QString> description;
    QString title;
    std::optional<QString> image;
};

SocialMeta readMeta(const HtmlDocument& document, QStringView defaultTitle)
{
    SocialMeta meta;
    // The Open Graph description is preferred, and the plain one is read only when it is absent.
    meta.description = SelectorExtractor::getMetaContent(document, u"og:description");
    if (!meta.description)
        meta.description = SelectorExtractor::getMetaContent(document, u"description");
    meta.title = SelectorExtractor::getMetaContent(document, u"og:title").value_or(defaultTitle.toString());
    meta.image = SelectorExtractor::getMetaContent(document, u"og:image");
    return meta;
}

bool pageHasLists(const ImportedRecipe& recipe)
{
    return !recipe.ingredients.isEmpty() || !recipe.instructions.isEmpty();
}

// The shared shape of the social readers: text long enough, the parser, else the caption reader.
std::optional<ImportedRecipe> readSocialText(const std::optional<QString>& text, qsizetype minimum,
                                             const SocialMeta& meta, const QString& parsedTitle)
{
    // A text of exactly the minimum length passes: with 50, a text of 49 is refused.
    if (!text || text->size() < minimum)
        return std::nullopt;
    ImportedRecipe recipe = StructuredTextParser::parseStructuredText(*text);
    // The caption reader gets the uncleaned meta title and cleans it itself, so parsedTitle has no
    // effect on this path.
    if (!pageHasLists(recipe))
        return SocialPageReader::parseSocialCaption(*text, meta.title, meta.image);
    // Title and image from the page replace whatever the parser set, even when the page names no
    // image.
    recipe.title = parsedTitle;
    recipe.imageUrl = meta.image;
    return recipe;
}

// Returns the first script's object that parses and converts. A failure at any step moves on to
// the next script instead of ending the search.
std::optional<ImportedRecipe> embeddedScriptRecipe(const HtmlDocument& document)
{
    static const CssSelector scripts = CssSelector::literal(u"script");
    // Matches only an object without braces inside it. In {"data":{"recipeIngredient":["salt"]}}
    // the inner object is taken; an object whose steps are objects themselves does not match.
    static const JsRegExp flatObject(uR"(\{[^{}]*"recipeIngredient"[^{}]*\})", JsRegExp::DotAll);
    for (const HtmlElement& script : document.querySelectorAll(scripts)) {
        const QString text = script.text();
        // A plain substring test spares the pattern a run over scripts that have nothing to do
        // with recipes.
        if (!text.contains(u"\"recipeIngredient\"") && !text.contains(u"\"recipeInstructions\""))
            continue;
        const std::optional<JsMatch> match = flatObject.exec(text);
        if (!match)
            continue;
        // The match may be script code rather than JSON, for instance with unquoted keys; it then
        // fails to parse and the script is passed over.
        const JsonParseResult parsed = parseJson(QStringView(match->captured(0)));
        if (!parsed.ok() || !parsed.value.is_object())
            continue;
        // An object that cannot be converted costs only this script, not the whole import.
        try {
            return SchemaOrgExtractor::recipeFromJsonLd(parsed.value);
        } catch (const std::exception&) {
            continue;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<ImportedRecipe> SocialPageReader::tryPlatformSpecific(const HtmlDocument& document,
                                                                    SourcePlatform platform)
{
    // Without a default label, a compiler that warns about unhandled enumerators points here when
    // a platform is added.
    switch (platform) {
    case SourcePlatform::Instagram:
        return tryInstagram(document);
    case SourcePlatform::TikTok:
        return tryTiktok(document);
    case SourcePlatform::Pinterest:
        return tryPinterest(document);
    case SourcePlatform::YouTube:
        return tryYoutube(document);
    case SourcePlatform::Squarespace:
        return trySquarespace(document);
    case SourcePlatform::Generic:
        break;
    }
    return std::nullopt;
}

std::optional<ImportedRecipe> SocialPageReader::tryInstagram(const HtmlDocument& document)
{
    const SocialMeta meta = readMeta(document, u"Instagram Recipe");
    // Guards the dereference of the description below, which happens before readSocialText makes
    // its own test with the same minimum.
    if (!meta.description || meta.description->size() < 50)
        return std::nullopt;
    // The title is sought in og:title, then in the description; only when neither yields one is
    // the cleaned og:title or the default used.
    std::optional<QString> title = SocialTitles::extractSocialTitle(meta.title);
    if (!title)
        title = SocialTitles::extractSocialTitle(*meta.description);
    const QString socialTitle = title.value_or(SocialTitles::cleanSocialTitle(meta.title));
    std::optional<ImportedRecipe> recipe = readSocialText(meta.description, 50, meta, socialTitle);
    // Needed for the caption path, where the record carries the cleaned meta title instead of the
    // one found above.
    if (recipe)
        recipe->title = socialTitle;
    return recipe;
}

std::optional<ImportedRecipe> SocialPageReader::tryTiktok(const HtmlDocument& document)
{
    const SocialMeta meta = readMeta(document, u"TikTok Recipe");
    // This is a condition for the script search too: a page with a shorter description gives
    // nothing, whatever its scripts hold.
    if (!meta.description || meta.description->size() < 30)
        return std::nullopt;
    // Returned as converted; the meta title and image are not merged in.
    if (std::optional<ImportedRecipe> embedded = embeddedScriptRecipe(document))
        return embedded;
    return readSocialText(meta.description, 30, meta, SocialTitles::cleanSocialTitle(meta.title));
}

std::optional<ImportedRecipe> SocialPageReader::tryPinterest(const HtmlDocument& document)
{
    const SocialMeta meta = readMeta(document, u"Pinterest Recipe");
    return readSocialText(meta.description, 50, meta, SocialTitles::cleanSocialTitle(meta.title));
}

std::optional<ImportedRecipe> SocialPageReader::tryYoutube(const HtmlDocument& document)
{
    static const CssSelector descriptionElement = CssSelector::literal(
        u"#description-text, .ytd-text-inline-expander, [itemprop=\"description\"]");
    const SocialMeta meta = readMeta(document, u"YouTube Recipe");
    const std::optional<HtmlElement> element = document.querySelector(descriptionElement);
    // The element decides as soon as it exists: if its text is under 50 characters the result is
    // absent, and the meta description is not tried.
    const std::optional<QString> text = element ? std::optional(element->text()) : meta.description;
    return readSocialText(text, 50, meta, SocialTitles::cleanSocialTitle(meta.title));
}

std::optional<ImportedRecipe> SocialPageReader::trySquarespace(const HtmlDocument& document)
{
    static const CssSelector blocks = CssSelector::literal(u".sqs-block-content, .sqs-layout");
    const QList<HtmlElement> elements = document.querySelectorAll(blocks);
    if (elements.isEmpty())
        return std::nullopt;
    QStringList texts;
    texts.reserve(elements.size());
    for (const HtmlElement& element : elements)
        texts.append(element.text());
    const QString joined = texts.join(u'\n');
    // The joining line breaks count: three blocks of 33 characters make 99 plus 2, which passes.
    if (joined.size() < 100)
        return std::nullopt;
    ImportedRecipe recipe = StructuredTextParser::parseStructuredText(joined);
    if (!pageHasLists(recipe))
        return std::nullopt;
    // The page's title always replaces the parser's, while an image the parser found is kept.
    recipe.title = SelectorExtractor::extractBestTitle(document);
    if (!recipe.imageUrl)
        recipe.imageUrl = SelectorExtractor::findBestImage(document);
    return recipe;
}

std::optional<ImportedRecipe> SocialPageReader::parseSocialCaption(QStringView caption,
                                                                   QStringView title,
                                                                   const std::optional<QString>& image)
{
    // Splits at real line breaks and also at a backslash followed by "n", as in a caption that
    // arrives still escaped.
    static const JsRegExp lineSplit(uR"(\n|\\n)");
    static const JsRegExp promotion(u"follow|subscribe|link in bio|tag|comment|like",
                                    JsRegExp::IgnoreCase);
    static const JsRegExp leadingEmoji(
        uR"(^[\u{1F300}-\u{1F9FF}\u{2600}-\u{26FF}\u{2700}-\u{27BF}]+\s*)", JsRegExp::Unicode);
    // Strips "1. " or "2) " but leaves "2 eggs" whole, because a dot or bracket must follow the
    // digits.
    static const JsRegExp leadingNumber(uR"(^\d+[\.\)]\s*)");
    // The ".?" accepts a straight or curly apostrophe, or none, in "you'll".
    static const JsRegExp ingredientsHeader(u"^(ingredients?|what you.?ll need|you.?ll need)",
                                            JsRegExp::IgnoreCase);
    static const JsRegExp instructionsHeader(
        u"^(instructions?|directions?|method|steps?|how to|what to do)", JsRegExp::IgnoreCase);

    QStringList lines;
    for (const QString& piece : lineSplit.split(caption)) {
        QString line = jsTrim(piece);
        if (!line.isEmpty())
            lines.append(std::move(line));
    }
    // Counted before any line is skipped, so hashtag and promotion lines help to reach three.
    if (lines.size() < 3)
        return std::nullopt;

    QStringList ingredients;
    QStringList instructions;
    bool inInstructions = false;
    for (const QString& raw : std::as_const(lines)) {
        // Needs a second "#": "#pasta #dinner" is skipped, while a line with a single one goes on
        // to the other tests.
        if (raw.startsWith(u'#') && raw.indexOf(u'#', 1) >= 0)
            continue;
        // Tested before the headers and on the raw line. At 79 characters such a line is dropped,
        // at 80 it is kept.
        if (raw.size() < kPromotionLineLength && promotion.test(raw))
            continue;
        // The emoji must go first because the number pattern is anchored at the start: an emoji
        // before "1. Whisk the eggs" would otherwise keep the number in the step.
        const QString line =
            jsTrim(leadingNumber.replaceFirst(leadingEmoji.replaceFirst(raw, u""), u""));
        if (line.isEmpty())
            continue;
        // Switches back from steps, so a caption may have a further ingredients section after its
        // first instructions.
        if (ingredientsHeader.test(line)) {
            inInstructions = false;
            continue;
        }
        if (instructionsHeader.test(line)) {
            inInstructions = true;
            continue;
        }
        // Once a step or an instructions header has set the flag, each following line is treated
        // as a step until an ingredients header. A line that fails isValidInstruction is dropped,
        // not tried as an ingredient.
        if (inInstructions || RecipeLineClassifier::instructionScore(line) > kCaptionInstructionScore) {
            if (RecipeLineClassifier::isValidInstruction(line)) {
                instructions.append(line);
                inInstructions = true;
            }
        } else if (RecipeLineClassifier::ingredientScore(line) > kCaptionIngredientScore) {
            // A line that scores as an ingredient but fails this test is dropped; it does not
            // reach the length rule below.
            if (RecipeLineClassifier::isValidIngredient(line))
                ingredients.append(line);
        } else if (line.size() >= kFirstStepLength && !ingredients.isEmpty() && instructions.isEmpty()) {
            // Happens at most once per caption, since the list is no longer empty afterwards. The
            // line is taken without the isValidInstruction test.
            instructions.append(line);
            inInstructions = true;
        }
    }
    if (ingredients.isEmpty() && instructions.isEmpty())
        return std::nullopt;
    // The source link stays unset here; a caller that knows the link adds it.
    return ImportedRecipe(SocialTitles::cleanSocialTitle(title), std::move(ingredients),
                          std::move(instructions), {.imageUrl = image});
}

} // namespace quillmere
