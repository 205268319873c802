// Local day and week ranges built from the calendar, checked across both daylight-saving changes
// of a zone that has them.
#include <gtest/gtest.h>

#include "support/scoped_local_zone.h"
#include "utils/calendar_range.h"

using namespace quillmere;
using quillmere::test::ScopedLocalZone;

namespace {

QDateTime localAt(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

TEST(CalendarRange, DaysAndWeeksEndAtTheNextCalendarMidnightAcrossClockChanges)
{
    ScopedLocalZone berlin("Europe/Berlin");
    struct Case {
        const char* name;
        LocalRange range;
        QDateTime start;
        QDateTime end;
        qint64 seconds;
    };
    const Case cases[] = {
        {"spring day", localDayOf(localAt(2024, 3, 31, 15)), localAt(2024, 3, 31), localAt(2024, 4, 1), 23 * 3600},
        {"autumn day", localDayOf(localAt(2024, 10, 27, 23, 30)), localAt(2024, 10, 27), localAt(2024, 10, 28),
            25 * 3600},
        {"plain day", localDayOf(localAt(2024, 6, 3, 0)), localAt(2024, 6, 3), localAt(2024, 6, 4), 24 * 3600},
        {"spring week", localWeekFrom(localAt(2024, 3, 25, 9)), localAt(2024, 3, 25), localAt(2024, 4, 1),
            7 * 86400 - 3600},
        {"autumn week", localWeekFrom(localAt(2024, 10, 21)), localAt(2024, 10, 21), localAt(2024, 10, 28),
            7 * 86400 + 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.range.start, c.start);
        EXPECT_EQ(c.range.end, c.end);
        EXPECT_EQ(c.range.start.secsTo(c.range.end), c.seconds);
    }
}

TEST(CalendarRange, AddingDaysKeepsTheWallClockTime)
{
    ScopedLocalZone berlin("Europe/Berlin");
    EXPECT_EQ(addLocalDays(localAt(2024, 3, 30, 19), 1), localAt(2024, 3, 31, 19));
    EXPECT_EQ(addLocalDays(localAt(2024, 10, 28, 8), -7), localAt(2024, 10, 21, 8));
    EXPECT_EQ(startOfLocalDay(localAt(2024, 3, 31, 23, 59)), localAt(2024, 3, 31));
}

} // namespace
