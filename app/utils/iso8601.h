#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

namespace quillmere {

// ISO-8601 texts as the wire and the export files carry them.

// "2026-12-15T09:30:00.250Z": UTC with milliseconds, as ECMAScript's toISOString writes.
QString formatIso8601Utc(qint64 msSinceEpoch);
// Empty for an invalid date-time.
QString formatIso8601Utc(const QDateTime& when);
// "2026-12-15T09:30:00Z": the same without the fraction.
QString formatIso8601UtcSeconds(qint64 msSinceEpoch);
// From microseconds: three fraction digits, or six when the instant has a sub-millisecond part.
// Server cursors carry microseconds; cutting them to milliseconds would pull the same rows again.
QString formatIso8601UtcMicros(qint64 microsSinceEpoch);

// Reads "YYYY-MM-DD" optionally followed by 'T', 't' or a space and "HH:MM", ":SS", a fraction
// of 1 to 9 digits after '.' or ',' (cut to milliseconds) and a zone "Z", "+HH:MM", "+HHMM" or
// "+HH". Surrounding spaces are ignored; anything else, or a field out of range, gives none.
// With a zone the result is in UTC. Without one (and for a date alone, at midnight) the text is
// the user's local wall-clock time, so the result is a local date-time; a wall-clock time that a
// daylight-saving change skips moves forward by the length of the gap, and one that occurs twice
// is read as the earlier instant.
std::optional<QDateTime> parseIso8601(QStringView text);
std::optional<qint64> parseIso8601Ms(QStringView text);
// The same reading with the fraction kept to microseconds (digits past the sixth are cut).
std::optional<qint64> parseIso8601Micros(QStringView text);

} // namespace quillmere
