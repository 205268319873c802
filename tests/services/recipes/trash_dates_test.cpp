#include "services/recipes/trash_dates.h"

#include "l10n/app_localizations_delegate.h"
#include "support/scoped_local_zone.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

constexpr qint64 k_trashHour = 3600;
constexpr qint64 k_trashDay = 24 * k_trashHour;

// A day and month where the count, the label and the badge colour turn; Berlin, so the span
// from March to April crosses the change to summer time.
TEST(TrashDates, CountsDaysOnInstantsAndLabelsThemFromTheLocalDate)
{
    const test::ScopedLocalZone zone("Europe/Berlin");
    const auto l10n = lookupAppLocalizations(AppLocale(QStringLiteral("en")));
    // 2024-04-03 10:00 UTC, four days after the change to summer time.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1712138400);
    const struct {
        const char* name;
        std::optional<qint64> ago; // seconds before now; none: no deleted-at
        qint64 daysLeft;
        const char* label;
        const char* badge;
        bool urgent;
    } cases[] = {
        {"noDeletedAt", std::nullopt, 30, "Deleted", "30 days left", false},
        {"tenHoursAgo", 10 * k_trashHour, 29, "Deleted today", "29 days left", false},
        {"aDayAndTwentyThreeHours", k_trashDay + 23 * k_trashHour, 28, "Deleted yesterday", "28 days left", false},
        {"sixDaysTwentyThreeHours", 6 * k_trashDay + 23 * k_trashHour, 23, "Deleted 6 days ago", "23 days left", false},
        // Exactly seven days back is 27 March, before the clock change: the local date still reads.
        {"exactlySevenDays", 7 * k_trashDay, 23, "3/27", "23 days left", false},
        {"twentyOneDaysTwentyThreeHours", 21 * k_trashDay + 23 * k_trashHour, 8, "3/12", "8 days left", false},
        {"twentyTwoDaysOneHour", 22 * k_trashDay + k_trashHour, 7, "3/12", "7 days left", true},
        {"twentyNineDaysOneHour", 29 * k_trashDay + k_trashHour, 0, "3/5", "Expires today", true},
        {"overdue", 31 * k_trashDay, -1, "3/3", "Expires today", true},
        // Another computer's clock ahead of ours: today, all 30 days left.
        {"inTheFuture", -2 * k_trashDay, 30, "Deleted today", "30 days left", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QDateTime> deletedAt = c.ago ? std::optional(now.addSecs(-*c.ago)) : std::nullopt;
        const qint64 left = TrashDates::daysLeft(deletedAt, now);
        EXPECT_EQ(left, c.daysLeft);
        EXPECT_EQ(TrashDates::deletedLabel(deletedAt, now, *l10n), QString::fromUtf8(c.label));
        EXPECT_EQ(TrashDates::daysLeftLabel(left, *l10n), QString::fromUtf8(c.badge));
        EXPECT_EQ(TrashDates::isUrgent(left), c.urgent);
    }
}

} // namespace
} // namespace quillmere
