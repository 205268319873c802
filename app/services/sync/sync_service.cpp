#include "services/sync/sync_service.h"

#include "database/sync_journal.h"
#include "platform/preference_store.h"
#include "services/account/auth_service.h"
#include "utils/diagnostics.h"
#include "utils/iso8601.h"

namespace quillmere {

namespace {

const QString kLastSyncAt = QStringLiteral("sync_last_sync_at");

void logWrite(const PreferenceWriteResult& result)
{
    if (!result.ok)
        logLine(u"Sync", QStringLiteral("Preference write failed: ") + result.error);
}

} // namespace

SyncService::SyncService(PreferenceStore& preferences, const AuthService& auth)
    : m_preferences(preferences), m_auth(auth)
{
}

QString SyncService::key(const QString& name, const std::optional<QString>& userId) const
{
    std::optional<QString> id = userId;
    if (!id && m_auth.currentUser())
        id = m_auth.currentUser()->id;
    return id ? name + u'_' + *id : name;
}

std::optional<QDateTime> SyncService::lastSyncAt(const std::optional<QString>& userId)
{
    const QString userKey = key(kLastSyncAt, userId);
    std::optional<QString> text = m_preferences.readString(userKey).value;
    if (!text && m_auth.isSignedIn()) {
        text = m_preferences.readString(kLastSyncAt).value;
        if (text && userKey != kLastSyncAt)
            logWrite(m_preferences.apply({PreferenceChange::set(userKey, *text), PreferenceChange::remove(kLastSyncAt)}));
    }
    return text ? parseIso8601(*text) : std::nullopt;
}

void SyncService::saveLastSyncAt(const QDateTime& when, const std::optional<QString>& userId)
{
    logWrite(m_preferences.write(PreferenceChange::set(key(kLastSyncAt, userId), formatIso8601Utc(when))));
}

QCoro::Task<void> SyncService::clearLastSyncAt()
{
    QList<PreferenceChange> changes;
    for (const char* name : {"sync_last_sync_at", "sync_push_mark", "sync_family_cursor", "sync_protocol_v2",
                             "sync_collab_cookbook_mark"})
        changes.append(PreferenceChange::remove(key(QString::fromLatin1(name))));
    changes.append(PreferenceChange::remove(kLastSyncAt));
    logWrite(m_preferences.apply(changes));
    if (m_database)
        co_await SyncJournal::clear(*m_database);
}

} // namespace quillmere
