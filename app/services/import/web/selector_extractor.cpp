/*
 * Pulls a recipe's lines, title, picture and source link out of a parsed page by trying CSS
 * selectors in a fixed order, where the first acceptable answer wins. tryCommonSelectors walks the
 * selector pairs, and once a pair yields lines it asks extractBestTitle for a name; that looks at
 * recipe-card titles and falls back to extractPageTitle. findBestImage goes from meta tags to
 * known picture places and last to the largest plain image. Text taken from elements goes through
 * SchemaOrgExtractor::cleanHtmlText. The only state is the compiled selectors, kept in
 * function-local statics that are built on first use, so the order of entries in each table is
 * what decides results.
 */
#include "services/import/web/selector_extractor.h"

#include "services/import/web/css_selector.h"
#include "services/import/web/html_document.h"
#include "services/import/web/list_group_reader.h"
#include "services/import/web/page_title.h"
#include "services/import/web/schema_org_extractor.h"
#include "utils/js_string.h"

#include <QUrl>
#include <QUrlQuery>

#include <array>
#include <span>
#include <vector>

namespace quillmere {

namespace {

// Pinterest's .com web domain, matched as a plain part of a link's text.
constexpr QStringView kPinterestWebDomain = u"pinterest.com";

// The first pairs name recipe-card plug-ins; the rest are page layouts and class-name guesses.
constexpr std::ptrdiff_t kRecipeCardPairs = 13;

// One guess at a page's markup: both selectors belong to the same plug-in or layout, so the two
// lists of a recipe are never mixed from different guesses.
struct SelectorPair {
    CssSelector ingredients;
    CssSelector instructions;
};

// Recipe-card plug-ins first, then blog themes, then ever looser class-name guesses.
const std::vector<SelectorPair>& selectorPairs()
{
    // Compiled once on the first call; C++ makes the initialization of a local static thread-safe,
    // which the class's promise to work on any thread relies on.
    static const std::vector<SelectorPair> pairs = [] {
        // tryCommonSelectors splits this table by position: the first kRecipeCardPairs entries, up
        // to ".recipe-ingredients li", are the cards and ".sqs-block-content ul li" starts the
        // layouts. Adding or removing a card entry means changing that constant as well. Looser
        // selectors stay at the end, because an early broad match would hide a more exact one.
        const std::pair<QStringView, QStringView> texts[] = {
            {u".wprm-recipe-ingredients li", u".wprm-recipe-instructions li"},
            {u".tasty-recipes-ingredients li", u".tasty-recipes-instructions li"},
            {u".mv-create-ingredients li", u".mv-create-instructions li"},
            {u".wpd-ingredients li", u".wpd-directions li"},
            {u".wpseo-recipe-ingredients li", u".wpseo-recipe-instructions li"},
            {u".zlrecipe-ingredients li", u".zlrecipe-instructions li"},
            {u".ERSIngredients li", u".ERSInstructions li"},
            {u".recipe-card-ingredients li", u".recipe-card-instructions li"},
            {u".wpurp-recipe-ingredients li", u".wpurp-recipe-instructions li"},
            {u".cooked-ingredients li", u".cooked-directions li"},
            {u".jetpack-recipe-ingredients li", u".jetpack-recipe-directions li"},
            {u".chicory-ingredients li", u".chicory-instructions li"},
            {u".recipe-ingredients li", u".recipe-instructions li"},
            {u".sqs-block-content ul li", u".sqs-block-content ol li"},
            {u".entry-content ul li", u".entry-content ol li"},
            {u".post-body ul li", u".post-body ol li"},
            {u".ingredients li", u".instructions li, .directions li"},
            {u"ul[class*=\"ingredient\"] li", u"ol[class*=\"instruction\"] li"},
            {u"[class*=\"ingredient-list\"] li", u"[class*=\"instruction-list\"] li"},
            {u"[class*=\"ingredient\"] li", u"[class*=\"direction\"] li, [class*=\"method\"] li"},
            {u"[data-ingredient]", u"[data-instruction], [data-direction]"},
        };
        std::vector<SelectorPair> compiled;
        for (const auto& [ingredients, instructions] : texts)
            compiled.push_back({CssSelector::literal(ingredients), CssSelector::literal(instructions)});
        return compiled;
    }();
    return pairs;
}

// Both lists of a pair are read through here, so ingredients and steps get the same text cleaning
// and differ only in the minimum length passed on.
GroupedLines linesOf(const HtmlDocument& document, const CssSelector& selector, qsizetype minLength)
{
    return ListGroupReader::read(document.querySelectorAll(selector), minLength, [](const HtmlElement& element) {
        return SchemaOrgExtractor::cleanHtmlText(element.readableText());
    });
}

// A whole number as an attribute gives it ("300px" is not one); 0 otherwise. Kept within
// ±2^31 so that width times height cannot overflow.
qint64 dimension(const HtmlElement& image, QStringView name)
{
    const std::optional<QString> value = image.attribute(name);
    if (!value)
        return 0;
    const QString text = jsTrim(*value);
    QStringView digits = text;
    const bool negative = digits.startsWith(u'-');
    if (negative || digits.startsWith(u'+'))
        digits = digits.sliced(1);
    // A lone sign has no digits left after it and counts as no number.
    if (digits.isEmpty())
        return 0;
    qint64 number = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return 0;
        // The cap is applied after each digit, so the next multiplication by ten also stays far
        // inside 64 bits: "9999999999" ends as 2147483648. The loop still runs to the end, so a
        // later non-digit gives 0 as usual.
        number = std::min<qint64>(number * 10 + (c.unicode() - u'0'), qint64(1) << 31);
    }
    return negative ? -number : number;
}

// Presence decides, not content: the first name the element carries wins even if its value is
// empty, so callers that need a real address check for that themselves.
std::optional<QString> firstAttribute(const HtmlElement& element,
                                      std::initializer_list<QStringView> names)
{
    for (QStringView name : names)
        if (std::optional<QString> value = element.attribute(name))
            return value;
    return std::nullopt;
}

// The picture of last resort, judged only by the width and height attributes. An image with no
// readable width has width 0, hence area 0, and is never picked.
std::optional<QString> largestImage(const HtmlDocument& document)
{
    static const CssSelector images = CssSelector::literal(u"img[src]");
    std::optional<QString> best;
    qint64 bestArea = 0;
    for (const HtmlElement& image : document.querySelectorAll(images)) {
        const qint64 width = dimension(image, u"width");
        const qint64 height = dimension(image, u"height");
        // Small pictures are left out by their declared width; 0 passes this test, as it means
        // unknown and not small.
        if (width >= 1 && width <= 99)
            continue;
        const QString src = image.attribute(u"src").value_or(QString());
        if (src.contains(u"avatar") || src.contains(u"icon") || src.contains(u"logo"))
            continue;
        // Lazy-loading pages often keep a placeholder in "src" and the real address in a data
        // attribute, so those are asked first. The dereference holds because the selector matches
        // only images that have "src".
        const QString address = *firstAttribute(image, {u"data-src", u"data-lazy-src", u"src"});
        const qint64 area = width * height;
        // The strict comparison keeps the earlier of two equal areas.
        if (area > bestArea) {
            best = address;
            bestArea = area;
        } else if (!best && width >= 300) {
            // A wide image without a height has area 0 and is held only as a stopgap: bestArea
            // stays 0, so a later image with a positive area replaces it. A 600 wide image with no
            // height gives way to one of 120 by 80, area 9600.
            best = address;
        }
    }
    return best;
}

// A microdata name inside an item that is not a recipe: the publisher's, an author's.
bool namesAnotherItem(const HtmlElement& element)
{
    // Elements found by a card's class name usually carry no "itemprop" and are accepted here
    // without looking at their ancestors.
    if (!element.attribute(u"itemprop"))
        return false;
    // The nearest enclosing "itemscope" decides, starting from the parent. A scope without an
    // "itemtype" counts as another item; with no scope around it at all, the name is accepted.
    for (std::optional<HtmlElement> up = element.parent(); up; up = up->parent())
        if (up->attribute(u"itemscope"))
            return !up->attribute(u"itemtype").value_or(QString()).contains(u"Recipe", Qt::CaseInsensitive);
    return false;
}

} // namespace

