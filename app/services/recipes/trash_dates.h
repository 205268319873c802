#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace quillmere {

class AppLocalizations;

// The day counts and labels of a trashed recipe, on instants from the caller's clock. A recipe
// stays 30 days (2,592,000 seconds) in the trash; a deleted-at ahead of now (another computer's
// clock) counts as now, so it reads "Deleted today" with 30 days left. Plain functions; any thread.
class TrashDates final {
public:
    static constexpr qint64 kRetentionSeconds = 30LL * 86'400;

    // Whole days until the recipe goes for good, cut toward zero; 0 or less once due. 30 without
    // a deleted-at.
    static qint64 daysLeft(const std::optional<QDateTime>& deletedAt, const QDateTime& now);
    // Whole days since the deletion, cut toward zero.
    static qint64 daysAgo(const QDateTime& deletedAt, const QDateTime& now);
    // "Deleted today", "... yesterday", "Deleted 3 days ago", and from 7 days on the local
    // month and day without zeros, month first ("3/14"); "Deleted" without a deleted-at.
    static QString deletedLabel(const std::optional<QDateTime>& deletedAt, const QDateTime& now, const AppLocalizations& l10n);
    // "12 days left", or "Expires today" once none is left.
    static QString daysLeftLabel(qint64 daysLeft, const AppLocalizations& l10n);
    // Seven days or fewer: the badge turns to the error colours.
    static bool isUrgent(qint64 daysLeft) { return daysLeft <= 7; }

private:
    static QDateTime clamped(const QDateTime& deletedAt, const QDateTime& now);
};

} // namespace quillmere
