// Pictures of the appearance page and the custom theme editor under a light and a dark desktop,
// as a narrow page and inside the settings pane, for looking at by eye.
#include "appearance_fixture.h"

#include "support/screenshot.h"
#include "ui/screens/settings/theme_card.h"
#include "ui/screens/settings/theme_picker_sheet.h"

#include <QTabBar>

#include <gtest/gtest.h>

#include <functional>

using namespace quillmere;
using namespace quillmere::test;

namespace appearance_screenshots_test {

// Saves one picture of the window for each pairing of a shot with a light or a dark desktop: eight
// shots, sixteen pictures. The desktop's brightness is set before a shot's callback opens its page
// or editor, so the screens are built under it. The test checks only that the picture was saved;
// the pixels are left to the eye.
struct AppearanceShot {
    const char* name;
    int width;
    // Opens what the picture shows.
    std::function<void(AppearanceTest&)> open;
};

class AppearanceShotFixture : public AppearanceTest {
public:
    // Public because the shots' callbacks call it from outside the class, where the inherited
    // openAppearance is protected.
    void openAppearanceAt(int width) { openAppearance(width, 1000); }

    // The editor through the settings screen's theme picker, on its second tab when asked.
    void openEditorAt(int width, bool secondTab, bool unlinked)
    {
        // Goes the way a user would: settings screen, theme row, sheet, custom card. The ASSERT
        // macros return from the function on failure, so it has to return void.
        SettingsScreen* screen = open(width, 900);
        ASSERT_NE(screen, nullptr);
        QTest::mouseClick(screen->row(SettingsEntryId::Theme), Qt::LeftButton);
        settle();
        AdaptiveSheet* sheet = openSheet();
        ASSERT_NE(sheet, nullptr);
        sheet->findChild<ThemePickerSheet*>()->card(AppColorTheme::custom)->click();
        settle();
        CustomThemeScreen* editor = shownEditor();
        ASSERT_NE(editor, nullptr);
        // Loaded before unlink(), while the two tabs are still linked, as they are when nothing is
        // stored.
        editor->loadPreset(0, AppColorTheme::forest);
        if (unlinked)
            editor->unlink();
        if (secondTab)
            editor->tabBar()->setCurrentIndex(1);
        settle();
    }
};

class AppearanceShots : public AppearanceShotFixture, public ::testing::WithParamInterface<std::tuple<AppearanceShot, bool>> {};

TEST_P(AppearanceShots, UnderALightAndADarkDesktop)
{
    const auto& [shot, darkDesktop] = GetParam();
    m_context->desktopPrefersDark().set(darkDesktop);
    settle();
    shot.open(*this);
    settle();
    // The page390 shot under a dark desktop becomes appearance_page390_dark_desktop.
    const QString name = QStringLiteral("appearance_%1_%2_desktop").arg(QString::fromLatin1(shot.name),
        darkDesktop ? QStringLiteral("dark") : QStringLiteral("light"));
    EXPECT_FALSE(saveScreenshot(m_window.get(), name).isEmpty());
}

// In the editor shots "first" stays on the first tab, "linked" opens the second, and "unlinked"
// opens it after unlink(). The callbacks take an AppearanceTest because the struct is declared
// before the fixture; the cast down is valid since the test passes itself, an AppearanceShots.
const AppearanceShot kAppearanceShots[] = {
    {"page390", 390, [](AppearanceTest& t) { static_cast<AppearanceShotFixture&>(t).openAppearanceAt(390); }},
    {"page1280", 1280, [](AppearanceTest& t) { static_cast<AppearanceShotFixture&>(t).openAppearanceAt(1280); }},
    {"editor_first390", 390, [](AppearanceTest& t) { static_cast<AppearanceShotFixture&>(t).openEditorAt(390, false, false); }},
    {"editor_linked390", 390, [](AppearanceTest& t) { static_cast<AppearanceShotFixture&>(t).openEditorAt(390, true, false); }},
    {"editor_unlinked390", 390, [](AppearanceTest& t) { static_cast<AppearanceShotFixture&>(t).openEditorAt(390, true, true); }},
    {"editor_first_pane1280", 1280, [](AppearanceTest& t) { static_cast<AppearanceShotFixture&>(t).openEditorAt(1280, false, false); }},
    {"editor_linked_pane1280", 1280, [](AppearanceTest& t) { static_cast<AppearanceShotFixture&>(t).openEditorAt(1280, true, false); }},
    {"editor_unlinked_pane1280", 1280,
        [](AppearanceTest& t) { static_cast<AppearanceShotFixture&>(t).openEditorAt(1280, true, true); }},
};

INSTANTIATE_TEST_SUITE_P(States, AppearanceShots, ::testing::Combine(::testing::ValuesIn(kAppearanceShots), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<AppearanceShot, bool>>& info) {
        // GoogleTest needs unique names here; page390 with true gives page390DarkDesktop.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "DarkDesktop" : "LightDesktop");
    });

} // namespace appearance_screenshots_test
