/*
 * Reads a Markdown note by cleaning its text and handing the rest to StructuredTextParser. The
 * plain path removes divider lines and tilde fences and does nothing more. The front-matter path
 * splits the block off, sorts it into single values and lists, strips template blocks from the
 * body, parses that, and then lays the front-matter values over the parsed record. A title or
 * picture missing from the front matter is looked for in the cleaned body before it is parsed.
 */
#include "services/import/files/markdown_note_reader.h"

#include "services/import/text/structured_text_parser.h"
#include "services/import/web/course_category_detector.h"
#include "services/recipe_file_importers/time_strings.h"
#include "utils/js_regexp.h"
#include "utils/js_string.h"

#include <QHash>

namespace quillmere {

namespace {

QString noteUnquoted(const QString& value)
{
    // The size test keeps a lone quote mark from counting as both ends of a pair. One matching
    // pair is removed; a value such as "soup' stays as it is.
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        return value.mid(1, value.size() - 2);
    if (value.size() >= 2 && value.startsWith(u'\'') && value.endsWith(u'\''))
        return value.mid(1, value.size() - 2);
    return value;
}

// A key lands in scalars when its value stands on its own line and in lists when items follow it.
// Keys are trimmed and lower-cased on reading, so lookups must use lower case.
struct FrontMatter {
    QHash<QString, QString> scalars;
    QHash<QString, QStringList> lists;

    // The order of the keys is the preference, not their order in the note: {title, name} gives
    // the title even where the name is written first.
    std::optional<QString> first(std::initializer_list<const char16_t*> keys) const
    {
        for (const char16_t* key : keys) {
            const auto found = scalars.constFind(QString::fromUtf16(key));
            if (found != scalars.constEnd())
                return *found;
        }
        return std::nullopt;
    }

