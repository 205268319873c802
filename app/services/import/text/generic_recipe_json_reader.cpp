/*
 * Turns JSON text of no fixed shape into one recipe record. tryParseJson decodes the text as given
 * and, when that yields no recipe, runs cleanJsonText and decodes once more. Both attempts pass
 * through recipeFromDecoded into buildRecipeFromJsonMap, which hands schema.org objects to
 * SchemaOrgExtractor and otherwise tries a list of key names per field. The helpers keep no state
 * between calls. tryParseJson catches what the mapping throws, while a direct caller of
 * buildRecipeFromJsonMap has to handle it.
 */
#include "services/import/text/generic_recipe_json_reader.h"

#include "services/import/web/course_category_detector.h"
#include "services/import/web/schema_org_extractor.h"
#include "utils/json_text_form.h"
#include "utils/unicode_trim.h"

#include <algorithm>
#include <exception>
#include <initializer_list>

namespace quillmere {

namespace {

// The first key whose value is present and not null: a null "tags" falls through to "keywords".
const Json* firstValue(const Json& object, std::initializer_list<const char*> keys)
{
    // The order of the keys decides: with both "title" and "name" present, {"title", "name"} gives
    // the title. Null is the one value skipped, so an empty string ends the search too.
    for (const char* key : keys) {
        const auto it = object.find(key);
        if (it != object.end() && !it->is_null())
            return &*it;
    }
    return nullptr;
}

std::optional<QString> textForm(const Json& object, std::initializer_list<const char*> keys)
{
    if (const Json* value = firstValue(object, keys))
        return jsonTextForm(*value);
    return std::nullopt;
}

// An absent result means nothing could be read as tags: no value, an empty string, or a number,
// boolean or object. A present result may still be an empty list, as for [] or ",". The cuisine
// lookup in buildRecipeFromJsonMap tests for both before it falls back to the plain text form.
std::optional<QStringList> readTags(const Json* value)
{
    if (!value)
        return std::nullopt;
    QStringList tags;
    if (value->is_array()) {
        for (const Json& entry : *value) {
            QString tag = unicodeTrim(jsonTextForm(entry));
            if (!tag.isEmpty())
                tags.append(std::move(tag));
        }
        return tags;
    }
    if (!value->is_string())
        return std::nullopt;
    const QString text = jsonStringToQString(*value);
    if (text.isEmpty())
        return std::nullopt;
    // Trimming before the empty test closes gaps: "quick, , vegan" gives two tags.
    for (QStringView piece : QStringView(text).split(u',')) {
        QString tag = unicodeTrim(piece);
        if (!tag.isEmpty())
            tags.append(std::move(tag));
    }
    return tags;
}

// The gate shared by both attempts. The mapping may throw through it, so its calls sit inside try
// blocks.
std::optional<ImportedRecipe> recipeFromDecoded(const JsonParseResult& decoded)
{
    if (!decoded.ok() || !decoded.value.is_object())
        return std::nullopt;
    return GenericRecipeJsonReader::buildRecipeFromJsonMap(decoded.value);
}

// Comments outside double-quoted strings go; inside a string a backslash escapes the next
// character, so "http://" in a value survives.
QString withoutComments(QStringView text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    bool inString = false;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (inString) {
            out.append(c);
            // Taking the escaped character along with its backslash keeps an escaped quote from
            // ending the string.
            if (c == u'\\' && i + 1 < n)
                out.append(text[++i]);
            else if (c == u'"')
                inString = false;
            continue;
        }
        if (c == u'"') {
            inString = true;
            out.append(c);
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'/') {
            // Stops one short of the line break, so the loop's own step lands on it and the break
            // is kept.
            while (i + 1 < n && text[i + 1] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            const qsizetype close = text.indexOf(u"*/", i + 2);
            // close + 1 is the closing slash, which the loop then steps over. An unclosed comment
            // drops the rest of the text.
            i = close < 0 ? n : close + 1;
        } else {
            out.append(c);
        }
    }
    return out;
}

// A comma goes when the next character that is not white space closes an object or a list. The
// white space itself stays, so [1, 2, ] becomes [1, 2 ].
QString withoutTrailingCommas(QStringView text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] == u',') {
            qsizetype j = i + 1;
            while (j < n && isTrimmedCharacter(text[j].unicode()))
                ++j;
            if (j < n && (text[j] == u'}' || text[j] == u']'))
                continue;
        }
        out.append(text[i]);
    }
    return out;
}

} // namespace

// Looks at the two outer characters without decoding, so {abc} passes while a fenced block does
// not, since it begins with a backtick.
bool GenericRecipeJsonReader::looksLikeJson(QStringView text)
{
    const QString trimmed = unicodeTrim(text);
    if (trimmed.isEmpty())
        return false;
    return (trimmed.front() == u'{' && trimmed.back() == u'}') || (trimmed.front() == u'[' && trimmed.back() == u']');
}

