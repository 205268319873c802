/*
 * Runs PlatformThemeChoice::forSession over a table of made-up desktop sessions. A test case is
 * turned into a DesktopSession whose single data folder is a temporary one, laid out on disk by
 * portalFolder when the case wants a portal. The returned theme name is then compared with the one
 * in the table, so a new rule of the choice can be covered by adding a row.
 */
#include "platform/platform_theme_choice.h"

#include "support/param_name.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace quillmere;
using namespace quillmere::test;

namespace platform_theme_choice_test {

// A data folder holding the portal's bus service and one backend file.
QString portalFolder(const TempDir& dir, const QByteArray& backend)
{
    const QString root = dir.path();
    QDir().mkpath(root + QStringLiteral("/dbus-1/services"));
    QDir().mkpath(root + QStringLiteral("/xdg-desktop-portal/portals"));
    // Both files are closed, and so flushed, by their destructors before the caller gets the path,
    // so the choice reads complete files. EXPECT is used because a function that returns a value
    // cannot hold a GoogleTest ASSERT.
    QFile service(root + QStringLiteral("/dbus-1/services/org.freedesktop.portal.Desktop.service"));
    EXPECT_TRUE(service.open(QIODevice::WriteOnly));
    service.write("[D-BUS Service]\nName=org.freedesktop.portal.Desktop\n");
    if (!backend.isEmpty()) {
        QFile file(root + QStringLiteral("/xdg-desktop-portal/portals/desk.portal"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(backend);
    }
    return root;
}

constexpr const char* kKdeBackend = "[portal]\nDBusName=org.freedesktop.impl.portal.desktop.kde\n"
                                    "Interfaces=org.freedesktop.impl.portal.FileChooser;org.freedesktop.impl.portal.Print;\n"
                                    "UseIn=KDE\n";

struct Case {
    const char* name;
    const char* userTheme;
    const char* desktop;
    bool sandboxed;
    bool bus;
    const char* installed; // ':'-separated plugin names
    // The null pointer and the empty text are different cases here, so do not fold one into the
    // other.
    const char* backend;   // "" for a portal without backends; nullptr for no portal at all
    const char* expected;
};

class ChoosingTheTheme : public testing::TestWithParam<Case> {};

TEST_P(ChoosingTheTheme, GivesTheDesktopsFileChooserWhereQtWouldNot)
{
    const Case& c = GetParam();
    TempDir dir;
    DesktopSession session;
    session.platformTheme = QString::fromUtf8(c.userTheme);
    // "ubuntu:GNOME" becomes the two names "ubuntu" and "GNOME".
    session.desktops = QString::fromUtf8(c.desktop).split(u':', Qt::SkipEmptyParts);
    session.sandboxed = c.sandboxed;
    session.hasSessionBus = c.bus;
    session.installedThemes = QString::fromUtf8(c.installed).split(u':', Qt::SkipEmptyParts);
    // Only the pointer is tested: an empty backend text still gets the portal folders and the bus
    // service, while nullptr leaves the data folder bare.
    session.dataDirs = {c.backend ? portalFolder(dir, c.backend) : dir.path()};
    EXPECT_EQ(PlatformThemeChoice::forSession(session), QString::fromUtf8(c.expected));
}

// KdeWithItsPortal is the row that succeeds, and NoSessionBus or PortalPluginMissing take one
// condition away from it. UseIn=gnome has to match the desktop GNOME, so letter case does not
// count. A backend without UseIn serves Sway too, and an Interfaces key outside the [portal] group
// is not taken as the portal's.
INSTANTIATE_TEST_SUITE_P(Sessions, ChoosingTheTheme,
    testing::Values(
        Case{"KdeWithItsPortal", "", "KDE", false, true, "gtk3:xdgdesktopportal", kKdeBackend, "xdgdesktopportal"},
        Case{"UsersOwnChoiceStands", "kde", "KDE", false, true, "gtk3:xdgdesktopportal", kKdeBackend, ""},
        Case{"GnomeKeepsTheGtkDialog", "", "ubuntu:GNOME", false, true, "gtk3:xdgdesktopportal", kKdeBackend, ""},
        Case{"GnomeWithoutTheGtkPluginTakesThePortal", "", "GNOME", false, true, "xdgdesktopportal",
            "[portal]\nInterfaces=org.freedesktop.impl.portal.FileChooser;\nUseIn=gnome\n", "xdgdesktopportal"},
        Case{"SandboxLeftToQt", "", "KDE", true, true, "xdgdesktopportal", kKdeBackend, ""},
        Case{"NoPortalInstalled", "", "KDE", false, true, "xdgdesktopportal", nullptr, ""},
        Case{"PortalWithoutBackends", "", "KDE", false, true, "xdgdesktopportal", "", ""},
        Case{"BackendForAnotherDesktop", "", "Sway", false, true, "xdgdesktopportal", kKdeBackend, ""},
        Case{"BackendForEveryDesktop", "", "Sway", false, true, "xdgdesktopportal",
            "[portal]\nInterfaces=org.freedesktop.impl.portal.FileChooser\n", "xdgdesktopportal"},
        Case{"BackendWithoutAFileChooser", "", "KDE", false, true, "xdgdesktopportal",
            "[portal]\nInterfaces=org.freedesktop.impl.portal.Screenshot;\nUseIn=KDE\n", ""},
        Case{"FileChooserNamedInAnotherGroup", "", "KDE", false, true, "xdgdesktopportal",
            "[other]\nInterfaces=org.freedesktop.impl.portal.FileChooser;\n[portal]\nUseIn=KDE\n", ""},
        Case{"NoSessionBus", "", "KDE", false, false, "xdgdesktopportal", kKdeBackend, ""},
        Case{"PortalPluginMissing", "", "KDE", false, true, "gtk3", kKdeBackend, ""}),
    ParamName());

} // namespace platform_theme_choice_test
