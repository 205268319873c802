/*
 * Checks a member's kind before handing it out. The typed readers go through `member`, which looks
 * the key up with `any`, tests its kind and records a violation through `fail`; from then on they
 * return nothing, so a caller can read many members and test `failed()` once. The JSON value is
 * only pointed to and must outlive the reader.
 */
#include "services/import/lookup/strict_json_reader.h"

#include <limits>

namespace quillmere {

namespace {

bool isText(const Json& value) { return value.is_string(); }
bool isWholeNumber(const Json& value) { return wholeNumberValue(value).has_value(); }
bool isNumber(const Json& value) { return value.is_number(); }
bool isList(const Json& value) { return value.is_array(); }
bool isObject(const Json& value) { return value.is_object(); }

} // namespace

std::optional<qint64> wholeNumberValue(const Json& value)
{
    // The unsigned case goes first, because `is_number_integer` is true for unsigned values too,
    // and 9223372036854775808 would not fit the `qint64` taken there.
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue > std::uint64_t(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(unsignedValue);
    }
    if (value.is_number_integer())
        return value.get<qint64>();
    return std::nullopt;
}

StrictJsonReader::StrictJsonReader(const Json& value)
    : m_object(value.is_object() ? &value : nullptr)
{
}

const Json* StrictJsonReader::any(std::string_view key) const
{
    const Json* found = m_object ? jsonMember(*m_object, key) : nullptr;
    return found && !found->is_null() ? found : nullptr;
}

void StrictJsonReader::fail(const QString& error)
{
    // `failed()` is read off this text, so an empty `error` would not count as a failure.
    if (m_error.isEmpty())
        m_error = error;
}

const Json* StrictJsonReader::member(std::string_view key, bool (*accept)(const Json&), const char* kind)
{
    if (failed())
        return nullptr;
    const Json* value = any(key);
    if (value && !accept(*value)) {
        fail(QStringLiteral("\"%1\" is not %2").arg(QString::fromUtf8(key.data(), qsizetype(key.size())),
                                                     QLatin1String(kind)));
        return nullptr;
    }
    return value;
}

std::optional<QString> StrictJsonReader::text(std::string_view key)
{
    const Json* value = member(key, isText, "a text");
    if (!value)
        return std::nullopt;
    // `member` lets only a string through, which `get_ref` relies on: it throws on another kind.
    return fromUtf8String(value->get_ref<const std::string&>());
}

std::optional<qint64> StrictJsonReader::wholeNumber(std::string_view key)
{
    const Json* value = member(key, isWholeNumber, "a whole number");
    if (!value)
        return std::nullopt;
    return wholeNumberValue(*value);
}

const Json* StrictJsonReader::number(std::string_view key)
{
    return member(key, isNumber, "a number");
}

const Json* StrictJsonReader::list(std::string_view key)
{
    return member(key, isList, "a list");
}

const Json* StrictJsonReader::object(std::string_view key)
{
    return member(key, isObject, "an object");
}

} // namespace quillmere
