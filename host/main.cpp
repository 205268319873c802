// The Quillmere program: keeps one running copy, opens the main window, registers the platform
// plugins in their fixed order and hands control to the App library until the last window closes.
#include "plugin_registration.h"

#include "platform/link_handoff.h"
#include "platform/platform_theme_choice.h"
#include "platform/plugin_registry.h"
#include "ui/platform_plugins/app_links_plugin.h"
#include "ui/shell/app_entry.h"
#include "ui/shell/guarded_application.h"

#include <QWidget>

int main(int argc, char* argv[])
{
    // Before the application: the platform theme is chosen while it starts.
    quillmere::PlatformThemeChoice::applyToEnvironment();
    quillmere::GuardedApplication application(argc, argv);

    const QStringList links = quillmere::linksFromArguments(QCoreApplication::arguments());
    quillmere::LinkHandoff handoff(quillmere::LinkHandoff::defaultServerName());
    if (handoff.start(links) == quillmere::LinkHandoff::Role::HandedOff)
        return 0;

    QWidget window;
    quillmere::AppContext::Platform platform = quillmere::AppContext::desktopPlatform();
    quillmere::PluginRegistry registry;
    quillmere::AppLinksPlugin* linksPlugin = quillmere::registerGeneratedPlugins(
        registry, &window, *platform.preferences, *platform.secureStore);
    QObject::connect(&handoff, &quillmere::LinkHandoff::linkReceived, &window,
        [linksPlugin](const QString& link) { linksPlugin->deliver(link); });
    for (const QString& link : links)
        linksPlugin->deliver(link);

    return quillmere::runApp(application, window, registry, std::move(platform));
}