std::optional<ImportedRecipe> SelectorExtractor::tryCommonSelectors(const HtmlDocument& document,
                                                                    SelectorSet set)
{
    const std::vector<SelectorPair>& pairs = selectorPairs();
    // RecipeCards covers positions 0 to 12, PageLayouts 13 to the end, and All the whole table.
    // Trying RecipeCards and then PageLayouts thus visits the same pairs in the same order as All.
    const auto first = pairs.begin() + (set == SelectorSet::PageLayouts ? kRecipeCardPairs : 0);
    const auto last = set == SelectorSet::RecipeCards ? pairs.begin() + kRecipeCardPairs : pairs.end();
    for (const SelectorPair& pair : std::span(first, last)) {
        GroupedLines ingredients = linesOf(document, pair.ingredients, 3);
        GroupedLines instructions = linesOf(document, pair.instructions, 6);
        // One filled list is enough to stop the search, so the returned recipe may have
        // ingredients and no steps, or the reverse.
        if (ingredients.lines.isEmpty() && instructions.lines.isEmpty())
            continue;
        // The title is worked out only after a pair has matched, which spares the lookup on pages
        // without a recipe.
        ImportedRecipe recipe(extractBestTitle(document), std::move(ingredients.lines),
                              std::move(instructions.lines));
        recipe.ingredientHeaders = std::move(ingredients.headers);
        recipe.instructionHeaders = std::move(instructions.headers);
        return recipe;
    }
    return std::nullopt;
}

