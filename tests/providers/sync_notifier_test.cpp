/*
 * Drives the automatic sync triggers by hand and counts the push requests that reach a fake
 * server. An edit, a timer tick, hiding the app or signing in goes to the notifier, which starts a
 * run on the device's sync, and the outcome shows in the notifier's state. Clock and timers are
 * separate: advancing the clock fires no timer, and a tick moves no time, so a test does both when
 * it needs both. After a trigger, settle() has to come before the pushes are counted.
 */
#include "providers/sync_notifier.h"

#include "providers/auth_notifier.h"
#include "providers/settings_notifier.h"
#include "support/log_capture.h"
#include "support/manual_ticker.h"
#include "support/sync_device.h"

#include <QTest>

#include <QDateTime>

#include <gtest/gtest.h>

namespace quillmere {

namespace sync_notifier_test {


// Holds one signed-in device, the fake server and the notifier under test. Member order matters:
// m_device is built from m_server and m_startMs, the later members refer to it, and m_notifier
// comes last so that it is destroyed before everything it uses.
class SyncNotifierTest : public ::testing::Test {
protected:
    // The library seeds its defaults with the real time, so each test's clock starts there.
    const qint64 m_startMs = QDateTime::currentMSecsSinceEpoch() / 1000 * 1000;
    void SetUp() override
    {
        // Server and device share one clock, so advancing it moves both.
        m_server.setClock([this] { return m_device.clock().nowMs(); });
        // Signed in before the notifier exists, so a test starts in that state rather than with a
        // sign-in the notifier has seen.
        m_auth.publish(AuthState::signedIn(*m_device.auth().currentUser(), *m_device.auth().token()));
        makeNotifier();
    }
    void TearDown() override
    {
        // The notifier goes first, while its parts are alive. The server's clock is then cleared
        // because it reads m_device, which is destroyed before m_server.
        m_notifier.reset();
        m_server.setClock({});
    }

    void makeNotifier()
    {
        // The notifier owns each ticker; the fixture keeps a plain pointer to fire it, valid only
        // as long as the notifier keeps the ticker.
        auto ticker = [](test::ManualTicker*& keep) {
            auto made = std::make_unique<test::ManualTicker>();
            keep = made.get();
            return made;
        };
        SyncNotifier::Timers timers{ticker(m_debounce), ticker(m_afterSignIn), ticker(m_periodic), ticker(m_collabTimer)};
        m_notifier = std::make_unique<SyncNotifier>(SyncNotifier::Parts{m_device.sync(), m_auth, m_device.collab(), m_settings,
            m_device.clock(), [this] { return &m_selection; }}, std::move(timers));
        // Shared-list syncs are only counted here, apart from the library's pushes.
        m_notifier->setCollabSync([this] { ++m_collabSyncs; });
    }
    int pushes() const { return m_server.callCount("POST", u"/v1/sync/push"); }
    // Waits for the runs started so far to end.
    void settle()
    {
        // Up to ten seconds of real time; the device's clock stands still meanwhile. The zero wait
        // after it lets events that the end of the run has queued be delivered.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !m_device.sync().isRunning(); }, 10'000));
        QTest::qWait(0);
    }
    // Only announces a change; no recipe is touched.
    void edit() { emit m_device.sync().localChanges({QStringLiteral("recipes")}); }

