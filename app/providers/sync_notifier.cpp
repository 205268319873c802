/*
 * Turns timer ticks, local edits, sign-in and window visibility into sync runs and publishes their
 * progress as a SyncState. The triggers for a cloud sync meet in autoSync, which checks the
 * session and the throttle, awaits the service and lets apply publish the outcome. Collaborative
 * lists take a separate path through syncCollab, which calls whatever function the owner has set.
 * Disposal ends the triggers, but a run already waiting resumes later and must check before it
 * touches the state.
 */
#include "providers/sync_notifier.h"

#include "providers/auth_notifier.h"
#include "providers/settings_notifier.h"
#include "services/collab/collab_service.h"
#include "services/cooking/timer_tick_source.h"
#include "services/sync/sync_service.h"
#include "utils/clock.h"
#include "utils/diagnostics.h"

#include <QPointer>

namespace quillmere {

namespace {

constexpr std::chrono::milliseconds ms(int value)
{
    return std::chrono::milliseconds(value);
}

} // namespace

SyncNotifier::Timers SyncNotifier::Timers::onEventLoop()
{
    return Timers{std::make_unique<TimerTickSource>(), std::make_unique<TimerTickSource>(),
        std::make_unique<TimerTickSource>(), std::make_unique<TimerTickSource>()};
}

SyncNotifier::SyncNotifier(Parts parts, Timers timers, QObject* parent)
    : QObject(parent), m_parts(std::move(parts)), m_timers(std::move(timers))
{
    // The stored time is in microseconds and Qt wants milliseconds: 1700000000000000 becomes
    // 1700000000000.
    if (const std::optional<qint64> last = m_parts.sync.lastSucceededAt()) {
        SyncState state = m_state.value();
        state.lastSyncAt = QDateTime::fromMSecsSinceEpoch(*last / 1000, Qt::UTC);
        m_state.set(state);
    }
    // Recorded before the watch starts, so a session already signed in at construction does not
    // count as a new sign-in.
    m_wasSignedIn = signedIn();
    m_connections.append(watch(m_parts.auth.state(), this, [this](const AuthState&) { onSignedInChanged(signedIn()); }));
    m_connections.append(connect(&m_parts.sync, &SyncService::localChanges, this, &SyncNotifier::onLocalChange));
    m_connections.append(connect(&m_parts.sync, &SyncService::rekeys, this, &SyncNotifier::onRekey));
    m_timers.periodic->start(ms(kPeriodicMs), [this] {
        if (m_visible)
            autoSync();
    });
    m_timers.collab->start(ms(kCollabMs), [this] {
        if (m_visible)
            syncCollab();
    });
}

SyncNotifier::~SyncNotifier()
{
    dispose();
}

void SyncNotifier::dispose()
{
    if (m_disposed)
        return;
    // A run suspended in autoSync reads this flag when it resumes and then publishes nothing. It
    // also makes the destructor's call harmless after an explicit dispose.
    m_disposed = true;
    for (const QMetaObject::Connection& connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    for (TickSource* timer : {m_timers.debounce.get(), m_timers.afterSignIn.get(), m_timers.periodic.get(), m_timers.collab.get()})
        timer->stop();
}

bool SyncNotifier::signedIn() const
{
    const AuthState& auth = m_parts.auth.value();
    return auth.user.has_value() && auth.token.has_value();
}

void SyncNotifier::onSignedInChanged(bool now)
{
    // The stored flag is updated before the early return, so a sign-out is remembered and the next
    // sign-in counts as new. Other auth changes within one session start nothing.
    const bool was = std::exchange(m_wasSignedIn, now);
    if (m_disposed || !now || was)
        return;
    m_timers.afterSignIn->start(ms(kAfterSignInMs), [this] {
        // Tick sources repeat, as the periodic timer relies on, so this one is stopped on its
        // first tick to fire once.
        m_timers.afterSignIn->stop();
        autoSync();
    });
    syncCollab();
}

QCoro::Task<std::optional<SyncResult>> SyncNotifier::autoSync(bool force)
{
    if (m_disposed || !signedIn())
        co_return std::nullopt;
    const qint64 now = m_parts.clock.nowMs();
    if (!force && m_lastAutoStartMs && now - *m_lastAutoStartMs < kThrottleMs)
        co_return std::nullopt;
    // Forced runs set this too, so they hold back unforced ones. After a start at 100000 ms, an
    // unforced call at 125000 is skipped and one at 130000 runs.
    m_lastAutoStartMs = now;
    SyncState syncing = m_state.value();
    syncing.status = SyncStatus::syncing;
    m_state.set(syncing);

    // The notifier may be destroyed or disposed during the wait. The result lives in the
    // coroutine's own frame, so it can still be returned without touching any member.
    const QPointer<SyncNotifier> self(this);
    const SyncResult result = co_await m_parts.sync.sync();
    if (!self || m_disposed)
        co_return result;
    apply(result);
    if (!result.success)
        logLine(u"SyncProvider", QStringLiteral("Auto-sync failed: ") + result.error.value_or(QString()));
    co_return result;
}

void SyncNotifier::apply(const SyncResult& result)
{
    SyncState next = m_state.value();
    if (result.success) {
        next.status = SyncStatus::success;
        // Now, not the pull cursor: a run that moved nothing leaves that where it was.
        next.lastSyncAt = m_parts.clock.nowUtc();
        next.pushedCount = result.pushed;
        next.pulledCount = result.pulled;
    } else {
        // A failure returns to idle and keeps the time and counts of the last success, since next
        // began as a copy of the current state.
        next.status = SyncStatus::idle;
    }
    m_state.set(next);
}

void SyncNotifier::onResume()
{
    if (m_disposed)
        return;
    m_visible = true;
    syncCollab();
}

void SyncNotifier::onHide()
{
    if (m_disposed)
        return;
    m_visible = false;
    // An active debounce timer means an edit is still waiting. Stopping it first keeps the same
    // edit from starting a second run later.
    if (m_timers.debounce->isActive()) {
        m_timers.debounce->stop();
        autoSync(true);
    }
}

void SyncNotifier::onLocalChange(const QSet<QString>& tables)
{
    if (m_disposed || !signedIn())
        return;
    if ((tables.contains(QStringLiteral("shopping_lists")) || tables.contains(QStringLiteral("shopping_list_items")))
        && !m_parts.collab.collabListIds().isEmpty())
        syncCollab();
    m_timers.debounce->start(ms(kDebounceMs), [this] {
        m_timers.debounce->stop();
        autoSync(true);
    });
}

void SyncNotifier::syncCollab()
{
    // The function is tested last because calling an empty std::function throws; the timer may
    // tick before one has been set.
    if (signedIn() && !m_parts.collab.collabListIds().isEmpty() && m_collabSyncNow)
        m_collabSyncNow();
}

void SyncNotifier::onRekey(const SyncRekey& rekey)
{
    if (rekey.table != u"cookbooks")
        return;
    // The live selection and the saved setting are compared with the old id separately, so a
    // different cookbook chosen in either one is left alone.
    if (Observable<std::optional<QString>>* selection = m_parts.selection ? m_parts.selection() : nullptr) {
        if (selection->value() == rekey.oldId)
            selection->set(rekey.newId);
    }
    if (m_parts.settings.value().currentCookbookId == rekey.oldId) {
        const PreferenceWriteResult written = m_parts.settings.setCurrentCookbook(rekey.newId);
        if (!written.ok)
            logLine(u"SyncProvider", QStringLiteral("Could not follow the re-keyed cookbook: ") + written.error);
    }
}

} // namespace quillmere

#include "moc_sync_notifier.cpp"
