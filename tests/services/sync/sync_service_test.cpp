/*
 * Checks what SyncService keeps between runs and when it reports local writes. Cursors, marks,
 * foreign ids and the protocol flag live in the preferences under keys that end in a user's id, so
 * the tests write raw keys and read through the service, or the reverse. LocalChangesTest also
 * connects a database and moves a test clock by hand, to show that notices stay muted during
 * remote writes and for a tail after the last one. The last test covers pausing.
 */
#include "services/sync/sync_service.h"

#include "database/sync_journal.h"
#include "platform/preference_store.h"
#include "support/account_harness.h"
#include "support/await_task.h"
#include "support/next_timeout.h"
#include "support/test_database.h"
#include "utils/iso8601.h"

#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace quillmere {

using test::await;

namespace sync_service_test {

// The names that clearing must remove for the signed-in user. sync_foreign_ids is not among them
// because it has to survive.
const QStringList kClearedNames = {"sync_last_sync_at", "sync_push_mark", "sync_family_cursor", "sync_protocol_v2",
                                   "sync_collab_cookbook_mark"};

class SyncServiceTest : public ::testing::Test {
protected:
    // Opens the database without handing it to m_sync. A test that needs the journal or change
    // notices calls setDatabase itself.
    void SetUp() override { m_db.open(); }

    void signIn(const QString& userId)
    {
        ASSERT_TRUE(await(m_account.auth->restoreFromTransfer(Secret(m_account.fake.mintToken(userId)))).isSignedIn());
    }
    void set(const QString& key, const QString& value) { ASSERT_TRUE(m_preferences.write(PreferenceChange::set(key, value)).ok); }
    bool has(const QString& key) const { return m_preferences.contains(key); }

    // The order of these members matters: m_db supplies the directory for the preferences and the
    // clock, and m_sync is built from all the others, so it comes last and is destroyed first.
    test::TestDatabase m_db;
    PreferenceStore m_preferences{m_db.dir().filePath(QStringLiteral("preferences.ini"))};
    test::AccountHarness m_account;
    SyncService m_sync{m_preferences, *m_account.auth, m_db.clock()};
};

} // namespace sync_service_test

using sync_service_test::SyncServiceTest;

TEST_F(SyncServiceTest, KeysArePerSignedInUserAndBareWithNobody)
{
    EXPECT_EQ(m_sync.key(QStringLiteral("sync_push_mark")), QStringLiteral("sync_push_mark"));
    signIn(QStringLiteral("u1"));
    EXPECT_EQ(m_sync.key(QStringLiteral("sync_push_mark")), QStringLiteral("sync_push_mark_u1"));
    // A user id passed in wins over the signed-in one: u1 is signed in, yet the key ends in _u2.
    EXPECT_EQ(m_sync.key(QStringLiteral("sync_push_mark"), QStringLiteral("u2")), QStringLiteral("sync_push_mark_u2"));
}

TEST_F(SyncServiceTest, ClearingForgetsTheSignedInUsersMarksAndTheJournalButKeepsForeignIdsAndOtherUsers)
{
    signIn(QStringLiteral("u2"));
    // Both users get every name, so the checks after clearing can tell a removal for u2 alone from
    // one that goes by name and takes u1's marks too.
    for (const QString& name : sync_service_test::kClearedNames) {
        set(name + QStringLiteral("_u2"), QStringLiteral("2024-05-01T17:30:00.000Z"));
        set(name + QStringLiteral("_u1"), QStringLiteral("2024-05-01T17:30:00.000Z"));
    }
    set(QStringLiteral("sync_last_sync_at"), QStringLiteral("2024-01-01T00:00:00.000Z"));
    set(QStringLiteral("sync_foreign_ids_u2"), QStringLiteral(R"({"cookbooks":["cb_1"]})"));
    m_sync.setDatabase(&m_db.db());
    // A deletion and a touched row are read back through different calls below, so clearing has to
    // empty both parts of the journal.
    await(SyncJournal::recordDeletion(m_db.db(), SyncJournal::recipes, QStringLiteral("r1")));
    await(SyncJournal::touch(m_db.db(), SyncJournal::tags, QStringLiteral("t1")));

    ASSERT_TRUE(await(m_sync.clearLastSyncAt()).ok);

    for (const QString& name : sync_service_test::kClearedNames) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(has(name + QStringLiteral("_u2")));
        EXPECT_TRUE(has(name + QStringLiteral("_u1")));
    }
    // The bare cursor has to go as well. Left behind, it would become u2's cursor on the next
    // read, as the legacy cursor test shows.
    EXPECT_FALSE(has(QStringLiteral("sync_last_sync_at")));
    EXPECT_TRUE(has(QStringLiteral("sync_foreign_ids_u2")));
    EXPECT_TRUE(await(SyncJournal::pendingDeletions(m_db.db())).isEmpty());
    EXPECT_TRUE(await(SyncJournal::touched(m_db.db(), SyncJournal::tags)).isEmpty());
}

