/*
 * Reads single fields of a pulled JSON row into Qt types, with member as the one way in, so a null
 * reads like a missing key throughout. Text, number, boolean and list readers throw
 * PulledPageError for a value of the wrong kind; the date readers give no date instead. An id is
 * required and its absence throws as well. The static helpers pick the object rows out of a list
 * and shorten ids.
 */
#include "services/sync/pulled_row.h"

#include "utils/iso8601.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quillmere {

PulledPageError::PulledPageError(const QString& message) : std::runtime_error(message.toStdString()) {}

const Json* PulledRow::member(std::string_view key) const
{
    const Json* value = jsonMember(m_row, key);
    return value && !value->is_null() ? value : nullptr;
}

// Call this only after member(key) has found a value, because its type name is read without a null
// test. It always throws, so the callers need no return after it.
void PulledRow::wrongType(std::string_view key, const char* wanted) const
{
    throw PulledPageError(QStringLiteral("A pulled row of \"%1\" holds %2 in \"%3\" where %4 belongs")
        .arg(QString::fromUtf8(m_table.data(), qsizetype(m_table.size())),
            QString::fromUtf8(member(key)->type_name()), QString::fromUtf8(key.data(), qsizetype(key.size())),
            QLatin1String(wanted)));
}

QString PulledRow::id() const
{
    const Json* value = member("id");
    if (!value) {
        throw PulledPageError(QStringLiteral("A pulled row of \"%1\" has no id")
            .arg(QString::fromUtf8(m_table.data(), qsizetype(m_table.size()))));
    }
    if (!value->is_string())
        wrongType("id", "a text");
    return fromUtf8String(value->get_ref<const std::string&>());
}

std::optional<QString> PulledRow::text(std::string_view key) const
{
    const Json* value = member(key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        wrongType(key, "a text");
    return fromUtf8String(value->get_ref<const std::string&>());
}

std::optional<double> PulledRow::number(std::string_view key) const
{
    const Json* value = member(key);
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        wrongType(key, "a number");
    return value->get<double>();
}

std::optional<qint64> PulledRow::integer(std::string_view key) const
{
    const Json* value = member(key);
    if (!value)
        return std::nullopt;
    // Unsigned values above the signed range are capped before the cast: 18446744073709551615
    // becomes 9223372036854775807 instead of a negative number.
    if (value->is_number_integer())
        return value->is_number_unsigned() ? qint64(std::min<quint64>(value->get<quint64>(), quint64(INT64_MAX)))
                                           : value->get<qint64>();
    if (!value->is_number())
        wrongType(key, "a number");
    // Decimals lose their fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    const double real = std::trunc(value->get<double>());
    if (!std::isfinite(real))
        return std::nullopt;
    // Casting a double outside the qint64 range is undefined. The limits lie a little inside that
    // range, which ends near 9.223e18.
    return qint64(std::clamp(real, -9.2e18, 9.2e18));
}

std::optional<bool> PulledRow::boolean(std::string_view key) const
{
    const Json* value = member(key);
    if (!value)
        return std::nullopt;
    if (!value->is_boolean())
        wrongType(key, "true or false");
    return value->get<bool>();
}

const Json* PulledRow::list(std::string_view key) const
{
    const Json* value = member(key);
    if (value && !value->is_array())
        wrongType(key, "a list");
    return value;
}

bool PulledRow::has(std::string_view key) const
{
    return member(key) != nullptr;
}

QDateTime PulledRow::epoch()
{
    return QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
}

// Takes an ISO 8601 text or whole milliseconds since the epoch, and gives UTC. Unreadable text,
// decimals and other kinds count as no date, so a bad stamp does not stop the page.
std::optional<QDateTime> PulledRow::dateNullable(std::string_view key) const
{
    const Json* value = member(key);
    if (!value)
        return std::nullopt;
    if (value->is_string()) {
        const std::optional<qint64> ms = parseIso8601Ms(fromUtf8String(value->get_ref<const std::string&>()));
        return ms ? std::optional<QDateTime>(QDateTime::fromMSecsSinceEpoch(*ms, Qt::UTC)) : std::nullopt;
    }
    if (value->is_number_integer() && !value->is_number_unsigned())
        return QDateTime::fromMSecsSinceEpoch(value->get<qint64>(), Qt::UTC);
    // Non-negative whole numbers are parsed as unsigned, so ordinary millisecond stamps come this
    // way; those too large for qint64 give no date.
    if (value->is_number_unsigned() && value->get<quint64>() <= quint64(INT64_MAX))
        return QDateTime::fromMSecsSinceEpoch(qint64(value->get<quint64>()), Qt::UTC);
    return std::nullopt;
}

QDateTime PulledRow::date(std::string_view key) const
{
    return dateNullable(key).value_or(epoch());
}

// The pointers lead into `value`, which must outlive the result and stay unchanged. Elements that
// are not objects are left out, so positions can differ from the list's.
std::vector<const Json*> PulledRow::rowsOf(const Json* value)
{
    std::vector<const Json*> rows;
    if (!value || !value->is_array())
        return rows;
    rows.reserve(value->size());
    for (const Json& element : *value) {
        if (element.is_object())
            rows.push_back(&element);
    }
    return rows;
}

// Cuts after the last colon: "a:b:c" gives "c", an id without a colon is returned whole, and "a:"
// gives an empty text.
QString PulledRow::bareId(const QString& id)
{
    const qsizetype colon = id.lastIndexOf(u':');
    return colon < 0 ? id : id.mid(colon + 1);
}

} // namespace quillmere
