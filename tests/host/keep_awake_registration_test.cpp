// The host's own keep-awake plugin against the desktop's name for the screen saver, served on
// the private test bus: what cooking mode holds in the running app.
#include <gtest/gtest.h>

#include "plugin_registration.h"

#include "platform/keep_awake_client.h"
#include "platform/memory_secure_store.h"
#include "platform/plugin_registry.h"
#include "platform/preference_store.h"
#include "support/await_task.h"
#include "support/fake_desktop_services.h"
#include "support/second_bus_connection.h"
#include "support/temp_dir.h"

#include <QDBusConnectionInterface>
#include <QWidget>

using namespace quillmere;
using namespace quillmere::test;

// Drives one enable and one disable through the client and reads the effect from the fake's own
// records.
TEST(KeepAwakeRegistration, TheRegisteredPluginHoldsTheDesktopScreenSaverUntilReleased)
{
    // The fake is served from a connection of its own, apart from the process's shared session bus
    // connection.
    SecondBusConnection services;
    if (!QDBusConnection::sessionBus().isConnected() || !services.isConnected())
        GTEST_SKIP() << "no session bus (run through scripts/run-tests)";
    const QString name = QStringLiteral("org.freedesktop.ScreenSaver");
    // Another owner of the name would receive the calls instead of the fake, so the test skips
    // rather than fails.
    if (QDBusConnection::sessionBus().interface()->isServiceRegistered(name).value())
        GTEST_SKIP() << "a real screen saver owns the name on this bus";
    FakeScreenSaver screenSaver;
    ASSERT_TRUE(services.serve(name, QString::fromLatin1(FakeScreenSaver::kPath), &screenSaver));

    TempDir dir;
    PreferenceStore preferences(dir.filePath(QStringLiteral("prefs.ini")));
    MemorySecureStore secrets;
    QWidget window;
    PluginRegistry registry;
    registerGeneratedPlugins(registry, &window, preferences, secrets);
    const KeepAwakeClient keepAwake(&registry);
    EXPECT_TRUE(await(keepAwake.enable()));
    // Stops here on a count other than one, because the next line indexes the first entry.
    ASSERT_EQ(screenSaver.inhibits.size(), 1);
    EXPECT_EQ(screenSaver.inhibits[0].app, QStringLiteral("Quillmere"));
    await(keepAwake.disable());
    // Comparing the whole list demands exactly one release with this value; a missing or repeated
    // release fails.
    EXPECT_EQ(screenSaver.released, QList<uint>{7001});
}
