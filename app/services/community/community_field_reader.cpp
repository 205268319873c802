/*
 * Copies members of a JSON object into typed fields and remembers the first thing that was wrong.
 * A caller presets its targets, calls one method for each member and asks at the end whether the
 * reader is still ok; reading goes on after a failure, so no check is needed between calls. The
 * JSON helpers tell three cases apart (present, absent or null, wrong kind), and the methods
 * differ mainly in what they do with the second. The object is held by reference and must outlive
 * the reader.
 */
#include "services/community/community_field_reader.h"

#include "utils/iso8601.h"
#include "utils/json_reader.h"

#include <cmath>

namespace quillmere {

// An object of the wrong kind fails at once, and as the first error is kept, later complaints
// about its members cannot hide the real cause.
CommunityFieldReader::CommunityFieldReader(const Json& object, QString where) : m_object(object), m_where(std::move(where))
{
    if (!object.is_object())
        m_error = m_where + QStringLiteral(" is not an object");
}

// Gives texts such as: publication "title" is missing.
void CommunityFieldReader::fail(const char* key, const char* why)
{
    if (m_error.isEmpty())
        m_error = QStringLiteral("%1 \"%2\" %3").arg(m_where, QLatin1String(key), QLatin1String(why));
}

// Takes a nested record's error unchanged, since that text already names its own object.
void CommunityFieldReader::failWith(const QString& error)
{
    if (m_error.isEmpty())
        m_error = error;
}

// Null stands for an absent member and also for a value that is no object, so callers need one
// test.
const Json* CommunityFieldReader::member(const char* key) const
{
    return m_object.is_object() ? jsonMember(m_object, key) : nullptr;
}

QString CommunityFieldReader::textForm(const Json& value)
{
    if (value.is_string())
        return fromUtf8String(value.get_ref<const std::string&>());
    // Numbers, flags, lists and null become JSON text, so true gives "true" and null gives "null".
    return fromUtf8String(value.dump());
}

void CommunityFieldReader::optionalInteger(const char* key, std::optional<qint64>& target)
{
    const JsonField<qint64> field = readJsonInteger(m_object, key);
    if (field.isWrongKind())
        return fail(key, "is not an integer");
    // An absent member clears the target, whereas the plain integer method leaves the preset
    // alone.
    target = field.isPresent() ? std::optional<qint64>(field.value) : std::nullopt;
}

void CommunityFieldReader::cutInteger(const char* key, qint64& target)
{
    const Json* value = member(key);
    if (!value || value->is_null())
        return;
    // Whole numbers skip the detour through double, which would round large ones: 9007199254740993
    // would come back as 9007199254740992.
    if (value->is_number_integer()) {
        const JsonField<qint64> whole = readJsonInteger(m_object, key);
        if (!whole.isPresent())
            return fail(key, "is out of range");
        target = whole.value;
        return;
    }
    if (!value->is_number())
        return fail(key, "is not a number");
    // Drops the fraction without rounding: 4.9 gives 4 and -4.9 gives -4.
    const double cut = std::trunc(value->get<double>());
    // The bounds lie just inside the 64-bit range of about 9.223e18, because converting a larger
    // double is undefined. The test is negated so that a NaN, which fails both comparisons, is
    // refused as well.
    if (!(cut >= -9.2e18 && cut <= 9.2e18))
        return fail(key, "is out of range");
    target = qint64(cut);
}

void CommunityFieldReader::anyAsText(const char* key, std::optional<QString>& target)
{
    const Json* value = member(key);
    target = !value || value->is_null() ? std::nullopt : std::optional<QString>(textForm(*value));
}

// Elements of any kind are accepted: [1, null, "a"] gives "1", "null" and "a". An absent list
// replaces the preset with an empty one.
void CommunityFieldReader::textList(const char* key, QStringList& target)
{
    const JsonField<Json> field = readJsonArray(m_object, key);
    if (field.isWrongKind())
        return fail(key, "is not a list");
    QStringList texts;
    for (const Json& element : field.value)
        texts.append(textForm(element));
    target = std::move(texts);
}

// Looks at the array's presence and kind and leaves its elements to another call.
bool CommunityFieldReader::requireArray(const char* key)
{
    const JsonField<Json> field = readJsonArray(m_object, key);
    if (!field.isPresent())
        fail(key, field.isWrongKind() ? "is not a list" : "is missing");
    return field.isPresent();
}

// A wrong kind also returns an empty object, so the caller can read on while the error is kept.
Json CommunityFieldReader::optionalObject(const char* key)
{
    const JsonField<Json> field = readJsonObject(m_object, key);
    if (field.isWrongKind())
        fail(key, "is not an object");
    return field.isPresent() ? field.value : Json::object();
}

void CommunityFieldReader::requiredText(const char* key, QString& target)
{
    const JsonField<QString> field = readJsonText(m_object, key);
    if (!field.isPresent())
        return fail(key, field.isWrongKind() ? "is not text" : "is missing");
    target = field.value;
}

// Absent or null leaves the target untouched, so the caller's preset is the default; integer, real
// and flag follow the same rule.
void CommunityFieldReader::text(const char* key, QString& target)
{
    const JsonField<QString> field = readJsonText(m_object, key);
    if (field.isWrongKind())
        return fail(key, "is not text");
    if (field.isPresent())
        target = field.value;
}

// Absent or null empties the target, overriding any preset.
void CommunityFieldReader::optionalText(const char* key, std::optional<QString>& target)
{
    const JsonField<QString> field = readJsonText(m_object, key);
    if (field.isWrongKind())
        return fail(key, "is not text");
    target = field.isPresent() ? std::optional<QString>(field.value) : std::nullopt;
}

void CommunityFieldReader::integer(const char* key, qint64& target)
{
    const JsonField<qint64> field = readJsonInteger(m_object, key);
    if (field.isWrongKind())
        return fail(key, "is not an integer");
    if (field.isPresent())
        target = field.value;
}

void CommunityFieldReader::real(const char* key, double& target)
{
    const JsonField<double> field = readJsonNumber(m_object, key);
    if (field.isWrongKind())
        return fail(key, "is not a number");
    if (field.isPresent())
        target = field.value;
}

void CommunityFieldReader::flag(const char* key, bool& target)
{
    const JsonField<bool> field = readJsonBool(m_object, key);
    if (field.isWrongKind())
        return fail(key, "is not true or false");
    if (field.isPresent())
        target = field.value;
}

void CommunityFieldReader::timestamp(const char* key, QDateTime& target)
{
    const JsonField<QString> field = readJsonText(m_object, key);
    if (field.isWrongKind())
        return fail(key, "is not text");
    if (!field.isPresent())
        return;
    // An unparsable text is passed over without an error, so the preset date stands.
    if (const std::optional<QDateTime> parsed = parseIso8601(field.value))
        target = *parsed;
}

void CommunityFieldReader::requiredTimestamp(const char* key, QDateTime& target)
{
    const JsonField<QString> field = readJsonText(m_object, key);
    if (!field.isPresent())
        return fail(key, field.isWrongKind() ? "is not text" : "is missing");
    const std::optional<QDateTime> parsed = parseIso8601(field.value);
    if (!parsed)
        return fail(key, "is not a date-time");
    target = *parsed;
}

// This and the next three checks let absent and null pass and store nothing.
void CommunityFieldReader::checkText(const char* key)
{
    if (readJsonText(m_object, key).isWrongKind())
        fail(key, "is not text");
}

void CommunityFieldReader::checkInteger(const char* key)
{
    if (readJsonInteger(m_object, key).isWrongKind())
        fail(key, "is not an integer");
}

void CommunityFieldReader::checkNumber(const char* key)
{
    if (readJsonNumber(m_object, key).isWrongKind())
        fail(key, "is not a number");
}

void CommunityFieldReader::checkFlag(const char* key)
{
    if (readJsonBool(m_object, key).isWrongKind())
        fail(key, "is not true or false");
}

// Stops at the first element that is no object; the error names the list, not the element's place.
void CommunityFieldReader::checkObjectArray(const char* key)
{
    const JsonField<Json> field = readJsonArray(m_object, key);
    if (field.isWrongKind())
        return fail(key, "is not a list");
    for (const Json& element : field.value) {
        if (!element.is_object())
            return fail(key, "holds an element that is not an object");
    }
}

} // namespace quillmere
