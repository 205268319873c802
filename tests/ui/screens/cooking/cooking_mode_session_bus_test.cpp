// Cooking mode with the desktop's services on the test's session bus: the display kept awake
// for exactly as long as it is open, and the countdown's notification shown once and closed.
#include <gtest/gtest.h>

#include "cooking_fixture.h"
#include "platform/keep_awake_plugin.h"
#include "support/fake_desktop_services.h"
#include "support/second_bus_connection.h"
#include "ui/screens/cooking/cooking_bottom_bar.h"
#include "ui/screens/cooking/cooking_icon_button.h"
#include "ui/screens/cooking/cooking_top_bar.h"

#include <QDialog>
#include <QTest>
#include <QPushButton>

using namespace quillmere;
using namespace quillmere::test;

namespace cooking_session_bus_test {

// Everything the screen sends crosses a real bus: the fakes listen on a second connection of their
// own, so a check on what they recorded has to come after settleBus().
class CookingModeSessionBus : public CookingFixture {
protected:
    void SetUp() override
    {
        CookingFixture::SetUp();
        // A skip raised in SetUp also keeps the test body from running, so nothing below needs to
        // cope with a missing bus.
        if (!QDBusConnection::sessionBus().isConnected() || !m_services.isConnected())
            GTEST_SKIP() << "no session bus (run through scripts/run-tests)";
        notificationsService = SecondBusConnection::serviceName(QStringLiteral("CookingNotifications"));
        ASSERT_TRUE(m_services.serve(names.screenSaver, QString::fromLatin1(FakeScreenSaver::kPath), &screenSaver));
        ASSERT_TRUE(m_services.serve(notificationsService, QString::fromLatin1(FakeNotificationServer::kPath), &notifications));
        // The plugin is given the same names the fake was served under, so its inhibit calls reach
        // screenSaver and not the desktop's own service.
        registry.add(std::make_unique<KeepAwakePlugin>(names));
        plugins = &registry;
        addRecipe(QStringLiteral("r1"), QStringLiteral("Pancakes"), {"2|cup|flour"}, {"Whisk.", "Cook."});
    }

    QDialog* doneDialog() const { return window->findChild<QDialog*>(QStringLiteral("cookingTimerDoneDialog")); }

    KeepAwakePlugin::Services names{SecondBusConnection::serviceName(QStringLiteral("CookingScreenSaver")),
        SecondBusConnection::serviceName(QStringLiteral("CookingSessionManager"))};
    FakeScreenSaver screenSaver;
    FakeNotificationServer notifications;
    PluginRegistry registry;

private:
    SecondBusConnection m_services;
};

TEST_F(CookingModeSessionBus, TheDisplayStaysAwakeUntilCookingModeEndsByAnyPath)
{
    // One pass for each way out. The passes share the fixture and its fakes, so the records are
    // cleared at the start of each.
    for (const char* path : {"close button", "Finish", "Escape", "destroyed with its window"}) {
        SCOPED_TRACE(path);
        screenSaver.inhibits.clear();
        screenSaver.released.clear();
        auto* screen = open(QStringLiteral("r1"));
        // The inhibit call travels over the bus; without this wait the list could still be empty
        // at the assertion.
        settleBus();
        ASSERT_EQ(screenSaver.inhibits.size(), 1);
        EXPECT_EQ(screenSaver.inhibits[0].reason, QStringLiteral("Cooking mode"));
        EXPECT_TRUE(screenSaver.released.isEmpty());
        // The router deletes the page when cooking mode asks to leave.
        screen->setCloseAction([screen] { screen->deleteLater(); });
        const QString which = QString::fromLatin1(path);
        if (which == QLatin1String("close button")) {
            QTest::mouseClick(screen->topBar()->closeButton(), Qt::LeftButton);
        } else if (which == QLatin1String("Finish")) {
            // The recipe has two steps, so one nextStep() goes from step 0 to the last, where the
            // finish button is pressed.
            screen->nextStep();
            QTest::mouseClick(screen->bottomBar()->finishButton(), Qt::LeftButton);
        } else if (which == QLatin1String("Escape")) {
            QTest::keyClick(screen, Qt::Key_Escape);
        } else {
            window.reset();
        }
        // deleteLater() merely posts an event, and ordinary event processing may leave it waiting.
        // Sending it here runs the screen's destructor before the release is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settleBus();
        ASSERT_EQ(screenSaver.released.size(), 1);
        // nextCookie is not reset between passes, so a release that named an earlier pass's cookie
        // would fail here.
        EXPECT_EQ(screenSaver.released[0], screenSaver.nextCookie - 1) << "the cookie Inhibit gave";
    }
}

TEST_F(CookingModeSessionBus, TheCountdownsEndNotifiesOnceAndTheDialogClosesTheNotification)
{
    auto* screen = open(QStringLiteral("r1"));
    screen->startTimer(60);
    // 61 steps of 1000 ms against a 60 s countdown: the loop runs one tick beyond the end, so a
    // second notification from a late tick would be counted. The clock moves before each tick.
    for (int i = 0; i < 61; ++i) {
        database.clock().advanceMs(1000);
        ticker.tick();
    }
    settleBus();
    ASSERT_EQ(notifications.sent.size(), 1);
    EXPECT_EQ(notifications.sent[0].summary, QStringLiteral("\u23F0 Timer Done!"));
    EXPECT_EQ(notifications.sent[0].body, QStringLiteral("Your timer has finished."));
    // Level 2 is critical in the desktop notification standard.
    EXPECT_EQ(notifications.sent[0].hints.value(QStringLiteral("urgency")).toInt(), 2);
    ASSERT_NE(doneDialog(), nullptr);
    QTest::mouseClick(doneDialog()->findChild<QPushButton*>(), Qt::LeftButton);
    settleBus();
    // Comparing the whole list also proves that the notification was closed just once.
    EXPECT_EQ(notifications.closed, QList<uint>{301});
}

TEST_F(CookingModeSessionBus, LeavingWithTheAlertShownClosesItsNotification)
{
    auto* screen = open(QStringLiteral("r1"));
    screen->startTimer(1);
    for (int i = 0; i < 2; ++i) {
        database.clock().advanceMs(1000);
        ticker.tick();
    }
    settleBus();
    ASSERT_EQ(notifications.sent.size(), 1);
    // A direct delete with the dialog still unanswered: the destructor itself has to lead to the
    // close call, with no button press or close action to help.
    delete screen;
    settleBus();
    EXPECT_EQ(notifications.closed, QList<uint>{301});
}

} // namespace cooking_session_bus_test
