/*
 * Converts between instants, held as milliseconds or microseconds since 1970, and ISO-8601 text.
 * The formatters all go through formatUtc, which does its own calendar arithmetic for four-digit
 * years and leaves other years to QDate. The parsers all go through parseInstant, which reads left
 * to right with a shared position and gives up at the first mismatch; they differ only in how much
 * of its result they keep. A text without a zone is resolved through the system's local time zone,
 * so its instant depends on the machine.
 */
#include "utils/iso8601.h"

#include <QTimeZone>

#include <algorithm>

namespace quillmere {

namespace {

constexpr qint64 kDayMs = 86'400'000;

// Writes `value` as `width` digits at `p`.
char16_t* putDigits(char16_t* p, int value, int width)
{
    // Fills from the right because value % 10 yields the last digit first; unused places become 0,
    // so 7 at width 2 is "07".
    for (int i = width - 1; i >= 0; --i) {
        p[i] = char16_t(u'0' + value % 10);
        value /= 10;
    }
    return p + width;
}

// A subMsMicros of 0 to 999 adds three more fraction digits; the default -1 leaves them out.
QString formatUtc(qint64 msSinceEpoch, bool withMs, int subMsMicros = -1)
{
    // Floor division, so instants before 1970 fall on the day they belong to.
    const qint64 days = msSinceEpoch >= 0 ? msSinceEpoch / kDayMs : -((-msSinceEpoch + kDayMs - 1) / kDayMs);
    // Stays in 0..86399999: for -1 ms, days is -1 and this is 86399999, which is 23:59:59.999 on
    // 1969-12-31.
    const qint64 msOfDay = msSinceEpoch - days * kDayMs;
    // Civil date of a day count (proleptic Gregorian, year 0 = 1 BC): shifted so years start in March.
    const qint64 z = days + 719468;
    // An era is 400 years, or 146097 days; taking off 146096 first makes the division round down
    // for negative z.
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 dayOfEra = z - era * 146097;
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0, so January and February are 10 and 11 and fall into the next
    // civil year, hence the + 1 below. Day 0 has era 4, yearOfEra 369 and dayOfYear 306; mp is 10,
    // which gives day 1, month 1 and year 369 + 1600 + 1 = 1970.
    const qint64 mp = (5 * dayOfYear + 2) / 153;
    const int day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    const qint64 year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    if (year < 1 || year > 9999) {
        // Outside four-digit years QDate's own calendar (no year 0) decides.
        const QDateTime utc = QDateTime::fromMSecsSinceEpoch(msSinceEpoch, Qt::UTC);
        const QDate d = utc.date();
        const QTime t = utc.time();
        QString text = QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d", d.year(), d.month(), d.day(),
                                         t.hour(), t.minute(), t.second());
        if (withMs)
            text += QString::asprintf(".%03d", t.msec());
        if (subMsMicros >= 0)
            text += QString::asprintf("%03d", subMsMicros);
        return text + QLatin1Char('Z');
    }
    const int ms = int(msOfDay);
    // The longest text, with six fraction digits, takes 27 units. This relies on the branch above
    // having taken every year that is not 1 to 9999.
    char16_t buffer[32];
    char16_t* p = putDigits(buffer, int(year), 4);
    *p++ = u'-';
    p = putDigits(p, month, 2);
    *p++ = u'-';
    p = putDigits(p, day, 2);
    *p++ = u'T';
    p = putDigits(p, ms / 3'600'000, 2);
    *p++ = u':';
    p = putDigits(p, ms / 60'000 % 60, 2);
    *p++ = u':';
    p = putDigits(p, ms / 1000 % 60, 2);
    if (withMs) {
        *p++ = u'.';
        p = putDigits(p, ms % 1000, 3);
    }
    if (subMsMicros >= 0)
        p = putDigits(p, subMsMicros, 3);
    *p++ = u'Z';
    return QString(reinterpret_cast<const QChar*>(buffer), p - buffer);
}

// Reads exactly `count` ASCII digits at `pos`, moving past them.
bool readDigits(QStringView text, qsizetype& pos, int count, int& value)
{
    if (pos + count > text.size())
        return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[pos + i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    // The position moves only on success, so a failed read leaves it where it was.
    pos += count;
    return true;
}

// Leaves the position alone on a mismatch, so callers can try several characters in turn.
bool readChar(QStringView text, qsizetype& pos, char16_t c)
{
    if (pos < text.size() && text[pos].unicode() == c) {
        ++pos;
        return true;
    }
    return false;
}

int localOffsetSecondsAt(qint64 msSinceEpoch)
{
    return QDateTime::fromMSecsSinceEpoch(msSinceEpoch, Qt::LocalTime).offsetFromUtc();
}

// The instant of a local wall-clock time, as ECMAScript resolves it: of two instants (autumn
// overlap) the earlier, in a spring gap the time read with the offset from before the change.
qint64 localWallClockToMs(qint64 wallAsUtcMs)
{
    // Looks a day to each side to get the offsets in force before and after a nearby change.
    const int before = localOffsetSecondsAt(wallAsUtcMs - kDayMs);
    const int after = localOffsetSecondsAt(wallAsUtcMs + kDayMs);
    std::optional<qint64> best;
    for (const int offset : {before, after}) {
        const qint64 candidate = wallAsUtcMs - qint64(offset) * 1000;
        // A candidate counts only if its offset really holds at that instant. When clocks go from
        // +2 back to +1 at 01:00 UTC, 02:30 fits both 00:30 and 01:30 UTC, and the earlier wins.
        if (localOffsetSecondsAt(candidate) == offset && (!best || candidate < *best))
            best = candidate;
    }
    // In a gap neither fits: with +1 going to +2 at 01:00 UTC, 02:30 becomes 01:30 UTC, which
    // reads as 03:30 local.
    return best ? *best : wallAsUtcMs - qint64(before) * 1000;
}

struct ParsedInstant {
    qint64 ms = 0;
    int subMsMicros = 0; // 0..999, after ms
    bool zoned = false;
};

std::optional<ParsedInstant> parseInstant(QStringView input)
{
    const QStringView text = input.trimmed();
    qsizetype pos = 0;
    int year = 0, month = 0, day = 0;
    if (!readDigits(text, pos, 4, year) || !readChar(text, pos, u'-') ||
        !readDigits(text, pos, 2, month) || !readChar(text, pos, u'-') ||
        !readDigits(text, pos, 2, day))
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;

    int hour = 0, minute = 0, second = 0, ms = 0, subMsMicros = 0;
    if (pos < text.size()) {
        if (!readChar(text, pos, u'T') && !readChar(text, pos, u't') && !readChar(text, pos, u' '))
            return std::nullopt;
        if (!readDigits(text, pos, 2, hour) || !readChar(text, pos, u':') ||
            !readDigits(text, pos, 2, minute))
            return std::nullopt;
        if (readChar(text, pos, u':')) {
            if (!readDigits(text, pos, 2, second))
                return std::nullopt;
            if (readChar(text, pos, u'.') || readChar(text, pos, u',')) {
                int digits = 0;
                int digit = 0;
                // Reads up to ten digits so that the check below can tell a tenth from the nine
                // allowed; digits seven to nine are read but dropped.
                while (digits < 10 && readDigits(text, pos, 1, digit)) {
                    if (digits < 3)
                        ms = ms * 10 + digit;
                    else if (digits < 6)
                        subMsMicros = subMsMicros * 10 + digit;
                    ++digits;
                }
                if (digits == 0 || digits > 9)
                    return std::nullopt;
                // Scales short fractions up: ".5" has ms 5, which becomes 500, and ".2504" keeps
                // ms 250 while its 4 becomes 400 microseconds.
                for (int i = digits; i < 3; ++i)
                    ms *= 10;
                for (int i = std::max(digits, 3); i < 6; ++i)
                    subMsMicros *= 10;
            }
        }
    }
    // Hour 24 and a leap second's 60 are refused too.
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;

    std::optional<int> offsetMinutes;
    if (readChar(text, pos, u'Z') || readChar(text, pos, u'z')) {
        offsetMinutes = 0;
    } else if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        const int sign = text[pos] == u'-' ? -1 : 1;
        ++pos;
        int offHours = 0, offMinutes = 0;
        if (!readDigits(text, pos, 2, offHours))
            return std::nullopt;
        const bool colon = readChar(text, pos, u':');
        // A colon demands minutes, and so does any text left after the hours; "+02" ends here with
        // 0 minutes.
        if ((colon || pos < text.size()) && !readDigits(text, pos, 2, offMinutes))
            return std::nullopt;
        if (offHours > 23 || offMinutes > 59)
            return std::nullopt;
        offsetMinutes = sign * (offHours * 60 + offMinutes);
    }
    if (pos != text.size())
        return std::nullopt;

    // The fields are first read as if they were UTC, then moved by the offset: 12:00+02:00 becomes
    // 10:00 UTC.
    const qint64 wallAsUtc =
        QDateTime(date, QTime(hour, minute, second, ms), Qt::UTC).toMSecsSinceEpoch();
    if (offsetMinutes)
        return ParsedInstant{wallAsUtc - qint64(*offsetMinutes) * 60'000, subMsMicros, true};
    return ParsedInstant{localWallClockToMs(wallAsUtc), subMsMicros, false};
}

} // namespace

std::optional<qint64> parseIso8601Ms(QStringView text)
{
    const std::optional<ParsedInstant> parsed = parseInstant(text);
    return parsed ? std::optional<qint64>(parsed->ms) : std::nullopt;
}

std::optional<qint64> parseIso8601Micros(QStringView text)
{
    const std::optional<ParsedInstant> parsed = parseInstant(text);
    // The microseconds count forward from ms, so they are added for instants before 1970 as well.
    return parsed ? std::optional<qint64>(parsed->ms * 1000 + parsed->subMsMicros) : std::nullopt;
}

std::optional<QDateTime> parseIso8601(QStringView text)
{
    const std::optional<ParsedInstant> parsed = parseInstant(text);
    if (!parsed)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(parsed->ms, parsed->zoned ? Qt::UTC : Qt::LocalTime);
}

QString formatIso8601Utc(qint64 msSinceEpoch)
{
    return formatUtc(msSinceEpoch, true);
}

QString formatIso8601Utc(const QDateTime& when)
{
    return when.isValid() ? formatUtc(when.toMSecsSinceEpoch(), true) : QString();
}

QString formatIso8601UtcSeconds(qint64 msSinceEpoch)
{
    return formatUtc(msSinceEpoch, false);
}

QString formatIso8601UtcMicros(qint64 microsSinceEpoch)
{
    // Floor division, so instants before 1970 keep a fraction in 0..999.
    const qint64 ms = microsSinceEpoch >= 0 ? microsSinceEpoch / 1000 : -((-microsSinceEpoch + 999) / 1000);
    // For -1 µs, ms is -1 and the rest is 999, written as 23:59:59.999999.
    const int rest = int(microsSinceEpoch - ms * 1000);
    return formatUtc(ms, true, rest == 0 ? -1 : rest);
}

} // namespace quillmere
