#pragma once

#include <QString>
#include <QStringList>

namespace quillmere {

// What decides which Qt platform theme, and so which file chooser, the app gets: read from the
// environment and the installed files before the application object exists.
struct DesktopSession {
    QString platformTheme;           // QT_QPA_PLATFORMTHEME as the user set it
    QStringList desktops;            // XDG_CURRENT_DESKTOP, split at ':'
    bool sandboxed = false;          // Flatpak or Snap: Qt takes the portal itself
    bool hasSessionBus = false;
    QStringList dataDirs;            // XDG_DATA_DIRS, where the portal's files are
    QStringList installedThemes;     // platform theme plugins beside this Qt ("gtk3", "xdgdesktopportal")

    static DesktopSession current();
};

// Picks the platform theme that gives the desktop's own file chooser. Qt already takes the GTK
// theme on GTK desktops and the portal in a sandbox; elsewhere (KDE without Qt 6 integration,
// other desktops) it falls back to its own small widget dialog even when a desktop portal that
// offers a file chooser is running. The portal theme is only chosen when such a portal is
// installed for this desktop: when its call fails, the dialog closes as cancelled.
class PlatformThemeChoice {
public:
    // The theme to set, or empty to leave Qt's own choice.
    static QString forSession(const DesktopSession& session);

    // Whether xdg-desktop-portal is installed with a backend that offers a file chooser and is
    // meant for one of these desktops (or for any).
    static bool portalOffersFileChooser(const QStringList& dataDirs, const QStringList& desktops);

    // Sets QT_QPA_PLATFORMTHEME when forSession() asks for a theme; call before QApplication.
    static void applyToEnvironment();
};

} // namespace quillmere
