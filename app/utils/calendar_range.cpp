/*
 * Converts to local time before taking a date, as 23:30 UTC is already the next day at UTC+2.
 */
#include "utils/calendar_range.h"

namespace quillmere {

QDateTime startOfLocalDay(const QDateTime& instant)
{
    return instant.toLocalTime().date().startOfDay();
}

QDateTime addLocalDays(const QDateTime& instant, int days)
{
    return instant.toLocalTime().addDays(days);
}

LocalRange localDaysFrom(const QDateTime& instant, int days)
{
    const QDate day = instant.toLocalTime().date();
    // A count of 0 gives an empty range.
    return {day.startOfDay(), day.addDays(days).startOfDay()};
}

} // namespace quillmere
