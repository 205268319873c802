#include "ui/shell/app_entry.h"

#include "platform/desktop_color_scheme.h"
#include "theme/bundled_assets.h"
#include "theme/theme_applier.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace quillmere {

int runApp(QApplication& application)
{
    QApplication::setApplicationName(QStringLiteral("Quillmere"));
    QApplication::setOrganizationName(QStringLiteral("Quillmere"));
    application.setQuitOnLastWindowClosed(true);

    BundledAssets::registerSearchPaths();
    BundledAssets::loadFonts();
    // The settings record feeds ThemeApplier::setSettings once it is wired in.
    DesktopColorScheme desktopScheme;
    ThemeApplier themeApplier(application);
    const auto followDesktop = [&themeApplier, &desktopScheme] {
        themeApplier.setSystemBrightness(desktopScheme.prefersDark() ? Brightness::dark : Brightness::light);
    };
    QObject::connect(&desktopScheme, &DesktopColorScheme::preferenceChanged, &themeApplier, followDesktop);
    followDesktop();

    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillmere"));
    window.setMinimumSize(940, 640);
    window.resize(1280, 840);
    window.show();
    return application.exec();
}

} // namespace quillmere
