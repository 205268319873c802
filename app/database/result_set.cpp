/*
 * Finds result values by position, or by column name through a hash from name to position that the
 * rows of a result share.
 */
#include "database/result_set.h"

#include <cstring>

namespace quillmere {

ResultColumns::ResultColumns(QStringList names) : m_names(std::move(names))
{
    m_index.reserve(m_names.size());
    // A repeated name keeps its last position: the columns id, title, id map id to 2.
    for (int i = 0; i < m_names.size(); ++i)
        m_index.insert(m_names[i], i);
}

int ResultColumns::indexOf(QStringView name, QStringView prefix) const
{
    if (prefix.isEmpty())
        return m_index.value(name.toString(), -1);
    // Prefix r and name id look up r.id.
    QString key = prefix.toString();
    key += QLatin1Char('.');
    key += name;
    return m_index.value(key, -1);
}

int ResultColumns::indexOf(const char* name, QStringView prefix) const
{
    // Row types look up every column of every result by name: one key made, not two.
    if (prefix.isEmpty())
        return m_index.value(QString::fromLatin1(name), -1);
    QString key;
    key.reserve(prefix.size() + 1 + qsizetype(std::strlen(name)));
    key += prefix;
    key += QLatin1Char('.');
    key += QLatin1StringView(name);
    return m_index.value(key, -1);
}

ResultRow::ResultRow(std::shared_ptr<const ResultColumns> columns, std::vector<SqlValue> values)
    : m_columns(std::move(columns)), m_values(std::move(values))
{
}

const SqlValue& ResultRow::at(int index) const
{
    // One shared NULL outlives the call, so the returned reference stays valid for an index out of
    // range.
    static const SqlValue null;
    if (index < 0 || index >= int(m_values.size()))
        return null;
    return m_values[size_t(index)];
}

const SqlValue& ResultRow::value(QStringView name) const
{
    // An unknown name gives -1 and so NULL.
    return at(m_columns->indexOf(name));
}

} // namespace quillmere
