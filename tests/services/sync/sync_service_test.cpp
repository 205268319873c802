#include "services/sync/sync_service.h"

#include "database/sync_journal.h"
#include "platform/preference_store.h"
#include "support/account_harness.h"
#include "support/await_task.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace quillmere {

using test::await;

namespace sync_service_test {

const QStringList kClearedNames = {"sync_last_sync_at", "sync_push_mark", "sync_family_cursor", "sync_protocol_v2",
                                   "sync_collab_cookbook_mark"};

class SyncServiceTest : public ::testing::Test {
protected:
    void SetUp() override { m_db.open(); }

    void signIn(const QString& userId)
    {
        ASSERT_TRUE(await(m_account.auth->restoreFromTransfer(Secret(m_account.fake.mintToken(userId)))).isSignedIn());
    }
    void set(const QString& key, const QString& value) { ASSERT_TRUE(m_preferences.write(PreferenceChange::set(key, value)).ok); }
    bool has(const QString& key) const { return m_preferences.contains(key); }

    test::TestDatabase m_db;
    PreferenceStore m_preferences{m_db.dir().filePath(QStringLiteral("preferences.ini"))};
    test::AccountHarness m_account;
    SyncService m_sync{m_preferences, *m_account.auth};
};

} // namespace sync_service_test

using sync_service_test::SyncServiceTest;

TEST_F(SyncServiceTest, KeysArePerSignedInUserAndBareWithNobody)
{
    EXPECT_EQ(m_sync.key(QStringLiteral("sync_push_mark")), QStringLiteral("sync_push_mark"));
    signIn(QStringLiteral("u1"));
    EXPECT_EQ(m_sync.key(QStringLiteral("sync_push_mark")), QStringLiteral("sync_push_mark_u1"));
    EXPECT_EQ(m_sync.key(QStringLiteral("sync_push_mark"), QStringLiteral("u2")), QStringLiteral("sync_push_mark_u2"));
}

TEST_F(SyncServiceTest, ClearingForgetsTheSignedInUsersMarksAndTheJournalButKeepsForeignIdsAndOtherUsers)
{
    signIn(QStringLiteral("u2"));
    for (const QString& name : sync_service_test::kClearedNames) {
        set(name + QStringLiteral("_u2"), QStringLiteral("2024-05-01T17:30:00.000Z"));
        set(name + QStringLiteral("_u1"), QStringLiteral("2024-05-01T17:30:00.000Z"));
    }
    set(QStringLiteral("sync_last_sync_at"), QStringLiteral("2024-01-01T00:00:00.000Z"));
    set(QStringLiteral("sync_foreign_ids_u2"), QStringLiteral(R"({"cookbooks":["cb_1"]})"));
    m_sync.setDatabase(&m_db.db());
    await(SyncJournal::recordDeletion(m_db.db(), SyncJournal::recipes, QStringLiteral("r1")));
    await(SyncJournal::touch(m_db.db(), SyncJournal::tags, QStringLiteral("t1")));

    await(m_sync.clearLastSyncAt());

    for (const QString& name : sync_service_test::kClearedNames) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(has(name + QStringLiteral("_u2")));
        EXPECT_TRUE(has(name + QStringLiteral("_u1")));
    }
    EXPECT_FALSE(has(QStringLiteral("sync_last_sync_at")));
    EXPECT_TRUE(has(QStringLiteral("sync_foreign_ids_u2")));
    EXPECT_TRUE(await(SyncJournal::pendingDeletions(m_db.db())).isEmpty());
    EXPECT_TRUE(await(SyncJournal::touched(m_db.db(), SyncJournal::tags)).isEmpty());
}

TEST_F(SyncServiceTest, ClearingWithoutADatabaseRemovesTheKeysOnly)
{
    set(QStringLiteral("sync_push_mark"), QStringLiteral("2024-05-01T17:30:00.000Z"));
    await(m_sync.clearLastSyncAt());
    EXPECT_FALSE(has(QStringLiteral("sync_push_mark")));
}

TEST_F(SyncServiceTest, ALegacyBareCursorMovesToTheSignedInUserOnFirstRead)
{
    set(QStringLiteral("sync_last_sync_at"), QStringLiteral("2024-05-01T17:30:00.123Z"));
    signIn(QStringLiteral("u1"));
    const std::optional<QDateTime> cursor = m_sync.lastSyncAt();
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->toMSecsSinceEpoch(), QDateTime::fromString(QStringLiteral("2024-05-01T17:30:00.123Z"), Qt::ISODateWithMs).toMSecsSinceEpoch());
    EXPECT_FALSE(has(QStringLiteral("sync_last_sync_at")));
    EXPECT_EQ(m_preferences.readString(QStringLiteral("sync_last_sync_at_u1")).value,
              std::optional<QString>(QStringLiteral("2024-05-01T17:30:00.123Z")));
    set(QStringLiteral("sync_last_sync_at_u1"), QStringLiteral("garbage"));
    EXPECT_FALSE(m_sync.lastSyncAt());
}

} // namespace quillmere
