// Keeping the display awake through desktop services of our own on the test's session bus.
#include <gtest/gtest.h>

#include "platform/keep_awake_client.h"
#include "platform/keep_awake_plugin.h"
#include "platform/plugin_registry.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/fake_desktop_services.h"
#include "support/second_bus_connection.h"


using namespace quillmere;
using namespace quillmere::test;

namespace keep_awake_test {

// The fixture has the same name as the class it tests, so the plugin is written with its
// quillmere:: prefix throughout. It puts fake services on the session bus and hands their names to
// the plugin.
class KeepAwakePlugin : public ::testing::Test {
protected:
    // Skipping in SetUp keeps the test body from running, so a machine without a session bus
    // reports skipped tests and not failures.
    void SetUp() override
    {
        if (!QDBusConnection::sessionBus().isConnected() || !m_services.isConnected())
            GTEST_SKIP() << "no session bus (run through scripts/run-tests)";
    }

    // A fatal assertion in a helper ends only the helper; the test goes on and is still marked as
    // failed.
    void serveScreenSaver() { ASSERT_TRUE(m_services.serve(m_names.screenSaver, QString::fromLatin1(FakeScreenSaver::kPath), &screenSaver)); }
    void serveSessionManager()
    {
        ASSERT_TRUE(m_services.serve(m_names.sessionManager, QString::fromLatin1(FakeSessionManager::kPath), &sessionManager));
    }

    // The plugin is given the names of the fakes, so the tests neither depend on nor disturb a
    // real desktop's services.
    std::unique_ptr<quillmere::KeepAwakePlugin> plugin()
    {
        return std::make_unique<quillmere::KeepAwakePlugin>(m_names);
    }

    // Waits for the reply, so calls made this way run strictly one after another.
    static ChannelReply call(quillmere::KeepAwakePlugin& plugin, const char* method)
    {
        return await(plugin.handle(QString::fromLatin1(method), {}));
    }

