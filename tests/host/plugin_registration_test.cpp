/*
 * Registers the generated plugins over temporary stores and checks the result from the registry's
 * side: order, channels and replies. Each test builds its own Registered, so nothing stored or
 * delivered in one reaches another. Most checks call a channel by name, as a client would, and
 * compare the reply with the store or plugin behind it.
 */
#include <gtest/gtest.h>

#include "plugin_registration.h"

#include "platform/memory_secure_store.h"
#include "platform/plugin_registry.h"
#include "platform/preference_store.h"
#include "support/temp_dir.h"
#include "ui/platform_plugins/app_links_plugin.h"

#include <QVariantMap>
#include <QWidget>

#include <qcoro/qcorotask.h>

using namespace quillmere;

namespace {

// Member order matters: the initialiser of links runs last and registers the plugins over the
// members above it. Destruction runs the other way, so the registry goes before the window and
// stores that the plugins were given.
struct Registered {
    test::TempDir dir;
    PreferenceStore preferences{dir.filePath(QStringLiteral("prefs.ini"))};
    MemorySecureStore secrets;
    QWidget window;
    PluginRegistry registry;
    AppLinksPlugin* links = registerGeneratedPlugins(registry, &window, preferences, secrets);
};

} // namespace

TEST(PluginRegistration, RegistersTwentyThreePluginsInTheFixedOrderAndOnlyAsksForTheSqliteProvider)
{
    Registered r;
    const QStringList expected{
        "AppLinksPlugin", "DeviceInfoPlugin", "FileOpenPlugin", "FileSavePlugin", "PushSetupPlugin",
        "PushMessagingPlugin", "LocalNotificationsPlugin", "SecureStorePlugin", "GoogleSignInPlugin",
        "BarcodeScanPlugin", "AppInfoPlugin", "PdfRenderPlugin", "PrintDialogPlugin", "DisplayInfoPlugin",
        "ShareSheetPlugin", "PreferenceStorePlugin", "AppleSignInPlugin", "SpeechRecognitionPlugin",
        "SqliteChannelPlugin", "SqliteLibraryPlugin", "UrlLauncherPlugin", "VideoPlaybackPlugin",
        "KeepAwakePlugin", "WindowManagerPlugin"};
    // The request list holds 24 names and the registration list 23: SqliteLibraryPlugin is asked
    // for but not registered, and the others keep their relative order.
    EXPECT_EQ(r.registry.requestOrder(), expected);
    QStringList registered = expected;
    registered.removeAll(QStringLiteral("SqliteLibraryPlugin"));
    EXPECT_EQ(r.registry.registrationOrder(), registered);
    EXPECT_EQ(r.registry.registrationOrder().size(), 23);
}

TEST(PluginRegistration, PluginsWithoutADesktopFormAnswerUnavailable)
{
    Registered r;
    // These channels must exist and still answer Unavailable, so a caller gets a reply to handle
    // instead of a null channel. The method name is arbitrary.
    for (const char* channel :
        {"quillmere/push_messaging", "quillmere/apple_sign_in", "quillmere/barcode_scan", "quillmere/video_playback"}) {
        SCOPED_TRACE(channel);
        const MethodChannel* c = r.registry.channel(QString::fromLatin1(channel));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->invokeNow(QStringLiteral("anything")).status, ChannelReply::Status::Unavailable);
    }
}

TEST(PluginRegistration, PreferenceAndSecureStoreChannelsReachTheContextStores)
{
    Registered r;
    const MethodChannel* prefs = r.registry.channel(QStringLiteral("quillmere/preferences"));
    ASSERT_NE(prefs, nullptr);
    EXPECT_TRUE(prefs->invokeNow(QStringLiteral("set"), QVariantMap{{"key", "k"}, {"value", "v"}}).ok());
    // Read from the store object itself, which shows that the channel writes to the instance
    // passed at registration and not to a copy of its own.
    EXPECT_EQ(r.preferences.readString(QStringLiteral("k")).value, QStringLiteral("v"));
    EXPECT_EQ(prefs->invokeNow(QStringLiteral("get"), QVariantMap{{"key", "k"}, {"type", "string"}}).value.toString(),
        QStringLiteral("v"));

    const MethodChannel* secure = r.registry.channel(QStringLiteral("quillmere/secure_store"));
    ASSERT_NE(secure, nullptr);
    // invoke() returns a coroutine task; waitFor() runs an event loop until it finishes, so the
    // write is complete before the read starts.
    EXPECT_TRUE(QCoro::waitFor(secure->invoke(QStringLiteral("write"), QVariantMap{{"key", "token"}, {"value", "s3"}})).ok());
    const ChannelReply read = QCoro::waitFor(secure->invoke(QStringLiteral("read"), QVariantMap{{"key", "token"}}));
    EXPECT_EQ(read.value.toString(), QStringLiteral("s3"));
    // Secrets never land in the preference file.
    EXPECT_FALSE(r.preferences.contains(QStringLiteral("token")));
}

TEST(PluginRegistration, LinksThatArriveBeforeTheAppListensAreKept)
{
    Registered r;
    r.links->deliver(QStringLiteral("quillmere://s/first"));
    MethodChannel* channel = r.registry.channel(QStringLiteral("quillmere/app_links"));
    QStringList events;
    QObject listener;
    channel->addEventListener(&listener, [&](const QVariant& e) { events.append(e.toString()); });
    // The link delivered with nobody listening comes back as the reply to subscribe, not as an
    // event.
    EXPECT_EQ(channel->invokeNow(QStringLiteral("subscribe")).value.toStringList(), QStringList{"quillmere://s/first"});
    r.links->deliver(QStringLiteral("quillmere://s/second"));
    // Only the second link is an event; the first was handed over by subscribe and must not arrive
    // twice.
    EXPECT_EQ(events, QStringList{"quillmere://s/second"});
}
