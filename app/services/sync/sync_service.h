#pragma once

#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace quillmere {

class AppDatabase;
class AuthService;
class PreferenceStore;

// The cloud sync engine's memory between runs: per-user cursors and marks in the preference
// store (the name, "_" and the user id; the bare name with nobody signed in), and the attached
// database whose sync journal it acknowledges. This holds the per-user state; the runs build on
// it. Owned by the application context; UI thread.
class SyncService final {
public:
    SyncService(PreferenceStore& preferences, const AuthService& auth);
    SyncService(const SyncService&) = delete;
    SyncService& operator=(const SyncService&) = delete;

    void setDatabase(AppDatabase* database) { m_database = database; }
    AppDatabase* database() const { return m_database; }

    // `name` for the given user, else the signed-in one, else the bare name.
    QString key(const QString& name, const std::optional<QString>& userId = std::nullopt) const;

    // The stored server cursor; a legacy bare "sync_last_sync_at" moves to the signed-in user's
    // key on first read. Text that does not parse counts as none.
    std::optional<QDateTime> lastSyncAt(const std::optional<QString>& userId = std::nullopt);
    void saveLastSyncAt(const QDateTime& when, const std::optional<QString>& userId = std::nullopt);

    // Brings the signed-in user back to a full sync: forgets the cursors and marks (and the bare
    // legacy cursor) and empties the sync journal. The foreign ids and the library stay.
    QCoro::Task<void> clearLastSyncAt();

private:
    PreferenceStore& m_preferences;
    const AuthService& m_auth;
    AppDatabase* m_database = nullptr;
};

} // namespace quillmere