    test::FakeServiceServer m_server;
    test::SyncDevice m_device{m_server, QStringLiteral("u1"), m_startMs};
    AuthNotifier m_auth{m_device.auth(), m_device.sync()};
    SettingsNotifier m_settings{m_device.preferences()};
    Observable<std::optional<QString>> m_selection;
    test::ManualTicker* m_debounce = nullptr;
    test::ManualTicker* m_afterSignIn = nullptr;
    test::ManualTicker* m_periodic = nullptr;
    test::ManualTicker* m_collabTimer = nullptr;
    int m_collabSyncs = 0;
    std::unique_ptr<SyncNotifier> m_notifier;
};

} // namespace sync_notifier_test

using sync_notifier_test::SyncNotifierTest;

TEST_F(SyncNotifierTest, ABurstOfEditsGivesOneForcedSyncFourSecondsAfterTheLast)
{
    for (int i = 0; i < 5; ++i) {
        edit();
        m_device.clock().advanceMs(600);
    }
    // Each edit starts the timer afresh. The five edits take 3,000 ms of clock time in all, and
    // nothing is sent until the timer fires.
    EXPECT_EQ(m_debounce->starts(), 5);
    EXPECT_EQ(m_debounce->interval(), std::chrono::milliseconds(4'000));
    EXPECT_EQ(pushes(), 0);

    m_debounce->tick();
    // A second tick without a new edit must not add a run.
    m_debounce->tick();
    settle();

    EXPECT_EQ(pushes(), 1);
    EXPECT_EQ(m_notifier->value().status, SyncStatus::success);
}

TEST_F(SyncNotifierTest, HidingWithAnEditWaitingSyncsAtOnceAndHidingWithoutOneDoesNothing)
{
    m_notifier->onHide();
    settle();
    EXPECT_EQ(pushes(), 0);

    // Back in the foreground, so that the second hide is again a step from shown to hidden.
    m_notifier->onResume();
    edit();
    m_notifier->onHide();
    settle();
    EXPECT_EQ(pushes(), 1);
    // The hide has used up the waiting edit; a timer still running would sync it again.
    EXPECT_FALSE(m_debounce->isActive());
}

TEST_F(SyncNotifierTest, PeriodicTicksKeepThirtySecondsApartButAForcedSyncDoesNot)
{
    m_periodic->tick();
    settle();
    EXPECT_EQ(pushes(), 1);
    // 29 seconds after the first run, under the thirty-second gap, so the tick is dropped.
    m_device.clock().advanceMs(29'000);
    m_periodic->tick();
    settle();
    EXPECT_EQ(pushes(), 1);
    // Still at 29 seconds, but a run started by an edit ignores the gap.
    edit();
    m_debounce->tick();
    settle();
    EXPECT_EQ(pushes(), 2);
    // 31 seconds after the forced run, so the periodic tick counts again.
    m_device.clock().advanceMs(31'000);
    m_periodic->tick();
    settle();
    EXPECT_EQ(pushes(), 3);

    // While hidden, even a tick a full minute later starts nothing.
    m_notifier->onHide();
    m_device.clock().advanceMs(60'000);
    m_periodic->tick();
    settle();
    EXPECT_EQ(pushes(), 3);
}

TEST_F(SyncNotifierTest, SigningInSyncsTheSharedListsAtOnceAndTheLibraryASecondLater)
{
    ASSERT_TRUE(m_device.collab().markCollab(QStringLiteral("l_shared"), QStringLiteral("full")).ok);
    // The fixture is already signed in, so it has to sign out first for the next publish to be a
    // sign-in.
    m_auth.publish(AuthState{});
    m_auth.publish(AuthState::signedIn(*m_device.auth().currentUser(), *m_device.auth().token()));

    // Called within publish(), before any timer is fired.
    EXPECT_EQ(m_collabSyncs, 1);
    EXPECT_TRUE(m_afterSignIn->isActive());
    EXPECT_EQ(m_afterSignIn->interval(), std::chrono::milliseconds(1'000));
    EXPECT_EQ(pushes(), 0);
    m_afterSignIn->tick();
    settle();
    EXPECT_EQ(pushes(), 1);
    EXPECT_FALSE(m_afterSignIn->isActive());
}

TEST_F(SyncNotifierTest, AFailedRunLeavesTheLastTimeAndCountsAndIsLogged)
{
    m_periodic->tick();
    settle();
    // A successful run first, so there are a time and counts that the failure could spoil.
    const SyncState before = m_notifier->value();
    ASSERT_EQ(before.status, SyncStatus::success);
    m_server.addFault("POST", QStringLiteral("/v1/sync/push"), 2, {500, R"({"error":"Busy"})"});
    test::LogCapture log;

    m_device.clock().advanceMs(31'000);
    m_periodic->tick();
    settle();

    // The whole state is compared: only the status may differ, and it returns to idle rather than
    // showing an error.
    SyncState expected = before;
    expected.status = SyncStatus::idle;
    EXPECT_EQ(m_notifier->value(), expected);
    EXPECT_TRUE(log.contains(u"[SyncProvider] Auto-sync failed: Sync failed: Busy"));
}

TEST_F(SyncNotifierTest, ARunThatMovesNothingStillShowsItsOwnTimeAndTheNextStartShowsItToo)
{
    // The first runs send the new library up; the last one finds nothing to move.
    for (int run = 0; run < 2; ++run) {
        m_periodic->tick();
        settle();
        m_device.clock().advanceMs(31'000);
    }
    ASSERT_EQ(m_notifier->value().status, SyncStatus::success);
    // Taken before the empty run, to tell the server's cursor from the time shown to the user.
    const std::optional<qint64> cursor = m_device.sync().lastSyncAt();
    m_device.clock().advanceMs(31'000);
    m_periodic->tick();
    settle();
    // Read after the run, yet equal to its time, because this clock moves only when told to.
    const QDateTime now = m_device.clock().nowUtc();
    EXPECT_EQ(m_notifier->value().status, SyncStatus::success);
    EXPECT_EQ(m_notifier->value().pushedCount, 0);
    EXPECT_EQ(m_notifier->value().pulledCount, 0);
    EXPECT_EQ(m_device.sync().lastSyncAt(), cursor) << "the server's cursor stays where it was";
    EXPECT_EQ(m_notifier->value().lastSyncAt, now);

    // Ten minutes on, a notifier that merely took the current time at its start would fail the
    // last check.
    m_device.clock().advanceMs(600'000);
    SyncNotifier::Timers timers{std::make_unique<test::ManualTicker>(), std::make_unique<test::ManualTicker>(),
        std::make_unique<test::ManualTicker>(), std::make_unique<test::ManualTicker>()};
    const SyncNotifier restarted(SyncNotifier::Parts{m_device.sync(), m_auth, m_device.collab(), m_settings,
        m_device.clock(), [this] { return &m_selection; }}, std::move(timers));
    EXPECT_EQ(restarted.value().lastSyncAt, now);
}

TEST_F(SyncNotifierTest, ARekeyedCookbookIsFollowedIntoTheSelectionAndTheSettings)
{
    m_selection.set(QStringLiteral("starter"));
    ASSERT_TRUE(m_settings.setCurrentCookbook(QStringLiteral("starter")).ok);

    // Neither of these two may be followed: the first renames another cookbook, the second has the
    // selected id but belongs to recipes.
    emit m_device.sync().rekeys(SyncRekey{QStringLiteral("cookbooks"), QStringLiteral("other"), QStringLiteral("other~x")});
    emit m_device.sync().rekeys(SyncRekey{QStringLiteral("recipes"), QStringLiteral("starter"), QStringLiteral("starter~r")});
    EXPECT_EQ(m_selection.value(), QStringLiteral("starter"));
    EXPECT_EQ(m_settings.value().currentCookbookId, QStringLiteral("starter"));

    emit m_device.sync().rekeys(SyncRekey{QStringLiteral("cookbooks"), QStringLiteral("starter"), QStringLiteral("starter~c")});
    EXPECT_EQ(m_selection.value(), QStringLiteral("starter~c"));
    EXPECT_EQ(m_settings.value().currentCookbookId, QStringLiteral("starter~c"));
}

TEST_F(SyncNotifierTest, AfterDisposeNoTriggerRuns)
{
    m_notifier->dispose();
    edit();
    m_periodic->tick();
    m_collabTimer->tick();
    settle();
    EXPECT_EQ(pushes(), 0);
    // dispose() stops the triggers but must leave the tickers alive, since they are still used
    // here.
    EXPECT_FALSE(m_debounce->isActive());
}

} // namespace quillmere
