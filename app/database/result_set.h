#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "database/sql_value.h"

namespace quillmere {

// The column names of one result, shared by all of its rows.
class ResultColumns {
public:
    explicit ResultColumns(QStringList names);
    const QStringList& names() const { return m_names; }
    // Index of prefix + "." + name (or name alone without prefix), or -1.
    int indexOf(QStringView name, QStringView prefix = {}) const;
    int indexOf(const char* name, QStringView prefix = {}) const;

private:
    QStringList m_names;
    QHash<QString, int> m_index;
};

// One result row: values by position, names through the shared columns.
class ResultRow {
public:
    ResultRow(std::shared_ptr<const ResultColumns> columns, std::vector<SqlValue> values);
    const std::shared_ptr<const ResultColumns>& columns() const { return m_columns; }
    // The value at an index; NULL for -1, so a missing column reads as empty.
    const SqlValue& at(int index) const;
    const SqlValue& value(QStringView name) const;
    qsizetype size() const { return qsizetype(m_values.size()); }

private:
    std::shared_ptr<const ResultColumns> m_columns;
    std::vector<SqlValue> m_values;
};

using ResultSet = QList<ResultRow>;

// Maps every row of a result to a row type, resolving column positions once.
template <typename Row>
QList<Row> mapRows(const ResultSet& rows, QStringView prefix = {})
{
    QList<Row> out;
    if (rows.isEmpty())
        return out;
    const auto indexes = Row::indexesIn(*rows.front().columns(), prefix);
    out.reserve(rows.size());
    for (const ResultRow& row : rows)
        out.append(Row::fromRow(row, indexes));
    return out;
}

} // namespace quillmere
