#include "services/import/web/schema_org_extractor.h"

#include "services/import/web/css_selector.h"
#include "services/import/web/html_document.h"
#include "utils/js_string.h"
#include "utils/json_text_form.h"

#include <QSet>

#include <limits>
#include <vector>

namespace quillmere {

namespace {

using Json = SchemaOrgExtractor::Json;

// A member of an object, or null when it is missing or JSON null (sources use both for "none").
const Json* member(const Json& object, const char* key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

std::optional<QString> textOf(const Json* value)
{
    if (!value || value->is_null())
        return std::nullopt;
    return jsonTextForm(*value);
}

std::optional<QString> cleanedTextOf(const Json* value)
{
    if (!value)
        return std::nullopt;
    return SchemaOrgExtractor::cleanHtmlText(jsonTextForm(*value));
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// An optional sign and ASCII digits, surrounding white space allowed; none when out of range.
std::optional<int> parseWholeNumber(QStringView text)
{
    const QString trimmed = jsTrim(text);
    QStringView digits = trimmed;
    bool negative = false;
    if (!digits.isEmpty() && (digits.front() == u'-' || digits.front() == u'+')) {
        negative = digits.front() == u'-';
        digits = digits.sliced(1);
    }
    if (digits.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : digits) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return std::nullopt;
    return int(value);
}

// The hours and minutes of the first "P(?:T)?(?:(\d+)H)?(?:(\d+)M)?" match: every part after
// the P is optional, so the match starts at the first capital P of the text.
std::optional<qint64> durationMinutes(QStringView text)
{
    qsizetype i = text.indexOf(u'P');
    if (i < 0)
        return std::nullopt;
    ++i;
    if (i < text.size() && text[i] == u'T')
        ++i;
    const auto number = [&](QChar unit) -> qint64 {
        qsizetype end = i;
        qint64 value = 0;
        while (end < text.size() && isDigit(text[end])) {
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
    if (hours <= 0 && minutes <= 0)
        return std::nullopt;
    return hours * 60 + minutes;
}

bool isProse(QStringView line)
{
    const QString trimmed = jsTrim(line);
    if (trimmed.size() <= 120)
        return false;
    static const QStringView fractions = u"¼½¾⅓⅔⅛⅜⅝⅞";
    for (QChar c : QStringView(trimmed).first(24))
        if (isDigit(c) || fractions.contains(c))
            return false;
    if (trimmed.endsWith(u'.'))
        return true;
    for (qsizetype i = 0; i + 1 < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        if ((c == u'.' || c == u'!' || c == u'?') && isJsWhiteSpace(trimmed[i + 1].unicode()))
            return true;
    }
    return false;
}

// The entries of a "recipeCategory" or "keywords" list, which must all be text.
void appendTextEntries(const Json& list, QStringList& tags, const char* key)
{
    for (const Json& entry : list) {
        if (!entry.is_string())
            throw SchemaOrgExtractor::UnreadableNode(std::string("a \"") + key
                                                     + "\" entry is not text");
        tags.append(jsonStringToQString(entry));
    }
}

std::optional<QStringList> readTags(const Json& node)
{
    QStringList tags;
    if (const Json* category = member(node, "recipeCategory")) {
        if (category->is_array())
            appendTextEntries(*category, tags, "recipeCategory");
        else
            tags.append(jsonTextForm(*category));
    }
    if (const Json* keywords = member(node, "keywords")) {
        if (keywords->is_string()) {
            for (const QString& piece : jsonStringToQString(*keywords).split(u',')) {
                const QString word = jsTrim(piece);
                if (word.size() >= 1 && word.size() <= 39)
                    tags.append(word);
            }
        } else if (keywords->is_array()) {
            appendTextEntries(*keywords, tags, "keywords");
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

std::optional<QString> readAuthor(const Json& node)
{
    const Json* author = member(node, "author");
    if (!author)
        return std::nullopt;
    if (author->is_string())
        return jsonStringToQString(*author);
    if (author->is_object())
        return textOf(member(*author, "name"));
    if (author->is_array() && !author->empty()) {
        const Json& first = author->front();
        if (first.is_object())
            return textOf(member(first, "name"));
        return textOf(&first);
    }
    return std::nullopt;
}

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
        for (const auto& [label, key] : kFacts)
            if (const Json* value = member(*nutrition, key))
                facts.append(QLatin1StringView(label) + jsonTextForm(*value));
        if (!facts.isEmpty())
            lines.append(QStringLiteral("Nutrition: ") + facts.join(QStringLiteral(" | ")));
    }
    if (lines.isEmpty())
        return std::nullopt;
    return lines.join(u'\n');
}

QList<QString> cleanedTexts(const QList<HtmlElement>& elements)
{
    QList<QString> texts;
    for (const HtmlElement& element : elements) {
        const QString text = SchemaOrgExtractor::cleanHtmlText(element.text());
        if (!text.isEmpty())
            texts.append(text);
    }
    return texts;
}

} // namespace

std::optional<ImportedRecipe> SchemaOrgExtractor::tryJsonLd(const HtmlDocument& document)
{
    static const CssSelector scripts = CssSelector::literal(u"script[type=\"application/ld+json\"]");
    for (const HtmlElement& script : document.querySelectorAll(scripts)) {
        const QByteArray source = jsTrim(script.text()).toUtf8();
        if (source.isEmpty())
            continue;
        try {
            const Json decoded = Json::parse(source.begin(), source.end(), nullptr, false);
            if (decoded.is_discarded())
                continue;
            // Where the recipe node sits: in a graph, in a list, or the value itself. A list
            // entry that is not an object makes the whole script unreadable.
            const Json* node = &decoded;
            const Json* entries = member(decoded, "@graph");
            if (entries) {
                if (!entries->is_array())
                    continue;
            } else if (decoded.is_array()) {
                entries = &decoded;
            }
            if (entries) {
                node = nullptr;
                bool readable = true;
                for (const Json& entry : *entries) {
                    if (!entry.is_object()) {
                        readable = false;
                        break;
                    }
                    if (isRecipeType(member(entry, "@type"))) {
                        node = &entry;
                        break;
                    }
                }
                if (!readable || !node)
                    continue;
            }
            if (!node->is_object())
                continue;
            const Json* type = member(*node, "@type");
            if (!type || !jsonTextForm(*type).toLower().contains(u"recipe"))
                continue;
            return recipeFromJsonLd(*node);
        } catch (const std::exception&) {
            // An unreadable node or a JSON surprise spoils this script only.
        }
    }
    return std::nullopt;
}

bool SchemaOrgExtractor::isRecipeType(const Json* value)
{
    if (!value || value->is_null())
        return false;
    return jsonTextForm(*value).toLower().contains(u"recipe");
}

ImportedRecipe SchemaOrgExtractor::recipeFromJsonLd(const Json& node)
{
    if (!node.is_object())
        throw UnreadableNode("a recipe node must be an object");
    const Json* name = member(node, "name");
    ImportedRecipe recipe(
        name ? cleanHtmlText(jsonTextForm(*name)) : QStringLiteral("Imported Recipe"),
        filterIngredientProse(toStringList(member(node, "recipeIngredient"))),
        extractJsonInstructions(member(node, "recipeInstructions")),
        {
            .description = cleanedTextOf(member(node, "description")),
            .imageUrl = extractImage(member(node, "image")),
            .prepTimeMinutes = parseTimeValue(member(node, "prepTime")),
            .cookTimeMinutes = parseTimeValue(member(node, "cookTime")),
            .servings = extractServings(member(node, "recipeYield")),
            .notes = readNotes(node),
            .tags = readTags(node),
            .cuisine = textOf(member(node, "recipeCuisine")),
        });
    return recipe;
}

QStringList SchemaOrgExtractor::extractJsonInstructions(const Json* value)
{
    QStringList lines;
    const auto append = [&lines](const QString& text) {
        const QString cleaned = cleanHtmlText(text);
        if (!cleaned.isEmpty())
            lines.append(cleaned);
    };
    // Sections nest steps in "itemListElement" lists; walked with a stack, not recursion.
    std::vector<const Json*> pending;
    if (value)
        pending.push_back(value);
    while (!pending.empty()) {
        const Json* v = pending.back();
        pending.pop_back();
        if (v->is_string()) {
            append(jsonStringToQString(*v));
        } else if (v->is_object()) {
            if (const Json* text = member(*v, "text"))
                append(jsonTextForm(*text));
            else if (const Json* items = member(*v, "itemListElement"))
                pending.push_back(items);
        } else if (v->is_array()) {
            for (auto it = v->rbegin(); it != v->rend(); ++it)
                pending.push_back(&*it);
        }
    }
    return lines;
}

QStringList SchemaOrgExtractor::toStringList(const Json* value)
{
    QStringList lines;
    if (!value)
        return lines;
    if (value->is_array()) {
        for (const Json& entry : *value) {
            QString line;
            if (entry.is_string())
                line = jsTrim(jsonStringToQString(entry));
            else if (entry.is_object())
                line = flattenMapToString(entry);
            else if (!entry.is_null()) // a null entry is a gap in the list, not the word null
                line = jsTrim(jsonTextForm(entry));
            if (!line.isEmpty())
                lines.append(line);
        }
    } else if (value->is_string()) {
        for (const QString& piece : jsonStringToQString(*value).split(u'\n')) {
            const QString line = jsTrim(piece);
            if (!line.isEmpty())
                lines.append(line);
        }
    }
    return lines;
}

QString SchemaOrgExtractor::flattenMapToString(const Json& object)
{
    for (const char* key : {"text", "content", "instruction", "direction", "step_text"}) {
        if (const Json* value = member(object, key)) {
            if (value->is_string()) {
                const QString text = jsTrim(jsonStringToQString(*value));
                if (!text.isEmpty())
                    return text;
            }
            break;
        }
    }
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

std::optional<int> SchemaOrgExtractor::parseTimeValue(const Json* value)
{
    if (!value)
        return std::nullopt;
    if (value->is_number_integer()) {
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
    if (const std::optional<qint64> minutes = durationMinutes(text)) {
        if (*minutes > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(*minutes);
    }
    return parseWholeNumber(text);
}

QString SchemaOrgExtractor::cleanHtmlText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    bool inSpace = false;
    for (QChar c : text) {
        if (isJsWhiteSpace(c.unicode())) {
            inSpace = true;
            continue;
        }
        if (inSpace && !out.isEmpty())
            out += u' ';
        inSpace = false;
        out += c;
    }
    return out;
}

QStringList SchemaOrgExtractor::filterIngredientProse(const QStringList& lines)
{
    QStringList kept;
    for (const QString& line : lines)
        if (!isProse(line))
            kept.append(line);
    return kept.isEmpty() ? lines : kept;
}

std::optional<ImportedRecipe> SchemaOrgExtractor::tryMicrodata(const HtmlDocument& document)
{
    static const CssSelector recipeRoot = CssSelector::literal(u"[itemtype*=\"schema.org/Recipe\"]");
    static const CssSelector ingredientProp = CssSelector::literal(u"[itemprop=\"recipeIngredient\"]");
    static const CssSelector instructionProp =
        CssSelector::literal(u"[itemprop=\"recipeInstructions\"]");
    static const CssSelector textProp = CssSelector::literal(u"[itemprop=\"text\"]");
    static const CssSelector nameProp = CssSelector::literal(u"[itemprop=\"name\"]");

    const std::optional<HtmlElement> root = document.querySelector(recipeRoot);
    if (!root)
        return std::nullopt;
    const QStringList ingredients = cleanedTexts(root->querySelectorAll(ingredientProp));
    QStringList instructions;
    for (const HtmlElement& block : root->querySelectorAll(instructionProp)) {
        const QList<HtmlElement> steps = block.querySelectorAll(textProp);
        if (!steps.isEmpty()) {
            instructions += cleanedTexts(steps);
        } else if (const QString text = cleanHtmlText(block.text()); !text.isEmpty()) {
            instructions.append(text);
        }
    }
    if (ingredients.isEmpty() && instructions.isEmpty())
        return std::nullopt;

    QString title = QStringLiteral("Imported Recipe");
    if (const std::optional<HtmlElement> name = root->querySelector(nameProp))
        title = jsTrim(name->text());
    else if (const std::optional<HtmlElement> pageTitle = document.title())
        title = jsTrim(pageTitle->text());
    return ImportedRecipe(title, filterIngredientProse(ingredients), instructions);
}

} // namespace quillmere
