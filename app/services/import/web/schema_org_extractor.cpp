/*
 * Turns a page's schema.org data into an ImportedRecipe, from JSON-LD scripts or from microdata
 * attributes on its elements. For JSON-LD, tryJsonLd gathers the script texts, readJsonLd parses
 * them and finds the recipe nodes, and recipeFromJsonLd reads a node through small helpers that
 * take a pointer to a JSON value, null standing for "not given". For microdata, tryMicrodata works
 * on the element tree and reads ingredients and steps before the title. Both paths drop long prose
 * among the ingredients, unless no ingredient would be left. Nothing is kept between calls but
 * constant selectors and tables; pointers to JSON nodes point into the parsed document and must
 * not outlive it.
 */
#include "services/import/web/schema_org_extractor.h"

#include "services/import/web/ancestor_lookup.h"
#include "services/import/web/css_selector.h"
#include "services/import/web/html_document.h"
#include "services/import/web/html_text_cleaner.h"
#include "services/import/web/instruction_lines.h"
#include "services/import/web/json_ld_text.h"
#include "services/import/web/list_group_reader.h"
#include "services/import/web/selector_extractor.h"
#include "utils/js_string.h"
#include "utils/json_text_form.h"

#include <QHash>
#include <QSet>

#include <cctype>
#include <cstring>
#include <limits>
#include <vector>