std::optional<ImportedRecipe> GenericRecipeJsonReader::tryParseJson(QStringView text)
{
    try {
        const JsonParseResult decoded = parseJson(text);
        if (decoded.ok() && !decoded.value.is_object())
            return std::nullopt; // a list or a bare value is no recipe, and no repair makes it one
        if (auto recipe = recipeFromDecoded(decoded))
            return recipe;
    } catch (const std::exception&) {
        // A value the mapping cannot read is handled like undecodable text: try the repair.
    }
    try {
        const QString cleaned = cleanJsonText(text);
        // Unchanged text would fail a second time in the same way.
        if (cleaned == text)
            return std::nullopt;
        return recipeFromDecoded(parseJson(cleaned));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString GenericRecipeJsonReader::cleanJsonText(QStringView text)
{
    QString cleaned = unicodeTrim(text);
    if (cleaned.startsWith(u"```")) {
        // The whole opening line goes, including a language word after the backticks. Without a
        // line break the backticks stay for now, and the cut at the first brace or bracket below
        // removes them.
        const qsizetype lineBreak = cleaned.indexOf(u'\n');
        if (lineBreak >= 0)
            cleaned.remove(0, lineBreak + 1);
        if (cleaned.endsWith(u"```"))
            cleaned.chop(3);
        cleaned = unicodeTrim(cleaned);
    }
    // Comments must go first: a comment between the last comma and its closing bracket would
    // otherwise hide that the comma is a trailing one.
    cleaned = withoutComments(cleaned);
    cleaned = withoutTrailingCommas(cleaned);

    const qsizetype brace = cleaned.indexOf(u'{');
    const qsizetype bracket = cleaned.indexOf(u'[');
    // The earlier of the two openers, or -1 when there is neither, which skips the cut below.
    const qsizetype first = brace < 0 ? bracket : bracket < 0 ? brace : std::min(brace, bracket);
    if (first > 0) {
        cleaned.remove(0, first);
        // The closer has to match the opener. For Here: {"a":1} ok, the cut leaves {"a":1} ok, the
        // last brace is at index 6, and truncating to 7 characters drops the " ok".
        const qsizetype last = cleaned.lastIndexOf(cleaned.front() == u'[' ? u']' : u'}');
        if (last > 0)
            cleaned.truncate(last + 1);
    }
    // Done just when the text has no double quote at all, since otherwise a single quote may be an
    // apostrophe within a value.
    if (!cleaned.contains(u'"') && cleaned.contains(u'\''))
        cleaned.replace(u'\'', u'"');
    return cleaned;
}

ImportedRecipe GenericRecipeJsonReader::buildRecipeFromJsonMap(const Json& object)
{
    // A schema.org recipe saved as a file names its fields "recipeYield", "recipeCuisine" and the
    // like, which only the schema.org reader knows.
    if (object.is_object() && SchemaOrgExtractor::isRecipeType(jsonMember(object, "@type"))) {
        try {
            return SchemaOrgExtractor::recipeFromJsonLd(object);
        } catch (const std::exception&) {
            // Unreadable as schema.org: the usual key names still give what they can.
        }
    }
    // The fallback title applies when both keys are missing or null, not when the title is an
    // empty string.
    ImportedRecipe recipe(textForm(object, {"title", "name"}).value_or(QStringLiteral("Imported Recipe")),
                          SchemaOrgExtractor::toStringList(firstValue(object, {"ingredients", "recipeIngredient"})),
                          SchemaOrgExtractor::toStringList(
                              firstValue(object, {"instructions", "recipeInstructions", "directions", "steps"})));
    recipe.description = textForm(object, {"description", "summary"});
    recipe.servings = textForm(object, {"servings", "yield", "serves"});
    recipe.prepTimeMinutes =
        SchemaOrgExtractor::parseTimeValue(firstValue(object, {"prepTime", "prep_time", "prep_time_minutes"}));
    recipe.cookTimeMinutes =
        SchemaOrgExtractor::parseTimeValue(firstValue(object, {"cookTime", "cook_time", "cook_time_minutes"}));
    recipe.imageUrl = textForm(object, {"image", "imageUrl", "photo"});
    recipe.sourceUrl = textForm(object, {"url", "sourceUrl", "source"});
    recipe.notes = textForm(object, {"notes", "note", "tips"});
    recipe.tags = readTags(firstValue(object, {"tags", "keywords"}));
    // A list of cuisines reads as their names, not as a printed list.
    if (const std::optional<QStringList> cuisines = readTags(firstValue(object, {"cuisine"})); cuisines && !cuisines->isEmpty())
        recipe.cuisine = cuisines->join(QStringLiteral(", "));
    else
        recipe.cuisine = textForm(object, {"cuisine"});
    // The bare key "type" is separate from the "@type" tested above.
    if (const auto course = textForm(object, {"course", "type"}))
        recipe.suggestedCourse = CourseCategoryDetector::mapToCourseId(*course);
    if (const auto category = textForm(object, {"category"}))
        recipe.suggestedCategory = category->toLower();
    return recipe;
}

} // namespace quillmere
