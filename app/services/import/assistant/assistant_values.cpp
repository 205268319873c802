/*
 * Reads loosely typed JSON values in two ways. The opt functions convert what they can and give
 * none for the rest, so that one odd value does not cost the recipe; the text, list and object
 * checks throw AssistantKindError with a sentence built by kindMessage. Course and category names
 * go through tables that map many spellings to one id. The tables and the shared empty list are
 * made on first use and only read afterwards.
 */
#include "services/import/assistant/assistant_values.h"

#include <QHash>

#include <cmath>
#include <limits>

#include "services/import/assistant/assistant_json_text.h"
#include "services/import/assistant/assistant_kind_error.h"
#include "utils/js_string.h"
#include "utils/json_text_form.h"

namespace quillmere {

namespace {

// The enhancement writer compares the result of normalizeHeaderMarker with its own k_headerNotes,
// so the two texts must stay equal.
const QString k_header = QStringLiteral("__header__");

using NameTable = QHash<QString, QString>;

// Rows are written as id and names but stored the other way round, name to id. A name listed under
// two ids would end up with the later one. Names must be entered in lower case without outer
// spaces, because resolve folds and trims what it looks up. They are read as UTF-8, which "entrée"
// needs.
NameTable buildTable(std::initializer_list<std::pair<const char*, std::initializer_list<const char*>>> rows)
{
    NameTable table;
    for (const auto& [id, names] : rows) {
        for (const char* name : names)
            table.insert(QString::fromUtf8(name), QString::fromUtf8(id));
    }
    return table;
}

const NameTable& courseNames()
{
    static const NameTable table = buildTable({
        {"appetizer", {"appetizer", "starter"}},
        {"beverage", {"beverage", "drink"}},
        {"breakfast", {"breakfast"}},
        {"brunch", {"brunch"}},
        {"dessert", {"dessert"}},
        {"main", {"main", "main dish", "main course", "entrée", "entree", "dinner", "lunch"}},
        {"sauce", {"sauce"}},
        {"side", {"side", "side dish"}},
        {"snack", {"snack"}},
    });
    return table;
}

// Kept apart from the courses because words such as "drink", "sauce" and "dessert" occur in both.
// Plurals match only where listed: "Drinks" gives "beverage" here but is unknown as a course.
const NameTable& categoryNames()
{
    static const NameTable table = buildTable({
        {"bean", {"bean", "beans", "legume", "legumes"}},
        {"beverage", {"beverage", "beverages", "drink", "drinks"}},
        {"bread", {"bread", "breads"}},
        {"burrito-taco", {"burrito", "taco", "burrito/taco", "mexican"}},
        {"casserole", {"casserole", "bake"}},
        {"chicken-steak-meat", {"chicken", "steak", "meat", "chicken/steak/meat", "beef", "pork", "poultry"}},
        {"dessert", {"dessert", "desserts", "sweets"}},
        {"fish", {"fish", "seafood"}},
        {"fruit", {"fruit", "fruits"}},
        {"muffin", {"muffin", "muffins", "cupcake"}},
        {"pasta", {"pasta", "noodles", "noodle"}},
        {"rice", {"rice", "grain", "grains"}},
        {"salad", {"salad", "salads"}},
        {"sandwich", {"sandwich", "sandwiches", "wrap", "wraps"}},
        {"sauce", {"sauce", "sauces", "dip", "dips", "condiment"}},
        {"soup", {"soup", "soups", "stew", "chili"}},
        {"vegetable", {"vegetable", "vegetables", "veggie", "vegan", "vegetarian"}},
    });
    return table;
}

// Folding serves the lookup only. "Main Dish" gives "main", while an unknown "Tapas" comes back
// with its capital letter.
std::optional<QString> resolve(const NameTable& table, const std::optional<QString>& name)
{
    if (!name)
        return std::nullopt;
    const auto found = table.constFind(AssistantJsonText::trim(name->toLower()));
    return found == table.cend() ? *name : *found;
}

// The bounds come before the cast because converting an out-of-range double to int is undefined. A
// double holds both limits exactly, so 2147483647 passes and 2147483648 gives none.
std::optional<int> inIntRange(double value)
{
    if (!std::isfinite(value) || value < double(std::numeric_limits<int>::min())
        || value > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(value);
}

// Sign and ASCII digits only, after trimming: "20" reads, "20 min" and "2e1" do not.
std::optional<int> parseWholeNumber(const QString& text)
{
    const QString trimmed = AssistantJsonText::trim(text);
    qsizetype i = 0;
    if (i < trimmed.size() && (trimmed[i] == u'+' || trimmed[i] == u'-'))
        ++i;
    // Catches an empty text and a lone sign, both of which have no digit left to read.
    if (i == trimmed.size())
        return std::nullopt;
    for (qsizetype j = i; j < trimmed.size(); ++j) {
        if (trimmed[j] < u'0' || trimmed[j] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    // The characters are known to be digits by now, so this can fail only on size: "3000000000"
    // gives none.
    const int value = trimmed.toInt(&ok, 10);
    return ok ? std::optional(value) : std::nullopt;
}

QString kindName(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::null:
        return QStringLiteral("null");
    case Json::value_t::object:
        return QStringLiteral("an object");
    case Json::value_t::array:
        return QStringLiteral("a list");
    case Json::value_t::string:
        return QStringLiteral("a text");
    case Json::value_t::boolean:
        return QStringLiteral("true or false");
    // The checks below pass a discarded value for an absent member, which makes the message end in
    // "not missing".
    case Json::value_t::discarded:
        return QStringLiteral("missing");
    // The signed, unsigned and floating number kinds share one name.
    default:
        return QStringLiteral("a number");
    }
}

QString quotedKey(std::string_view key)
{
    return QLatin1Char('"') + fromUtf8String(key) + QLatin1Char('"');
}

QString withLabel(const QString& owner, std::string_view key)
{
    return owner.isEmpty() ? quotedKey(key) : owner + QLatin1Char(' ') + quotedKey(key);
}

// Turns each run of white space, line breaks included, into one space, so that texts differing
// only in wrapping compare equal. A run at either end would leave a space, hence mergeNotes trims
// first.
QString collapseSpaces(QStringView text)
{
    QString out;
    out.reserve(text.size());
    bool inRun = false;
    for (const QChar c : text) {
        if (AssistantJsonText::isTrimSpace(c.unicode())) {
            if (!inRun)
                out.append(u' ');
            inRun = true;
        } else {
            out.append(c);
            inRun = false;
        }
    }
    return out;
}

} // namespace

// Lists, objects and booleans are not refused; the result is whatever text form jsonTextForm gives
// them.
std::optional<QString> AssistantValues::optString(const Json* value)
{
    if (!value || value->is_null())
        return std::nullopt;
    // Texts, nearly every value, need no general text form.
    QString text = AssistantJsonText::trimmed(value->is_string() ? jsonStringToQString(*value) : jsonTextForm(*value));
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<QString> AssistantValues::optString(const Json& object, std::string_view key)
{
    return optString(jsonMember(object, key));
}

std::optional<int> AssistantValues::optInt(const Json* value)
{
    if (!value || value->is_null())
        return std::nullopt;
    // True for unsigned numbers too, which are compared as unsigned: a value beyond qint64 would
    // turn negative if read as signed and could slip past the limit.
    if (value->is_number_integer()) {
        if (value->is_number_unsigned())
            return value->get<quint64>() > quint64(std::numeric_limits<int>::max())
                ? std::nullopt : std::optional(int(value->get<quint64>()));
        // The conversion to double loses digits only far outside int's range, so it cannot change
        // the outcome.
        return inIntRange(double(value->get<qint64>()));
    }
    // 2.5 gives 3 and -2.5 gives -3. Rounding comes first, so the range check sees the value that
    // would be returned.
    if (value->is_number_float())
        return inIntRange(std::round(value->get<double>())); // std::round takes halves away from zero
    return parseWholeNumber(jsonTextForm(*value));
}

// 0 is a real value and is kept; only negative results turn into none.
std::optional<int> AssistantValues::optMinutes(const Json& object, std::string_view key)
{
    const std::optional<int> minutes = optInt(jsonMember(object, key));
    return minutes && *minutes >= 0 ? minutes : std::nullopt;
}

// The limits apply to the rounded number: 5.4 becomes 5 and is kept, 5.5 becomes 6 and is dropped.
std::optional<int> AssistantValues::optRating(const Json& object, std::string_view key)
{
    const std::optional<int> rating = optInt(jsonMember(object, key));
    return rating && *rating >= 0 && *rating <= 5 ? rating : std::nullopt;
}

std::optional<QString> AssistantValues::resolveCourseId(const std::optional<QString>& name)
{
    return resolve(courseNames(), name);
}

std::optional<QString> AssistantValues::resolveCategoryId(const std::optional<QString>& name)
{
    return resolve(categoryNames(), name);
}

// Only the whole text in this exact case counts: "Header" or "header: sauce" comes back merely
// trimmed.
QString AssistantValues::normalizeHeaderMarker(QStringView notes)
{
    const QString trimmed = AssistantJsonText::trim(notes);
    if (trimmed == u"header" || trimmed == k_header)
        return k_header;
    return trimmed;
}

// Containment is tested on the collapsed texts, but an original is returned, so line breaks
// survive. Stored "Chill\novernight" and given "Chill overnight" keep the stored text.
std::optional<QString> AssistantValues::mergeNotes(const std::optional<QString>& existing,
    const std::optional<QString>& incoming)
{
    const QString stored = AssistantJsonText::trim(existing.value_or(QString()));
    const QString given = AssistantJsonText::trim(incoming.value_or(QString()));
    if (given.isEmpty())
        return stored.isEmpty() ? std::nullopt : std::optional(stored);
    if (stored.isEmpty())
        return given;
    const QString storedFlat = collapseSpaces(stored);
    const QString givenFlat = collapseSpaces(given);
    // Tested first, so the stored wording wins when both are equal apart from spacing.
    if (storedFlat.contains(givenFlat))
        return stored;
    // The answer repeats the stored notes and adds to them, so it can stand for both.
    if (givenFlat.contains(storedFlat))
        return given;
    return stored + QStringLiteral("\n\n") + given;
}

// The text is returned as sent, neither trimmed nor checked for being empty; callers trim where
// they want it.
QString AssistantValues::requiredText(const Json& object, std::string_view key, const QString& owner)
{
    const Json* member = jsonMember(object, key);
    if (!member || !member->is_string())
        throw AssistantKindError(kindMessage(withLabel(owner, key), QStringLiteral("a text"),
            member ? *member : Json(Json::value_t::discarded)));
    return jsonStringToQString(*member);
}

std::optional<QString> AssistantValues::optionalText(const Json& object, std::string_view key, const QString& owner)
{
    const Json* member = jsonMember(object, key);
    if (!member || member->is_null())
        return std::nullopt;
    if (!member->is_string())
        throw AssistantKindError(kindMessage(withLabel(owner, key), QStringLiteral("a text or null"), *member));
    return jsonStringToQString(*member);
}

// The result refers into `object`, which must outlive its use. `missingIsEmpty` forgives only an
// absent member; a null still throws.
const Json& AssistantValues::requiredList(const Json& object, std::string_view key, const QString& owner,
    bool missingIsEmpty)
{
    // Static because a reference to it is returned.
    static const Json empty = Json::array();
    const Json* member = jsonMember(object, key);
    if (!member && missingIsEmpty)
        return empty;
    if (!member || !member->is_array())
        throw AssistantKindError(kindMessage(withLabel(owner, key), QStringLiteral("a list"),
            member ? *member : Json(Json::value_t::discarded)));
    return *member;
}

void AssistantValues::requireObject(const Json& value, const QString& what)
{
    if (!value.is_object())
        throw AssistantKindError(kindMessage(what, QStringLiteral("an object"), value));
}

// Gives, for example: Recipe #1's "title" must be a text, not a number.
QString AssistantValues::kindMessage(const QString& what, const QString& expected, const Json& got)
{
    return what + QStringLiteral(" must be ") + expected + QStringLiteral(", not ") + kindName(got);
}

} // namespace quillmere
