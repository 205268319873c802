/*
 * Recognises a saved HTML page as an export of Recipe Keeper or CopyMeThat and turns its recipe
 * elements into ImportedRecipe records. tryAppSpecificHtml checks the markers and hands the page
 * to one of the two parsers. Each parser picks container elements, with a looser selector if the
 * strict one finds none, then reads the fields inside each container through the small export
 * helpers. Elements that yield neither ingredients nor steps are dropped, which is what makes the
 * loose selectors usable. Selectors are function-local statics, so each is built once, on first
 * use.
 */
#include "services/import/files/app_export_html_reader.h"

#include "services/import/text/structured_text_parser.h"
#include "services/import/web/css_selector.h"
#include "services/import/web/html_document.h"
#include "services/recipe_file_importers/recipe_keeper_importer.h"
#include "services/recipe_file_importers/time_strings.h"

namespace quillmere {

namespace {

// White-space runs to one space, trimmed.
QString exportFlattened(const HtmlElement& element)
{
    return element.text().simplified();
}

std::optional<HtmlElement> exportFirst(const HtmlElement& scope, const CssSelector& selector)
{
    return scope.querySelector(selector);
}

// Keeps two cases apart: nullopt when nothing matches, an empty string when an element matches but
// has no text. Callers that treat both alike must test for the empty string themselves.
std::optional<QString> exportFlattenedFirst(const HtmlElement& scope, const CssSelector& selector)
{
    if (const std::optional<HtmlElement> found = exportFirst(scope, selector))
        return exportFlattened(*found);
    return std::nullopt;
}

// Texts longer than `minLength` characters.
QStringList exportLongerThan(const QStringList& lines, qsizetype minLength)
{
    // The limit itself is excluded: with 2, "ab" goes and "egg" stays. It clears blank lines and
    // stray marks out of lists; the parsers pass 2 for ingredients and 5 for steps.
    QStringList kept;
    for (const QString& line : lines) {
        if (line.size() > minLength)
            kept.append(line);
    }
    return kept;
}

QStringList exportFlattenedAll(const HtmlElement& scope, const CssSelector& selector)
{
    QStringList lines;
    for (const HtmlElement& found : scope.querySelectorAll(selector))
        lines.append(exportFlattened(found));
    return lines;
}

// The "li" items; the real exports write "p" items instead, read the same; else the text by
// its br line breaks.
QStringList exportLineList(const HtmlElement& element)
{
    static const CssSelector items = CssSelector::literal(u"li");
    static const CssSelector paragraphs = CssSelector::literal(u"p");
    // The three forms are tried in turn and never mixed, so a box with one "li" is read by its
    // "li" items alone, even if it also holds paragraphs.
    QStringList lines = exportFlattenedAll(element, items);
    if (lines.isEmpty())
        lines = exportFlattenedAll(element, paragraphs);
    if (!lines.isEmpty())
        return lines;
    const QString text = element.textWithLineBreaks();
    // Blank lines come out as empty strings here; the callers drop them with exportLongerThan.
    for (const QStringView line : QStringView(text).split(u'\n'))
        lines.append(line.trimmed().toString());
    return lines;
}

// Unlike exportFlattenedFirst, this trims the ends only, so line breaks and runs of spaces inside
// the text stay.
std::optional<QString> exportTrimmedFirst(const HtmlElement& scope, const CssSelector& selector)
{
    if (const std::optional<HtmlElement> found = exportFirst(scope, selector))
        return found->text().trimmed();
    return std::nullopt;
}

std::optional<QString> exportAttributeOfFirst(const HtmlElement& scope, const CssSelector& selector, QStringView name)
{
    if (const std::optional<HtmlElement> found = exportFirst(scope, selector))
        return found->attribute(name);
    return std::nullopt;
}

// Wants an absolute web address, with the scheme in any case. A missing value, "#" or a relative
// path such as "recipe/12" is false, which sends the caller on to its next source for a link.
bool exportIsLink(const std::optional<QString>& text)
{
    return text && (text->startsWith(u"http://", Qt::CaseInsensitive) || text->startsWith(u"https://", Qt::CaseInsensitive));
}

// The app's boxes carry its own fields (recipeId, recipeDirections); without them, its name in
// the page. Classes that merely hold "recipe-details" are blog recipe cards' too.
bool hasRecipeKeeperMarkers(const HtmlDocument& document, QStringView html)
{
    static const CssSelector details = CssSelector::literal(u".recipe-details");
    static const CssSelector ownFields = CssSelector::literal(
        u".recipe-details meta[itemprop=\"recipeId\"], .recipe-details [itemprop=\"recipeDirections\"]");
    // The app's own fields settle it alone. Otherwise the name must appear in the page and a
    // details box must exist, so a page that merely mentions the app is not taken.
    return document.querySelector(ownFields) || (html.contains(u"RecipeKeeper") && document.querySelector(details));
}

// Its current export's only mark is the lower-case meta name.
bool hasCopyMeThatMarkers(const HtmlDocument& document, QStringView html)
{
    static const CssSelector group = CssSelector::literal(u".recipeGroup");
    // The text search is case-sensitive, so each spelling is listed on its own. The selector query
    // runs only when none of them occurs.
    return html.contains(u"CopyMeThat") || html.contains(u"copymeThat") || html.contains(u"copymethat_class_id_version")
        || document.querySelector(group);
}

} // namespace

QList<ImportedRecipe> AppExportHtmlReader::tryAppSpecificHtml(const HtmlDocument& document, QStringView html)
{
    // The first app whose markers match decides: if its parser returns nothing, the other parser
    // is not tried.
    if (hasRecipeKeeperMarkers(document, html))
        return parseRecipeKeeperHtml(document);
    if (hasCopyMeThatMarkers(document, html))
        return parseCopyMeThatHtml(document);
    return {};
}

QList<ImportedRecipe> AppExportHtmlReader::parseCopyMeThatHtml(const HtmlDocument& document)
{
    static const CssSelector containers = CssSelector::literal(u".recipe, .recipeGroup > div");
    // Very broad, since it also matches parts such as "recipeIngredient". Matches without a
    // heading or without any lines are weeded out in the loop below.
    static const CssSelector anyRecipe = CssSelector::literal(u"[class*=\"recipe\"]");
    static const CssSelector title = CssSelector::literal(u"h2, h1, .title, [class*=\"title\"]");
    static const CssSelector name = CssSelector::literal(u"#name");
    static const CssSelector ingredientItems = CssSelector::literal(u"ul li, [class*=\"ingredient\"] li");
    static const CssSelector ingredientLines = CssSelector::literal(u".recipeIngredient");
    static const CssSelector stepItems = CssSelector::literal(u"ol li, [class*=\"direction\"] li, [class*=\"instruction\"] li");
    static const CssSelector stepLines = CssSelector::literal(u".instruction");
    static const CssSelector picture = CssSelector::literal(u".recipeImage, img");
    static const CssSelector originalLink = CssSelector::literal(u"#original_link");
    static const CssSelector links = CssSelector::literal(u"a[href*=\"http\"]");
    static const CssSelector noteLines = CssSelector::literal(u".recipeNote");
    static const CssSelector note = CssSelector::literal(u"[class*=\"note\"]");
    static const CssSelector yield = CssSelector::literal(u"#recipeYield");

    QList<HtmlElement> elements = document.querySelectorAll(containers);
    // The loose selector replaces the strict one only when that found nothing, so both never
    // contribute to the same result.
    if (elements.isEmpty())
        elements = document.querySelectorAll(anyRecipe);
    QList<ImportedRecipe> recipes;
    for (const HtmlElement& element : elements) {
        try {
            // A missing title element and one holding only white space both give an empty heading,
            // so either case leads on to #name. An element with no name from either is skipped.
            QString heading = exportTrimmedFirst(element, title).value_or(QString());
            // The app's own export names the recipe in #name only.
            if (heading.isEmpty())
                heading = exportFlattenedFirst(element, name).value_or(QString());
            if (heading.isEmpty())
                continue;
            // The app's own classes first: its notes are list items too.
            QStringList ingredients = exportLongerThan(exportFlattenedAll(element, ingredientLines), 2);
            if (ingredients.isEmpty())
                ingredients = exportLongerThan(exportFlattenedAll(element, ingredientItems), 2);
            // Steps need at least six characters: "Bake." has five and is dropped, "Bake it" is
            // kept. As the filter runs before the emptiness test, a list of nothing but short
            // scraps also triggers the fallback selector.
            QStringList instructions = exportLongerThan(exportFlattenedAll(element, stepLines), 5);
            if (instructions.isEmpty())
                instructions = exportLongerThan(exportFlattenedAll(element, stepItems), 5);
            // Last resort when no selector gave lines: the element's text is parsed as plain text
            // if it has more than 50 characters. Only the two lists are taken over; the heading
            // found above stays.
            if (ingredients.isEmpty() && instructions.isEmpty()) {
                if (element.text().size() > 50) {
                    const ImportedRecipe parsed = StructuredTextParser::parseStructuredText(element.textWithLineBreaks());
                    ingredients = parsed.ingredients;
                    instructions = parsed.instructions;
                }
            }
            if (ingredients.isEmpty() && instructions.isEmpty())
                continue;
            std::optional<QString> notes;
            // With the app's own note class, all notes are kept, one per line. The fallback takes
            // only the first element whose class contains "note", and leaves notes unset when
            // there is none.
            if (const QStringList lines = exportFlattenedAll(element, noteLines); !lines.isEmpty())
                notes = lines.join(u'\n');
            else
                notes = exportFlattenedFirst(element, note);
            std::optional<QString> source = exportAttributeOfFirst(element, originalLink, u"href");
            // The original link counts only as an absolute web address; otherwise the first link
            // in the element whose href contains "http" is used, or none at all.
            if (!exportIsLink(source))
                source = exportAttributeOfFirst(element, links, u"href");
            std::optional<QString> servings = exportFlattenedFirst(element, yield);
            // An empty yield element becomes no value, so servings is either unset or has text.
            if (servings && servings->isEmpty())
                servings.reset();
            recipes.append(ImportedRecipe(heading, ingredients, instructions,
                {.imageUrl = exportAttributeOfFirst(element, picture, u"src"),
                 .servings = servings,
                 .sourceUrl = source,
                 .notes = notes,
                 .sourceApp = QStringLiteral("copymeThat")}));
        } catch (const std::exception&) {
            // One unreadable recipe element is skipped.
        }
    }
    return recipes;
}

QList<ImportedRecipe> AppExportHtmlReader::parseRecipeKeeperHtml(const HtmlDocument& document)
{
    static const CssSelector details = CssSelector::literal(u".recipe-details");
    // Used only if no element carries the exact class; it also takes in class names that merely
    // contain "recipe-details", and the plain "recipe" class.
    static const CssSelector detailsLike = CssSelector::literal(u"[class*=\"recipe-details\"], .recipe");
    static const CssSelector title = CssSelector::literal(u".recipe-title, h2, h1, .title");
    static const CssSelector ingredientBox = CssSelector::literal(u".recipe-ingredients, [class*=\"ingredient\"]");
    static const CssSelector stepBox = CssSelector::literal(
        u".recipe-directions, .recipe-instructions, [class*=\"direction\"], [class*=\"instruction\"]");
    static const CssSelector note = CssSelector::literal(u".recipe-notes, [class*=\"note\"]");
    static const CssSelector yield = CssSelector::literal(u"[class*=\"serving\"], [class*=\"yield\"]");
    static const CssSelector prep = CssSelector::literal(u"[class*=\"prep\"]");
    static const CssSelector cook = CssSelector::literal(u"[class*=\"cook\"]");
    static const CssSelector category = CssSelector::literal(u"[class*=\"category\"], [class*=\"course\"]");
    static const CssSelector picture = CssSelector::literal(u"img");
    static const CssSelector sourceLink = CssSelector::literal(u"[class*=\"source\"] a, [class*=\"url\"] a");

    QList<HtmlElement> elements = document.querySelectorAll(details);
    if (elements.isEmpty())
        elements = document.querySelectorAll(detailsLike);
    QList<ImportedRecipe> recipes;
    for (const HtmlElement& element : elements) {
        try {
            // The default applies when no title element matches at all, so a recipe without one is
            // still imported, unlike in parseCopyMeThatHtml.
            const QString heading = exportTrimmedFirst(element, title).value_or(QStringLiteral("Imported Recipe"));
            QStringList ingredients;
            // Only the first matching box is read, then split into lines by exportLineList. With
            // no box the list stays empty and may still be filled from microdata below.
            if (const std::optional<HtmlElement> box = exportFirst(element, ingredientBox))
                ingredients = exportLongerThan(exportLineList(*box), 2);
            QStringList instructions;
            if (const std::optional<HtmlElement> box = exportFirst(element, stepBox))
                instructions = exportLongerThan(exportLineList(*box), 5);
            // Gives no value when the element is missing, so an unknown time is not stored as 0
            // minutes.
            const auto minutesOf = [&element](const CssSelector& selector) -> std::optional<int> {
                const std::optional<QString> text = exportFlattenedFirst(element, selector);
                return text ? TimeStrings::minutes(*text) : std::nullopt;
            };
            // The whole category text becomes a single tag, even if it names several; with no such
            // element the tags stay unset.
            std::optional<QStringList> tags;
            if (const std::optional<QString> named = exportFlattenedFirst(element, category))
                tags = QStringList{*named};
            ImportedRecipe recipe(heading, ingredients, instructions,
                {.imageUrl = exportAttributeOfFirst(element, picture, u"src"),
                 .prepTimeMinutes = minutesOf(prep),
                 .cookTimeMinutes = minutesOf(cook),
                 .servings = exportFlattenedFirst(element, yield),
                 .sourceUrl = exportAttributeOfFirst(element, sourceLink, u"href"),
                 .notes = exportFlattenedFirst(element, note),
                 .tags = tags,
                 .sourceApp = QStringLiteral("recipekeeper")});
            // The real pages mark directions, yield, course, category and times as microdata only.
            RecipeKeeperImporter::readMicrodata(element, recipe, false);
            // Repeats the length filter because readMicrodata may have put in steps that have not
            // been through it.
            if (recipe.instructions.size() > 0)
                recipe.instructions = exportLongerThan(recipe.instructions, 5);
            // Has to come after readMicrodata: a page that marks its directions as microdata only
            // would look empty before it.
            if (!recipe.ingredients.isEmpty() || !recipe.instructions.isEmpty())
                recipes.append(std::move(recipe));
        } catch (const std::exception&) {
            // One unreadable recipe element is skipped.
        }
    }
    return recipes;
}

} // namespace quillmere
