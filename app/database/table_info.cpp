/*
 * Derives SQL text from the column descriptions of a table and checks values against the same
 * descriptions before they are written. Since one list of columns feeds the CREATE statement, the
 * select list and the checks, a change to a column reaches all three. Nothing here runs a
 * statement.
 */
#include "database/table_info.h"

#include <QStringList>

#include "database/column_map.h"

namespace quillmere {

namespace {

// The quotes let a name be an SQL keyword. The name is inserted as it stands, so it must not
// contain a double quote.
QString quoted(const char* name)
{
    return QLatin1Char('"') + QString::fromLatin1(name) + QLatin1Char('"');
}

QString sqlType(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Text:
        return QStringLiteral("TEXT");
    case ColumnKind::Real:
        return QStringLiteral("REAL");
    case ColumnKind::Integer:
    case ColumnKind::Boolean:
    case ColumnKind::DateTime:
        break;
    }
    return QStringLiteral("INTEGER");
}

const QString k_notNullable = QStringLiteral(
    "This column is not nullable and doesn't have a default value. Null fields thus can't be inserted.");
const QString k_required = QStringLiteral("This value was required, but isn't present");

} // namespace

QString VerificationReport::describe(const QString& subject) const
{
    QString text = QStringLiteral("Sorry, ") + subject + QStringLiteral(" cannot be used for that because: \n");
    for (const auto& [field, message] : failures)
        text += QStringLiteral("• ") + field + QStringLiteral(": ") + message + QLatin1Char('\n');
    return text;
}

// A required text column title with the default '' gives "title" TEXT NOT NULL DEFAULT ''. The
// default is pasted in as SQL, so a text default must bring its own single quotes.
QString columnDeclaration(const ColumnInfo& column)
{
    QString text = quoted(column.sqlName) + QLatin1Char(' ') + sqlType(column.kind)
        + (column.nullable ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL"));
    if (column.defaultSql)
        text += QStringLiteral(" DEFAULT ") + QString::fromUtf8(column.defaultSql);
    if (column.constraint)
        text += QLatin1Char(' ') + QString::fromLatin1(column.constraint);
    return text;
}

// The result points into columns and is valid only while that list is unchanged. The comparison is
// case-sensitive, unlike SQLite's own treatment of column names.
const ColumnInfo* TableInfo::column(QStringView name) const
{
    for (const ColumnInfo& info : columns) {
        if (QLatin1StringView(info.sqlName) == name)
            return &info;
    }
    return nullptr;
}

QString TableInfo::createTableSql() const
{
    QStringList parts;
    for (const ColumnInfo& info : columns)
        parts.append(columnDeclaration(info));
    QStringList key;
    for (const char* name : primaryKey)
        key.append(quoted(name));
    // A key clause of its own serves single and combined keys alike, as in PRIMARY KEY ("a", "b").
    // At least one key column is needed, as SQLite rejects empty brackets.
    parts.append(QStringLiteral("PRIMARY KEY (") + key.join(QStringLiteral(", ")) + QLatin1Char(')'));
    return QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quoted(sqlName) + QStringLiteral(" (")
        + parts.join(QStringLiteral(", ")) + QStringLiteral(");");
}

// Gathers every failure in table order instead of stopping at the first, so one report names all
// the bad fields.
VerificationReport TableInfo::verify(const ColumnMap& map, bool isInserting) const
{
    VerificationReport report;
    // Maps made from rows hold their columns in table order: the next entry is nearly always
    // the one wanted, so each column is one comparison instead of a search of the map.
    const QList<ColumnEntry>& entries = map.entries();
    qsizetype next = 0;
    for (const ColumnInfo& info : columns) {
        // Made only for a failure: every row of a bulk write passes through here.
        const auto field = [&info] { return QString::fromLatin1(info.fieldName); };
        const QLatin1StringView name(info.sqlName);
        const ColumnEntry* entry = nullptr;
        // The position moves on only after a match. For columns a, b, c and a map with a and c, b
        // fails against c and is searched for in vain, then c still matches directly.
        if (next < entries.size() && entries[next].column == name)
            entry = &entries[next++];
        else
            entry = map.find(name);
        if (!entry) {
            // A column left out of an update keeps its stored value, so absence is a failure only
            // on insert.
            if (isInserting && info.requiredOnInsert)
                report.failures.append({field(), k_required});
            continue;
        }
        // SQLite computes the expression during the write, so there is no value to check yet.
        if (entry->expression)
            continue;
        if (isNull(entry->value)) {
            if (!info.nullable)
                report.failures.append({field(), k_notNullable});
            continue;
        }
        if (info.maxLength > 0) {
            const auto* text = std::get_if<QString>(&entry->value);
            // The length counts UTF-16 units, so an emoji outside the basic plane counts as two.
            // Values other than text are measured by their text form.
            const qsizetype length = text ? text->size() : sqlValueText(entry->value).size();
            if (length < 1) {
                report.failures.append({field(), QStringLiteral("Must at least be 1 characters long.")});
            } else if (length > info.maxLength) {
                report.failures.append({field(),
                    QStringLiteral("Must at most be %1 characters long.").arg(info.maxLength)});
            }
        }
    }
    return report;
}

// For table recipes, column id and prefix r this gives "recipes"."id" AS "r.id", which keeps equal
// column names of joined tables apart. The query must use the table under its own name, since an
// alias would hide it.
QString TableInfo::selectColumns(QStringView prefix) const
{
    QStringList parts;
    for (const ColumnInfo& info : columns) {
        parts.append(quoted(sqlName) + QLatin1Char('.') + quoted(info.sqlName) + QStringLiteral(" AS \"")
            + prefix.toString() + QLatin1Char('.') + QString::fromLatin1(info.sqlName) + QLatin1Char('"'));
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace quillmere
