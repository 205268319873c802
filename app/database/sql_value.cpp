/*
 * Converts between typed row fields and the variant that holds a SQLite value, and gives values
 * and fields their text, hash and JSON forms. The readers accept whatever type the cell really has
 * and coerce it where they can, returning no value for NULL; requireValue turns that absence into
 * the error thrown here when the column must be filled. Boolean and date-time reads go through the
 * integer reader and so share its coercions.
 */
#include "database/sql_value.h"

#include "database/database_error.h"
#include "database/table_info.h"

namespace quillmere {

bool isNull(const SqlValue& value)
{
    return std::holds_alternative<std::monostate>(value);
}

QString sqlValueText(const SqlValue& value)
{
    struct Visitor {
        QString operator()(std::monostate) const { return QStringLiteral("null"); }
        QString operator()(qint64 v) const { return QString::number(v); }
        // Seventeen significant digits tell any two doubles apart, at the price of 0.1 showing as
        // 0.10000000000000001.
        QString operator()(double v) const { return QString::number(v, 'g', 17); }
        QString operator()(const QString& v) const { return v; }
        QString operator()(const QByteArray& v) const
        {
            return QStringLiteral("<blob of %1 bytes>").arg(v.size());
        }
    };
    return std::visit(Visitor{}, value);
}

size_t qHash(const SqlValue& value, size_t seed)
{
    return std::visit(
        [&](const auto& v) -> size_t {
            using V = std::decay_t<decltype(v)>;
            // The index of the alternative goes into the hash because the variant's equality looks
            // at it too: integer 1 and real 1.0 are different values. NULL has no content, so a
            // constant is hashed for it.
            if constexpr (std::is_same_v<V, std::monostate>)
                return qHashMulti(seed, 0);
            else
                return qHashMulti(seed, value.index(), v);
        },
        value);
}

namespace sqlconv {

SqlValue toSql(const QString& value)
{
    return value;
}
SqlValue toSql(qint64 value)
{
    return value;
}
SqlValue toSql(double value)
{
    return value;
}
SqlValue toSql(bool value)
{
    return qint64(value ? 1 : 0);
}
SqlValue toSql(const QDateTime& value)
{
    // Whole seconds, rounding toward the past so 12:00:00.900 is stored as 12:00:00.
    const qint64 ms = value.toMSecsSinceEpoch();
    // Integer division cuts toward zero, so a time before 1970 is negated and rounded up first:
    // -1500 ms gives -((1500 + 999) / 1000) = -2, where plain division would give -1.
    return qint64(ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000));
}

std::optional<QString> readText(const SqlValue& value)
{
    if (isNull(value))
        return std::nullopt;
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    if (const auto* blob = std::get_if<QByteArray>(&value))
        return QString::fromUtf8(*blob);
    return sqlValueText(value);
}

std::optional<qint64> readInteger(const SqlValue& value)
{
    if (const auto* v = std::get_if<qint64>(&value))
        return *v;
    // The fraction is cut toward zero: 2.9 reads as 2 and -2.9 as -2.
    if (const auto* v = std::get_if<double>(&value))
        return qint64(*v);
    // Text that is no whole number reads as 0, not as missing; only NULL and blobs end in no
    // value.
    if (const auto* v = std::get_if<QString>(&value))
        return v->toLongLong();
    return std::nullopt;
}

std::optional<double> readReal(const SqlValue& value)
{
    if (const auto* v = std::get_if<double>(&value))
        return *v;
    if (const auto* v = std::get_if<qint64>(&value))
        return double(*v);
    if (const auto* v = std::get_if<QString>(&value))
        return v->toDouble();
    return std::nullopt;
}

std::optional<bool> readBoolean(const SqlValue& value)
{
    if (const auto v = readInteger(value))
        return *v != 0;
    return std::nullopt;
}

std::optional<QDateTime> readDateTime(const SqlValue& value)
{
    if (const auto seconds = readInteger(value))
        return QDateTime::fromMSecsSinceEpoch(*seconds * 1000);
    return std::nullopt;
}

void throwNullInRequiredField(const TableInfo& table, int column)
{
    throw DatabaseError(DatabaseError::Kind::BrokenRow,
        QStringLiteral("Row of %1 has NULL in the non-null column %2")
            .arg(table.name(), QString::fromLatin1(table.columns[column].sqlName)));
}

QString displayText(const QString& value)
{
    return value;
}
QString displayText(qint64 value)
{
    return QString::number(value);
}
QString displayText(double value)
{
    return QString::number(value, 'g', 17);
}
QString displayText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
QString displayText(const QDateTime& value)
{
    return value.toString(Qt::ISODateWithMs);
}

nlohmann::ordered_json toJsonValue(const QString& value)
{
    return value.toStdString();
}
nlohmann::ordered_json toJsonValue(qint64 value)
{
    return value;
}
nlohmann::ordered_json toJsonValue(double value)
{
    return value;
}
nlohmann::ordered_json toJsonValue(bool value)
{
    return value;
}
nlohmann::ordered_json toJsonValue(const QDateTime& value)
{
    // Milliseconds here but seconds in toSql: a moment 12.345 s after the epoch is 12345 in JSON
    // and 12 in the database, so the two numbers are not interchangeable.
    return value.toMSecsSinceEpoch();
}

} // namespace sqlconv
} // namespace quillmere
