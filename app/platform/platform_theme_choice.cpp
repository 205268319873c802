/*
 * Decides at start-up whether Qt should load the desktop portal theme, with an empty string
 * meaning that Qt's own choice stands. applyToEnvironment() takes a snapshot of the session
 * through DesktopSession::current(), hands it to forSession() and exports the answer in the
 * variable Qt reads while the application object is built. forSession() judges by the snapshot
 * alone until its last test, which searches the data directories for a portal backend that serves
 * this desktop.
 */
#include "platform/platform_theme_choice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>

#include <algorithm>

namespace quillmere {

namespace {

const QString kPortalTheme = QStringLiteral("xdgdesktopportal");
const QString kGtkTheme = QStringLiteral("gtk3");

// The desktops on which Qt itself prefers the GTK theme and its native dialogs.
bool isGtkDesktop(const QString& desktop)
{
    static const QStringList gtkDesktops = {QStringLiteral("GNOME"), QStringLiteral("X-CINNAMON"),
        QStringLiteral("UNITY"), QStringLiteral("MATE"), QStringLiteral("XFCE"), QStringLiteral("LXDE")};
    // The list is in upper case because the name is upper-cased before the lookup: "X-Cinnamon" is
    // found as "X-CINNAMON".
    return gtkDesktops.contains(desktop.toUpper());
}

QStringList installedPlatformThemes()
{
    QStringList themes;
    const QDir folder(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platformthemes"));
    const std::pair<const char*, QString> plugins[] = {
        {"libqgtk3.so", kGtkTheme}, {"libqxdgdesktopportal.so", kPortalTheme}};
    // Looks only for the plugin's file and does not load it; the theme name paired with it is what
    // forSession() searches for.
    for (const auto& [file, theme] : plugins) {
        if (folder.exists(QString::fromLatin1(file)))
            themes.append(theme);
    }
    return themes;
}

bool sessionBusReachable()
{
    // An explicit address wins. Without one, the socket in the runtime folder counts, so
    // XDG_RUNTIME_DIR=/run/user/1000 checks /run/user/1000/bus; no connection is made.
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty())
        return true;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(QFile::decodeName(runtime) + QStringLiteral("/bus"));
}

// The value of one key in a backend file's [portal] group. Read by hand: QSettings takes the
// ';' that separates the lists for the start of a comment.
QString portalValue(const QByteArray& text, QByteArrayView key)
{
    bool inPortal = false;
    for (QByteArray line : text.split('\n')) {
        line = line.trimmed();
        // Every group header resets the flag, so keys outside [portal] are passed over. The '='
        // test after the key rejects longer names: "UseIn = kde" matches "UseIn", "UseInX=kde"
        // does not. The first match wins.
        if (line.startsWith('['))
            inPortal = line == "[portal]";
        else if (inPortal && line.startsWith(key) && line.mid(key.size()).trimmed().startsWith('='))
            return QString::fromUtf8(line.mid(line.indexOf('=') + 1).trimmed());
    }
    // A missing key reads like an empty one. In backendServes() that rejects the file for
    // "Interfaces" but admits every desktop for "UseIn".
    return {};
}

// A backend file's "UseIn" names the desktops it serves; none means every desktop.
bool backendServes(const QString& path, const QStringList& desktops)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.read(64 * 1024);
    const QStringList interfaces = portalValue(text, "Interfaces").split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (!interfaces.contains(QStringLiteral("org.freedesktop.impl.portal.FileChooser")))
        return false;
    const QStringList useIn = portalValue(text, "UseIn").split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (useIn.isEmpty())
        return true;
    for (const QString& desktop : desktops) {
        if (useIn.contains(desktop, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

DesktopSession DesktopSession::current()
{
    DesktopSession session;
    session.platformTheme = QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORMTHEME")).trimmed();
    session.desktops = QString::fromLocal8Bit(qgetenv("XDG_CURRENT_DESKTOP")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // SNAP counts as soon as it is set, even to an empty value.
    session.sandboxed = QFileInfo::exists(QStringLiteral("/.flatpak-info")) || qEnvironmentVariableIsSet("SNAP");
    session.hasSessionBus = sessionBusReachable();
    QString dataDirs = QString::fromLocal8Bit(qgetenv("XDG_DATA_DIRS"));
    // Unset and empty are treated alike and get the default of the XDG base directory
    // specification.
    if (dataDirs.isEmpty())
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    session.dataDirs = dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    session.installedThemes = installedPlatformThemes();
    return session;
}

QString PlatformThemeChoice::forSession(const DesktopSession& session)
{
    if (!session.platformTheme.isEmpty() || session.sandboxed)
        return {};
    // Both halves are needed: "ubuntu:GNOME" with the gtk3 plugin stays with Qt's choice, but
    // without that plugin the portal is still considered.
    const bool gtkNative = session.installedThemes.contains(kGtkTheme)
        && std::any_of(session.desktops.cbegin(), session.desktops.cend(), isGtkDesktop);
    if (gtkNative)
        return {};
    if (!session.installedThemes.contains(kPortalTheme) || !session.hasSessionBus)
        return {};
    return portalOffersFileChooser(session.dataDirs, session.desktops) ? kPortalTheme : QString();
}

bool PlatformThemeChoice::portalOffersFileChooser(const QStringList& dataDirs, const QStringList& desktops)
{
    // The service file and the backend file may lie in different data directories, for example
    // /usr/share and /usr/local/share, so this search covers all of them before any backend is
    // looked at.
    bool portalInstalled = false;
    for (const QString& dir : dataDirs) {
        if (QFileInfo::exists(dir + QStringLiteral("/dbus-1/services/org.freedesktop.portal.Desktop.service")))
            portalInstalled = true;
    }
    if (!portalInstalled)
        return false;
    for (const QString& dir : dataDirs) {
        const QDir backends(dir + QStringLiteral("/xdg-desktop-portal/portals"));
        for (const QString& name : backends.entryList({QStringLiteral("*.portal")}, QDir::Files)) {
            if (backendServes(backends.filePath(name), desktops))
                return true;
        }
    }
    return false;
}

void PlatformThemeChoice::applyToEnvironment()
{
    const QString theme = forSession(DesktopSession::current());
    // An empty answer leaves the variable untouched. After a theme is set, a second call changes
    // nothing, because forSession() then finds the variable filled.
    if (!theme.isEmpty())
        qputenv("QT_QPA_PLATFORMTHEME", theme.toLocal8Bit());
}

} // namespace quillmere
