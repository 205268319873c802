/*
 * Works out how long ago a recipe was trashed and how long it has left, and words both for
 * display. The counts subtract epoch seconds and divide by the length of a day, after a deletion
 * time ahead of now is pulled back to now. Only the date shown for older deletions depends on the
 * local time zone.
 */
#include "services/recipes/trash_dates.h"

#include "l10n/app_localizations.h"

namespace quillmere {

namespace {

constexpr qint64 k_trashDaySeconds = 86'400;

} // namespace

QDateTime TrashDates::clamped(const QDateTime& deletedAt, const QDateTime& now)
{
    return deletedAt > now ? now : deletedAt;
}

qint64 TrashDates::daysLeft(const std::optional<QDateTime>& deletedAt, const QDateTime& now)
{
    if (!deletedAt)
        return kRetentionSeconds / k_trashDaySeconds;
    // On instants, not calendar days: a daylight-saving change moves no count.
    const qint64 seconds = clamped(*deletedAt, now).toSecsSinceEpoch() + kRetentionSeconds - now.toSecsSinceEpoch();
    // Deleted 12 hours ago leaves 2,548,800 seconds, or 29.5 days, which gives 29.
    return seconds / k_trashDaySeconds;
}

qint64 TrashDates::daysAgo(const QDateTime& deletedAt, const QDateTime& now)
{
    return (now.toSecsSinceEpoch() - clamped(deletedAt, now).toSecsSinceEpoch()) / k_trashDaySeconds;
}

QString TrashDates::deletedLabel(const std::optional<QDateTime>& deletedAt, const QDateTime& now, const AppLocalizations& l10n)
{
    if (!deletedAt)
        return l10n.trashDeleted();
    const qint64 days = daysAgo(*deletedAt, now);
    if (days == 0)
        return l10n.trashDeletedToday();
    if (days == 1)
        return l10n.trashDeletedYesterday();
    if (days < 7)
        return l10n.trashDeletedDaysAgo(days);
    // Reached only from 7 days on, so deletedAt lies in the past and needs no clamping.
    const QDate local = deletedAt->toLocalTime().date();
    return QStringLiteral("%1/%2").arg(local.month()).arg(local.day());
}

QString TrashDates::daysLeftLabel(qint64 daysLeft, const AppLocalizations& l10n)
{
    return daysLeft > 0 ? l10n.trashDaysLeft(daysLeft) : l10n.trashExpiresToday();
}

} // namespace quillmere
