/*
 * Checks the English phrase for how long ago something was. formatRelativeAgeMs is tested with
 * ages in milliseconds on both sides of each change of wording, and formatRelativeTime with two
 * instants, the second taken as now.
 */
#include <gtest/gtest.h>

#include "support/qt_print.h"

#include "utils/relative_time.h"

using quillmere::formatRelativeAgeMs;
using quillmere::formatRelativeTime;

namespace {

constexpr qint64 kSecond = 1000;
constexpr qint64 kMinute = 60 * kSecond;
constexpr qint64 kHour = 60 * kMinute;
constexpr qint64 kDay = 24 * kHour;

} // namespace

TEST(RelativeTime, NamesEveryBandWithItsEdges)
{
    struct Case {
        qint64 ageMs;
        const char* text;
    };
    // The age itself picks the wording and only then is the number rounded, so 44 minutes 31
    // seconds reads "45 minutes" and does not become "about an hour". Months count as 30 days and
    // years as 365: 364 days are 12.13 months and still read "12 months".
    const Case cases[] = {
        {0, "a moment ago"},
        {44 * kSecond + 999, "a moment ago"},
        {45 * kSecond, "a minute ago"},
        {89 * kSecond, "a minute ago"},
        {90 * kSecond, "2 minutes ago"},            // 1.5 rounds up
        {44 * kMinute + 29 * kSecond, "44 minutes ago"},
        {44 * kMinute + 31 * kSecond, "45 minutes ago"}, // rounded, still under 45
        {45 * kMinute, "about an hour ago"},
        {89 * kMinute, "about an hour ago"},
        {90 * kMinute, "2 hours ago"},
        {23 * kHour + 40 * kMinute, "24 hours ago"},
        {24 * kHour, "a day ago"},
        {47 * kHour, "a day ago"},
        {48 * kHour, "2 days ago"},
        {29 * kDay + 13 * kHour, "30 days ago"},
        {30 * kDay, "about a month ago"},
        {59 * kDay, "about a month ago"},
        {60 * kDay, "2 months ago"},
        {44 * kDay + 60 * kDay, "3 months ago"},  // 104 / 30 = 3.47
        {105 * kDay, "4 months ago"},             // 3.5 rounds up
        {364 * kDay, "12 months ago"},
        {365 * kDay, "about a year ago"},
        {729 * kDay, "about a year ago"},
        {730 * kDay, "2 years ago"},
        {912 * kDay, "2 years ago"},              // 2.4986
        {913 * kDay, "3 years ago"},              // 2.5014
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ageMs);
        EXPECT_EQ(formatRelativeAgeMs(c.ageMs), QString::fromLatin1(c.text));
    }
}

TEST(RelativeTime, TakesTheFutureAndInvalidInstantsAsNow)
{
    // A fixed now keeps the result independent of the clock. One hour ahead gives a negative age,
    // which reads like no age at all.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000, Qt::UTC);
    EXPECT_EQ(formatRelativeTime(now.addSecs(3600), now), QStringLiteral("a moment ago"));
    EXPECT_EQ(formatRelativeTime(QDateTime(), now), QStringLiteral("a moment ago"));
    EXPECT_EQ(formatRelativeTime(now.addDays(-3), now), QStringLiteral("3 days ago"));
}
