/*
 * Fills the plugin registry with one entry per platform channel and hands back the links plugin.
 * Channels whose plugin needs no state go through three local helpers that wrap a name, a channel
 * and perhaps a handler in a SimplePlugin; the others are built from their own class, some around
 * a store or the main window. The order of the add calls is the order of registration, so a new
 * entry needs a deliberate place in it.
 */
#include "plugin_registration.h"

#include "platform/keep_awake_plugin.h"
#include "platform/plugin_registry.h"
#include "platform/speech_recognition_plugin.h"
#include "ui/platform_plugins/app_links_plugin.h"
#include "ui/platform_plugins/device_plugins.h"
#include "ui/platform_plugins/file_dialog_plugin.h"
#include "ui/platform_plugins/print_plugins.h"
#include "ui/platform_plugins/share_sheet_plugin.h"
#include "ui/platform_plugins/simple_plugin.h"
#include "ui/platform_plugins/store_plugins.h"
#include "ui/platform_plugins/window_manager_plugin.h"

namespace quillmere {

namespace {

// For handlers that answer within the call. The parameter type turns a plain function into a
// SyncHandler before the SimplePlugin constructor is chosen.
std::unique_ptr<PlatformPlugin> plugin(const char* name, const char* channel, MethodChannel::SyncHandler handler)
{
    return std::make_unique<SimplePlugin>(QString::fromLatin1(name), QString::fromLatin1(channel), std::move(handler));
}

// Same wrapping for handlers of the AsyncHandler type, such as the file dialogs. The type of the
// handler alone tells the two kinds apart in SimplePlugin.
std::unique_ptr<PlatformPlugin> asyncPlugin(const char* name, const char* channel, MethodChannel::AsyncHandler handler)
{
    return std::make_unique<SimplePlugin>(QString::fromLatin1(name), QString::fromLatin1(channel), std::move(handler));
}

// Takes no handler: the name and channel are still registered, and SimplePlugin::unavailable
// decides how calls are answered.
std::unique_ptr<PlatformPlugin> unavailable(const char* name, const char* channel)
{
    return SimplePlugin::unavailable(QString::fromLatin1(name), QString::fromLatin1(channel));
}

} // namespace

AppLinksPlugin* registerGeneratedPlugins(PluginRegistry& registry, QWidget* mainWindow,
    PreferenceStore& preferences, SecureStore& secureStore)
{
    auto links = std::make_unique<AppLinksPlugin>();
    // Taken before the move below, which leaves links empty. The caller gets a pointer it does not
    // own and must not delete.
    AppLinksPlugin* linksPlugin = links.get();

    registry.add(std::move(links));
    registry.add(plugin("DeviceInfoPlugin", "quillmere/device_info", handleDeviceInfo));
    // Open and save are two plugins with a channel each, but both lead to handleFileDialog, so a
    // change to that handler touches both.
    registry.add(asyncPlugin("FileOpenPlugin", "quillmere/file_open", handleFileDialog));
    registry.add(asyncPlugin("FileSavePlugin", "quillmere/file_save", handleFileDialog));
    registry.add(unavailable("PushSetupPlugin", "quillmere/push_setup"));
    registry.add(unavailable("PushMessagingPlugin", "quillmere/push_messaging"));
    registry.add(unavailable("LocalNotificationsPlugin", "quillmere/local_notifications"));
    registry.add(std::make_unique<SecureStorePlugin>(secureStore));
    registry.add(unavailable("GoogleSignInPlugin", "quillmere/google_sign_in"));
    registry.add(unavailable("BarcodeScanPlugin", "quillmere/barcode_scan"));
    registry.add(plugin("AppInfoPlugin", "quillmere/app_info", handlePackageInfo));
    registry.add(plugin("PdfRenderPlugin", "quillmere/pdf_render", handlePdfRender));
    registry.add(std::make_unique<PrintDialogPlugin>());
    registry.add(plugin("DisplayInfoPlugin", "quillmere/display_info", handleDisplayInfo));
    registry.add(std::make_unique<ShareSheetPlugin>());
    registry.add(std::make_unique<PreferenceStorePlugin>(preferences));
    registry.add(unavailable("AppleSignInPlugin", "quillmere/apple_sign_in"));
    registry.add(std::make_unique<SpeechRecognitionPlugin>());
    registry.add(unavailable("SqliteChannelPlugin", "quillmere/sqlite"));
    // The SQLite library provider only asks for its registrar; the app links SQLite itself.
    registry.registrarFor(QStringLiteral("SqliteLibraryPlugin"));
    registry.add(plugin("UrlLauncherPlugin", "quillmere/url_launcher", handleUrlLauncher));
    registry.add(unavailable("VideoPlaybackPlugin", "quillmere/video_playback"));
    registry.add(std::make_unique<KeepAwakePlugin>());
    registry.add(std::make_unique<WindowManagerPlugin>(mainWindow));
    return linksPlugin;
}

} // namespace quillmere
