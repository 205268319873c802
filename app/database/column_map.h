#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "database/sql_value.h"

namespace quillmere {

// SQL text written by a developer, never by a user: it is spliced into the statement as is.
struct SqlExpression {
    QString sql;
    bool operator==(const SqlExpression&) const = default;
};

struct ColumnEntry {
    QString column;
    SqlValue value;
    // When set, the column takes this expression instead of a bound value.
    std::optional<SqlExpression> expression;
    bool operator==(const ColumnEntry&) const = default;
};

// The SQL column names of one write in column order, with the values to bind. Rows and partial
// rows make one; a typed insert, update or upsert writes nothing but its entries.
class ColumnMap {
public:
    void add(QString column, SqlValue value);
    void addExpression(QString column, QString sql);
    void reserve(qsizetype count) { m_entries.reserve(count); }

    const QList<ColumnEntry>& entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }
    qsizetype size() const { return m_entries.size(); }
    const ColumnEntry* find(QStringView column) const;
    const ColumnEntry* find(QLatin1StringView column) const;
    QStringList columns() const;
    QString toString() const;
    bool operator==(const ColumnMap&) const = default;

private:
    QList<ColumnEntry> m_entries;
};

size_t qHash(const ColumnMap& map, size_t seed = 0);

} // namespace quillmere
