/*
 * Runs the sync one run at a time and keeps its per-user bookkeeping in the preference store. A
 * caller of sync() waits on a slot, either that of the run it started or the queued one; driveRuns
 * fills the slot from syncOnce and emits runFinished, which wakes the waiters to look at their
 * slot again. syncOnce exchanges the user's own data first and the shared content second. Holds
 * and pause both keep new runs from starting, but a hold leaves the queued slot to its last
 * release, while pause answers it at once. The database, the run parts and a sign-in must be in
 * place for a run to succeed.
 */
#include "services/sync/sync_service.h"

#include "database/app_database.h"
#include "platform/preference_store.h"
#include "services/account/auth_service.h"
#include "services/sync/own_data_sync.h"
#include "services/sync/shared_content_sync.h"
#include "services/sync/sync_failure.h"
#include "utils/clock.h"
#include "utils/diagnostics.h"
#include "utils/iso8601.h"
#include "utils/json.h"

#include <QCryptographicHash>

#include <qcoro/qcorosignal.h>

namespace quillmere {

const QString SyncService::protocolV2Key = QStringLiteral("sync_protocol_v2");
const QString SyncService::lastSyncAtKey = QStringLiteral("sync_last_sync_at");
const QString SyncService::lastSuccessAtKey = QStringLiteral("sync_last_success_at");
const QString SyncService::pushMarkKey = QStringLiteral("sync_push_mark");
const QString SyncService::familyCursorKey = QStringLiteral("sync_family_cursor");
const QString SyncService::collabCookbookMarkKey = QStringLiteral("sync_collab_cookbook_mark");
const QString SyncService::foreignIdsKey = QStringLiteral("sync_foreign_ids");

namespace {

// The setters that use this return nothing, so the log line is the one trace of their failed
// writes.
void logWrite(const PreferenceWriteResult& result)
{
    if (!result.ok)
        logLine(u"Sync", QStringLiteral("Preference write failed: ") + result.error);
}

} // namespace

SyncService::SyncService(PreferenceStore& preferences, const AuthService& auth, const Clock& clock, QObject* parent)
    : QObject(parent), m_preferences(preferences), m_auth(auth), m_clock(clock), m_mute(clock)
{
    // A connection that queues the rekeys signal can carry a SyncRekey only when its type is
    // registered.
    qRegisterMetaType<SyncRekey>();
}

const QSet<QString>& SyncService::syncedTables()
{
    static const QSet<QString> tables = {
        QStringLiteral("cookbooks"), QStringLiteral("recipes"), QStringLiteral("ingredients"),
        QStringLiteral("steps"), QStringLiteral("recipe_tags"), QStringLiteral("recipe_links"),
        QStringLiteral("categories"), QStringLiteral("custom_categories"), QStringLiteral("custom_courses"),
        QStringLiteral("tags"), QStringLiteral("meal_plans"), QStringLiteral("shopping_lists"),
        QStringLiteral("shopping_list_items"), QStringLiteral("shopping_categories"),
    };
    return tables;
}

void SyncService::setDatabase(AppDatabase* database)
{
    // Dropping the old connection first keeps a replaced database from raising local changes here.
    // On the first call the handle is empty and disconnect does nothing.
    disconnect(m_watch);
    m_database = database;
    if (database)
        m_watch = connect(database, &AppDatabase::tablesChanged, this, &SyncService::onTablesChanged);
}

AppDatabase* SyncService::database() const
{
    return m_database.data();
}

void SyncService::onTablesChanged(const QSet<QString>& tables)
{
    // Notices that arrive while muted are dropped, not kept for later, so remote writes do not
    // come back as local changes.
    if (m_mute.muted())
        return;
    // The signal names synced tables only: a notice of {"recipes", "x"} goes out as {"recipes"},
    // and one of {"x"} raises nothing.
    QSet<QString> synced = tables;
    synced.intersect(syncedTables());
    if (!synced.isEmpty())
        emit localChanges(synced);
}

QString SyncService::key(const QString& name, const std::optional<QString>& userId) const
{
    // A named user wins over the signed-in one. For user "u1" the push mark is kept under
    // "sync_push_mark_u1".
    std::optional<QString> id = userId;
    if (!id && m_auth.currentUser())
        id = m_auth.currentUser()->id;
    return id ? name + u'_' + *id : name;
}

std::optional<qint64> SyncService::readInstant(const QString& name, const std::optional<QString>& userId) const
{
    const std::optional<QString> text = m_preferences.readString(key(name, userId)).value;
    return text ? parseIso8601Micros(*text) : std::nullopt;
}

void SyncService::saveInstant(const QString& name, qint64 microsSinceEpoch, const std::optional<QString>& userId)
{
    logWrite(m_preferences.write(PreferenceChange::set(key(name, userId), formatIso8601UtcMicros(microsSinceEpoch))));
}

std::optional<qint64> SyncService::lastSyncAt(const std::optional<QString>& userId)
{
    const QString userKey = key(lastSyncAtKey, userId);
    std::optional<QString> text = m_preferences.readString(userKey).value;
    // The bare key is consulted only when the user's own key holds nothing, so an existing cursor
    // is not overwritten by the legacy one.
    if (!text && m_auth.isSignedIn()) {
        text = m_preferences.readString(lastSyncAtKey).value;
        // Both changes go in one apply call. Were the two keys equal, the remove would delete the
        // value just set, hence the test.
        if (text && userKey != lastSyncAtKey)
            logWrite(m_preferences.apply({PreferenceChange::set(userKey, *text), PreferenceChange::remove(lastSyncAtKey)}));
    }
    return text ? parseIso8601Micros(*text) : std::nullopt;
}

std::optional<qint64> SyncService::lastSucceededAt(const std::optional<QString>& userId)
{
    // The fallback goes through lastSyncAt, which may move the legacy key, so this getter can
    // write preferences and is not const.
    if (const std::optional<qint64> succeeded = readInstant(lastSuccessAtKey, userId))
        return succeeded;
    return lastSyncAt(userId);
}

bool SyncService::protocolV2(const std::optional<QString>& userId) const
{
    return m_preferences.readBool(key(protocolV2Key, userId)).value.value_or(false);
}

void SyncService::setProtocolV2(const std::optional<QString>& userId)
{
    logWrite(m_preferences.write(PreferenceChange::set(key(protocolV2Key, userId), true)));
}

ForeignIds SyncService::foreignIds(const std::optional<QString>& userId) const
{
    // Reading is all or nothing: one table that is no array, or one id that is no text, discards
    // the whole map instead of returning part of it.
    const std::optional<QString> text = m_preferences.readString(key(foreignIdsKey, userId)).value;
    if (!text)
        return {};
    const JsonParseResult parsed = parseJson(QStringView(*text));
    if (!parsed.ok() || !parsed.value.is_object())
        return {};
    ForeignIds out;
    for (auto entry = parsed.value.begin(); entry != parsed.value.end(); ++entry) {
        const Json& ids = entry.value();
        if (!ids.is_array())
            return {};
        QStringList& list = out[fromUtf8String(entry.key())];
        for (const Json& id : ids) {
            if (!id.is_string())
                return {};
            const QString value = fromUtf8String(id.get_ref<const std::string&>());
            // Repeated ids collapse and the first position counts: ["a", "b", "a"] reads as a, b.
            if (!list.contains(value))
                list.append(value);
        }
    }
    return out;
}

// Replaces the stored map as a whole; a table left out of `ids` is forgotten, so callers pass the
// complete map.
void SyncService::saveForeignIds(const ForeignIds& ids, const std::optional<QString>& userId)
{
    Json object = Json::object();
    for (const auto& [table, list] : ids) {
        Json array = Json::array();
        for (const QString& id : list)
            array.push_back(toJson(id));
        object[toUtf8String(table)] = std::move(array);
    }
    logWrite(m_preferences.write(PreferenceChange::set(key(foreignIdsKey, userId), writeJsonText(object))));
}

QCoro::Task<PreferenceWriteResult> SyncService::clearLastSyncAt(std::optional<QString> userId)
{
    QList<PreferenceChange> changes;
    for (const QString& name :
         {lastSyncAtKey, lastSuccessAtKey, pushMarkKey, familyCursorKey, protocolV2Key, collabCookbookMarkKey})
        changes.append(PreferenceChange::remove(key(name, userId)));
    // Without this, the next lastSyncAt would find the user's key empty and move the legacy cursor
    // back into it.
    changes.append(PreferenceChange::remove(lastSyncAtKey));
    const PreferenceWriteResult written = m_preferences.apply(changes);
    logWrite(written);
    // The journal is emptied only after the cursors are gone. The other order could leave an old
    // cursor beside an empty journal, and the next run would miss those local changes.
    if (!written.ok)
        co_return written;
    if (AppDatabase* database = m_database.data())
        co_await SyncJournal::clear(*database);
    co_return written;
}

QCoro::Task<void> SyncService::pause()
{
    // Set before anything is awaited, so a sync() called while this waits is refused.
    m_paused = true;
    // The queued slot is taken out before it is answered, so the run in flight finds no follow-up.
    // Its callers hold the slot themselves and read the result from it.
    if (const std::shared_ptr<RunSlot> queued = std::exchange(m_queued, nullptr)) {
        queued->result = SyncResult::failure(QStringLiteral("Sync paused"));
        emit runFinished();
    }
    // The service may be destroyed during the wait; `alive` is tested before m_running is touched.
    const QPointer<SyncService> alive(this);
    while (alive && m_running)
        co_await qCoro(this, &SyncService::runFinished);
}

void SyncService::resume()
{
    m_paused = false;
}

void SyncService::setRunParts(RunParts parts)
{
    m_runParts = std::move(parts);
}

QString SyncService::suffixFor(const QString& userId)
{
    // Ten hex digits are the first 5 of the hash's 32 bytes. The same user id gives the same
    // suffix on every device.
    return QString::fromLatin1(QCryptographicHash::hash(userId.toUtf8(), QCryptographicHash::Sha256).toHex().left(10));
}

void SyncService::announceRekeys(const QList<SyncRekey>& rekeys)
{
    // Signals are emitted one by one in list order. The `this->` is needed because the parameter
    // hides the signal of the same name.
    for (const SyncRekey& rekey : rekeys)
        emit this->rekeys(rekey);
}

QCoro::Task<SyncResult> SyncService::sync()
{
    if (m_paused)
        co_return SyncResult::failure(QStringLiteral("Sync paused"));
    std::shared_ptr<RunSlot> slot;
    if (!m_running && m_holds == 0) {
        // m_running is set before driveRuns starts, because driveRuns takes its slot from there
        // and runs at once up to its first suspension.
        slot = m_running = std::make_shared<RunSlot>();
        driveRuns();
    } else {
        if (!m_queued)
            m_queued = std::make_shared<RunSlot>();
        slot = m_queued;
    }
    // runFinished does not say which run ended. A caller on the queued slot is also woken by the
    // run before it, finds no result yet and waits again.
    while (!slot->result)
        co_await qCoro(this, &SyncService::runFinished);
    co_return *slot->result;
}

// Runs the slot in m_running, then the queued follow-up, until none is left. Started without
// being awaited; its callers wait on their slot.
QCoro::Task<void> SyncService::driveRuns()
{
    const QPointer<SyncService> alive(this);
    while (true) {
        const std::shared_ptr<RunSlot> slot = m_running;
        const SyncResult result = co_await syncOnce();
        if (!alive)
            co_return;
        // The result and the new m_running are both in place before the signal, since sync() reads
        // the one and pause() the other when they wake. Under a hold m_queued is left alone for
        // Hold::release to start.
        slot->result = result;
        m_running = m_holds > 0 || m_paused ? nullptr : std::exchange(m_queued, nullptr);
        // Decided before the waiters resume: one of them may start the next run itself.
        const bool more = m_running != nullptr;
        emit runFinished();
        // With no follow-up the loop must end even if m_running is set again by now: that run
        // belongs to a driveRuns of its own.
        if (!more || !alive)
            co_return;
    }
}

// `service` must not be null here; an empty hold comes from the default constructor.
SyncService::Hold::Hold(SyncService* service) : m_service(service)
{
    ++service->m_holds;
}

SyncService::Hold::Hold(Hold&& other) noexcept : m_service(std::exchange(other.m_service, nullptr)) {}

SyncService::Hold& SyncService::Hold::operator=(Hold&& other) noexcept
{
    if (this != &other) {
        // The old hold ends before the new one is taken. If both are on the same service the count
        // goes from at least 2 to at least 1, so no run starts in between.
        release();
        m_service = std::exchange(other.m_service, nullptr);
    }
    return *this;
}

SyncService::Hold::~Hold()
{
    release();
}

void SyncService::Hold::release()
{
    // Clearing the pointer first makes a second release, or the destructor after a release, do
    // nothing, so each hold is counted down once.
    SyncService* service = std::exchange(m_service, nullptr);
    if (!service || --service->m_holds > 0)
        return;
    // If a run is still going, its driveRuns picks up the queued slot when it ends, so nothing is
    // started here.
    if (!service->m_running && service->m_queued && !service->m_paused) {
        service->m_running = std::exchange(service->m_queued, nullptr);
        service->driveRuns();
    }
}

QCoro::Task<SyncResult> SyncService::syncOnce()
{
    if (!m_database)
        co_return SyncResult::failure(QStringLiteral("Database not initialized"));
    if (!m_auth.isSignedIn())
        co_return SyncResult::failure(QStringLiteral("Not signed in"));
    if (!m_runParts.collab)
        co_return SyncResult::failure(QStringLiteral("Sync failed: the collaboration state is not attached"));
    // A copy, because the signed-in user can change while the run is suspended.
    const QString userId = m_auth.currentUser()->id;

    SyncResult own;
    try {
        OwnDataSync exchange(*this);
        own = co_await exchange.run(userId);
    } catch (const std::exception& error) {
        own = sync_failure::fromError(QString::fromUtf8(error.what()));
    }

    int familyPulled = 0;
    // The follow-ups run even when the own exchange failed, but not once the user has signed out
    // or another has signed in.
    if (m_auth.currentUser() && m_auth.currentUser()->id == userId)
        familyPulled = co_await sharedFollowUps(userId);
    if (!own.success)
        co_return own;
    // Only a successful result counts the family rows: 12 own and 3 family rows give 15.
    own.pulled += familyPulled;
    co_return own;
}

QCoro::Task<int> SyncService::sharedFollowUps(QString userId)
{
    int written = 0;
    if (!m_shared)
        co_return written;
    // Milliseconds to microseconds, read once so that push and pull get the same start instant.
    const qint64 startMicros = m_clock.nowMs() * 1000;
    try {
        const QString error = co_await m_shared->pushDirtyCookbookRecipes(userId, startMicros);
        if (!error.isEmpty())
            logLine(u"Sync", QStringLiteral("Cookbook collab push failed (non-fatal): ") + error);
    } catch (const std::exception& error) {
        logLine(u"Sync", QStringLiteral("Cookbook collab push failed (non-fatal): ") + QString::fromUtf8(error.what()));
    }
    // A try block of its own, so a failed push does not keep the pull from running. A pull that
    // reports an error counts as 0 rows.
    try {
        const SharedContentSync::PullOutcome pulled = co_await m_shared->pullFamilyShared(userId, startMicros);
        if (!pulled.error.isEmpty())
            logLine(u"Sync", QStringLiteral("Family pull failed (non-fatal): ") + pulled.error);
        else
            written = pulled.written;
    } catch (const std::exception& error) {
        logLine(u"Sync", QStringLiteral("Family pull failed (non-fatal): ") + QString::fromUtf8(error.what()));
    }
    co_return written;
}

} // namespace quillmere

#include "moc_sync_service.cpp"
