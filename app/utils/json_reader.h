#pragma once

#include "utils/json.h"

#include <QString>

#include <string_view>

namespace quillmere {

// How one member of a JSON object was found. Server records read strictly need to tell a
// missing member from an explicit null and from a value of the wrong kind (a number where a
// text belongs), which the forgiving jsonString() and friends fold into one fallback.
enum class JsonPresence { absent, null, wrongKind, present };

template <typename T>
struct JsonField {
    JsonPresence presence = JsonPresence::absent;
    T value{};

    bool isPresent() const { return presence == JsonPresence::present; }
    // Absent or null: the cases a reader may fill with its default.
    bool isMissing() const { return presence == JsonPresence::absent || presence == JsonPresence::null; }
    bool isWrongKind() const { return presence == JsonPresence::wrongKind; }
};

// Typed reads of one member of `object`; a `object` that is no object reads every member as
// absent. Nothing throws.
JsonField<QString> readJsonText(const Json& object, std::string_view key);
JsonField<bool> readJsonBool(const Json& object, std::string_view key);
JsonField<Json> readJsonObject(const Json& object, std::string_view key);
JsonField<Json> readJsonArray(const Json& object, std::string_view key);
// A JSON integer only: 4.0 and 4.5 are of the wrong kind, as is one beyond 64 bits.
JsonField<qint64> readJsonInteger(const Json& object, std::string_view key);
// Any JSON number, as a real.
JsonField<double> readJsonNumber(const Json& object, std::string_view key);

// The first of two spellings that is neither absent nor null (camelCase before snake_case).
JsonField<QString> readJsonTextEither(const Json& object, std::string_view key, std::string_view alias);

} // namespace quillmere
