#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace quillmere {

// Key order matters on the wire and in exported files, so every JSON value of the app is ordered.
using Json = nlohmann::ordered_json;

// The outcome of parsing outside JSON: the value, or an error text saying where it broke.
struct [[nodiscard]] JsonParseResult {
    Json value;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Deeper nesting than this is refused at parse time: writing and walking values recurse.
inline constexpr int kMaxJsonDepth = 512;

// Never throws. A leading UTF-8 byte order mark is skipped; invalid UTF-8 inside strings, lone
// surrogate escapes, trailing text and nesting deeper than kMaxJsonDepth are errors.
JsonParseResult parseJson(QByteArrayView utf8);
JsonParseResult parseJson(QStringView text);

// UTF-16 -> UTF-8 with lone surrogates written as U+FFFD (Qt itself writes '?').
std::string toUtf8String(QStringView text);
// UTF-8 -> UTF-16 with invalid sequences read as U+FFFD.
QString fromUtf8String(std::string_view utf8);
inline Json toJson(QStringView text) { return Json(toUtf8String(text)); }
// The text of a string value (an array element, say); the fallback for any other kind.
QString jsonStringValue(const Json& value, const QString& fallback = {});

// Typed reads of one member of an object. A missing member, a value of another kind or a
// `value` that is no object gives the fallback; nothing throws.
// Integers accept whole reals (4.0) but not 4.5; reals accept any number.
const Json* jsonMember(const Json& value, std::string_view key);
QString jsonString(const Json& value, std::string_view key, const QString& fallback = {});
qint64 jsonInt(const Json& value, std::string_view key, qint64 fallback = 0);
double jsonDouble(const Json& value, std::string_view key, double fallback = 0.0);
bool jsonBool(const Json& value, std::string_view key, bool fallback = false);
// An object or array member, or an empty object / array.
Json jsonObject(const Json& value, std::string_view key);
Json jsonArray(const Json& value, std::string_view key);

// Output as ECMAScript's JSON.stringify would give it where readers notice: non-ASCII stays
// UTF-8, integers have no fraction, key order is kept, NaN and infinities write null. Reals
// keep a fraction so they read back as reals: 4.0 writes "4.0" (JSON.stringify writes "4"),
// and exponents have two digits ("1e-07"). Invalid UTF-8 inside strings writes as U+FFFD.
enum class JsonStyle { Compact, Indented };
QByteArray writeJson(const Json& value, JsonStyle style = JsonStyle::Compact);
inline QString writeJsonText(const Json& value, JsonStyle style = JsonStyle::Compact)
{
    return QString::fromUtf8(writeJson(value, style));
}

} // namespace quillmere
