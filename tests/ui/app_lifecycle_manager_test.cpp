/*
 * Drives the start of the app's services with recorded or failing steps in place of the real ones.
 * It checks that the steps run in a fixed order, that the launch screen waits for the sign-in,
 * that a resume syncs only after the start, and that a failing step does not stop the rest.
 */
#include "ui/shell/app_lifecycle_manager.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <QTest>

#include <qcoro/qcorotimer.h>

#include <chrono>
#include <stdexcept>

namespace quillmere {
namespace {

using namespace std::chrono_literals;

// The steps of a start, each writing its name into one list when it runs.
struct RecordedStart {
    QStringList ran;
    bool signInDone = false;
    AppLifecycleManager::Steps steps()
    {
        AppLifecycleManager::Steps s;
        s.startDeepLinks = [this] { ran << "deepLinks"; };
        s.handOverDatabase = [this] { ran << "database"; };
        s.restoreSignIn = [this]() -> QCoro::Task<void> {
            ran << "signIn";
            // The pause makes the sign-in really suspend. A manager that did not wait for it would
            // record "launchScreen before sign-in".
            co_await QCoro::sleepFor(20ms);
            signInDone = true;
        };
        s.removeLaunchScreen = [this] { ran << (signInDone ? "launchScreen" : "launchScreen before sign-in"); };
        s.autoSync = [this] { ran << "sync"; };
        s.purgeOldTrash = [this]() -> QCoro::Task<void> {
            ran << "trash";
            co_return;
        };
        return s;
    }
};

TEST(AppLifecycleManager, StartsTheServicesAfterTheFirstFrameInOrderWaitingForTheSignIn)
{
    RecordedStart start;
    AppLifecycleManager manager(start.steps());
    manager.scheduleStart();
    EXPECT_TRUE(start.ran.isEmpty()); // nothing before the event loop turns

    QTRY_VERIFY(manager.servicesStarted());
    EXPECT_EQ(start.ran, QStringList({"deepLinks", "database", "signIn", "launchScreen", "sync", "trash"}));

    manager.initServices(); // a second start does nothing
    EXPECT_EQ(start.ran.size(), 6);
}

TEST(AppLifecycleManager, AResumeSyncsOnlyOnceTheServicesHaveStarted)
{
    RecordedStart start;
    AppLifecycleManager manager(start.steps());
    manager.onResumed();
    EXPECT_FALSE(start.ran.contains("sync"));

    manager.scheduleStart();
    manager.onResumed(); // while the sign-in is still restoring
    QTRY_VERIFY(manager.servicesStarted());
    // The one sync is the start's own autoSync step; neither of the earlier resumes added another.
    EXPECT_EQ(start.ran.count("sync"), 1);

    manager.onResumed();
    EXPECT_EQ(start.ran.count("sync"), 2);
}

TEST(AppLifecycleManager, FailuresOfTheSignInAndTheTrashPurgeAreLoggedAndStartUpGoesOn)
{
    test::LogCapture log;
    bool removed = false;
    // The steps not set here stay empty, and the start has to get past them.
    AppLifecycleManager::Steps steps;
    steps.restoreSignIn = []() -> QCoro::Task<void> {
        throw std::runtime_error("keyring locked");
        // Never reached, but it makes the lambda a coroutine, so the exception comes out of the
        // awaited task and not out of the call.
        co_return;
    };
    steps.removeLaunchScreen = [&removed] { removed = true; };
    steps.purgeOldTrash = []() -> QCoro::Task<void> {
        throw std::runtime_error("disk I/O error");
        co_return;
    };
    AppLifecycleManager manager(steps);
    manager.initServices();
    QTRY_VERIFY(manager.servicesStarted());
    EXPECT_TRUE(removed);
    EXPECT_TRUE(log.contains(u"[Init] Trash cleanup failed: disk I/O error"));
}

} // namespace
} // namespace quillmere