    std::optional<QStringList> list(std::initializer_list<const char16_t*> keys) const
    {
        for (const char16_t* key : keys) {
            const auto found = lists.constFind(QString::fromUtf16(key));
            if (found != lists.constEnd())
                return *found;
        }
        return std::nullopt;
    }
};

FrontMatter readNoteFrontMatter(QStringView block)
{
    // List items under a key: indented as a vault writes them, or at the margin as site
    // generators' notes write them.
    static const JsRegExp listItem(u"^\\s*-\\s+(.+)");
    FrontMatter front;
    // Set while a key with no value on its line waits for items: "tags:" then "- soup" and "-
    // quick" gives the list soup, quick, while "servings: 4" is stored at once and closes the key.
    std::optional<QString> currentKey;
    for (QStringView line : block.tokenize(u'\n')) {
        if (currentKey) {
            // Tried before the colon search, so an item like "- salt: 1 tsp" under an open key
            // stays an item instead of becoming a key of its own.
            if (const std::optional<JsMatch> item = listItem.exec(line)) {
                front.lists[*currentKey] << noteUnquoted(jsTrim(item->captured(1)));
                continue;
            }
        }
        // The first colon divides the line, so "source: a:b" keeps "a:b" as its value. A line
        // without one is skipped and leaves an open key open.
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            continue;
        const QString key = jsTrim(line.first(colon)).toLower();
        const QString value = jsTrim(line.sliced(colon + 1));
        currentKey = key;
        if (!value.isEmpty()) {
            front.scalars.insert(key, noteUnquoted(value));
            currentKey.reset();
        }
    }
    return front;
}

std::optional<int> noteMinutes(const FrontMatter& front, std::initializer_list<const char16_t*> keys)
{
    const std::optional<QString> value = front.first(keys);
    // The first key present decides: if its text gives no minutes, the later spellings are not
    // tried.
    return value ? TimeStrings::minutes(*value) : std::nullopt;
}

} // namespace

ImportedRecipe MarkdownNoteReader::parseMarkdown(QStringView text)
{
    // A divider pair can hold the ingredient list (as RecipeMD writes it): only the dividers go.
    static const JsRegExp divider(u"^---[ \\t]*$\\n?", JsRegExp::Multiline);
    // The lazy match ends each fence at the next "~~~", so text between two fenced blocks
    // survives.
    static const JsRegExp tildeFence(u"~~~[\\s\\S]*?~~~");
    return StructuredTextParser::parseStructuredText(tildeFence.replaceAll(divider.replaceAll(text, u""), u""));
}

ImportedRecipe MarkdownNoteReader::parseObsidianMarkdown(QStringView text)
{
    // The lazy group closes the block at the first later line that starts with three hyphens,
    // which leaves any further dividers in the body.
    static const JsRegExp frontMatter(u"^---\\s*\\n([\\s\\S]*?)\\n---", JsRegExp::Multiline);
    FrontMatter front;
    QString body;
    if (const std::optional<JsMatch> match = frontMatter.exec(text)) {
        front = readNoteFrontMatter(match->captured(1));
        body = jsTrim(text.sliced(match->capturedEnd(0)));
    } else {
        body = text.toString();
    }

    std::optional<QString> title = front.first({u"title", u"name"});
    const std::optional<QString> description = front.first({u"description", u"summary"});
    std::optional<QString> image = front.first({u"cover", u"image", u"photo"});
    const std::optional<QString> cuisine = front.first({u"cuisine"});
    std::optional<QString> course;
    if (const std::optional<QString> value = front.first({u"type", u"course", u"category"}))
        course = CourseCategoryDetector::mapToCourseId(*value);
    const std::optional<int> prep = noteMinutes(front, {u"prep time", u"prep_time", u"preptime", u"prep"});
    const std::optional<int> cook = noteMinutes(front, {u"cook time", u"cook_time", u"cooktime", u"cook"});
    std::optional<QString> servings = front.first({u"servings", u"serves", u"yield"});
    if (servings) {
        static const JsRegExp digits(u"\\d+");
        // "4-6 people" becomes "4"; a value without digits, such as "a crowd", is kept whole.
        if (const std::optional<JsMatch> run = digits.exec(*servings))
            servings = run->captured(0);
    }
    std::optional<QStringList> tags = front.list({u"tags"});
    // Items under the key win over a value on its line. That value may be "[soup, quick]" or
    // "soup, quick"; both give two tags, and "[]" gives an empty list rather than no tags.
    if (!tags) {
        if (const std::optional<QString> value = front.first({u"tags"})) {
            QString list = *value;
            if (list.startsWith(u'[') && list.endsWith(u']'))
                list = list.mid(1, list.size() - 2);
            QStringList pieces;
            for (QStringView piece : QStringView(list).tokenize(u',')) {
                const QString tag = jsTrim(piece);
                if (!tag.isEmpty())
                    pieces << tag;
            }
            tags = pieces;
        }
    }

    static const JsRegExp buttonBlock(u"```button[\\s\\S]*?```");
    static const JsRegExp dataviewBlock(u"```dataview[\\s\\S]*?```");
    static const JsRegExp templateTag(u"<%[\\s\\S]*?%>");
    // Done before the heading and picture searches, so that a "# " line or an embed inside a
    // button, query or template block is not taken for the recipe's own.
    body = templateTag.replaceAll(dataviewBlock.replaceAll(buttonBlock.replaceAll(body, u""), u""), u"");

    // A quoted empty title counts as none. The pattern needs a blank after one "#", so "## Steps"
    // is not a title.
    if (!title || title->isEmpty()) {
        static const JsRegExp heading(u"^#\\s+(.+)$", JsRegExp::Multiline);
        if (const std::optional<JsMatch> match = heading.exec(body)) {
            title = StructuredTextParser::cleanMarkdown(match->captured(1));
            // The heading is cut out so that the text parser does not meet the title a second time
            // as content.
            body = jsTrim(body.first(match->capturedStart(0)) + body.sliced(match->capturedEnd(0)));
        }
    }
    if (!image) {
        static const JsRegExp wikiEmbed(u"!\\[\\[([^\\]]+)\\]\\]");
        static const JsRegExp markdownImage(u"!\\[[^\\]]*\\]\\(([^)]+)\\)");
        // A wiki embed is preferred even if a Markdown image stands earlier: "![[soup.jpg]]" gives
        // "soup.jpg".
        if (const std::optional<JsMatch> match = wikiEmbed.exec(body))
            image = match->captured(1);
        else if (const std::optional<JsMatch> other = markdownImage.exec(body))
            image = other->captured(1);
    }

    ImportedRecipe recipe = StructuredTextParser::parseStructuredText(body);
    // From here a front-matter value replaces the parsed one if there is a value; otherwise what
    // the parser found in the body stays.
    if (title && !title->isEmpty())
        recipe.title = *title;
    if (description)
        recipe.description = description;
    if (image)
        recipe.imageUrl = image;
    if (prep)
        recipe.prepTimeMinutes = prep;
    if (cook)
        recipe.cookTimeMinutes = cook;
    if (servings)
        recipe.servings = servings;
    if (course)
        recipe.suggestedCourse = course;
    // Site generators keep the lists in the front matter and only prose in the body.
    if (const std::optional<QStringList> lines = front.list({u"ingredients"}); lines && !lines->isEmpty()) {
        recipe.ingredients = *lines;
        // The headers found in the body belong to the list just replaced, so they go with it.
        recipe.ingredientHeaders.clear();
    }
    if (const std::optional<QStringList> lines = front.list({u"directions", u"instructions", u"steps"}); lines && !lines->isEmpty()) {
        recipe.instructions = *lines;
        recipe.instructionHeaders.clear();
    }
    // Set without a test, unlike the fields above: for these two the front matter is the sole
    // source, and a missing value leaves them unset.
    recipe.tags = tags;
    recipe.cuisine = cuisine;
    return recipe;
}

} // namespace quillmere
