#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHashFunctions>
#include <QString>

#include <optional>
#include <variant>

#include <nlohmann/json.hpp>

namespace quillmere {

struct TableInfo;

// A value as SQLite stores it: NULL, a 64-bit integer, a double, text or a blob.
using SqlValue = std::variant<std::monostate, qint64, double, QString, QByteArray>;

bool isNull(const SqlValue& value);
// Readable form for messages and toString texts; NULL shows as "null".
QString sqlValueText(const SqlValue& value);
size_t qHash(const SqlValue& value, size_t seed = 0);

// Conversions between row fields and stored values. Date-times are stored as whole seconds
// since the epoch (the fraction dropped) and read back as local date-times; booleans as 1/0
// and read back as "anything but 0 is true".
namespace sqlconv {

SqlValue toSql(const QString& value);
SqlValue toSql(qint64 value);
SqlValue toSql(double value);
SqlValue toSql(bool value);
SqlValue toSql(const QDateTime& value);
template <typename T>
SqlValue toSql(const std::optional<T>& value)
{
    return value ? toSql(*value) : SqlValue{};
}

std::optional<QString> readText(const SqlValue& value);
std::optional<qint64> readInteger(const SqlValue& value);
std::optional<double> readReal(const SqlValue& value);
std::optional<bool> readBoolean(const SqlValue& value);
std::optional<QDateTime> readDateTime(const SqlValue& value);

// A non-null field read as NULL is a broken file, not a value: throws DatabaseError.
template <typename T>
T requireValue(std::optional<T>&& value, const TableInfo& table, int column);
[[noreturn]] void throwNullInRequiredField(const TableInfo& table, int column);
template <typename T>
T requireValue(std::optional<T>&& value, const TableInfo& table, int column)
{
    if (!value)
        throwNullInRequiredField(table, column);
    return std::move(*value);
}

QString displayText(const QString& value);
QString displayText(qint64 value);
QString displayText(double value);
QString displayText(bool value);
QString displayText(const QDateTime& value);
template <typename T>
QString displayText(const std::optional<T>& value)
{
    return value ? displayText(*value) : QStringLiteral("null");
}

nlohmann::ordered_json toJsonValue(const QString& value);
nlohmann::ordered_json toJsonValue(qint64 value);
nlohmann::ordered_json toJsonValue(double value);
nlohmann::ordered_json toJsonValue(bool value);
// Milliseconds since the epoch.
nlohmann::ordered_json toJsonValue(const QDateTime& value);
template <typename T>
nlohmann::ordered_json toJsonValue(const std::optional<T>& value)
{
    return value ? toJsonValue(*value) : nlohmann::ordered_json(nullptr);
}

template <typename T>
size_t hashField(size_t seed, const T& value)
{
    return qHashMulti(seed, value);
}
template <typename T>
size_t hashField(size_t seed, const std::optional<T>& value)
{
    return value ? qHashMulti(seed, true, *value) : qHashMulti(seed, false);
}

} // namespace sqlconv
} // namespace quillmere
