/*
 * Decides when to remind the user to make a backup, from two timestamps in the preference store.
 * Nothing is cached: each question reads the store and the clock again, so separate instances over
 * the same store agree. Finishing a backup and snoozing both write through the same helper, which
 * logs a failed write and passes the outcome on.
 */
#include "services/backup/backup_reminder_service.h"

#include "platform/preference_store.h"
#include "utils/clock.h"
#include "utils/diagnostics.h"

namespace quillmere {

namespace {

constexpr char kLastBackupKey[] = "backup_last_at";
constexpr char kDismissedUntilKey[] = "backup_reminder_dismissed_until";
constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

bool logged(const PreferenceWriteResult& result)
{
    if (!result.ok)
        logLine(u"Backup", QStringLiteral("Could not store the reminder state: ") + result.error);
    return result.ok;
}

} // namespace

BackupReminderService::BackupReminderService(PreferenceStore& preferences, const Clock& clock)
    : m_preferences(preferences), m_clock(clock)
{
}

std::optional<qint64> BackupReminderService::readMs(const char* key) const
{
    const PreferenceRead<qint64> read = m_preferences.readInt(QString::fromLatin1(key));
    return read.ok() ? read.value : std::nullopt;
}

std::optional<QDateTime> BackupReminderService::lastBackup() const
{
    const std::optional<qint64> ms = readMs(kLastBackupKey);
    if (!ms)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(*ms);
}

std::optional<int> BackupReminderService::daysSinceLastBackup() const
{
    const std::optional<qint64> ms = readMs(kLastBackupKey);
    if (!ms)
        return std::nullopt;
    // 36 hours give 1 day, because the integer division drops the rest.
    return int((m_clock.nowMs() - *ms) / kDayMs);
}

bool BackupReminderService::shouldRemind() const
{
    const qint64 now = m_clock.nowMs();
    // A snooze that ends exactly now no longer counts. An active one wins even when there was
    // never a backup.
    if (const std::optional<qint64> until = readMs(kDismissedUntilKey); until && *until > now)
        return false;
    const std::optional<qint64> last = readMs(kLastBackupKey);
    return !last || now - *last >= kIntervalMs;
}

bool BackupReminderService::snoozeReminder()
{
    return logged(m_preferences.write(
        PreferenceChange::set(QString::fromLatin1(kDismissedUntilKey), m_clock.nowMs() + kSnoozeMs)));
}

bool BackupReminderService::markBackupDone()
{
    // Both changes go in one apply call, so a single result covers the new date and the ended
    // snooze.
    return logged(m_preferences.apply({PreferenceChange::set(QString::fromLatin1(kLastBackupKey), m_clock.nowMs()),
        PreferenceChange::remove(QString::fromLatin1(kDismissedUntilKey))}));
}

} // namespace quillmere