// Nobody is signed in either, so the key to remove is the bare one, and clearing still reports
// success with no journal to empty.
TEST_F(SyncServiceTest, ClearingWithoutADatabaseRemovesTheKeysOnly)
{
    set(QStringLiteral("sync_push_mark"), QStringLiteral("2024-05-01T17:30:00.000Z"));
    ASSERT_TRUE(await(m_sync.clearLastSyncAt()).ok);
    EXPECT_FALSE(has(QStringLiteral("sync_push_mark")));
}

TEST_F(SyncServiceTest, ALegacyBareCursorMovesToTheSignedInUserOnFirstRead)
{
    set(QStringLiteral("sync_last_sync_at"), QStringLiteral("2024-05-01T17:30:00.123Z"));
    signIn(QStringLiteral("u1"));
    const std::optional<qint64> cursor = m_sync.lastSyncAt();
    ASSERT_TRUE(cursor);
    // Cursors are counted in microseconds, so the milliseconds from Qt are multiplied by 1000: the
    // .123 s fraction becomes 123,000.
    EXPECT_EQ(*cursor, QDateTime::fromString(QStringLiteral("2024-05-01T17:30:00.123Z"), Qt::ISODateWithMs).toMSecsSinceEpoch() * 1000);
    // The value is moved, not copied. If the bare key stayed, the next user to sign in could pick
    // up u1's cursor.
    EXPECT_FALSE(has(QStringLiteral("sync_last_sync_at")));
    EXPECT_EQ(m_preferences.readString(QStringLiteral("sync_last_sync_at_u1")).value,
              std::optional<QString>(QStringLiteral("2024-05-01T17:30:00.123Z")));
    set(QStringLiteral("sync_last_sync_at_u1"), QStringLiteral("garbage"));
    // Text that is no date gives an empty optional, not an instant such as zero.
    EXPECT_FALSE(m_sync.lastSyncAt());
}

TEST_F(SyncServiceTest, ACursorWithMicrosecondsRoundTripsUnchanged)
{
    // A cursor cut to milliseconds would make every run pull the rows of that millisecond again.
    signIn(QStringLiteral("u1"));
    const QString text = QStringLiteral("2024-05-01T17:30:00.123456Z");
    set(QStringLiteral("sync_last_sync_at_u1"), text);
    const std::optional<qint64> cursor = m_sync.lastSyncAt();
    ASSERT_TRUE(cursor);
    m_sync.saveInstant(SyncService::lastSyncAtKey, *cursor);
    EXPECT_EQ(m_preferences.readString(QStringLiteral("sync_last_sync_at_u1")).value, std::optional<QString>(text));
    EXPECT_EQ(m_sync.lastSyncAt(), cursor);

    // An instant without microseconds is written with three fraction digits, so 17:30:00Z is
    // stored as 17:30:00.000Z, while the cursor above keeps its six.
    m_sync.saveInstant(SyncService::pushMarkKey, *parseIso8601Micros(u"2024-05-01T17:30:00Z"));
    EXPECT_EQ(m_preferences.readString(QStringLiteral("sync_push_mark_u1")).value,
              std::optional<QString>(QStringLiteral("2024-05-01T17:30:00.000Z")));
}

