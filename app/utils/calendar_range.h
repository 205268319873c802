#pragma once

#include <QDate>
#include <QDateTime>

namespace quillmere {

// A half-open span of local time [start, end).
struct LocalRange {
    QDateTime start;
    QDateTime end;
    bool operator==(const LocalRange&) const = default;
};

// Days and weeks in local calendar terms. A day is not always 86,400 seconds (a daylight-saving
// change makes it 23 or 25 hours), so ranges are built from calendar dates, never by adding
// fixed seconds. Pure functions; any thread.

// The local midnight that begins the local day of `instant` (the first valid time of that day
// where midnight itself is skipped by a clock change).
QDateTime startOfLocalDay(const QDateTime& instant);
// The same local wall time `days` calendar days later (or earlier, for a negative count).
QDateTime addLocalDays(const QDateTime& instant, int days);
// From the local midnight of `instant`'s day to the local midnight `days` days later.
LocalRange localDaysFrom(const QDateTime& instant, int days);
inline LocalRange localDayOf(const QDateTime& instant)
{
    return localDaysFrom(instant, 1);
}
inline LocalRange localWeekFrom(const QDateTime& weekStart)
{
    return localDaysFrom(weekStart, 7);
}

} // namespace quillmere