std::optional<QString> SelectorExtractor::getMetaContent(const HtmlDocument& document,
                                                         QStringView name)
{
    return document.metaContent(name);
}

QString SelectorExtractor::extractBestTitle(const HtmlDocument& document)
{
    static const std::array<CssSelector, 4> cardTitles = {
        CssSelector::literal(u".wprm-recipe-name"),
        CssSelector::literal(u".tasty-recipes-title"),
        CssSelector::literal(u".mv-create-title"),
        CssSelector::literal(u"[itemprop=\"name\"]"),
    };
    for (const CssSelector& selector : cardTitles)
        for (const HtmlElement& element : document.querySelectorAll(selector)) {
            // Passing over an author's or publisher's name must not end the search, as the
            // recipe's own name may come later under the same selector.
            if (namesAnotherItem(element))
                continue;
            if (QString text = SchemaOrgExtractor::cleanHtmlText(element.readableText()); !text.isEmpty())
                return text;
            // An accepted element with empty text ends this selector, and the next one is tried.
            break;
        }
    return extractPageTitle(document);
}

QString SelectorExtractor::extractPageTitle(const HtmlDocument& document)
{
    static const CssSelector ogTitle = CssSelector::literal(u"meta[property=\"og:title\"]");
    static const CssSelector heading = CssSelector::literal(u"h1");

    // The page's heading names the recipe alone; the meta and title elements add the site's
    // name, so they come after it and lose that name.
    const QString siteName = document.metaContent(u"og:site_name").value_or(QString());
    // Used twice: as a source for the site's name when "og:site_name" is missing, and as the last
    // title candidate below.
    const std::optional<HtmlElement> tabTitle = document.title();
    // A theme's header may hold the site's name as a heading of its own.
    const QString site = !siteName.isEmpty() ? jsTrim(siteName)
                         : tabTitle            ? PageTitle::siteNameOf(tabTitle->text())
                                               : QString();
    for (const HtmlElement& h1 : document.querySelectorAll(heading)) {
        QString text = SchemaOrgExtractor::cleanHtmlText(h1.readableText());
        // With the site known as "My Blog", a header h1 reading "MY BLOG" is skipped and a
        // following h1 "Apple Pie" is returned. When the site's name is unknown, the first h1 with
        // text wins.
        if (!text.isEmpty() && text.compare(site, Qt::CaseInsensitive) != 0)
            return text;
    }
    if (const std::optional<HtmlElement> meta = document.querySelector(ogTitle))
        if (std::optional<QString> content = meta->attribute(u"content"); content && !jsTrim(*content).isEmpty())
            return PageTitle::withoutSiteName(*content, siteName);
    if (tabTitle)
        return PageTitle::withoutSiteName(tabTitle->text(), siteName);
    return QStringLiteral("Imported Recipe");
}

