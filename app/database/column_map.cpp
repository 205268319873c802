/*
 * Keeps the columns of one write as a list in the order they were added, each with either a value
 * to bind or an SQL expression. Adding never looks for an earlier entry of the same name, and
 * lookups scan from the front, so the first match wins.
 */
#include "database/column_map.h"

#include <QStringList>

namespace quillmere {

void ColumnMap::add(QString column, SqlValue value)
{
    m_entries.append(ColumnEntry{std::move(column), std::move(value), std::nullopt});
}

void ColumnMap::addExpression(QString column, QString sql)
{
    // The value stays default here, so readers must test the expression first, as toString does.
    m_entries.append(ColumnEntry{std::move(column), SqlValue{}, SqlExpression{std::move(sql)}});
}

const ColumnEntry* ColumnMap::find(QStringView column) const
{
    // The returned pointer refers into the list, so a later add may invalidate it.
    for (const ColumnEntry& entry : m_entries) {
        if (entry.column == column)
            return &entry;
    }
    return nullptr;
}

const ColumnEntry* ColumnMap::find(QLatin1StringView column) const
{
    for (const ColumnEntry& entry : m_entries) {
        if (entry.column == column)
            return &entry;
    }
    return nullptr;
}

QStringList ColumnMap::columns() const
{
    QStringList names;
    names.reserve(m_entries.size());
    for (const ColumnEntry& entry : m_entries)
        names.append(entry.column);
    return names;
}

QString ColumnMap::toString() const
{
    QStringList parts;
    for (const ColumnEntry& entry : m_entries) {
        // For example, column "uses" with expression "uses + 1" gives "uses: uses + 1".
        parts.append(entry.column + QStringLiteral(": ")
            + (entry.expression ? entry.expression->sql : sqlValueText(entry.value)));
    }
    return QStringLiteral("ColumnMap(") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

size_t qHash(const ColumnMap& map, size_t seed)
{
    for (const ColumnEntry& entry : map.entries()) {
        // Each step feeds the next seed, so order counts, as it does in operator==.
        seed = quillmere::qHash(entry.value, qHashMulti(seed, entry.column));
        if (entry.expression)
            seed = qHashMulti(seed, entry.expression->sql);
    }
    return seed;
}

} // namespace quillmere
