#pragma once

#include "platform/preference_store.h"
#include "services/collab/collab_channel.h"
#include "services/collab/collab_service.h"
#include "services/family/family_service.h"
#include "services/images/file_exists_cache.h"
#include "services/images/image_service.h"
#include "services/sync/shared_content_sync_service.h"
#include "services/sync/sync_service.h"
#include "support/account_harness.h"
#include "support/temp_dir.h"
#include "support/test_database.h"

#include <QString>

#include <memory>

namespace quillmere::test {

// One device of a user for sync tests: its own library file, preference file and account stack,
// signed in on a shared FakeServiceServer, with the sync engine attached as start-up attaches
// it (collaboration state, photo uploads, the pictures folder). `reopen` closes everything and
// opens it again on the same files, as a restarted app would. The collaborative lists' channel
// and the shared-content follow-ups are attached as the application context attaches them, the
// channel with `channelSettings`. One test owns it; UI thread.
class SyncDevice {
public:
    SyncDevice(FakeServiceServer& server, QString userId, qint64 startMs = 0, CollabChannel::Settings channelSettings = {});
    ~SyncDevice();
    SyncDevice(const SyncDevice&) = delete;
    SyncDevice& operator=(const SyncDevice&) = delete;

    AppDatabase& db() { return m_parts->database.db(); }
    RawSqlite raw() const { return m_parts->database.raw(); }
    ManualClock& clock() { return m_parts->database.clock(); }
    SyncService& sync() { return m_parts->sync; }
    CollabService& collab() { return m_parts->collab; }
    PreferenceStore& preferences() { return m_parts->preferences; }
    AuthService& auth() { return *m_parts->account.auth; }
    FamilyService& family() { return m_parts->family; }
    CollabChannel& channel() { return m_parts->channel; }
    SharedContentSyncService& shared() { return m_parts->shared; }
    // One exchange of the collaborative lists, awaited.
    CollabChannel::Outcome exchange(bool fullPull = false);
    const QString& userId() const { return m_userId; }
    // Where the device keeps its recipe photos.
    QString picturesDir() const;

    // One whole run, awaited.
    SyncResult runSync();
    void signIn(const QString& userId);
    void reopen();

private:
    struct Parts {
        Parts(const QString& folder, const QUrl& server, qint64 startMs, CollabChannel::Settings channelSettings);
        TestDatabase database;
        PreferenceStore preferences;
        AccountHarness account;
        CollabService collab{preferences};
        FileExistsCache files;
        ImageService images;
        SyncService sync;
        FamilyService family;
        CollabChannel channel;
        SharedContentSyncService shared;
    };

    FakeServiceServer& m_server;
    QString m_userId;
    CollabChannel::Settings m_channelSettings;
    TempDir m_dir;
    std::unique_ptr<Parts> m_parts;
};

} // namespace quillmere::test