TEST_F(SyncServiceTest, ForeignIdsKeepTheirOrderAndAnythingButAnObjectOfTextArraysReadsAsNone)
{
    signIn(QStringLiteral("u1"));
    // list_9 stands before list_1 on purpose of the check: a sorted list would come back the other
    // way round and fail.
    m_sync.saveForeignIds({{QStringLiteral("shoppingLists"), {QStringLiteral("list_9"), QStringLiteral("list_1")}},
                           {QStringLiteral("cookbooks"), {QStringLiteral("cb_2")}}});
    const ForeignIds read = m_sync.foreignIds();
    EXPECT_EQ(read.at(QStringLiteral("shoppingLists")), QStringList({QStringLiteral("list_9"), QStringLiteral("list_1")}));
    EXPECT_EQ(read.at(QStringLiteral("cookbooks")), QStringList({QStringLiteral("cb_2")}));
    EXPECT_TRUE(m_sync.foreignIds(QStringLiteral("u2")).empty());

    // The four texts fail at different depths: no JSON at all, an array at the top, text where a
    // list belongs, and a number inside a list. Each reads as an empty map.
    for (const char* stored : {"not json", "[]", R"({"cookbooks":"cb_1"})", R"({"cookbooks":[1]})"}) {
        SCOPED_TRACE(stored);
        set(QStringLiteral("sync_foreign_ids_u1"), QString::fromUtf8(stored));
        EXPECT_TRUE(m_sync.foreignIds().empty());
    }
}

TEST_F(SyncServiceTest, TheProtocolFlagIsPerUser)
{
    signIn(QStringLiteral("u1"));
    EXPECT_FALSE(m_sync.protocolV2());
    m_sync.setProtocolV2();
    EXPECT_TRUE(m_sync.protocolV2());
    // Setting the flag wrote it for u1 alone, so asking for u2 by id still gives the default,
    // false.
    EXPECT_FALSE(m_sync.protocolV2(QStringLiteral("u2")));
}

namespace sync_service_test {

// Connects the service to the database, so that committed writes can reach it, and records the
// localChanges signals that follow.
class LocalChangesTest : public SyncServiceTest {
protected:
    // The base SetUp has to run first, since it opens the database that is then handed to the
    // service.
    void SetUp() override
    {
        SyncServiceTest::SetUp();
        m_sync.setDatabase(&m_db.db());
    }

    // A real write of one row, announced after its commit.
    void writeTag(const QString& id)
    {
        await(m_db.db().customStatement(QStringLiteral("INSERT INTO tags (id, name) VALUES (?, ?)"), {id, id},
                                        {QStringLiteral("tags")}));
        // Settling comes before the caller counts signals, so that a notice raised after the
        // commit is included.
        test::settle();
    }

    // Passes the context it gets from runAsRemote on to the statement, so the write is made under
    // the context the service chose for it.
    QCoro::Task<qint64> writeRemoteTag(DbContext context)
    {
        const QString sql = QStringLiteral("INSERT INTO tags (id, name) VALUES ('remote', 'r')");
        const QSet<QString> tables{QStringLiteral("tags")};
        return m_db.db().customStatement(sql, {}, tables, context);
    }

    // The task ends when the gate next times out, which lets a test decide how long a remote
    // action stays open.
    QCoro::Task<void> heldUntil(QTimer& gate) { return test::nextTimeout(&gate); }

    QSignalSpy m_changes{&m_sync, &SyncService::localChanges};
};

} // namespace sync_service_test

using sync_service_test::LocalChangesTest;

TEST_F(LocalChangesTest, ANoticeNamesTheSyncedTablesAndTheFoodCacheRaisesNone)
{
    writeTag(QStringLiteral("t1"));
    ASSERT_EQ(m_changes.size(), 1);
    EXPECT_EQ(m_changes.at(0).at(0).value<QSet<QString>>(), QSet<QString>({QStringLiteral("tags")}));

    await(m_db.db().customStatement(QStringLiteral("DELETE FROM usda_foods"), {}, {QStringLiteral("usda_foods")}));
    // Without settling, the unchanged count could just mean that the notice had not arrived yet.
    test::settle();
    EXPECT_EQ(m_changes.size(), 1);
}

