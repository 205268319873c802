#include "database/shopping_source_tracker.h"

#include <QStringList>

#include "utils/json.h"

namespace quillmere {

namespace {

const QString k_recipeId = QStringLiteral("recipeId");
const QString k_recipeName = QStringLiteral("recipeName");
const QString k_amount = QStringLiteral("amount");
const QString k_unit = QStringLiteral("unit");
const QString k_ingredientName = QStringLiteral("ingredientName");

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
        if (!element.is_object())
            return {};
        ShoppingSource source;
        for (const auto& [key, value] : element.items())
            source.set(fromUtf8String(key), textOf(value));
        sources.append(std::move(source));
    }
    return sources;
}

QList<SourceBreakdownEntry> ShoppingSourceTracker::getSourceBreakdown(const std::optional<QString>& note)
{
    QList<SourceBreakdownEntry> entries;
    for (const ShoppingSource& source : parseSources(note)) {
        QStringList detail;
        for (const QString& part : {source.amount(), source.unit()}) {
            if (!part.isEmpty())
                detail.append(part);
        }
        entries.append({detail.join(QLatin1Char(' ')), source.recipeId(),
            source.recipeName(QStringLiteral("Unknown"))});
    }
    return entries;
}

QString ShoppingSourceTracker::writeSources(const QList<ShoppingSource>& sources)
{
    Json list = Json::array();
    for (const ShoppingSource& source : sources) {
        Json object = Json::object();
        for (const auto& [key, value] : source.fields())
            object[toUtf8String(key)] = toJson(value);
        list.push_back(std::move(object));
    }
    return writeJsonText(list);
}

} // namespace quillmere