    // Declared before the connection that serves them, so the connection is destroyed first and
    // never refers to a fake that is gone.
    FakeScreenSaver screenSaver;
    FakeSessionManager sessionManager;

private:
    quillmere::KeepAwakePlugin::Services m_names{SecondBusConnection::serviceName(QStringLiteral("ScreenSaver")),
        SecondBusConnection::serviceName(QStringLiteral("SessionManager"))};
    SecondBusConnection m_services;
};

TEST_F(KeepAwakePlugin, EnableInhibitsTheScreenSaverAndDisableReleasesThatCookie)
{
    serveScreenSaver();
    auto keepAwake = plugin();
    const ChannelReply enabled = call(*keepAwake, "enable");
    ASSERT_TRUE(enabled.ok()) << enabled.errorMessage.toStdString();
    EXPECT_TRUE(enabled.value.toBool());
    ASSERT_EQ(screenSaver.inhibits.size(), 1);
    EXPECT_EQ(screenSaver.inhibits[0].app, QStringLiteral("Quillmere"));
    EXPECT_EQ(screenSaver.inhibits[0].reason, QStringLiteral("Cooking mode"));
    EXPECT_TRUE(call(*keepAwake, "isEnabled").value.toBool());

    // Enabling twice must not take a second inhibition: the plugin keeps one cookie, and a second
    // one could not be released by a single disable.
    EXPECT_TRUE(call(*keepAwake, "enable").ok());
    EXPECT_EQ(screenSaver.inhibits.size(), 1) << "one inhibition at most";

    EXPECT_TRUE(call(*keepAwake, "disable").ok());
    // 7001 is the cookie the fake handed out, so the release has to name the inhibition that was
    // taken.
    EXPECT_EQ(screenSaver.released, QList<uint>{7001});
    EXPECT_FALSE(call(*keepAwake, "isEnabled").value.toBool());
    EXPECT_TRUE(call(*keepAwake, "disable").ok());
    EXPECT_EQ(screenSaver.released.size(), 1) << "nothing left to release";
}

TEST_F(KeepAwakePlugin, WithoutAScreenSaverTheSessionIsKeptFromIdling)
{
    // Only the session manager is served, so the plugin finds no screen saver and has to fall
    // back.
    serveSessionManager();
    auto keepAwake = plugin();
    ASSERT_TRUE(call(*keepAwake, "enable").ok());
    ASSERT_EQ(sessionManager.inhibits.size(), 1);
    EXPECT_EQ(sessionManager.inhibits[0].flags, 8u) << "the idle flag";
    EXPECT_EQ(sessionManager.inhibits[0].reason, QStringLiteral("Cooking mode"));
    ASSERT_TRUE(call(*keepAwake, "disable").ok());
    EXPECT_EQ(sessionManager.released, QList<uint>{55});
}

TEST_F(KeepAwakePlugin, AScreenSaverThatRefusesLeavesItToTheSessionManager)
{
    serveScreenSaver();
    serveSessionManager();
    // The service is present but answers with an error, which must lead to the same fallback as
    // its absence.
    screenSaver.refuse = true;
    auto keepAwake = plugin();
    ASSERT_TRUE(call(*keepAwake, "enable").ok());
    EXPECT_TRUE(screenSaver.inhibits.isEmpty());
    EXPECT_EQ(sessionManager.inhibits.size(), 1);
    ASSERT_TRUE(call(*keepAwake, "disable").ok());
    // Nothing was granted by the screen saver, so disable may release only the session manager's
    // cookie, 55.
    EXPECT_TRUE(screenSaver.released.isEmpty());
    EXPECT_EQ(sessionManager.released, QList<uint>{55});
}

TEST_F(KeepAwakePlugin, WithNoServiceOrOnlyBrokenOnesEnableIsUnavailableAndTheClientLogsOnce)
{
    // The order of the rounds matters: services stay on the bus once served, so the round without
    // them has to come first.
    for (const bool broken : {false, true}) {
        SCOPED_TRACE(broken ? "services that fail" : "no service");
        if (broken) {
            serveScreenSaver();
            serveSessionManager();
            screenSaver.refuse = true;
            sessionManager.refuse = true;
        }
        PluginRegistry registry;
        registry.add(plugin());
        LogCapture log;
        const KeepAwakeClient client(&registry);
        EXPECT_FALSE(await(client.enable()));
        // Disabling after a failed enable must pass quietly; the single log line expected below
        // covers both calls.
        await(client.disable());
        const QStringList lines = log.lines().filter(QStringLiteral("[KeepAwake]"));
        ASSERT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
        EXPECT_TRUE(lines[0].contains(QStringLiteral("the display may sleep")));
    }
}

TEST_F(KeepAwakePlugin, ADisableThatArrivesWhileInhibitIsUnderwayReleasesTheLateCookie)
{
    serveScreenSaver();
    auto keepAwake = plugin();
    // The call is started but not awaited, so the disable on the next line is handled while the
    // screen saver's answer is still outstanding.
    auto enabling = keepAwake->handle(QStringLiteral("enable"), {});
    const ChannelReply disabled = call(*keepAwake, "disable");
    EXPECT_TRUE(disabled.ok());
    const ChannelReply enabled = await(std::move(enabling));
    // Enable still reports success although the disable overtook it. The cookie that arrives late
    // must be given back, not kept, or the display would stay awake with nobody left to release
    // it.
    EXPECT_TRUE(enabled.ok());
    // Lets messages still on their way over the bus arrive before the fake's lists are read.
    settleBus();
    EXPECT_EQ(screenSaver.inhibits.size(), 1);
    EXPECT_EQ(screenSaver.released, QList<uint>{7001});
    EXPECT_FALSE(keepAwake->isHeld());
}

TEST_F(KeepAwakePlugin, AnInhibitionStillHeldWhenThePluginGoesIsReleased)
{
    serveScreenSaver();
    auto keepAwake = plugin();
    ASSERT_TRUE(call(*keepAwake, "enable").ok());
    // The app closing with cooking mode open: the registry (and the plugin) go last.
    keepAwake.reset();
    // No reply is left to await once the plugin is gone, so the bus is given time to deliver the
    // release sent on destruction.
    settleBus();
    EXPECT_EQ(screenSaver.released, QList<uint>{7001});
}

} // namespace keep_awake_test
