#pragma once

#include <QDateTime>

#include <optional>

namespace quillmere {

class Clock;
class PreferenceStore;

// The two facts behind the backup reminder, kept in the preferences: when the last full backup
// finished ("backup_last_at") and until when the reminder is snoozed
// ("backup_reminder_dismissed_until"), both in milliseconds since the epoch. A key that is
// missing or unreadable reads as never. Made where needed over the context's store and clock;
// UI thread.
class BackupReminderService final {
public:
    static constexpr qint64 kIntervalMs = 30LL * 24 * 60 * 60 * 1000;
    static constexpr qint64 kSnoozeMs = kIntervalMs;
    static constexpr int kMinimumRecipes = 5;

    BackupReminderService(PreferenceStore& preferences, const Clock& clock);

    std::optional<QDateTime> lastBackup() const;
    // Whole days since the last backup, truncated toward zero; none without a backup.
    std::optional<int> daysSinceLastBackup() const;
    // Not while snoozed; otherwise when there was no backup or the last one is 30 days old or older.
    bool shouldRemind() const;
    // Silences the reminder for 30 days from now. False when the store could not keep it.
    bool snoozeReminder();
    // Called by the full backup once it is saved: restarts the 30 days and ends a snooze.
    bool markBackupDone();

private:
    std::optional<qint64> readMs(const char* key) const;

    PreferenceStore& m_preferences;
    const Clock& m_clock;
};

} // namespace quillmere
