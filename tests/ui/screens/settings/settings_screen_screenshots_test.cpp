/*
 * Saves a picture of the settings screen in each of 13 states, once in the light and once in the
 * dark theme. A state is a window width and an optional action, such as typing a query or clicking
 * a row, that runs once the screen is open. The theme is applied first, then the screen is opened,
 * the action run and the window saved. The tests fail only if a step or the saving fails, not
 * because a picture looks different.
 */
#include "settings_screen_fixture.h"

#include "support/param_name.h"
#include "support/screenshot.h"
#include "ui/screens/settings/settings_account_view.h"
#include "ui/shell/nav_row.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quillmere;
using namespace quillmere::test;

namespace settings_screenshots_test {

// The name goes into the test name and the state into the file name, so both have to be unique
// within the table.
struct ShotCase {
    const char* name;
    const char* state;
    int width;
    std::function<void(SettingsScreenTest&, SettingsScreen*)> act;
};

// The actions in the table are plain lambdas and not members, so they cannot reach the protected
// typeQuery(). The using line makes it public here.
class ShotFixture : public SettingsScreenTest {
public:
    using SettingsScreenTest::typeQuery;

    static void click(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton);
        // Settles after each click, so an action with several clicks finds the layout already
        // updated for the next one.
        quillmere::test::settle();
    }
};

class SettingsScreenShots : public ShotFixture,
                            public ::testing::WithParamInterface<std::tuple<ShotCase, ThemeMode>> {};

TEST_P(SettingsScreenShots, EachStateInBothThemes)
{
    const auto& [c, mode] = GetParam();
    apply(AppColorTheme::quillmere, mode);
    SettingsScreen* screen = open(c.width, 860);
    // States that show the screen as it opens have an empty action, and calling an empty
    // std::function would throw.
    if (c.act)
        c.act(*this, screen);
    settle();
    // For example settings_wide_results_dark.
    const QString name = QStringLiteral("settings_%1_%2").arg(QString::fromLatin1(c.state),
        mode == ThemeMode::dark ? QStringLiteral("dark") : QStringLiteral("light"));
    EXPECT_FALSE(saveScreenshot(m_window.get(), name).isEmpty());
}

// The casts to ShotFixture hold because these actions are run only by SettingsScreenShots, which
// derives from it. The pickers are spread over 390 and 1280, so both layouts appear with a picker
// open.
const ShotCase kShots[] = {
    {"Touch390", "touch390", 390, {}},
    {"Touch700", "touch700", 700, {}},
    {"WideSection", "wide_section", 1280, {}},
    {"WideResults", "wide_results", 1280,
        [](SettingsScreenTest& t, SettingsScreen* s) { static_cast<ShotFixture&>(t).typeQuery(s, QStringLiteral("ma")); }},
    {"WideNoMatch", "wide_nomatch", 1280,
        [](SettingsScreenTest& t, SettingsScreen* s) { static_cast<ShotFixture&>(t).typeQuery(s, QStringLiteral("zzz")); }},
    {"WideAccount", "wide_account", 1280, [](SettingsScreenTest&, SettingsScreen* s) { ShotFixture::click(s->twoPane()->accountRow()); }},
    {"WidePage", "wide_page", 1280,
        [](SettingsScreenTest&, SettingsScreen* s) {
            // The section is chosen first, then the entry inside it.
            ShotFixture::click(s->twoPane()->sectionRow(SettingsSectionId::Recipes));
            ShotFixture::click(s->row(SettingsEntryId::Allergies));
        }},
    {"PickerTheme", "picker_theme", 1280, [](SettingsScreenTest&, SettingsScreen* s) { ShotFixture::click(s->row(SettingsEntryId::Theme)); }},
    {"PickerThemeMode", "picker_mode", 390, [](SettingsScreenTest&, SettingsScreen* s) { ShotFixture::click(s->row(SettingsEntryId::ThemeMode)); }},
    {"PickerLanguage", "picker_language", 390,
        [](SettingsScreenTest&, SettingsScreen* s) { ShotFixture::click(s->row(SettingsEntryId::Language)); }},
    {"PickerTextSize", "picker_textsize", 1280,
        [](SettingsScreenTest&, SettingsScreen* s) { ShotFixture::click(s->row(SettingsEntryId::TextSize)); }},
    {"PickerWeekStart", "picker_weekstart", 1280,
        [](SettingsScreenTest&, SettingsScreen* s) { ShotFixture::click(s->row(SettingsEntryId::WeekStart)); }},
    {"PickerMeasurements", "picker_measurements", 390,
        [](SettingsScreenTest&, SettingsScreen* s) { ShotFixture::click(s->row(SettingsEntryId::Measurements)); }},
};

INSTANTIATE_TEST_SUITE_P(States, SettingsScreenShots,
    ::testing::Combine(::testing::ValuesIn(kShots), ::testing::Values(ThemeMode::light, ThemeMode::dark)),
    [](const ::testing::TestParamInfo<std::tuple<ShotCase, ThemeMode>>& info) {
        // Gives names such as PickerThemeModeDark; the 13 states in two themes make 26 tests.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == ThemeMode::dark ? "Dark" : "Light");
    });

} // namespace settings_screenshots_test
