/*
 * Checks when a backup reminder falls due, with a real preferences file in a temporary folder and
 * a clock that the tests move by hand. The tests put times into the store, directly or through the
 * service, and then ask the service, whose answers have to follow the store and the clock. Times
 * are milliseconds since the epoch, and the 30-day limit is checked to the millisecond.
 */
#include <gtest/gtest.h>

#include "platform/preference_store.h"
#include "services/backup/backup_reminder_service.h"
#include "support/temp_dir.h"
#include "utils/clock.h"

#include <optional>

using namespace quillmere;

namespace backup_reminder_service_test {

constexpr qint64 kNow = 1'800'000'000'000;
constexpr qint64 kDay = 24LL * 60 * 60 * 1000;

class BackupReminder : public ::testing::Test {
protected:
    // Writes past the service, straight to the store it reads. A failed ASSERT here ends only this
    // helper, not the test that called it.
    void setMs(const char* key, qint64 ms)
    {
        ASSERT_TRUE(m_store.write(PreferenceChange::set(QString::fromLatin1(key), ms)).ok);
    }

    // The order of these members matters: the store takes its path from the folder, and the
    // reminder is built from the store and the clock.
    test::TempDir m_dir;
    PreferenceStore m_store{m_dir.filePath(QStringLiteral("preferences.ini"))};
    ManualClock m_clock{kNow};
    BackupReminderService m_reminder{m_store, m_clock};
};

TEST_F(BackupReminder, RemindsWhenThereWasNeverABackup)
{
    EXPECT_TRUE(m_reminder.shouldRemind());
    EXPECT_EQ(m_reminder.daysSinceLastBackup(), std::nullopt);
    EXPECT_EQ(m_reminder.lastBackup(), std::nullopt);
}

TEST_F(BackupReminder, ThirtyDaysExactlyCountButOneMinuteLessDoesNot)
{
    struct Case {
        const char* name;
        qint64 ago;
        bool remind;
        int days;
    };
    // Thirty days less 60,000 ms is 29 days, 23 hours and 59 minutes, so the count drops to 29. A
    // backup dated two days ahead counts as -2 and does not remind.
    for (const Case& c : {Case{"exactly30Days", 30 * kDay, true, 30}, Case{"oneMinuteShort", 30 * kDay - 60'000, false, 29},
             Case{"29Days23Hours", 29 * kDay + 23 * 3'600'000, false, 29}, Case{"clockSetBack", -2 * kDay, false, -2}}) {
        SCOPED_TRACE(c.name);
        setMs("backup_last_at", kNow - c.ago);
        EXPECT_EQ(m_reminder.shouldRemind(), c.remind);
        EXPECT_EQ(m_reminder.daysSinceLastBackup(), c.days);
    }
}

TEST_F(BackupReminder, ASnoozeSilencesForThirtyDaysEvenWithAnOldBackup)
{
    setMs("backup_last_at", kNow - 90 * kDay);
    ASSERT_TRUE(m_reminder.snoozeReminder());
    EXPECT_FALSE(m_reminder.shouldRemind());
    // The backup is nearly 120 days old by now, so only the snooze keeps the reminder quiet.
    m_clock.advanceMs(30 * kDay - 1);
    EXPECT_FALSE(m_reminder.shouldRemind());
    m_clock.advanceMs(1);
    EXPECT_TRUE(m_reminder.shouldRemind());
}

TEST_F(BackupReminder, ABackupDuringASnoozeEndsItAndRestartsTheThirtyDays)
{
    ASSERT_TRUE(m_reminder.snoozeReminder());
    m_clock.advanceMs(3 * kDay);
    ASSERT_TRUE(m_reminder.markBackupDone());
    EXPECT_FALSE(m_store.contains(QStringLiteral("backup_reminder_dismissed_until")));
    EXPECT_EQ(m_reminder.lastBackup(), QDateTime::fromMSecsSinceEpoch(kNow + 3 * kDay));
    // The count starts at the backup on day 3, so the reminder is due on day 33, not on day 30
    // when the snooze would have ended.
    m_clock.advanceMs(30 * kDay - 1);
    EXPECT_FALSE(m_reminder.shouldRemind());
    m_clock.advanceMs(1);
    EXPECT_TRUE(m_reminder.shouldRemind());
}

TEST_F(BackupReminder, AnUnreadableValueReadsAsNever)
{
    ASSERT_TRUE(m_store.write(PreferenceChange::set(QStringLiteral("backup_last_at"), QStringLiteral("yesterday"))).ok);
    ASSERT_TRUE(
        m_store.write(PreferenceChange::set(QStringLiteral("backup_reminder_dismissed_until"), QStringLiteral("x"))).ok);
    EXPECT_TRUE(m_reminder.shouldRemind());
    EXPECT_EQ(m_reminder.daysSinceLastBackup(), std::nullopt);
}

} // namespace backup_reminder_service_test
