/*
 * Checks dates and names written for a locale: formatSkeleton turns a list of wanted fields into
 * text, patternForSkeleton shows the pattern it leads to, and monthName and weekdayName give
 * single names. Most formatting cases share kEvening, a fixed instant in UTC, so the results do
 * not depend on the machine's clock or zone. The last test calls formatSkeleton from several
 * threads and compares with texts made beforehand on one thread.
 */
#include <gtest/gtest.h>

#include "utils/locale_dates.h"

#include <QThread>
#include <QTimeZone>

#include <atomic>
#include <memory>
#include <vector>

using namespace quillmere;

namespace {

// Tuesday 15 December 2026, 18:05 in UTC.
const QDateTime kEvening(QDate(2026, 12, 15), QTime(18, 5), Qt::UTC);

// A skeleton says which fields to show and how wide, not their order or punctuation: yMMMd gives
// "Dec 15, 2026" in English and "15. Dez. 2026" in German. The j asks for the locale's own hour
// form, so jm is 6:05 PM in English and 18:05 in German. Other locale data may space or order
// these texts differently.
TEST(LocaleDates, FormatsSkeletonsInEachLocalesOwnPattern)
{
    // Expected texts are ICU 72's (CLDR 42); "\u202F" is the narrow no-break space
    // that English puts before PM and Russian before "г."
    const struct {
        const char* locale;
        const char* skeleton;
        const char16_t* text;
    } cases[] = {
        {"en", "yMMMd", u"Dec 15, 2026"},
        {"de", "yMMMd", u"15. Dez. 2026"},
        {"ja", "yMMMd", u"2026年12月15日"},
        {"ru", "yMMMd", u"15 дек. 2026\u202Fг."},
        {"en", "yMMMMEEEEd", u"Tuesday, December 15, 2026"},
        {"de", "yMMMMEEEEd", u"Dienstag, 15. Dezember 2026"},
        {"ja", "yMMMMEEEEd", u"2026年12月15日火曜日"},
        {"ru", "yMMMMEEEEd", u"вторник, 15 декабря 2026\u202Fг."},
        {"en", "MMMd", u"Dec 15"},
        {"de", "MMMd", u"15. Dez."},
        {"ja", "MMMd", u"12月15日"},
        {"ru", "MMMd", u"15 дек."},
        {"en", "yMd", u"12/15/2026"},
        {"de", "yMd", u"15.12.2026"},
        {"ja", "yMd", u"2026/12/15"},
        {"ru", "yMd", u"15.12.2026"},
        {"en", "jm", u"6:05\u202FPM"},
        {"de", "jm", u"18:05"},
        {"ja", "jm", u"18:05"},
        {"ru", "jm", u"18:05"},
        {"de-DE", "yMMMd", u"15. Dez. 2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.skeleton);
        EXPECT_EQ(formatSkeleton(kEvening, QString::fromLatin1(c.skeleton), QString::fromLatin1(c.locale)),
                  QString::fromUtf16(c.text));
    }
}

TEST(LocaleDates, ReportsThePatternBehindASkeleton)
{
    // The same three fields as the skeleton, now in the locale's order and with its punctuation.
    EXPECT_EQ(patternForSkeleton(u"yMMMd", u"de"), QStringLiteral("d. MMM y"));
    EXPECT_EQ(patternForSkeleton(u"yMMMd", u"en"), QStringLiteral("MMM d, y"));
}

TEST(LocaleDates, UsesTheWallClockOfTheDateTimesOwnOffset)
{
    // 23:30 in Tokyo is still 14:30 in UTC; the Tokyo date must show, not the UTC one.
    const QDateTime tokyoNight(QDate(2026, 12, 15), QTime(23, 30), QTimeZone(9 * 3600));
    // The hour shows that the offset of the date-time is used: 11:30 PM, not the 2:30 PM of UTC.
    EXPECT_EQ(formatSkeleton(tokyoNight, u"MMMdjm", u"en"), QString::fromUtf16(u"Dec 15, 11:30\u202FPM"));
    EXPECT_EQ(formatSkeleton(tokyoNight.toUTC(), u"MMMd", u"en"), QStringLiteral("Dec 15"));
    EXPECT_EQ(formatSkeleton(tokyoNight.toOffsetFromUtc(-10 * 3600), u"MMMd", u"en"), QStringLiteral("Dec 15"));
    // 18:05 in UTC is 02:05 on the next day at eight hours ahead, so the day becomes 16. In the
    // line before, ten hours behind UTC makes 14:30 into 04:30 of the same day.
    EXPECT_EQ(formatSkeleton(kEvening.toOffsetFromUtc(8 * 3600), u"MMMd", u"en"), QStringLiteral("Dec 16"));
    // An invalid date-time gives an empty text.
    EXPECT_EQ(formatSkeleton(QDateTime(), u"yMMMd", u"en"), QString());
}

TEST(LocaleDates, NamesDecemberInEveryAppLanguage)
{
    const struct {
        const char* locale;
        const char16_t* wide;
    } cases[] = {
        {"de", u"Dezember"}, {"en", u"December"}, {"es", u"diciembre"}, {"fr", u"décembre"},
        {"it", u"dicembre"}, {"ja", u"12月"},     {"ko", u"12월"},      {"nl", u"december"},
        {"pl", u"grudzień"}, {"pt", u"dezembro"}, {"ru", u"декабрь"},  {"zh", u"十二月"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // With no width or context given, the name is the full one for use by itself: Russian has
        // "декабрь" here, but "декабря" inside a date.
        EXPECT_EQ(monthName(12, QString::fromLatin1(c.locale)), QString::fromUtf16(c.wide));
    }
}

// Months count from 1 to 12 and weekdays from 1 for Monday to 7 for Sunday, as QDate does; ICU's
// own weekday numbers start with Sunday. The cases just outside both ranges must give an empty
// text.
TEST(LocaleDates, NamesMonthsAndWeekdaysByWidthAndContext)
{
    const struct {
        const char* name;
        QString actual;
        const char16_t* expected;
    } cases[] = {
        {"ru standalone", monthName(12, u"ru"), u"декабрь"},
        {"ru in a date", monthName(12, u"ru", NameWidth::Wide, NameContext::Format), u"декабря"},
        {"de abbreviated in a date", monthName(12, u"de", NameWidth::Abbreviated, NameContext::Format), u"Dez."},
        {"en narrow", monthName(12, u"en", NameWidth::Narrow), u"D"},
        {"january", monthName(1, u"en"), u"January"},
        {"monday en", weekdayName(1, u"en"), u"Monday"},
        {"monday de", weekdayName(1, u"de"), u"Montag"},
        {"monday ja", weekdayName(1, u"ja"), u"月曜日"},
        {"monday ru", weekdayName(1, u"ru"), u"понедельник"},
        {"sunday en", weekdayName(7, u"en"), u"Sunday"},
        {"sunday abbreviated", weekdayName(7, u"en", NameWidth::Abbreviated), u"Sun"},
        {"saturday de", weekdayName(6, u"de"), u"Samstag"},
        {"month 0", monthName(0, u"en"), u""},
        {"month 13", monthName(13, u"en"), u""},
        {"weekday 0", weekdayName(0, u"en"), u""},
        {"weekday 8", weekdayName(8, u"en"), u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, QString::fromUtf16(c.expected));
    }
}

TEST(LocaleDates, GivesTheSameTextsFromManyThreadsAtOnce)
{
    const QStringList locales = {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("ja"),
                                 QStringLiteral("ru")};
    // Made before any thread starts, and only read afterwards, so the threads can share the list
    // without a lock.
    QStringList expected;
    for (const QString& locale : locales)
        expected.append(formatSkeleton(kEvening, u"yMMMMEEEEd", locale));

    // The threads only count, and the one check comes after they have ended, so this has to be
    // atomic.
    std::atomic<int> mismatches = 0;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by copy because the loop changes it while the thread may not have started
        // yet. The rest is captured by reference and must outlive the threads.
        threads.emplace_back(QThread::create([&, t] {
            for (int i = 0; i < 300; ++i) {
                // t shifts the start, so the threads begin with different locales. With 4 locales
                // and 5 skeletons below, 20 turns bring a thread through all 20 pairs.
                const int n = (t + i) % int(locales.size());
                if (formatSkeleton(kEvening, u"yMMMMEEEEd", locales[n]) != expected[n])
                    ++mismatches;
                // New skeletons fill the cache while other threads read it.
                formatSkeleton(kEvening, QStringLiteral("yMMMd") + QString(i % 5, u'E'), locales[n]);
            }
        }));
        threads.back()->start();
    }
    // Waits at most a minute for each thread, so a deadlock shows as a failure and does not hang
    // the run.
    for (auto& thread : threads)
        ASSERT_TRUE(thread->wait(60'000));
    EXPECT_EQ(mismatches.load(), 0);
}

} // namespace
