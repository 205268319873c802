#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "providers/observable.h"
#include "providers/sync_state.h"
#include "services/cooking/tick_source.h"
#include "services/sync/sync_rekey.h"
#include "services/sync/sync_result.h"

namespace quillmere {

class AuthNotifier;
class Clock;
class CollabService;
class SettingsNotifier;
class SyncService;

// Decides when the cloud sync runs by itself and holds the SyncState that the sidebar and the
// account screen watch: 4 s after the last local edit (forced), every 180 s while the window
// shows (at most one automatic run per 30 s), at once when the window hides with an edit
// waiting, 1 s after sign-in; every 20 s it asks the collaborative lists' channel for an
// exchange. A re-keyed cookbook is followed into the current selection. Timers and clock are
// given, so tests drive them. Owned by the application context; UI thread.
class SyncNotifier final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SyncNotifier)

public:
    static constexpr int kDebounceMs = 4'000;
    static constexpr int kPeriodicMs = 180'000;
    static constexpr int kCollabMs = 20'000;
    static constexpr int kThrottleMs = 30'000;
    static constexpr int kAfterSignInMs = 1'000;

    struct Timers {
        std::unique_ptr<TickSource> debounce;
        std::unique_ptr<TickSource> afterSignIn;
        std::unique_ptr<TickSource> periodic;
        std::unique_ptr<TickSource> collab;
        // Real timers on the event loop.
        static Timers onEventLoop();
    };
    struct Parts {
        SyncService& sync;
        const AuthNotifier& auth;
        const CollabService& collab;
        SettingsNotifier& settings;
        const Clock& clock;
        // The current cookbook selection, when the cookbook providers exist yet.
        std::function<Observable<std::optional<QString>>*()> selection;
    };

    SyncNotifier(Parts parts, Timers timers, QObject* parent = nullptr);
    ~SyncNotifier() override;

    const SyncState& value() const { return m_state.value(); }
    const ValueSource<SyncState>& state() const { return m_state; }
    // Shows a state as if a run had ended with it (screens' tests).
    void publish(SyncState next) { m_state.set(std::move(next)); }

    // One sync under the rules: signed in, and unless forced not within 30 s of the last
    // automatic start. Returns when the run ended or was skipped; the result is none when skipped.
    QCoro::Task<std::optional<SyncResult>> autoSync(bool force = false);

    // The window came back or went away (the shell's lifecycle).
    void onResume();
    void onHide();

    // Starts an exchange of the collaborative lists; the application context sets the channel's.
    // Without one, the lists' timer and triggers do nothing.
    void setCollabSync(std::function<void()> syncNow) { m_collabSyncNow = std::move(syncNow); }
    // An exchange of the collaborative lists now, under the rules of the lists' own timer (the
    // shopping screen asks every 6 s while it is open).
    void requestCollabSync() { syncCollab(); }

    // Stops every timer and subscription; later triggers do nothing.
    void dispose();

private:
    bool signedIn() const;
    void onLocalChange(const QSet<QString>& tables);
    void onRekey(const SyncRekey& rekey);
    void syncCollab();
    void onSignedInChanged(bool signedIn);
    void apply(const SyncResult& result);

    Parts m_parts;
    Timers m_timers;
    Observable<SyncState> m_state;
    std::function<void()> m_collabSyncNow;
    std::optional<qint64> m_lastAutoStartMs;
    bool m_visible = true;
    bool m_wasSignedIn = false;
    bool m_disposed = false;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace quillmere
