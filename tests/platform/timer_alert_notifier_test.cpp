// The countdown's desktop notification, sent to a notification server of our own on the test's
// session bus.
#include <gtest/gtest.h>

#include <QDeadlineTimer>

#include "platform/timer_alert_notifier.h"
#include "support/log_capture.h"
#include "support/fake_desktop_services.h"
#include "support/second_bus_connection.h"

#include <QSignalSpy>
#include <QVariantMap>

using namespace quillmere;
using namespace quillmere::test;

namespace timer_alert_test {

// The test process plays both sides: the notifier under test talks over the bus to a fake server
// that is published on a second connection. Without a bus the tests are skipped.
class TimerAlertNotifier : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QDBusConnection::sessionBus().isConnected() || !m_bus.isConnected())
            GTEST_SKIP() << "no session bus (run through scripts/run-tests)";
    }

    // Called by each test that wants a server and not by SetUp, because one test needs the service
    // to be absent. A failed ASSERT in here leaves only this function, not the test that called
    // it.
    void serve()
    {
        ASSERT_TRUE(m_bus.serve(service, QString::fromLatin1(FakeNotificationServer::kPath), &server));
    }

    const QString service = SecondBusConnection::serviceName(QStringLiteral("Notifications"));
    FakeNotificationServer server;

private:
    // Declared after the server, so it is destroyed first and the connection goes before the
    // object published on it.
    SecondBusConnection m_bus;
};

TEST_F(TimerAlertNotifier, ShowsOneUrgentNotificationWithTheAppIconAndCloseTakesItDown)
{
    serve();
    quillmere::TimerAlertNotifier notifier(service);
    // The spy must exist before show is called, or the signal could be missed.
    QSignalSpy shown(&notifier, &quillmere::TimerAlertNotifier::shown);
    notifier.show(QStringLiteral("\u23F0 Timer Done!"), QStringLiteral("Your timer has finished."));
    ASSERT_TRUE(shown.wait(5000));
    EXPECT_EQ(shown.takeFirst().at(0).toUInt(), 301u);
    ASSERT_EQ(server.sent.size(), 1);
    const SentNotification& sent = server.sent[0];
    EXPECT_EQ(sent.app, QStringLiteral("Quillmere"));
    EXPECT_EQ(sent.icon, QStringLiteral("quillmere"));
    EXPECT_EQ(sent.summary, QStringLiteral("\u23F0 Timer Done!"));
    EXPECT_EQ(sent.body, QStringLiteral("Your timer has finished."));
    EXPECT_EQ(sent.hints.value(QStringLiteral("urgency")).toInt(), 2) << "critical";
    // The type is checked apart from the value, since the notification standard defines urgency as
    // a byte and an int of 2 would pass the line above.
    EXPECT_EQ(sent.hints.value(QStringLiteral("urgency")).metaType(), QMetaType::fromType<uchar>()) << "a byte";
    EXPECT_EQ(notifier.shownId(), 301u);

    notifier.close();
    settleBus();
    EXPECT_EQ(server.closed, QList<uint>{301});
    notifier.close();
    settleBus();
    EXPECT_EQ(server.closed.size(), 1) << "closing twice sends nothing more";
}

TEST_F(TimerAlertNotifier, ANotifierThatGoesClosesItsAlert)
{
    serve();
    {
        // The inner block destroys the notifier while the server is still there to receive the
        // close.
        quillmere::TimerAlertNotifier notifier(service);
        QSignalSpy shown(&notifier, &quillmere::TimerAlertNotifier::shown);
        notifier.show(QStringLiteral("t"), QStringLiteral("b"));
        ASSERT_TRUE(shown.wait(5000));
    }
    settleBus();
    EXPECT_EQ(server.closed, QList<uint>{301});
}

TEST_F(TimerAlertNotifier, AnAlertClosedBeforeTheServerAnsweredIsClosedWhenTheAnswerComes)
{
    serve();
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "notifier gone" : "closed");
        // Only the list of closed alerts is emptied between rounds. The list of sent ones grows,
        // so the expected id is 300 + 1 = 301 in the first round and 300 + 2 = 302 in the second.
        server.closed.clear();
        auto notifier = std::make_unique<quillmere::TimerAlertNotifier>(service);
        notifier->show(QStringLiteral("t"), QStringLiteral("b"));
        if (destroy)
            notifier.reset();
        else
            notifier->close();
        // The close follows the server's answer, two bus hops later: waited for, not counted.
        QDeadlineTimer deadline(5000);
        while (server.closed.isEmpty() && !deadline.hasExpired())
            settleBus();
        // One more round on the bus after the first close has come in, so that a second close sent
        // by mistake would show up in the count.
        settleBus();
        ASSERT_EQ(server.closed.size(), 1);
        EXPECT_EQ(server.closed[0], uint(300 + server.sent.size()));
        if (notifier)
            EXPECT_EQ(notifier->shownId(), 0u);
    }
}

TEST_F(TimerAlertNotifier, WithoutANotificationServerItSaysSoInOneLine)
{
    LogCapture log;
    quillmere::TimerAlertNotifier notifier(service);
    QSignalSpy shown(&notifier, &quillmere::TimerAlertNotifier::shown);
    notifier.show(QStringLiteral("t"), QStringLiteral("b"));
    // The signal also comes when showing fails, with an id of 0, so a caller waiting for it is not
    // left hanging.
    ASSERT_TRUE(shown.wait(5000));
    EXPECT_EQ(shown.takeFirst().at(0).toUInt(), 0u);
    const QStringList lines = log.lines().filter(QStringLiteral("[TimerAlert]"));
    // Exactly one line: a missing server must be mentioned, but must not flood the log.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("shows in the window only")));
    notifier.close();
}

} // namespace timer_alert_test
