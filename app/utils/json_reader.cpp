/*
 * Reads one member of a JSON object and reports how it was found along with its value. Each typed
 * read hands a shared template two functions, one that tests the kind and one that extracts the
 * value. The value is default-constructed unless the member is present, so callers check the
 * presence first.
 */
#include "utils/json_reader.h"

#include <cstdint>
#include <limits>

namespace quillmere {

namespace {

template <typename T, typename Accept, typename Take>
JsonField<T> readMember(const Json& object, std::string_view key, Accept accept, Take take)
{
    const Json* member = jsonMember(object, key);
    if (!member)
        return {JsonPresence::absent, {}};
    // Tested before the kind, so that an explicit null is not reported as a wrong kind.
    if (member->is_null())
        return {JsonPresence::null, {}};
    if (!accept(*member))
        return {JsonPresence::wrongKind, {}};
    // Reached only after accept has agreed; get and get_ref throw on a value of another kind.
    return {JsonPresence::present, take(*member)};
}

} // namespace

JsonField<QString> readJsonText(const Json& object, std::string_view key)
{
    return readMember<QString>(object, key, [](const Json& v) { return v.is_string(); },
        [](const Json& v) { return fromUtf8String(v.get_ref<const std::string&>()); });
}

JsonField<bool> readJsonBool(const Json& object, std::string_view key)
{
    return readMember<bool>(object, key, [](const Json& v) { return v.is_boolean(); },
        [](const Json& v) { return v.get<bool>(); });
}

JsonField<Json> readJsonObject(const Json& object, std::string_view key)
{
    return readMember<Json>(object, key, [](const Json& v) { return v.is_object(); },
        [](const Json& v) { return v; });
}

JsonField<Json> readJsonArray(const Json& object, std::string_view key)
{
    return readMember<Json>(object, key, [](const Json& v) { return v.is_array(); },
        [](const Json& v) { return v; });
}

JsonField<qint64> readJsonInteger(const Json& object, std::string_view key)
{
    return readMember<qint64>(object, key,
        [](const Json& v) {
            // is_number_integer is true for unsigned values as well, hence the second test:
            // 9223372036854775808 is of the wrong kind instead of wrapping to a negative number.
            return v.is_number_integer()
                && (!v.is_number_unsigned() || v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<qint64>::max()));
        },
        [](const Json& v) { return v.get<qint64>(); });
}

JsonField<double> readJsonNumber(const Json& object, std::string_view key)
{
    return readMember<double>(object, key, [](const Json& v) { return v.is_number(); },
        [](const Json& v) { return v.get<double>(); });
}

JsonField<QString> readJsonTextEither(const Json& object, std::string_view key, std::string_view alias)
{
    JsonField<QString> first = readJsonText(object, key);
    // A wrong kind under the first key is returned as it is, and the alias is not tried.
    if (!first.isMissing())
        return first;
    return readJsonText(object, alias);
}

} // namespace quillmere
