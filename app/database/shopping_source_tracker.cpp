/*
 * Turns the note of a shopping item into a list of per-recipe sources and back. Parsing checks
 * that the text starts like a JSON list, parses it and flattens each object to ordered pairs of
 * key and text; the breakdown builds its display lines on top of that, and writing emits the pairs
 * in the order they are held. Nothing is kept between calls, so edited sources have to be written
 * out as a whole list to become a note again.
 */
#include "database/shopping_source_tracker.h"

#include <QStringList>

#include "utils/json.h"
#include "utils/json_object_members.h"

namespace quillmere {

namespace {

const QString k_recipeId = QStringLiteral("recipeId");
const QString k_recipeName = QStringLiteral("recipeName");
const QString k_amount = QStringLiteral("amount");
const QString k_unit = QStringLiteral("unit");
const QString k_ingredientName = QStringLiteral("ingredientName");

// Spares ordinary typed text a run of the JSON parser. It is only a first filter: "[milk" passes
// here and is turned away by the parse. An empty or blank note gives false.
bool beginsWithList(const QString& note)
{
    for (const QChar c : note) {
        if (!c.isSpace())
            return c == QLatin1Char('[');
    }
    return false;
}

QString textOf(const Json& value)
{
    if (value.is_null())
        return {};
    if (value.is_string())
        return jsonStringValue(value);
    // A number, boolean or nested value is kept as its JSON text, so an amount stored as the
    // number 2 becomes "2".
    return writeJsonText(value);
}

} // namespace

ShoppingSource ShoppingSource::make(QString recipeId, QString recipeName, QString amount, QString unit,
    QString ingredientName)
{
    ShoppingSource source;
    source.m_fields = {{k_recipeId, std::move(recipeId)}, {k_recipeName, std::move(recipeName)},
        {k_amount, std::move(amount)}, {k_unit, std::move(unit)}, {k_ingredientName, std::move(ingredientName)}};
    return source;
}

ShoppingSource ShoppingSource::fromDistinctFields(QList<std::pair<QString, QString>> fields)
{
    ShoppingSource source;
    source.m_fields = std::move(fields);
    return source;
}

QString ShoppingSource::value(QStringView key, const QString& fallback) const
{
    for (const auto& [name, text] : m_fields) {
        if (name == key)
            return text;
    }
    return fallback;
}

bool ShoppingSource::contains(QStringView key) const
{
    for (const auto& field : m_fields) {
        if (field.first == key)
            return true;
    }
    return false;
}

void ShoppingSource::set(QString key, QString value)
{
    for (auto& field : m_fields) {
        if (field.first == key) {
            // Replacing in place keeps the field's position, and with it the key order of the
            // written note and equality, which compares the fields in order.
            field.second = std::move(value);
            return;
        }
    }
    m_fields.append({std::move(key), std::move(value)});
}

QList<ShoppingSource> ShoppingSourceTracker::parseSources(const std::optional<QString>& note)
{
    if (!note || !beginsWithList(*note))
        return {};
    const JsonParseResult parsed = parseJson(QStringView(*note));
    if (!parsed.ok() || !parsed.value.is_array())
        return {};
    QList<ShoppingSource> sources;
    for (const Json& element : parsed.value) {
        // One element that is no object voids the whole note: [{"recipeId":"a"}, 3] gives no
        // sources, not one.
        if (!element.is_object())
            return {};
        // The note may come from another member of a shared list: a wide source must not cost
        // a search per field, and the parser has already made its keys distinct.
        QList<std::pair<QString, QString>> fields;
        fields.reserve(qsizetype(element.size()));
        for (const auto& [key, value] : element.items())
            fields.append({fromUtf8String(key), textOf(value)});
        sources.append(ShoppingSource::fromDistinctFields(std::move(fields)));
    }
    return sources;
}

QList<SourceBreakdownEntry> ShoppingSourceTracker::getSourceBreakdown(const std::optional<QString>& note)
{
    QList<SourceBreakdownEntry> entries;
    for (const ShoppingSource& source : parseSources(note)) {
        QStringList detail;
        // Empty parts are left out so the join adds no stray space: "200" and "g" give "200 g",
        // "2" without a unit gives "2".
        for (const QString& part : {source.amount(), source.unit()}) {
            if (!part.isEmpty())
                detail.append(part);
        }
        // Tests for the key, not its text: a name stored as empty or null counts as named and
        // stays empty.
        const bool unnamed = !source.contains(u"recipeName");
        entries.append({detail.join(QLatin1Char(' ')), source.recipeId(),
            unnamed ? QStringLiteral("Unknown") : source.recipeName(), unnamed});
    }
    return entries;
}

QString ShoppingSourceTracker::writeSources(const QList<ShoppingSource>& sources)
{
    Json list = Json::array();
    for (const ShoppingSource& source : sources) {
        std::vector<JsonMember> members;
        members.reserve(size_t(source.fields().size()));
        for (const auto& [key, value] : source.fields())
            members.emplace_back(toUtf8String(key), toJson(value));
        list.push_back(jsonObjectOf(members));
    }
    return writeJsonText(list);
}

} // namespace quillmere
