/*
 * Runs syncs from a test device against a fake server and checks what overlapping calls do. Calls
 * made during a run wait together for one follow-up run, and the number of push requests shows how
 * many runs took place. The remaining tests cover runs that end early for want of a user or
 * database, and the error text of a failed push.
 */
#include "services/sync/sync_service.h"

#include "support/await_task.h"
#include "support/sync_device.h"

#include <QTest>

#include <QDateTime>

#include <gtest/gtest.h>

namespace quillmere {

using test::await;

namespace sync_run_test {


class SyncRunTest : public ::testing::Test {
protected:
    // The library seeds its defaults with the real time, so each test's clock starts there.
    const qint64 m_startMs = QDateTime::currentMSecsSinceEpoch() / 1000 * 1000;
    // Every push answers 200 ms late, so calls can arrive while a run is going.
    void slowPushes() { m_server.addFault("POST", QStringLiteral("/v1/sync/push"), 0, {0, {}, 200}); }
    int pushes() const { return m_server.callCount("POST", u"/v1/sync/push"); }

    test::FakeServiceServer m_server;
    test::SyncDevice m_device{m_server, QStringLiteral("u1"), m_startMs};
};

} // namespace sync_run_test

using sync_run_test::SyncRunTest;

TEST_F(SyncRunTest, CallsDuringARunShareOneFollowUpRun)
{
    slowPushes();
    auto first = m_device.sync().sync();
    // The wait is well inside the 200 ms push delay, so the first run is still going when the next
    // three calls arrive.
    QTest::qWait(50);
    auto a = m_device.sync().sync();
    auto b = m_device.sync().sync();
    auto c = m_device.sync().sync();

    const SyncResult firstResult = await(std::move(first));
    const SyncResult ra = await(std::move(a));
    const SyncResult rb = await(std::move(b));
    const SyncResult rc = await(std::move(c));

    EXPECT_TRUE(firstResult.success);
    EXPECT_TRUE(ra.success);
    EXPECT_EQ(ra, rb);
    EXPECT_EQ(ra, rc);
    EXPECT_EQ(pushes(), 2);
    EXPECT_FALSE(m_device.sync().isRunning());
}

TEST_F(SyncRunTest, ACallDuringTheFollowUpQueuesAnotherOne)
{
    slowPushes();
    auto first = m_device.sync().sync();
    QTest::qWait(50);
    auto followUp = m_device.sync().sync();
    await(std::move(first));
    // The follow-up is now the running sync.
    EXPECT_TRUE(m_device.sync().isRunning());
    // The follow-up has already started, so this call cannot share it and gets a run of its own:
    // three calls, three pushes.
    auto third = m_device.sync().sync();

    await(std::move(followUp));
    EXPECT_TRUE(await(std::move(third)).success);
    EXPECT_EQ(pushes(), 3);
}

TEST_F(SyncRunTest, ARunWithoutAUserOrADatabaseSaysSoAndSendsNothing)
{
    await(m_device.auth().signOut());
    EXPECT_EQ(m_device.runSync().error, QStringLiteral("Not signed in"));
    // The user is still signed out here, so the second error also shows that a missing database is
    // reported ahead of a missing user.
    m_device.sync().setDatabase(nullptr);
    EXPECT_EQ(m_device.runSync().error, QStringLiteral("Database not initialized"));
    EXPECT_EQ(pushes(), 0);
}

TEST_F(SyncRunTest, AFailedRunReturnsItsFailureUnchanged)
{
    m_server.addFault("POST", QStringLiteral("/v1/sync/push"), 1, {503, R"({"message":"Down for upkeep"})"});
    const SyncResult result = m_device.runSync();
    EXPECT_EQ(result, SyncResult::failure(QStringLiteral("Sync failed: Down for upkeep")));
}

} // namespace quillmere
