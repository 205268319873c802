#include <gtest/gtest.h>

#include "utils/iso8601.h"

#include "support/scoped_local_zone.h"

#include <QTimeZone>

#include <ctime>

using namespace quillmere;
using quillmere::test::ScopedLocalZone;

namespace {

qint64 utcMs(const char* isoUtc)
{
    return QDateTime::fromString(QString::fromLatin1(isoUtc), Qt::ISODateWithMs).toMSecsSinceEpoch();
}

TEST(Iso8601Format, WritesUtcWithMilliseconds)
{
    const struct {
        qint64 ms;
        const char* withMs;
        const char* seconds;
    } cases[] = {
        {0, "1970-01-01T00:00:00.000Z", "1970-01-01T00:00:00Z"},
        {1'797'327'000'250, "2026-12-15T09:30:00.250Z", "2026-12-15T09:30:00Z"},
        {-1, "1969-12-31T23:59:59.999Z", "1969-12-31T23:59:59Z"},
        {951'782'400'007, "2000-02-29T00:00:00.007Z", "2000-02-29T00:00:00Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.withMs);
        EXPECT_EQ(formatIso8601Utc(c.ms), QLatin1String(c.withMs));
        EXPECT_EQ(formatIso8601UtcSeconds(c.ms), QLatin1String(c.seconds));
    }
}

// The date is worked out by arithmetic, not by QDateTime: across four-digit years, leap days and
// instants before 1970 both must name the same moment.
TEST(Iso8601Format, AgreesWithQtsCalendarFromYearOneToYear9999)
{
    const qint64 first = utcMs("0001-01-01T00:00:00.000Z");
    const qint64 last = utcMs("9999-12-31T23:59:59.999Z");
    // An odd stride of about 18 days lands on every time of day and every day of the month.
    constexpr qint64 stride = 1'578'000'037;
    for (qint64 ms = first; ms <= last; ms += stride) {
        const QString expected = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs);
        ASSERT_EQ(formatIso8601Utc(ms), expected) << ms;
    }
    for (const char* edge : {"0001-01-01T00:00:00.000Z", "1600-02-29T12:00:00.001Z", "1900-03-01T00:00:00.000Z",
             "2100-02-28T23:59:59.999Z", "9999-12-31T23:59:59.999Z"})
        EXPECT_EQ(formatIso8601Utc(utcMs(edge)), QLatin1String(edge));
}

TEST(Iso8601Format, ConvertsAnyZoneToUtcAndGivesEmptyForInvalid)
{
    const QDateTime plusTwo(QDate(2026, 12, 15), QTime(11, 30, 0, 250), QTimeZone(7200));
    EXPECT_EQ(formatIso8601Utc(plusTwo), QStringLiteral("2026-12-15T09:30:00.250Z"));
    EXPECT_EQ(formatIso8601Utc(QDateTime()), QString());
}

struct ParseCase {
    const char* name;
    const char* text;
    const char* utc; // expected instant, nullptr when the text must be refused
    bool zoned;
};

class Iso8601Parse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(Iso8601Parse, ReadsTheInstantOrRefuses)
{
    ScopedLocalZone berlin("Europe/Berlin");
    const ParseCase& c = GetParam();
    const std::optional<QDateTime> parsed = parseIso8601(QString::fromUtf8(c.text));
    if (!c.utc) {
        EXPECT_FALSE(parsed.has_value());
        EXPECT_FALSE(parseIso8601Ms(QString::fromUtf8(c.text)).has_value());
        return;
    }
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(formatIso8601Utc(*parsed), QLatin1String(c.utc));
    EXPECT_EQ(parsed->timeSpec(), c.zoned ? Qt::UTC : Qt::LocalTime);
    EXPECT_EQ(parseIso8601Ms(QString::fromUtf8(c.text)), utcMs(c.utc));
}

INSTANTIATE_TEST_SUITE_P(Cases, Iso8601Parse, ::testing::Values(
    ParseCase{"Utc", "2026-12-15T09:30:00.250Z", "2026-12-15T09:30:00.250Z", true},
    ParseCase{"LowercaseSeparatorAndZone", "2026-12-15t09:30:00z", "2026-12-15T09:30:00.000Z", true},
    ParseCase{"SpaceSeparator", "2026-12-15 09:30:00Z", "2026-12-15T09:30:00.000Z", true},
    ParseCase{"NoSeconds", "2026-12-15T09:30Z", "2026-12-15T09:30:00.000Z", true},
    ParseCase{"OffsetWithColon", "2026-12-15T11:30:00+02:00", "2026-12-15T09:30:00.000Z", true},
    ParseCase{"OffsetWithoutColon", "2026-12-15T11:30:00+0200", "2026-12-15T09:30:00.000Z", true},
    ParseCase{"OffsetHoursOnly", "2026-12-15T11:30:00+02", "2026-12-15T09:30:00.000Z", true},
    ParseCase{"NegativeHalfHourOffset", "2026-12-15T04:00:00-05:30", "2026-12-15T09:30:00.000Z", true},
    ParseCase{"OffsetCrossesMidnight", "2026-12-15T01:00:00+03:00", "2026-12-14T22:00:00.000Z", true},
    ParseCase{"OneFractionDigit", "2026-12-15T09:30:00.1Z", "2026-12-15T09:30:00.100Z", true},
    ParseCase{"NineFractionDigitsCut", "2026-12-15T09:30:00.123999999Z", "2026-12-15T09:30:00.123Z", true},
    ParseCase{"CommaFraction", "2026-12-15T09:30:00,5Z", "2026-12-15T09:30:00.500Z", true},
    ParseCase{"SurroundingSpaces", "  2026-12-15T09:30:00Z \n", "2026-12-15T09:30:00.000Z", true},
    ParseCase{"LeapDay", "2024-02-29T12:00:00Z", "2024-02-29T12:00:00.000Z", true},
    ParseCase{"LocalWinterTime", "2026-12-15T10:30:00", "2026-12-15T09:30:00.000Z", false},
    ParseCase{"LocalSummerTime", "2026-07-01T12:00:00.5", "2026-07-01T10:00:00.500Z", false},
    ParseCase{"DateOnlyIsLocalMidnight", "2026-12-15", "2026-12-14T23:00:00.000Z", false},
    ParseCase{"SpringGapMovesForward", "2026-03-29T02:30:00", "2026-03-29T01:30:00.000Z", false},
    ParseCase{"AutumnOverlapTakesEarlier", "2026-10-25T02:30:00", "2026-10-25T00:30:00.000Z", false},
    ParseCase{"AfterAutumnOverlap", "2026-10-25T03:30:00", "2026-10-25T02:30:00.000Z", false},
    ParseCase{"Empty", "", nullptr, false},
    ParseCase{"MonthOutOfRange", "2026-13-01", nullptr, false},
    ParseCase{"NoSuchDay", "2026-02-29", nullptr, false},
    ParseCase{"Hour24", "2026-12-15T24:00:00Z", nullptr, false},
    ParseCase{"Minute60", "2026-12-15T09:60Z", nullptr, false},
    ParseCase{"EmptyFraction", "2026-12-15T09:30:00.Z", nullptr, false},
    ParseCase{"TenFractionDigits", "2026-12-15T09:30:00.1234567890Z", nullptr, false},
    ParseCase{"OneDigitOffset", "2026-12-15T09:30:00+2", nullptr, false},
    ParseCase{"OffsetWithDanglingColon", "2026-12-15T09:30:00+02:", nullptr, false},
    ParseCase{"OffsetOutOfRange", "2026-12-15T09:30:00+24:00", nullptr, false},
    ParseCase{"UnknownSeparator", "2026-12-15X09:30", nullptr, false},
    ParseCase{"DayFirst", "15.12.2026", nullptr, false},
    ParseCase{"TrailingText", "2026-12-15T09:30:00Zjunk", nullptr, false},
    ParseCase{"DateWithTrailingSeparator", "2026-12-15T", nullptr, false},
    ParseCase{"FullWidthDigits", "２０２６-12-15", nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Iso8601Parse, LocalTimesFollowTheUsersZone)
{
    ScopedLocalZone newYork("America/New_York");
    // In New York the autumn hour 01:00-02:00 repeats; the earlier one is still daylight time.
    EXPECT_EQ(parseIso8601Ms(u"2026-11-01T01:30:00"), utcMs("2026-11-01T05:30:00Z"));
    EXPECT_EQ(parseIso8601Ms(u"2026-03-08T02:30:00"), utcMs("2026-03-08T07:30:00Z"));
    EXPECT_EQ(parseIso8601Ms(u"2026-12-15"), utcMs("2026-12-15T05:00:00Z"));
}

TEST(Iso8601Parse, ReadsBackWhatItWrites)
{
    for (qint64 ms = -86'400'000LL * 400; ms < 86'400'000LL * 365 * 80; ms += 7'777'777'777LL + 13) {
        SCOPED_TRACE(ms);
        EXPECT_EQ(parseIso8601Ms(formatIso8601Utc(ms)), ms);
        EXPECT_EQ(parseIso8601Ms(formatIso8601UtcSeconds(ms)), ms - ((ms % 1000) + 1000) % 1000);
    }
}

TEST(Iso8601Micros, WritesSixDigitsOnlyForASubMillisecondPart)
{
    const qint64 base = 1'714'584'600'000'000LL; // 2024-05-01T17:30:00Z
    const struct {
        qint64 micros;
        const char* text;
    } cases[] = {
        {base, "2024-05-01T17:30:00.000Z"},
        {base + 123'000, "2024-05-01T17:30:00.123Z"},
        {base + 123'456, "2024-05-01T17:30:00.123456Z"},
        {base + 7, "2024-05-01T17:30:00.000007Z"},
        {-1, "1969-12-31T23:59:59.999999Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatIso8601UtcMicros(c.micros), QString::fromLatin1(c.text));
        EXPECT_EQ(parseIso8601Micros(QString::fromLatin1(c.text)), c.micros);
    }
}

TEST(Iso8601Micros, ReadsAnyFractionLengthAndCutsPastTheSixthDigit)
{
    const qint64 base = 1'714'584'600'000'000LL;
    EXPECT_EQ(parseIso8601Micros(u"2024-05-01T17:30:00Z"), base);
    EXPECT_EQ(parseIso8601Micros(u"2024-05-01T17:30:00.5Z"), base + 500'000);
    EXPECT_EQ(parseIso8601Micros(u"2024-05-01T17:30:00.1234Z"), base + 123'400);
    EXPECT_EQ(parseIso8601Micros(u"2024-05-01T17:30:00.123456789Z"), base + 123'456);
    EXPECT_EQ(parseIso8601Micros(u"2024-05-01T19:30:00.000001+02:00"), base + 1);
    EXPECT_EQ(parseIso8601Ms(u"2024-05-01T17:30:00.123456Z"), base / 1000 + 123);
    EXPECT_FALSE(parseIso8601Micros(u"2024-05-01T17:30:00.Z"));
}

} // namespace