namespace quillmere {

namespace {

using Json = SchemaOrgExtractor::Json;

// Folds case byte by byte. The casts to unsigned char are needed because std::tolower is undefined
// for negative values, which the bytes of a UTF-8 key can be where char is signed.
bool equalsIgnoringAsciiCase(const std::string& a, const char* b)
{
    const std::size_t n = std::strlen(b);
    // Equal lengths are settled first, so the loop's index is in range for both strings.
    if (a.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A member of an object, or null when it is missing or JSON null (sources use both for "none").
// Some sites write the keys in another case ("RecipeIngredient"); the exact key wins.
const Json* member(const Json& object, const char* key)
{
    // Lets callers pass any JSON value. The search below also needs it, since it.key() works on an
    // object's iterators alone.
    if (!object.is_object())
        return nullptr;
    auto it = object.find(key);
    if (it == object.end()) {
        // Reached only when the exact key is missing; the first key in the object's own order that
        // matches without regard to case is taken.
        for (it = object.begin(); it != object.end(); ++it)
            if (equalsIgnoringAsciiCase(it.key(), key))
                break;
    }
    // An exact key that holds null counts as found: {"name": null, "Name": "Pie"} gives null, not
    // "Pie".
    if (it == object.end() || it->is_null())
        return nullptr;
    // Points into `object`, so it is valid only as long as the parsed document is alive and
    // unchanged.
    return &*it;
}

// The value's text as it stands, with neither tags nor references treated; cleanedTextOf is the
// variant for text that may hold markup.
std::optional<QString> textOf(const Json* value)
{
    if (!value || value->is_null())
        return std::nullopt;
    return jsonTextForm(*value);
}

// A list of names ("recipeCuisine": ["American"]) reads as the names, not as a printed list.
std::optional<QString> namesOf(const Json* value)
{
    if (!value || !value->is_array())
        return textOf(value);
    QStringList names;
    for (const Json& entry : *value) {
        // Null and blank entries leave no stray comma: ["Thai", null, "Fusion"] becomes "Thai,
        // Fusion".
        if (entry.is_null())
            continue;
        const QString name = jsTrim(jsonTextForm(entry));
        if (!name.isEmpty())
            names.append(name);
    }
    // A list without a usable name counts as not given, rather than as an empty text.
    if (names.isEmpty())
        return std::nullopt;
    return names.join(QStringLiteral(", "));
}

// JSON-LD text as the user should read it: references decoded, tags removed.
std::optional<QString> cleanedTextOf(const Json* value)
{
    if (!value)
        return std::nullopt;
    // Given a non-null pointer, this always returns a value, though perhaps an empty string.
    // Callers that have checked the pointer rely on it and dereference the result directly.
    return HtmlTextCleaner::cleanMarkup(jsonTextForm(*value));
}

// Nested graphs and "mainEntity" chains are a few levels deep on real pages.
constexpr int kMaxNodeDepth = 16;

// ASCII digits only, unlike QChar::isDigit, which accepts digits of other scripts; the parsers
// below subtract u'0' and would get wrong values from those.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// An optional sign and ASCII digits, surrounding white space allowed; none when out of range.
std::optional<int> parseWholeNumber(QStringView text)
{
    const QString trimmed = jsTrim(text);
    // A view into `trimmed`, which therefore has to stay a named local for as long as the digits
    // are read.
    QStringView digits = trimmed;
    bool negative = false;
    if (!digits.isEmpty() && (digits.front() == u'-' || digits.front() == u'+')) {
        negative = digits.front() == u'-';
        digits = digits.sliced(1);
    }
    // Catches blank text and also a sign with nothing after it.
    if (digits.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : digits) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // Checked after each digit, so `value` never grows far enough to overflow 64 bits, however
        // long the text. One more than the largest int, 2147483648, still passes here because it
        // is a valid magnitude for a negative number.
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    // Turns down the one magnitude let through above when it has no minus sign: "2147483648" gives
    // none, "-2147483648" is accepted.
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return std::nullopt;
    return int(value);
}

// The hours and minutes of the first "P(?:T)?(?:(\d+)H)?(?:(\d+)M)?" match: every part after
// the P is optional, so the match starts at the first capital P of the text.
std::optional<qint64> durationMinutes(QStringView text)
{
    // "PT1H30M" gives 1 * 60 + 30 = 90. Text without a capital P gives none, which lets
    // parseTimeValue try it as a plain number.
    qsizetype i = text.indexOf(u'P');
    if (i < 0)
        return std::nullopt;
    ++i;
    if (i < text.size() && text[i] == u'T')
        ++i;
    // Reads digits followed by `unit` and moves `i` past them; on any mismatch it returns 0 and
    // leaves `i` alone. That is what makes the hours optional: for "PT45M" the call for H reads
    // 45, meets M and gives up, and the call for M reads the same 45 again.
    const auto number = [&](QChar unit) -> qint64 {
        qsizetype end = i;
        qint64 value = 0;
        while (end < text.size() && isDigit(text[end])) {
            // The cap keeps a long run of digits from overflowing. Hours at the cap times 60 still
            // fit in 64 bits, and parseTimeValue then rejects the sum as too large for an int.
            value = std::min<qint64>(value * 10 + (text[end].unicode() - u'0'), 1'000'000'000'000);
            ++end;
        }
        if (end == i || end >= text.size() || text[end] != unit)
            return 0;
        i = end + 1;
        return value;
    };
    const qint64 hours = number(u'H');
    const qint64 minutes = number(u'M');
    // A zero duration such as "PT0M" counts as no time given.
    if (hours <= 0 && minutes <= 0)
        return std::nullopt;
    return hours * 60 + minutes;
}

// Tells a paragraph that strayed into an ingredient list from an ingredient. A line is prose when
// it is longer than 120 characters, has no digit or listed fraction near its start, and holds the
// end of a sentence.
bool isProse(QStringView line)
{
    const QString trimmed = jsTrim(line);
    // Besides sparing ordinary lines, this guarantees the 24 characters taken by first(24) below.
    if (trimmed.size() <= 120)
        return false;
    static const QStringView fractions = u"¼½¾⅓⅔⅛⅜⅝⅞";
    // An amount near the start marks an ingredient, however long its remarks run on: "2 cups
    // flour, …" is never prose.
    for (QChar c : QStringView(trimmed).first(24))
        if (isDigit(c) || fractions.contains(c))
            return false;
    if (trimmed.endsWith(u'.'))
        return true;
    // The mark has to be followed by white space, so the point in "1.5" does not end a sentence.
    for (qsizetype i = 0; i + 1 < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        if ((c == u'.' || c == u'!' || c == u'?') && isJsWhiteSpace(trimmed[i + 1].unicode()))
            return true;
    }
    return false;
}

// Whether the lines are one list written out twice; an empty list is, trivially.
bool isTwiceOver(const QStringList& lines)
{
    // Four lines "a, b, a, b" have a half of 2 and compare equal. An odd count fails the first
    // test, so unequal halves are never compared.
    const qsizetype half = lines.size() / 2;
    return lines.size() % 2 == 0 && lines.first(half) == lines.sliced(half);
}

// Keeps the first half of lines that isTwiceOver has accepted. Header positions in the second half
// go too, so that what remains still indexes existing lines: six lines with headers 0 and 3 become
// three lines with header 0.
void halve(GroupedLines& grouped)
{
    const qsizetype half = grouped.lines.size() / 2;
    grouped.lines.resize(half);
    grouped.headers.removeIf([half](qsizetype at) { return at >= half; });
}

// The ingredient elements as one per line. Sites put the property on the list rather than on
// its items (<ul itemprop="recipeIngredient"><li>…), or on a wrapper and again on each item
// inside it; such a container gives its items. One property inside another ("1 <span>onion")
// is still read with the outer one.
QList<HtmlElement> ingredientItems(const QList<HtmlElement>& matches, const CssSelector& property)
{
    static const CssSelector listItems = CssSelector::literal(u"li");
    QList<HtmlElement> items;
    std::vector<HtmlElement> pending;
    const QList<HtmlElement> outer = outermostOnly(matches);
    // Pushed back to front, so that popping from the end yields the elements in document order;
    // the loop at the bottom does the same for inner items.
    for (auto it = outer.rbegin(); it != outer.rend(); ++it)
        pending.push_back(*it);
    while (!pending.empty()) {
        const HtmlElement element = pending.back();
        pending.pop_back();
        QList<HtmlElement> inner = outermostOnly(element.querySelectorAll(property));
        // One inner property with the same text means `element` merely wraps it. If the texts
        // differ, as in "1 <span>onion", the outer element holds words the inner one lacks, and it
        // is not replaced by it.
        if (inner.size() == 1
            && HtmlTextCleaner::cleanPlain(inner.front().text()) == HtmlTextCleaner::cleanPlain(element.text())) {
            pending.push_back(inner.front()); // the same item in a second container
            continue;
        }
        // Without several inner properties the list items are tried, for a property placed on the
        // list itself.
        if (inner.size() < 2)
            inner = outermostOnly(element.querySelectorAll(listItems));
        // Fewer than two parts means that this is no container: the element is one ingredient and
        // is kept whole.
        if (inner.size() < 2) {
            items.append(element);
            continue;
        }
        for (auto at = inner.rbegin(); at != inner.rend(); ++at)
            pending.push_back(*at);
    }
    return items;
}

// SchemaOrgExtractor::filterIngredientProse for lines with group names, which always stay.
GroupedLines withoutProse(GroupedLines grouped)
{
    // Copies into a new list rather than erasing in place, because the header positions have to be
    // counted afresh. With "2 eggs", a prose line, "Sauce" and "salt", and a header at 2, the
    // result has three lines and a header at 1.
    GroupedLines kept;
    bool keptAnItem = false;
    for (qsizetype i = 0; i < grouped.lines.size(); ++i) {
        const QString& line = grouped.lines[i];
        if (grouped.headers.contains(i)) {
            kept.headers.append(kept.lines.size());
            kept.lines.append(line);
        } else if (!isProse(line)) {
            kept.lines.append(line);
            keptAnItem = true;
        }
    }
    // Tracks items, not lines: since group names always stay, a list of pure prose would otherwise
    // shrink to bare headings. In that case the lines are returned as they came.
    return keptAnItem ? kept : grouped;
}

// The text entries of a "recipeCategory" or "keywords" list; a number or an object among them
// is skipped rather than costing the whole recipe.
void appendTextEntries(const Json& list, QStringList& tags)
{
    for (const Json& entry : list)
        if (entry.is_string())
            if (QString tag = HtmlTextCleaner::cleanMarkup(jsonStringToQString(entry)); !tag.isEmpty())
                tags.append(std::move(tag));
}

// Categories come first, then keywords. A tag met twice keeps its first place, compared with case,
// so "Pie" and "pie" are two tags.
std::optional<QStringList> readTags(const Json& node)
{
    QStringList tags;
    if (const Json* category = member(node, "recipeCategory")) {
        // A category that is not a list becomes a single tag and is not split at commas, unlike a
        // keywords string.
        if (category->is_array())
            appendTextEntries(*category, tags);
        else
            tags.append(jsonTextForm(*category));
    }
    if (const Json* keywords = member(node, "keywords")) {
        if (keywords->is_string()) {
            for (const QString& piece :
                 HtmlTextCleaner::decodeReferences(jsonStringToQString(*keywords)).split(u',')) {
                const QString word = jsTrim(piece);
                // Drops the empty pieces that "pie,,apple" leaves, and pieces of 40 characters or
                // more. Entries of a keywords list have no such upper limit.
                if (word.size() >= 1 && word.size() <= 39)
                    tags.append(word);
            }
        } else if (keywords->is_array()) {
            appendTextEntries(*keywords, tags);
        }
    }
    QStringList unique;
    QSet<QString> seen;
    for (const QString& tag : std::as_const(tags))
        if (!seen.contains(tag)) {
            seen.insert(tag);
            unique.append(tag);
        }
    if (unique.isEmpty())
        return std::nullopt;
    return unique;
}

// Accepts a plain string, an object with a "name", or a list, of which only the first entry is
// read. An empty string may come back; readNotes checks for it.
std::optional<QString> readAuthor(const Json& node)
{
    const Json* author = member(node, "author");
    if (!author)
        return std::nullopt;
    if (author->is_string())
        return HtmlTextCleaner::cleanMarkup(jsonStringToQString(*author));
    if (author->is_object())
        return cleanedTextOf(member(*author, "name"));
    if (author->is_array() && !author->empty()) {
        const Json& first = author->front();
        if (first.is_object())
            return cleanedTextOf(member(first, "name"));
        return cleanedTextOf(&first);
    }
    return std::nullopt;
}

// Builds at most two lines, such as "By Jane" and "Nutrition: Calories: 250 | Fat: 9 g", and gives
// none when neither has content.
std::optional<QString> readNotes(const Json& node)
{
    QStringList lines;
    const std::optional<QString> author = readAuthor(node);
    if (author && !author->isEmpty())
        lines.append(QStringLiteral("By ") + *author);
    if (const Json* nutrition = member(node, "nutrition"); nutrition && nutrition->is_object()) {
        static const std::pair<const char*, const char*> kFacts[] = {
            {"Calories: ", "calories"},
            {"Protein: ", "proteinContent"},
            {"Carbs: ", "carbohydrateContent"},
            {"Fat: ", "fatContent"},
            {"Fiber: ", "fiberContent"},
        };
        QStringList facts;
        // Facts appear in the table's order, whatever the order in the source. The result of
        // cleanedTextOf can be dereferenced because `value` is not null here.
        for (const auto& [label, key] : kFacts)
            if (const Json* value = member(*nutrition, key))
                facts.append(QLatin1StringView(label) + *cleanedTextOf(value));
        if (!facts.isEmpty())
            lines.append(QStringLiteral("Nutrition: ") + facts.join(QStringLiteral(" | ")));
    }
    if (lines.isEmpty())
        return std::nullopt;
    return lines.join(u'\n');
}

// Texts that are empty after cleaning are left out, so the result can be shorter than `elements`,
// even empty.
QList<QString> cleanedTexts(const QList<HtmlElement>& elements)
{
    QList<QString> texts;
    for (const HtmlElement& element : elements) {
        const QString text = SchemaOrgExtractor::cleanHtmlText(element.readableText());
        if (!text.isEmpty())
            texts.append(text);
    }
    return texts;
}

// A microdata property's value: a meta element's "content", else the element's text.
QString itemValue(const HtmlElement& element)
{
    if (element.tagName() == u"meta")
        return element.attribute(u"content").value_or(QString());
    return element.text();
}

// The same as words to read, the edges of its block elements parting them.
QString readableItemValue(const HtmlElement& element)
{
    if (element.tagName() == u"meta")
        return element.attribute(u"content").value_or(QString());
    return element.readableText();
}

// The attribute's presence is what counts; it is normally written without a value, so its text
// says nothing.
bool isItemScope(const HtmlElement& element)
{
    return element.attribute(u"itemscope").has_value();
}

// Has to accept the same elements as the instructionProp selector in tryMicrodata, which is
// compared there against ancestors found by this test.
bool isInstructionsProperty(const HtmlElement& element)
{
    return element.attribute(u"itemprop") == u"recipeInstructions";
}

// Recipe nodes in document order: the value itself, list entries, "@graph" and "mainEntity".
void collectRecipeNodes(const Json& value, std::vector<const Json*>& nodes, int depth)
{
    // Lists use up a level as objects do. Whatever lies deeper is passed over silently, which
    // bounds the recursion on hostile nesting.
    if (depth > kMaxNodeDepth)
        return;
    if (value.is_array()) {
        for (const Json& entry : value)
            collectRecipeNodes(entry, nodes, depth + 1);
        return;
    }
    if (!value.is_object())
        return;
    // A recipe node ends the descent, so a recipe nested inside another is not listed separately.
    if (SchemaOrgExtractor::isRecipeType(member(value, "@type"))) {
        nodes.push_back(&value);
        return;
    }
    for (const char* key : {"@graph", "mainEntity"})
        if (const Json* inner = member(value, key))
            collectRecipeNodes(*inner, nodes, depth + 1);
}

// One entry's text as its steps: a line each, and a single line numbered "1. … 2. …" at its
// numbers. "\r" alone breaks lines on some sites too.
void appendStepLines(const QString& text, QStringList& lines)
{
    QString decoded = HtmlTextCleaner::decodeReferences(text);
    // A "\r\n" turns into two breaks, and the empty piece between them is dropped below.
    decoded.replace(u'\r', u'\n');
    QStringList pieces;
    for (const QString& piece : decoded.split(u'\n'))
        if (QString line = HtmlTextCleaner::cleanMarkup(piece); !line.isEmpty())
            pieces.append(std::move(line));
    // Text that already has several lines is taken as divided into steps and is not split at
    // numbers.
    if (pieces.size() == 1)
        pieces = InstructionLines::splitNumbered(pieces.front());
    lines += pieces;
}

// A step title that most steps repeat ("Instructions"), or the recipe's own name given as a
// step's, titles nothing; it goes with its heading rows. A few steps of one name ("Simmer") stay.
void dropRepeatedStepTitles(JsonInstructions& out, const QList<qsizetype>& stepTitles, int steps,
                            QStringView recipeName)
{
    // Counted in lower case, so "Instructions" and "INSTRUCTIONS" are one title.
    QHash<QString, int> uses;
    for (qsizetype at : stepTitles)
        ++uses[out.lines[at].toLower()];
    QSet<qsizetype> dropped;
    // With four steps, a title used three times goes (3 * 2 > 4), while one used twice stays (2 *
    // 2 is not above 4). Section names are not in `stepTitles`, so they remain even when they
    // equal the recipe's name.
    for (qsizetype at : stepTitles)
        if (const int times = uses.value(out.lines[at].toLower());
            (times > 1 && times * 2 > steps) || out.lines[at].compare(recipeName, Qt::CaseInsensitive) == 0)
            dropped.insert(at);
    if (dropped.isEmpty())
        return;
    // Rebuilt row by row, since each dropped title shifts the rows after it and the header
    // positions must follow.
    JsonInstructions kept;
    for (qsizetype i = 0; i < out.lines.size(); ++i) {
        if (dropped.contains(i))
            continue;
        if (out.headers.contains(i))
            kept.headers.append(kept.lines.size());
        kept.lines.append(std::move(out.lines[i]));
    }
    out = std::move(kept);
}

// Walked with a stack, not recursion: sites nest lists deeply, fuzzers deeper.
void appendInstructions(const Json& value, JsonInstructions& out, QStringView recipeName)
{
    // Rows of `out.lines` that hold a step's own name. They are a subset of the headers, which
    // also include section names.
    QList<qsizetype> stepTitles;
    int steps = 0;
    std::vector<const Json*> pending{&value};
    while (!pending.empty()) {
        const Json* v = pending.back();
        pending.pop_back();
        if (v->is_string()) {
            appendStepLines(jsonStringToQString(*v), out.lines);
        } else if (v->is_object()) {
            // An object with "text" is a step, even if it has "itemListElement" too. One with
            // neither adds nothing, and its name is not read.
            if (const Json* text = member(*v, "text")) {
                QStringList lines;
                appendStepLines(jsonTextForm(*text), lines);
                // Leaves before the name is looked at, so an empty step gives no heading without
                // lines and does not count in `steps`.
                if (lines.isEmpty())
                    continue;
                ++steps;
                // A step's name that titles it ("Make the dough") heads it; one that numbers it
                // or repeats its start is dropped.
                if (std::optional<QString> name = cleanedTextOf(member(*v, "name"));
                    name && InstructionLines::isStepTitle(*name, lines.front())) {
                    // Both positions are taken before the name is appended, so they point at the
                    // name's own row.
                    stepTitles.append(out.lines.size());
                    out.headers.append(out.lines.size());
                    out.lines.append(std::move(*name));
                }
                out.lines += lines;
            } else if (const Json* items = member(*v, "itemListElement")) {
                // A section: its name heads its steps, which are taken next.
                if (std::optional<QString> name = cleanedTextOf(member(*v, "name"));
                    name && !name->isEmpty()) {
                    out.headers.append(out.lines.size());
                    out.lines.append(std::move(*name));
                }
                pending.push_back(items);
            }
        } else if (v->is_array()) {
            // Pushed in reverse so that the first entry is popped first. A section's items end up
            // above its later siblings on the stack, which keeps them under their heading.
            for (auto it = v->rbegin(); it != v->rend(); ++it)
                pending.push_back(&*it);
        }
    }
    // Has to wait for the end of the walk: whether a title is repeated by most steps depends on
    // the total.
    dropRepeatedStepTitles(out, stepTitles, steps, recipeName);
}

} // namespace

JsonLdResult SchemaOrgExtractor::tryJsonLd(const HtmlDocument& document)
{
    // Matches a part of the type, so one with parameters after "ld+json" is found too.
    static const CssSelector scripts = CssSelector::literal(u"script[type*=\"ld+json\"]");
    QList<QString> texts;
    for (const HtmlElement& script : document.querySelectorAll(scripts))
        texts.append(script.text());
    return readJsonLd(texts);
}

// Returns at the first recipe node that has ingredients or instructions, leaving later scripts
// unread. Failing that, the result holds the first recipe that had neither, and `lost` says what
// could not be read.
JsonLdResult SchemaOrgExtractor::readJsonLd(const QList<QString>& scripts)
{
    JsonLdResult result;
    for (qsizetype index = 0; index < scripts.size(); ++index) {
        const QByteArray source = jsTrim(scripts[index]).toUtf8();
        if (source.isEmpty())
            continue;
        // Counted from 1 over all the scripts given, blank ones included, so the number matches
        // the script's place in the list.
        const QString where = QStringLiteral("JSON-LD script %1").arg(index + 1);
        // The last argument turns exceptions off: bad input comes back as a discarded value,
        // tested below. The lenient form is tried only then, so valid JSON is never altered.
        Json decoded = Json::parse(source.begin(), source.end(), nullptr, false);
        if (decoded.is_discarded()) {
            const QByteArray lenient = JsonLdText::lenient(source);
            decoded = Json::parse(lenient.begin(), lenient.end(), nullptr, false);
        }
        if (decoded.is_discarded()) {
            ++result.unreadableScripts;
            result.lost.append(where + QStringLiteral(" is not valid JSON"));
            continue;
        }
        // Points into `decoded`, which lives until the end of this pass of the loop.
        std::vector<const Json*> nodes;
        collectRecipeNodes(decoded, nodes, 0);
        bool unreadable = false;
        for (const Json* node : nodes) {
            // A node that throws costs only itself: the message is noted and the script's next
            // node is tried.
            try {
                ImportedRecipe recipe = recipeFromJsonLd(*node);
                // Tells a title from the page apart from the "Imported Recipe" that
                // recipeFromJsonLd puts in when there is no name.
                const bool named = member(*node, "name") && !recipe.title.isEmpty();
                if (!recipe.ingredients.isEmpty() || !recipe.instructions.isEmpty()) {
                    result.recipe = std::move(recipe);
                    result.recipeNamed = named;
                    return result;
                }
                if (!result.emptyRecipe) {
                    result.emptyRecipe = std::move(recipe);
                    result.emptyRecipeNamed = named;
                }
            } catch (const std::exception& error) {
                unreadable = true;
                result.lost.append(where + QStringLiteral(": ") + QString::fromUtf8(error.what()));
            }
        }
        // Adds at most one for a script, however many of its nodes failed.
        result.unreadableScripts += unreadable;
    }
    return result;
}

bool SchemaOrgExtractor::isRecipeType(const Json* value)
{
    if (!value || value->is_null())
        return false;
    // Looks for the word in the type's text form, so a list such as ["Recipe", "NewsArticle"] and
    // a type with its vocabulary's address in front are both accepted.
    return jsonTextForm(*value).toLower().contains(u"recipe");
}

// Throws UnreadableNode when `node` is not an object; readJsonLd catches it and records the
// message.
ImportedRecipe SchemaOrgExtractor::recipeFromJsonLd(const Json& node)
{
    if (!node.is_object())
        throw UnreadableNode("a recipe node must be an object");
    const Json* name = member(node, "name");
    const QString title = name ? *cleanedTextOf(name) : QStringLiteral("Imported Recipe");
    // Read after the title, which is needed to drop steps that merely repeat it as their name.
    JsonInstructions steps = extractJsonInstructions(member(node, "recipeInstructions"), title);
    std::optional<QString> servings = extractServings(member(node, "recipeYield"));
    if (servings)
        servings = HtmlTextCleaner::cleanMarkup(*servings);
    ImportedRecipe recipe(
        title,
        filterIngredientProse(toStringList(member(node, "recipeIngredient"))),
        std::move(steps.lines),
        {
            .description = cleanedTextOf(member(node, "description")),
            .imageUrl = extractImage(member(node, "image")),
            .prepTimeMinutes = parseTimeValue(member(node, "prepTime")),
            .cookTimeMinutes = parseTimeValue(member(node, "cookTime")),
            .servings = std::move(servings),
            .notes = readNotes(node),
            .tags = readTags(node),
            .cuisine = namesOf(member(node, "recipeCuisine")),
        });
    // The constructor took the lines alone. The headers index those lines, so the two must be
    // handed over unchanged together.
    recipe.instructionHeaders = std::move(steps.headers);
    return recipe;
}

JsonInstructions SchemaOrgExtractor::extractJsonInstructions(const Json* value, QStringView recipeName)
{
    JsonInstructions instructions;
    if (value)
        appendInstructions(*value, instructions, recipeName);
    return instructions;
}

// A list gives a line per usable entry and a string gives one per text line; any other kind of
// value gives an empty list.
QStringList SchemaOrgExtractor::toStringList(const Json* value)
{
    QStringList lines;
    if (!value)
        return lines;
    if (value->is_array()) {
        for (const Json& entry : *value) {
            QString line;
            if (entry.is_string())
                line = HtmlTextCleaner::cleanMarkup(jsonStringToQString(entry));
            else if (entry.is_object())
                line = HtmlTextCleaner::cleanMarkup(flattenMapToString(entry));
            else if (!entry.is_null()) // a null entry is a gap in the list, not the word null
                line = jsTrim(jsonTextForm(entry));
            if (!line.isEmpty())
                lines.append(line);
        }
    } else if (value->is_string()) {
        for (const QString& piece : jsonStringToQString(*value).split(u'\n')) {
            const QString line = HtmlTextCleaner::cleanMarkup(piece);
            if (!line.isEmpty())
                lines.append(line);
        }
    }
    return lines;
}

// Tries, in order, a ready-made text, the parts of an ingredient, and the object's string values
// joined. Its printed form is the last resort.
QString SchemaOrgExtractor::flattenMapToString(const Json& object)
{
    for (const char* key : {"text", "content", "instruction", "direction", "step_text"}) {
        if (const Json* value = member(object, key)) {
            if (value->is_string()) {
                const QString text = jsTrim(jsonStringToQString(*value));
                if (!text.isEmpty())
                    return text;
            }
            // The first of these keys that is present ends the search, even with an empty or
            // non-string value; the ingredient parts below are tried next.
            break;
        }
    }
    // The value of the first key present, or an empty string when none is.
    const auto part = [&object](std::initializer_list<const char*> keys) {
        for (const char* key : keys)
            if (const Json* value = member(object, key))
                return jsonTextForm(*value);
        return QString();
    };
    const QString amount = part({"amount", "quantity"});
    const QString unit = part({"unit", "measure"});
    const QString name = part({"name", "ingredient", "item"});
    const QString note = part({"note", "preparation", "prep"});
    // The name is the one required part: {"quantity": 2, "unit": "cups", "name": "flour", "note":
    // "sifted"} reads "2 cups flour (sifted)".
    if (!name.isEmpty()) {
        QStringList words;
        if (!amount.isEmpty())
            words.append(amount);
        if (!unit.isEmpty())
            words.append(unit);
        words.append(name);
        if (!note.isEmpty())
            words.append(QChar(u'(') + note + QChar(u')'));
        return jsTrim(words.join(u' '));
    }
    // Without a name, the string values are joined in the object's own order, and numbers and
    // nested values are left out.
    QStringList values;
    if (object.is_object())
        for (const Json& value : object)
            if (value.is_string())
                if (const QString text = jsTrim(jsonStringToQString(value)); !text.isEmpty())
                    values.append(text);
    if (values.isEmpty())
        return jsonTextForm(object);
    return values.join(u' ');
}

std::optional<QString> SchemaOrgExtractor::extractImage(const Json* value)
{
    // Goes down through nested lists: [[{"url": "a.jpg"}]] gives "a.jpg". A null first entry ends
    // the loop with no image, even if others follow.
    while (value && !value->is_null()) {
        if (value->is_string())
            return jsonStringToQString(*value);
        if (value->is_array()) {
            if (value->empty())
                return std::nullopt;
            value = &value->front(); // only the first picture is looked at
            continue;
        }
        if (value->is_object())
            return textOf(member(*value, "url"));
        return std::nullopt;
    }
    return std::nullopt;
}

// A bare 4 becomes "4 servings", a string is returned as written, and a list gives its first entry
// without the added word: ["4", "4 servings"] reads "4". The text is not cleaned here;
// recipeFromJsonLd does that.
std::optional<QString> SchemaOrgExtractor::extractServings(const Json* value)
{
    if (!value)
        return std::nullopt;
    if (value->is_number_integer())
        return jsonTextForm(*value) + QStringLiteral(" servings");
    if (value->is_string())
        return jsonStringToQString(*value);
    if (value->is_array() && !value->empty())
        return textOf(&value->front());
    return std::nullopt;
}

// A whole number is taken as minutes; a string is read as a duration or as plain digits. Anything
// out of an int's range gives none rather than a clipped value.
std::optional<int> SchemaOrgExtractor::parseTimeValue(const Json* value)
{
    if (!value)
        return std::nullopt;
    if (value->is_number_integer()) {
        // Unsigned values are compared as unsigned, since one above the signed 64-bit range would
        // turn negative if read as std::int64_t and could pass the range check.
        if (value->is_number_unsigned()) {
            const auto minutes = value->get<std::uint64_t>();
            if (minutes > std::uint64_t(std::numeric_limits<int>::max()))
                return std::nullopt;
            return int(minutes);
        }
        const auto minutes = value->get<std::int64_t>();
        if (minutes > std::numeric_limits<int>::max() || minutes < std::numeric_limits<int>::min())
            return std::nullopt;
        return int(minutes);
    }
    if (!value->is_string())
        return std::nullopt;
    const QString text = jsonStringToQString(*value);
    // The duration comes first: "PT1H30M" gives 90, while "45" has no P and falls through to the
    // plain number. "45 min" gives none, as letters are not allowed there.
    if (const std::optional<qint64> minutes = durationMinutes(text)) {
        if (*minutes > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(*minutes);
    }
    return parseWholeNumber(text);
}

QString SchemaOrgExtractor::cleanHtmlText(QStringView text)
{
    return HtmlTextCleaner::cleanTreeText(text);
}

QStringList SchemaOrgExtractor::filterIngredientProse(const QStringList& lines)
{
    QStringList kept;
    for (const QString& line : lines)
        if (!isProse(line))
            kept.append(line);
    // If every line looks like prose, the test has nothing to tell apart, and the list is returned
    // whole.
    return kept.isEmpty() ? lines : kept;
}

// Gives none when no element is marked as a recipe, or when neither ingredients nor instructions
// are found; a title alone is not enough.
std::optional<ImportedRecipe> SchemaOrgExtractor::tryMicrodata(const HtmlDocument& document)
{
    static const CssSelector recipeRoot = CssSelector::literal(u"[itemtype*=\"schema.org/Recipe\"]");
    static const CssSelector ingredientProps = CssSelector::literal(
        u"[itemprop=\"recipeIngredient\"], [itemprop=\"ingredients\"]");
    static const CssSelector instructionProp =
        CssSelector::literal(u"[itemprop=\"recipeInstructions\"]");
    static const CssSelector textProp = CssSelector::literal(u"[itemprop=\"text\"]");
    static const CssSelector listItems = CssSelector::literal(u"li");
    static const CssSelector paragraphs = CssSelector::literal(u"p");
    static const CssSelector nameProp = CssSelector::literal(u"[itemprop=\"name\"]");

    // The first recipe element in the document is the one read, even when there are more.
    const std::optional<HtmlElement> root = document.querySelector(recipeRoot);
    if (!root)
        return std::nullopt;
    // Run on the recipe element and, if that yields nothing, on the whole document. It replaces
    // `ingredients` but appends to `instructions`, so the latter must be empty on entry.
    const auto readLists = [](const HtmlElement& scope, GroupedLines& ingredients,
                              QStringList& instructions) {
        ingredients = ListGroupReader::read(ingredientItems(scope.querySelectorAll(ingredientProps), ingredientProps), 1,
                                            [](const HtmlElement& element) {
                                                return cleanHtmlText(readableItemValue(element));
                                            });
        AncestorLookup outerBlock(isInstructionsProperty);
        for (const HtmlElement& block : scope.querySelectorAll(instructionProp)) {
            if (outerBlock.hasMatchingAncestor(block))
                continue; // a section nested in a section: read with its outer block
            // Marked step texts are preferred, then list items, then paragraphs. The first kind
            // present is used alone, so a step that is both a list item and holds a paragraph is
            // not read twice.
            QList<HtmlElement> steps = outermostOnly(block.querySelectorAll(textProp));
            if (steps.isEmpty())
                steps = outermostOnly(block.querySelectorAll(listItems));
            if (steps.isEmpty())
                steps = outermostOnly(block.querySelectorAll(paragraphs));
            if (!steps.isEmpty()) {
                instructions += cleanedTexts(steps);
                continue;
            }
            // A container of bare text: its lines are its steps, also where the page wrote
            // them as escaped markup ("&lt;p&gt;Mix.&lt;/p&gt;").
            for (const QString& piece : HtmlTextCleaner::markupAsLines(itemValue(block)).split(u'\n'))
                if (QString line = cleanHtmlText(piece); !line.isEmpty())
                    instructions.append(std::move(line));
        }
    };
    GroupedLines ingredients;
    QStringList instructions;
    readLists(*root, ingredients, instructions);
    // A recipe element that holds its lists twice (a second, hidden copy for printing) gives
    // them once; two lines alike are no such copy.
    if (ingredients.lines.size() >= 4 && isTwiceOver(ingredients.lines))
        halve(ingredients);
    // Judged apart from the ingredients, as a page may repeat just one of its lists: "Mix, Bake,
    // Mix, Bake" becomes "Mix, Bake".
    if (instructions.size() >= 4 && isTwiceOver(instructions))
        instructions.resize(instructions.size() / 2);
    // Unbalanced markup can end the recipe's element early, leaving its properties after it in
    // the tree; with one recipe on the page they are still its own.
    if (ingredients.lines.isEmpty() && instructions.isEmpty()
        && document.querySelectorAll(recipeRoot).size() == 1) {
        readLists(document.documentElement(), ingredients, instructions);
        // Read from the whole page, a recipe that the page shows twice (a print view) is
        // found twice.
        if (isTwiceOver(ingredients.lines) && isTwiceOver(instructions)) {
            // There is no minimum of four lines here; instead both lists have to be doubled, where
            // an empty one counts as such. A lone ingredient found twice is thus reduced to one if
            // the steps agree.
            halve(ingredients);
            instructions.resize(instructions.size() / 2);
        }
    }
    if (ingredients.lines.isEmpty() && instructions.isEmpty())
        return std::nullopt;

    std::optional<QString> title;
    AncestorLookup nestedItem(isItemScope, *root);
    // The first of the recipe's own names that still has text after cleaning becomes the title;
    // blank ones are passed over.
    for (const HtmlElement& name : root->querySelectorAll(nameProp)) {
        if (nestedItem.hasMatchingAncestor(name))
            continue; // an author's or a review's name
        if (QString text = cleanHtmlText(readableItemValue(name)); !text.isEmpty()) {
            title = std::move(text);
            break;
        }
    }
    // No usable name in the markup, so the title comes from the page itself.
    if (!title)
        title = SelectorExtractor::extractPageTitle(document);
    // Done after the twice-over tests, which compare the lists as the page gave them. The header
    // positions are adjusted along with the lines.
    ingredients = withoutProse(std::move(ingredients));
    ImportedRecipe recipe(std::move(*title), std::move(ingredients.lines),
                          std::move(instructions));
    recipe.ingredientHeaders = std::move(ingredients.headers);
    return recipe;
}

} // namespace quillmere
