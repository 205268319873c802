#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <span>

namespace quillmere {

class ColumnMap;

enum class ColumnKind { Text, Integer, Real, Boolean, DateTime };

// One column of a table as declared at the current schema version.
struct ColumnInfo {
    const char* sqlName;
    const char* fieldName;
    ColumnKind kind;
    bool nullable;
    const char* defaultSql;  // nullptr when the column has no default
    const char* constraint;  // REFERENCES or CHECK text, or nullptr
    int maxLength;           // text length bound in UTF-16 code units (at least 1), 0 for none
    bool requiredOnInsert;   // NOT NULL, no default, not the row-id key
};

// The result of an integrity check: every failing field with its message, in column order.
struct [[nodiscard]] VerificationReport {
    QList<QPair<QString, QString>> failures;
    bool isValid() const { return failures.isEmpty(); }
    // The refusal text for a write of `subject` (the text form of the row or partial row).
    QString describe(const QString& subject) const;
};

// The descriptor of one table: its name, columns and key. Made once from the generated column
// tables and never changed, so any thread may read it.
struct TableInfo {
    const char* sqlName;
    const char* rowTypeName;
    std::span<const ColumnInfo> columns;
    std::span<const char* const> primaryKey;

    QString name() const { return QString::fromLatin1(sqlName); }
    const ColumnInfo* column(QStringView sqlName) const;
    QString createTableSql() const;
    // Checks a write before it reaches SQLite: required columns on insert, NULL in non-null
    // columns, text length bounds.
    VerificationReport verify(const ColumnMap& columns, bool isInserting) const;
    // "t"."c" AS "prefix.c", ... for reading this table's columns out of a join.
    QString selectColumns(QStringView prefix) const;
};

QString columnDeclaration(const ColumnInfo& column);

} // namespace quillmere
