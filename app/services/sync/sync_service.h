#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "database/sync_journal.h"
#include "platform/preference_store.h"
#include "services/sync/foreign_ids.h"
#include "services/images/image_upload_result.h"
#include "services/sync/remote_write_mute.h"
#include "services/sync/sync_rekey.h"
#include "services/sync/sync_result.h"

namespace quillmere {

class AppDatabase;
class AuthService;
class Clock;
class CollabService;
class PreferenceStore;
class SharedContentSync;

// The cloud sync engine's front: what it remembers between runs (per-user cursors, marks, the
// protocol flag and foreign ids in the preference store, under the name, "_" and the user id, or
// the bare name with nobody signed in), the attached database, and its two event channels:
// local changes of the synced tables, muted while remote data is written, and id changes after
// cross-account collisions. Instants are kept as microseconds since the epoch because server
// cursors carry them. The cursors, payload, apply and exchange are classes of their own. Owned
// by the application context; UI thread.
class SyncService final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SyncService)

public:
    static const QString protocolV2Key;
    static const QString lastSyncAtKey;
    // When a run last succeeded, by this device's clock: what the app shows. The pull cursor
    // above is the server's and stays put when a run moves nothing.
    static const QString lastSuccessAtKey;
    static const QString pushMarkKey;
    static const QString familyCursorKey;
    static const QString collabCookbookMarkKey;
    static const QString foreignIdsKey;

    // What a run needs besides the front: the collaboration state (what is not this user's to
    // push), the photo upload, and the folders the app keeps pictures in.
    struct RunParts {
        const CollabService* collab = nullptr;
        std::function<QCoro::Task<ImageUploadResult>(QString path)> uploadFile;
        QStringList pictureFolders;
        // How long one push or pull request may take before the run gives up on it.
        std::chrono::milliseconds requestTimeout{90'000};
    };

    SyncService(PreferenceStore& preferences, const AuthService& auth, const Clock& clock, QObject* parent = nullptr);

    void setRunParts(RunParts parts);
    const RunParts& runParts() const { return m_runParts; }
    // The shared-content follow-ups of every run; none registered, the run skips them.
    void setSharedContentSync(SharedContentSync* shared) { m_shared = shared; }

    // One whole sync of the signed-in user's data. A call while a run goes gets the one queued
    // follow-up run (any number of calls share it); never fails, every error is the result's
    // text. Safe to call without awaiting. Calls here do not change the sidebar's sync state.
    QCoro::Task<SyncResult> sync();
    bool isRunning() const { return m_running != nullptr; }

    // Kept while a run must not start (a transfer writes a whole library and may hand over a
    // sign-in): runs asked for meanwhile wait and run once the last hold has ended. Move-only.
    class Hold {
    public:
        Hold() = default;
        explicit Hold(SyncService* service);
        Hold(Hold&& other) noexcept;
        Hold& operator=(Hold&& other) noexcept;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold();
        void release();

    private:
        QPointer<SyncService> m_service;
    };
    [[nodiscard]] Hold hold() { return Hold(this); }
    bool isHeld() const { return m_holds > 0; }

    // Before the library is wiped: from now on every run asked for (the queued follow-up too)
    // answers "Sync paused" without starting; completes once the run in flight has ended.
    QCoro::Task<void> pause();
    // Runs may start again (a wipe that failed); one asked for while paused is not replayed.
    void resume();
    bool isPaused() const { return m_paused; }

    // The account suffix of re-keyed ids: the first 10 hex digits of SHA-256 of the user id.
    static QString suffixFor(const QString& userId);

    // The 14 tables whose changes are pushed; others (the food cache, mappings) raise nothing.
    static const QSet<QString>& syncedTables();

    // Attaches the database and watches its change notices; a second call replaces the first.
    void setDatabase(AppDatabase* database);
    AppDatabase* database() const;
    const AuthService& auth() const { return m_auth; }
    const Clock& clock() const { return m_clock; }

    // `name` for the given user, else the signed-in one, else the bare name.
    QString key(const QString& name, const std::optional<QString>& userId = std::nullopt) const;

    // Instants as UTC ISO-8601 text; text that does not parse reads as none.
    std::optional<qint64> readInstant(const QString& name, const std::optional<QString>& userId = std::nullopt) const;
    void saveInstant(const QString& name, qint64 microsSinceEpoch, const std::optional<QString>& userId = std::nullopt);

    // The stored server cursor; a legacy bare "sync_last_sync_at" moves to the signed-in user's
    // key on first read.
    std::optional<qint64> lastSyncAt(const std::optional<QString>& userId = std::nullopt);
    // The last successful run; a library synced before this was kept falls back to its cursor.
    std::optional<qint64> lastSucceededAt(const std::optional<QString>& userId = std::nullopt);

    // Absent or false makes the next own-data run a full one.
    bool protocolV2(const std::optional<QString>& userId = std::nullopt) const;
    void setProtocolV2(const std::optional<QString>& userId = std::nullopt);

    // Anything but an object of arrays of texts reads as none.
    ForeignIds foreignIds(const std::optional<QString>& userId = std::nullopt) const;
    void saveForeignIds(const ForeignIds& ids, const std::optional<QString>& userId = std::nullopt);

    // Brings the user (the signed-in one unless named) back to a full sync: forgets the cursors
    // and marks (and the bare legacy cursor) and empties the sync journal. The foreign ids and the
    // library stay. A failed preference write is the result (logged too) and leaves the journal;
    // a journal error reaches the caller.
    QCoro::Task<PreferenceWriteResult> clearLastSyncAt(std::optional<QString> userId = std::nullopt);

    // Every remote write (this front's runAsRemote, pulled pages, the shared pull) brackets
    // itself with this mute.
    RemoteWriteMute& remoteWriteMute() { return m_mute; }

    // Runs `action(context)` as remote data: journal writes suppressed through the context, local
    // change notices muted from its start until the tail after its end. The action's result or
    // error reaches the caller unchanged.
    template <typename F>
    auto runAsRemote(F action) -> std::invoke_result_t<F&, DbContext>
    {
        const RemoteWriteMute::Scope scope(m_mute);
        co_return co_await SyncJournal::applyingRemote(std::move(action));
    }

    // Hands id changes out on `rekeys`, in order, on the event loop.
    void announceRekeys(const QList<SyncRekey>& rekeys);

signals:
    // The synced tables named by one change notice, e.g. {"recipes", "ingredients"}.
    void localChanges(const QSet<QString>& tables);
    void rekeys(const quillmere::SyncRekey& rekey);
    void runFinished();

private:
    struct RunSlot {
        std::optional<SyncResult> result;
    };

    void onTablesChanged(const QSet<QString>& tables);
    QCoro::Task<void> driveRuns();
    QCoro::Task<SyncResult> syncOnce();
    // The rows the family pull wrote.
    QCoro::Task<int> sharedFollowUps(QString userId);

    PreferenceStore& m_preferences;
    const AuthService& m_auth;
    const Clock& m_clock;
    RemoteWriteMute m_mute;
    RunParts m_runParts;
    SharedContentSync* m_shared = nullptr;
    std::shared_ptr<RunSlot> m_running;
    std::shared_ptr<RunSlot> m_queued;
    int m_holds = 0;
    bool m_paused = false;
    QPointer<AppDatabase> m_database;
    QMetaObject::Connection m_watch;
};

} // namespace quillmere
