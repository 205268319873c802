/*
 * Turns UTF-8 or UTF-16 text into ordered JSON values, reads single members back out with a
 * fallback, and writes values as bytes. UTF-8 text passes a depth scan first, then the parser
 * feeds a builder, and failures end up as error text in the result. UTF-16 text that the direct
 * reader does not accept is converted and takes that same path. The keyed reads go through one
 * lookup, so a missing key and a value that is no object end alike. No state is kept between
 * calls.
 */
#include "utils/json.h"

#include <cmath>

#include "utils/json_sax_builder.h"
#include "utils/json_utf16_reader.h"

namespace quillmere {

namespace {

// Finds nesting beyond the limit without parsing, so a hostile file cannot exhaust the stack.
bool nestsTooDeep(QByteArrayView utf8)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : utf8) {
        if (inString) {
            // Brackets inside strings must not count, so the string's end has to be found exactly.
            // In "a\"[" the backslash marks the next quote as escaped, and the string stays open
            // past it.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With the limit at 512, 512 open containers pass and the 513th stops the scan.
            if (++depth > kMaxJsonDepth)
                return true;
        } else if (c == ']' || c == '}') {
            // A stray closer can take this below zero; the parser rejects such text afterwards.
            --depth;
        }
    }
    return false;
}

// nlohmann prefixes every message with "[json.exception.parse_error.101] ".
QString exceptionText(const char* what)
{
    QString text = QString::fromUtf8(what);
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype end = text.indexOf(QLatin1String("] "));
        // Without a "] " the index is -1 and the message stays whole. The 2 covers the bracket and
        // the space.
        if (end > 0)
            text.remove(0, end + 2);
    }
    return text;
}

bool isWholeNumber(const Json& value)
{
    if (value.is_number_integer())
        return true;
    if (!value.is_number_float())
        return false;
    const double d = value.get<double>();
    // The bound lies just under 2^63 (about 9.223e18), because jsonInt casts the result to qint64
    // and a cast out of range is undefined. So 4.0 passes, while 4.5 and 1e19 do not.
    return std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.2e18;
}

// UTF-8 with each lone surrogate as U+FFFD.
QByteArray utf8WithoutLoneSurrogates(QStringView text)
{
    // Stays null until the first lone surrogate turns up, so well-formed text is converted without
    // an extra copy.
    QString repaired;
    const QChar* chars = text.data();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = chars[i].unicode();
        const bool high = QChar::isHighSurrogate(c);
        const bool paired = high && i + 1 < n && QChar::isLowSurrogate(chars[i + 1].unicode());
        if (paired) {
            // Steps over the low half as well; otherwise the next round would take it for a lone
            // one.
            ++i;
            continue;
        }
        if (high || QChar::isLowSurrogate(c)) {
            if (repaired.isNull())
                repaired = text.toString();
            // One unit replaces one unit, so positions in the source and in the copy stay the
            // same.
            repaired[i] = QChar::ReplacementCharacter;
        }
    }
    return repaired.isNull() ? text.toUtf8() : repaired.toUtf8();
}

} // namespace

JsonParseResult parseJson(QByteArrayView utf8)
{
    JsonParseResult result;
    if (nestsTooDeep(utf8)) {
        result.error = QStringLiteral("nesting deeper than %1 levels").arg(kMaxJsonDepth);
        return result;
    }
    try {
        // Our own builder: nlohmann's places each member with a walk over the object so far.
        JsonSaxBuilder builder;
        // The final true makes the parse strict: anything but whitespace after the first value is
        // an error.
        if (Json::sax_parse(utf8.begin(), utf8.end(), &builder, Json::input_format_t::json, true))
            result.value = builder.takeValue();
        else
            result.error = exceptionText(builder.errorText().c_str());
    } catch (const Json::exception& e) {
        // ok() looks only at the error text, so the value is reset to null to keep a half-made one
        // from leaking out.
        result.value = Json();
        result.error = exceptionText(e.what());
    } catch (const std::exception& e) {
        result.value = Json();
        result.error = QString::fromUtf8(e.what());
    }
    return result;
}

JsonParseResult parseJson(QStringView text)
{
    // Most texts are valid: read them straight from UTF-16. Anything unusual is left to the
    // full parser, which gives the verdict and the message.
    if (std::optional<Json> value = JsonUtf16Reader::read(text))
        return {std::move(*value), {}};
    const QByteArray utf8 = utf8WithoutLoneSurrogates(text);
    return parseJson(QByteArrayView(utf8));
}

std::string toUtf8String(QStringView text)
{
    const QByteArray bytes = utf8WithoutLoneSurrogates(text);
    return std::string(bytes.constData(), size_t(bytes.size()));
}

QString fromUtf8String(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// The pointer leads into `value` and holds only while that lives unchanged. The ordered map is
// searched member by member, so each lookup costs time in the object's width.
const Json* jsonMember(const Json& value, std::string_view key)
{
    if (!value.is_object())
        return nullptr;
    const auto it = value.find(key);
    return it == value.end() ? nullptr : &*it;
}

QString jsonStringValue(const Json& value, const QString& fallback)
{
    return value.is_string() ? fromUtf8String(value.get_ref<const std::string&>()) : fallback;
}

QString jsonString(const Json& value, std::string_view key, const QString& fallback)
{
    const Json* member = jsonMember(value, key);
    return member ? jsonStringValue(*member, fallback) : fallback;
}

qint64 jsonInt(const Json& value, std::string_view key, qint64 fallback)
{
    const Json* member = jsonMember(value, key);
    if (!member || !isWholeNumber(*member))
        return fallback;
    // nlohmann keeps non-negative parsed integers as unsigned, and get<qint64> would wrap the
    // large ones: 18446744073709551615 would come back as -1.
    if (member->is_number_unsigned() && member->get<quint64>() > quint64(INT64_MAX))
        return fallback;
    // The cast drops no fraction, since isWholeNumber has let only whole reals through.
    return member->is_number_float() ? qint64(member->get<double>()) : member->get<qint64>();
}

double jsonDouble(const Json& value, std::string_view key, double fallback)
{
    const Json* member = jsonMember(value, key);
    // Integers are converted too, and beyond 2^53 they may be rounded.
    return member && member->is_number() ? member->get<double>() : fallback;
}

bool jsonBool(const Json& value, std::string_view key, bool fallback)
{
    const Json* member = jsonMember(value, key);
    return member && member->is_boolean() ? member->get<bool>() : fallback;
}

// Returns a deep copy, so changes to it do not reach `value`; jsonMember avoids that cost for
// large members.
Json jsonObject(const Json& value, std::string_view key)
{
    const Json* member = jsonMember(value, key);
    return member && member->is_object() ? *member : Json::object();
}

Json jsonArray(const Json& value, std::string_view key)
{
    const Json* member = jsonMember(value, key);
    return member && member->is_array() ? *member : Json::array();
}

QByteArray writeJson(const Json& value, JsonStyle style)
{
    const int indent = style == JsonStyle::Indented ? 2 : -1;
    // The replace handler matters: with the default one, dump throws on invalid UTF-8.
    const std::string text = value.dump(indent, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

} // namespace quillmere
