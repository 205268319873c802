/*
 * Writes each member of a row as its key followed by exactly one value, straight to the shared
 * JsonTextWriter, so calls must come in the order the members should have. An absent optional
 * still gets its key, with null, which keeps the set of keys the same for each row.
 */
#include "services/sync/wire_text_fields.h"

#include "utils/iso8601.h"
#include "utils/json_text_writer.h"

namespace quillmere {

void WireTextFields::text(const char* key, const QString& value)
{
    m_out.key(key);
    m_out.string(value);
}

void WireTextFields::text(const char* key, const std::optional<QString>& value)
{
    m_out.key(key);
    value ? m_out.string(*value) : m_out.null();
}

void WireTextFields::integer(const char* key, qint64 value)
{
    m_out.key(key);
    m_out.integer(value);
}

void WireTextFields::integer(const char* key, const std::optional<qint64>& value)
{
    m_out.key(key);
    value ? m_out.integer(*value) : m_out.null();
}

void WireTextFields::boolean(const char* key, bool value)
{
    m_out.key(key);
    m_out.boolean(value);
}

void WireTextFields::real(const char* key, double value)
{
    m_out.key(key);
    m_out.real(value);
}

void WireTextFields::time(const char* key, const QDateTime& when)
{
    m_out.key(key);
    m_out.string(formatIso8601Utc(when));
}

void WireTextFields::instant(const char* key, const std::optional<QDateTime>& when)
{
    m_out.key(key);
    // The optional is tested before it is dereferenced.
    when && when->isValid() ? m_out.string(formatIso8601Utc(*when)) : m_out.null();
}

} // namespace quillmere