std::optional<QString> SelectorExtractor::findBestImage(const HtmlDocument& document)
{
    static const std::array<CssSelector, 5> pictures = {
        CssSelector::literal(u".wprm-recipe-image img"),
        CssSelector::literal(u".tasty-recipes-image img"),
        CssSelector::literal(u".mv-create-image img"),
        CssSelector::literal(u".recipe-image img"),
        CssSelector::literal(u"[itemprop=\"image\"]"),
    };

    // Meta tags come first because they name the one picture the page chose to represent itself.
    if (std::optional<QString> fromMeta = imageFromMetaTags(document.pageTags()))
        return fromMeta;

    // An element with no address, or an empty one, passes the turn to the next selector.
    for (const CssSelector& selector : pictures)
        if (const std::optional<HtmlElement> element = document.querySelector(selector))
            if (std::optional<QString> address =
                    firstAttribute(*element, {u"src", u"data-src", u"data-lazy-src"});
                address && !address->isEmpty())
                return address;

    return largestImage(document);
}

std::optional<QString> SelectorExtractor::imageFromMetaTags(const HtmlPageTags& tags)
{
    if (std::optional<QString> og = tags.metaContent(u"og:image"))
        return og;
    std::optional<QString> twitter = tags.firstMetaContent(u"name", u"twitter:image");
    // The "property" spelling is consulted only when the "name" form is absent, not when it is
    // empty.
    if (!twitter)
        twitter = tags.firstMetaContent(u"property", u"twitter:image");
    // An empty address becomes none, so that findBestImage goes on to the pictures in the page.
    if (twitter && !twitter->isEmpty())
        return twitter;
    return std::nullopt;
}

std::optional<QString> SelectorExtractor::extractPinterestSourceUrl(const HtmlDocument& document)
{
    static const std::array<CssSelector, 3> pinLinks = {
        CssSelector::literal(u"a[data-test-id=\"pin-action-link\"]"),
        CssSelector::literal(u"a[rel=\"nofollow noopener\"][target=\"_blank\"]"),
        CssSelector::literal(u"a.linkModuleActionButton"),
    };
    for (const CssSelector& selector : pinLinks) {
        const std::optional<HtmlElement> link = document.querySelector(selector);
        const std::optional<QString> href = link ? link->attribute(u"href") : std::nullopt;
        // A link that stays on the pin site does not lead to the recipe, so the next selector gets
        // its turn.
        if (!href || href->contains(kPinterestWebDomain))
            continue;
        // A redirect link carries the real target percent-encoded in its "url" parameter, and the
        // decoded value is returned in place of the link. If the link does not parse strictly or
        // has no such parameter, it is returned as written.
        if (href->contains(u"/redirect/") && href->contains(u"url=")) {
            const QUrl url(*href, QUrl::StrictMode);
            const QUrlQuery query(url);
            if (url.isValid() && query.hasQueryItem(QStringLiteral("url")))
                return query.queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded);
        }
        return href;
    }
    return std::nullopt;
}

} // namespace quillmere
