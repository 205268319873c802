#include "ui/shell/app_entry.h"

#include "platform/desktop_color_scheme.h"
#include "platform/plugin_registry.h"
#include "platform/window_manager_client.h"
#include "services/desktop_window_service.h"
#include "services/ingredient_suggestion_service.h"
#include "theme/bundled_assets.h"
#include "theme/theme_applier.h"
#include "ui/shell/app_root_view.h"
#include "ui/shell/window_edge_resizer.h"
#include "utils/build_settings.h"
#include "utils/diagnostics.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <exception>

namespace quillmere {

int runApp(QApplication& application, QWidget& window, PluginRegistry& registry, AppContext::Platform platform)
{
    application.setQuitOnLastWindowClosed(true);

    BundledAssets::registerSearchPaths();
    BundledAssets::loadFonts();

    AppContext context(std::move(platform));
    // The settings record feeds ThemeApplier::setSettings once it is wired in.
    DesktopColorScheme desktopScheme;
    ThemeApplier themeApplier(application);
    const auto followDesktop = [&themeApplier, &desktopScheme] {
        themeApplier.setSystemBrightness(desktopScheme.prefersDark() ? Brightness::dark : Brightness::light);
    };
    QObject::connect(&desktopScheme, &DesktopColorScheme::preferenceChanged, &themeApplier, followDesktop);
    followDesktop();
    const BuildSettings buildSettings = BuildSettings::fromEnvironment();
    const WindowManagerClient windowManager(registry);

    // The window is sized, placed and shown before any view is mounted.
    DesktopWindowService windowService(windowManager, context.preferences());
    windowService.initialize();
    new WindowEdgeResizer(&window);

    // The suggestion index loads in the background; start-up never waits for it.
    try {
        context.ingredientSuggestions().preload();
    } catch (const std::exception& error) {
        logLine(u"Init", QStringLiteral("Ingredient preload failed: ") + QString::fromUtf8(error.what()));
    }

    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* root = new AppRootView(context, buildSettings, registry, windowManager, &window);
    layout->addWidget(root);

    // Services start after the first frame.
    QPointer<AppRootView> guardedRoot(root);
    QTimer::singleShot(0, root, [guardedRoot] {
        if (guardedRoot)
            guardedRoot->startDeepLinks();
    });

    return application.exec();
}

} // namespace quillmere