TEST_F(LocalChangesTest, NoticesAfterARemoteWriteAreDroppedForItsTail)
{
    await(m_sync.runAsRemote([this](DbContext context) { return writeRemoteTag(context); }));
    test::settle();
    EXPECT_EQ(m_changes.size(), 0);

    // The tail runs on the test clock. A write 500 ms after the remote one is still muted and one
    // at 1000 ms is reported, so the mute ends somewhere after 500 and by 1000.
    m_db.clock().advanceMs(500);
    writeTag(QStringLiteral("t_500"));
    EXPECT_EQ(m_changes.size(), 0);

    m_db.clock().advanceMs(500);
    writeTag(QStringLiteral("t_1000"));
    EXPECT_EQ(m_changes.size(), 1);
}

TEST_F(LocalChangesTest, OverlappingRemoteWritesStayMutedUntilTheLastEnds)
{
    QTimer gateA, gateB;
    gateA.setSingleShot(true);
    gateB.setSingleShot(true);
    auto first = m_sync.runAsRemote([&](DbContext) { return heldUntil(gateA); });
    auto second = m_sync.runAsRemote([&](DbContext) { return heldUntil(gateB); });

    gateA.start(0);
    await(std::move(first));
    // Five seconds is far beyond the first action's tail, so only the second action, still waiting
    // on its gate, can be what mutes this write.
    m_db.clock().advanceMs(5'000);
    writeTag(QStringLiteral("during_second"));
    EXPECT_EQ(m_changes.size(), 0);

    gateB.start(0);
    await(std::move(second));
    // The tail counts from the end of the second action: 500 ms later notices are still dropped,
    // and at 1000 ms they are back.
    m_db.clock().advanceMs(500);
    writeTag(QStringLiteral("tail"));
    EXPECT_EQ(m_changes.size(), 0);

    m_db.clock().advanceMs(500);
    writeTag(QStringLiteral("after"));
    EXPECT_EQ(m_changes.size(), 1);
}

TEST_F(LocalChangesTest, AnErrorOfTheRemoteActionReachesTheCallerAndTheMuteEnds)
{
    // The co_return after the throw is never reached, but it makes the lambda a coroutine. The
    // exception is then held in the task and rethrown when awaited, instead of leaving the plain
    // call.
    const auto failing = [](DbContext) -> QCoro::Task<int> {
        throw std::runtime_error("apply failed");
        co_return 0;
    };
    EXPECT_THROW(await(m_sync.runAsRemote(failing)), std::runtime_error);
    m_db.clock().advanceMs(1'000);
    writeTag(QStringLiteral("later"));
    EXPECT_EQ(m_changes.size(), 1);
}

TEST_F(LocalChangesTest, ARemoteWriteLeavesTheJournalSilent)
{
    // The context goes along with the touch, and the journal then records nothing, so a row that
    // came from the server does not look like a local change.
    await(m_sync.runAsRemote([this](DbContext context) {
        return SyncJournal::touch(m_db.db(), SyncJournal::tags, QStringLiteral("t1"), context);
    }));
    EXPECT_TRUE(await(SyncJournal::touched(m_db.db(), SyncJournal::tags)).isEmpty());
}

TEST_F(SyncServiceTest, APausedServiceRefusesRunsUntilResumed)
{
    await(m_sync.pause());
    EXPECT_TRUE(m_sync.isPaused());
    const SyncResult refused = await(m_sync.sync());
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.error, std::optional<QString>(QStringLiteral("Sync paused")));
    EXPECT_FALSE(m_sync.isRunning());
    m_sync.resume();
    // No user or database is set up here, so this run is not expected to succeed. The test only
    // asks that the pause is no longer the reason.
    const SyncResult after = await(m_sync.sync());
    EXPECT_NE(after.error, std::optional<QString>(QStringLiteral("Sync paused")));
}

} // namespace quillmere
