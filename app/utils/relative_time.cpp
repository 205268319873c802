/*
 * Words an age by walking a ladder of upper bounds in growing units, where the first bound that
 * fits wins. Both public functions end in phraseFor, which relies on its caller having raised
 * negative ages to zero.
 */
#include "utils/relative_time.h"

#include <cmath>

namespace quillmere {

namespace {

QString counted(double value, const char* unit)
{
    return QString::number(static_cast<qint64>(std::llround(value))) + QLatin1Char(' ')
        + QLatin1String(unit);
}

QString phraseFor(qint64 ageMs)
{
    const double seconds = static_cast<double>(ageMs) / 1000.0;
    const double minutes = seconds / 60.0;
    const double hours = minutes / 60.0;
    const double days = hours / 24.0;
    if (seconds < 45)
        return QStringLiteral("a moment");
    if (seconds < 90)
        return QStringLiteral("a minute");
    // At least 90 seconds remain here, so the count starts at 2 and the plural fits: 1.5 minutes
    // rounds to 2.
    if (minutes < 45)
        return counted(minutes, "minutes");
    if (minutes < 90)
        return QStringLiteral("about an hour");
    if (hours < 24)
        return counted(hours, "hours");
    if (hours < 48)
        return QStringLiteral("a day");
    if (days < 30)
        return counted(days, "days");
    if (days < 60)
        return QStringLiteral("about a month");
    // Months count as 30 days: 60 days give 2, 364 days give 12.
    if (days < 365)
        return counted(days / 30.0, "months");
    if (days < 2 * 365)
        return QStringLiteral("about a year");
    return counted(days / 365.0, "years");
}

} // namespace

QString formatRelativeAgeMs(qint64 ageMs)
{
    return phraseFor(ageMs < 0 ? 0 : ageMs) + QStringLiteral(" ago");
}

QString formatRelativeTime(const QDateTime& then, const QDateTime& now)
{
    // An invalid date on either side reads as "a moment ago".
    if (!then.isValid() || !now.isValid())
        return formatRelativeAgeMs(0);
    return formatRelativeAgeMs(now.toMSecsSinceEpoch() - then.toMSecsSinceEpoch());
}

} // namespace quillmere
