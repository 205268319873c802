// Pictures of the layout, placeholder, quick access, notification and About pages and the licence
// page under a light and a dark desktop, as pages at 390 and 700 and inside the settings pane at
// 1280, for looking at by eye.
#include "appearance_fixture.h"

#include "support/screenshot.h"
#include "ui/screens/settings/about_link_row.h"
#include "ui/screens/settings/about_screen.h"
#include "ui/screens/settings/licence_page.h"
#include "ui/screens/settings/notification_settings_screen.h"
#include "ui/screens/settings/settings_switch_row.h"
#include "ui/widgets/toggle_switch.h"

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace settings_pages_screenshots_test {

// One page to photograph. The name goes into both the test name and the picture's file name, and
// the test also compares it to find the licence case.
struct PageShot {
    const char* name;
    Route route;
    std::optional<SettingsEntryId> paneEntry; // opened through the settings pane at 1280
};

// The last two share a route: the licence page is reached by a click on the About page. The four
// pages without an entry are skipped at 1280.
const PageShot kPages[] = {
    {"quick_access", Route::QuickAccessSettings, SettingsEntryId::QuickAccess},
    {"notifications", Route::NotificationSettings, SettingsEntryId::Notifications},
    {"ingredient_layout", Route::IngredientLayout, SettingsEntryId::IngredientLayout},
    {"recipe_layout", Route::RecipeLayout, std::nullopt},
    {"placeholders", Route::Placeholders, std::nullopt},
    {"about", Route::About, std::nullopt},
    {"licences", Route::About, std::nullopt},
};

class SettingsPageShots : public AppearanceTest, public ::testing::WithParamInterface<std::tuple<PageShot, int, bool>> {};

TEST_P(SettingsPageShots, UnderALightAndADarkDesktop)
{
    const auto& [shot, width, darkDesktop] = GetParam();
    // Set before any page is opened, so each page is built under the desktop setting it is
    // pictured with.
    m_context->desktopPrefersDark().set(darkDesktop);
    settle();
    // At 1280 the page is reached as a user would, by a click on its settings row. The narrower
    // widths push the route directly.
    if (width == 1280) {
        if (!shot.paneEntry)
            GTEST_SKIP() << "no settings entry";
        SettingsScreen* screen = open(1280, 900);
        ASSERT_NE(screen, nullptr);
        QTest::mouseClick(screen->row(*shot.paneEntry), Qt::LeftButton);
    } else {
        m_window->resize(width, 1000);
        settle();
        m_router.push(routeLocation(shot.route));
    }
    settle();
    if (QString::fromLatin1(shot.name) == u"licences") {
        auto* about = m_window->findChild<AboutScreen*>();
        ASSERT_NE(about, nullptr);
        about->row(AboutScreen::Link::licences)->click();
        settle();
    }
    // Looks for the page by type, so this step does nothing on the other pages and works the same
    // in the pane and on the router.
    if (auto* notifications = m_window->findChild<NotificationSettingsScreen*>()) {
        notifications->communityRow()->toggle()->click(); // the sub-switches shown
        settle();
    }
    const QString name = QStringLiteral("settings_page_%1_%2_%3").arg(QString::fromLatin1(shot.name)).arg(width).arg(
        darkDesktop ? QStringLiteral("dark") : QStringLiteral("light"));
    // An empty result means that no picture was saved. Nothing compares the picture with an
    // earlier one.
    EXPECT_FALSE(saveScreenshot(m_window.get(), name).isEmpty());
}

// Seven pages, three widths and two desktops make 42 cases, of which 8 are skipped.
INSTANTIATE_TEST_SUITE_P(Pages, SettingsPageShots,
    ::testing::Combine(::testing::ValuesIn(kPages), ::testing::Values(390, 700, 1280), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<PageShot, int, bool>>& info) {
        // Builds names such as quick_access_390_light, from letters, digits and underscores only,
        // as GoogleTest requires.
        return std::string(std::get<0>(info.param).name) + "_" + std::to_string(std::get<1>(info.param)) +
            (std::get<2>(info.param) ? "_dark" : "_light");
    });

} // namespace settings_pages_screenshots_test
