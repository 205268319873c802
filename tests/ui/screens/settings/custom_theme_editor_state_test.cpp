// The custom theme editor's working copy: its initial colours, the tab order, the edits, and what
// a save leaves in the preference file.
#include "ui/screens/settings/custom_theme_editor_state.h"

#include "providers/settings_notifier.h"
#include "support/preference_file.h"
#include "support/temp_dir.h"
#include "theme/app_color_theme.h"
#include "theme/custom_theme_palettes.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quillmere;
using Role = CustomThemeEditorState::Role;

namespace custom_theme_editor_state_test {

// Runs the editor's working copy without any widget, in two tables. The first builds a state from
// settings and the desktop's brightness, applies an optional edit, and compares both colour sets,
// the link and the tab order. The second carries the state on through its save plan and the
// notifier into a real file, and reads the keys back from a copy. While linked, the first tab's
// colours are the source and the other set is derived from them; the first tab is the dark one
// under a dark desktop.
constexpr CustomThemeColors kDefaultLight{0xFFF5F5F5, 0xFF6750A4, 0xFF7D5260};
// Not stored anywhere but derived from the light defaults role by role: #F5F5F5 gives #1F1F1F,
// #6750A4 gives #A394CB and #7D5260 gives #B7919E. A change to a light default or to the
// derivation changes these too.
constexpr CustomThemeColors kDefaultDark{0xFF1F1F1F, 0xFFA394CB, 0xFFB7919E};

// Keeps the aggregate's order of background, primary, accent; rgba() packs each as 0xAARRGGBB,
// alpha included.
CustomThemeColors argbOf(const ThemePalette& palette)
{
    return {palette.background.rgba(), palette.primary.rgba(), palette.accent.rgba()};
}

void PrintTo(const CustomThemeColors& c, std::ostream* os)
{
    *os << std::hex << "{" << c.background << ", " << c.primary << ", " << c.accent << "}";
}

struct StateCase {
    const char* name;
    bool systemDark;
    // Changes default settings before the state is built. An empty function here or in action
    // means no change, and the test checks for that, since calling an empty std::function throws.
    std::function<void(AppSettings&)> stored;
    std::function<void(CustomThemeEditorState&)> action;
    CustomThemeColors light;
    CustomThemeColors dark;
    bool linked;
    bool firstTabDark;
};

class EditorState : public ::testing::TestWithParam<StateCase> {};

TEST_P(EditorState, GivesTheColoursTheLinkAndTheTabOrder)
{
    const StateCase& c = GetParam();
    AppSettings settings;
    if (c.stored)
        c.stored(settings);
    CustomThemeEditorState state = CustomThemeEditorState::fromSettings(settings, c.systemDark);
    if (c.action)
        c.action(state);
    EXPECT_EQ(state.colors(false), c.light);
    EXPECT_EQ(state.colors(true), c.dark);
    EXPECT_EQ(state.linked(), c.linked);
    EXPECT_EQ(state.tabEditsDark(0), c.firstTabDark);
    // The tabs are opposites: one edits the light set and the other the dark, whichever comes
    // first.
    EXPECT_EQ(state.tabEditsDark(1), !c.firstTabDark);
}

// The dark rules themselves are pinned by their own table.
CustomThemeColors derivedDark(const CustomThemeColors& light)
{
    // The background is darkened while primary and accent are lightened, so the roles cannot be
    // swapped here.
    return {darkenForDark(QColor::fromRgba(light.background)).rgba(), lightenForDark(QColor::fromRgba(light.primary)).rgba(),
        lightenForDark(QColor::fromRgba(light.accent)).rgba()};
}

// These three are filled at run time, in order of definition, and kStateCases copies them. They
// must stay above the table, or it would copy them before they hold their colours.
const CustomThemeColors kForestLight = argbOf(appColorThemeLightPalette(AppColorTheme::forest));
const CustomThemeColors kMidnightLight = argbOf(appColorThemeLightPalette(AppColorTheme::midnight));
const CustomThemeColors kOceanDark = argbOf(appColorThemeDarkPalette(AppColorTheme::ocean));

// Leaves customDarkLinked alone, so a case that needs the sets unlinked must clear it as well.
void storeDark(AppSettings& s)
{
    s.customDarkBgColor = QColor::fromRgba(0xFF101820);
    s.customDarkPrimaryColor = QColor::fromRgba(0xFF80CBC4);
    s.customDarkAccentColor = QColor::fromRgba(0xFFFFAB91);
}

// Deriving is not a round trip. With a dark desktop and the sets linked, picking white as the dark
// primary gives the light primary #737373, but it also moves the light background from #F5F5F5 to
// #E0E0E0 and the accent from #7D5260 to #63414D, though neither was picked.
const StateCase kStateCases[] = {
    {"LightDesktopNothingStored", false, {}, {}, kDefaultLight, kDefaultDark, true, false},
    {"DarkDesktopNothingStored", true, {}, {}, kDefaultLight, kDefaultDark, true, true},
    {"StoredDarkColoursAreTakenEvenWhileLinked", false, &storeDark, {}, kDefaultLight,
        {0xFF101820, 0xFF80CBC4, 0xFFFFAB91}, true, false},
    {"EachAbsentDarkColourIsDerivedFromItsOwnRole", false,
        [](AppSettings& s) {
            // Only the dark accent is stored, so it is taken as it is. The dark background comes
            // from white as #1F1F1F and the dark primary from black as #8C8C8C, while the light
            // accent keeps its default.
            s.customBgColor = QColor::fromRgba(0xFFFFFFFF);
            s.customPrimaryColor = QColor::fromRgba(0xFF000000);
            s.customDarkAccentColor = QColor::fromRgba(0xFF123456);
            s.customDarkLinked = false;
        },
        {}, {0xFFFFFFFF, 0xFF000000, 0xFF7D5260}, {0xFF1F1F1F, 0xFF8C8C8C, 0xFF123456}, false, false},
    {"LightDesktopLinkedPickOfTheLightPrimaryDerivesTheDarkOne", false, {},
        [](CustomThemeEditorState& s) { s.pick(false, Role::primary, 0xFF000000); },
        {0xFFF5F5F5, 0xFF000000, 0xFF7D5260}, {0xFF1F1F1F, 0xFF8C8C8C, 0xFFB7919E}, true, false},
    {"LightDesktopUnlinkedPickLeavesTheDarkColours", false, [](AppSettings& s) { s.customDarkLinked = false; },
        [](CustomThemeEditorState& s) { s.pick(false, Role::primary, 0xFF000000); },
        {0xFFF5F5F5, 0xFF000000, 0xFF7D5260}, kDefaultDark, false, false},
    {"DarkDesktopLinkedPickDerivesAllThreeLightColours", true, {},
        [](CustomThemeEditorState& s) { s.pick(true, Role::primary, 0xFFFFFFFF); },
        {0xFFE0E0E0, 0xFF737373, 0xFF63414D}, {0xFF1F1F1F, 0xFFFFFFFF, 0xFFB7919E}, true, true},
    {"DarkDesktopLinkedBackgroundPick", true, {},
        [](CustomThemeEditorState& s) { s.pick(true, Role::background, 0xFF000000); },
        {0xFFE0E0E0, 0xFF4A3976, 0xFF63414D}, {0xFF000000, 0xFFA394CB, 0xFFB7919E}, true, true},
    {"LinkFromTheFirstTabDerivesTheSecondAgain", false,
        [](AppSettings& s) {
            // Linking again must throw these stored dark colours away: the background goes from
            // #101820 back to the derived #1F1F1F.
            storeDark(s);
            s.customDarkLinked = false;
        },
        [](CustomThemeEditorState& s) { s.link(); }, kDefaultLight, kDefaultDark, true, false},
    {"UnlinkKeepsTheDerivedColours", false, {},
        [](CustomThemeEditorState& s) {
            // The first pick, still linked, derives the dark primary #8C8C8C from black. After
            // unlink() the white pick reaches only the light set, so #8C8C8C stays.
            s.pick(false, Role::primary, 0xFF000000);
            s.unlink();
            s.pick(false, Role::primary, 0xFFFFFFFF);
        },
        {0xFFF5F5F5, 0xFFFFFFFF, 0xFF7D5260}, {0xFF1F1F1F, 0xFF8C8C8C, 0xFFB7919E}, false, false},
    {"ForestOnTheLightTabWhileLinked", false, {}, [](CustomThemeEditorState& s) { s.loadPreset(false, AppColorTheme::forest); },
        kForestLight, derivedDark(kForestLight), true, false},
    {"MidnightOnTheLightTabCopiesItsLightPalette", false, [](AppSettings& s) { s.customDarkLinked = false; },
        [](CustomThemeEditorState& s) { s.loadPreset(false, AppColorTheme::midnight); }, kMidnightLight, kDefaultDark, false,
        false},
    {"OceanOnTheDarkTabWhileUnlinked", false, [](AppSettings& s) { s.customDarkLinked = false; },
        [](CustomThemeEditorState& s) { s.loadPreset(true, AppColorTheme::ocean); }, kDefaultLight, kOceanDark, false, false},
    {"ADesktopFlipSwapsTheTabsAndKeepsTheEdits", false, {},
        [](CustomThemeEditorState& s) {
            // The linked pick gives the dark accent #8C8C8C, and the flip then changes only which
            // tab is first. Deriving anew from the dark side would show as a light background of
            // #E0E0E0 instead of #F5F5F5.
            s.pick(false, Role::accent, 0xFF000000);
            s.setSystemDark(true);
        },
        {0xFFF5F5F5, 0xFF6750A4, 0xFF000000}, {0xFF1F1F1F, 0xFFA394CB, 0xFF8C8C8C}, true, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, EditorState, ::testing::ValuesIn(kStateCases),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditorHexPill, ShowsSixUpperCaseDigitsWhateverTheAlpha)
{
    EXPECT_EQ(CustomThemeEditorState::hexLabel(0xFF6750A4), QStringLiteral("#6750A4"));
    // Regression: the ARGB text cut by two digits read "#23456" below alpha 0x10.
    EXPECT_EQ(CustomThemeEditorState::hexLabel(0x0F123456), QStringLiteral("#123456"));
    // Small values are padded with zeros to six digits.
    EXPECT_EQ(CustomThemeEditorState::hexLabel(0x00000abc), QStringLiteral("#000ABC"));
}

struct SaveCase {
    const char* name;
    bool systemDark;
    std::function<void(CustomThemeEditorState&)> edit;
    // Key and the text the next launch finds under it; an invalid value for an absent key.
    std::vector<std::pair<const char*, QVariant>> onDisk;
};

class EditorSavePlan : public ::testing::TestWithParam<SaveCase> {};

TEST_P(EditorSavePlan, LeavesExactlyTheseKeysInTheFile)
{
    const SaveCase& c = GetParam();
    test::TempDir dir;
    const QString path = dir.filePath("preferences.ini");
    {
        // The inner scope destroys the notifier and then the store it was built on before the file
        // is copied, so the checks see only what reached the disk.
        PreferenceStore store(path);
        SettingsNotifier notifier(store);
        CustomThemeEditorState state = CustomThemeEditorState::fromSettings(notifier.value(), c.systemDark);
        if (c.edit)
            c.edit(state);
        const CustomThemeEditorState::SavePlan plan = state.savePlan();
        ASSERT_TRUE(notifier.setCustomTheme(plan.light, plan.linked, plan.dark).ok);
    }
    const QString next = test::copyAsNextLaunch(path);
    for (const auto& [key, expected] : c.onDisk) {
        SCOPED_TRACE(key);
        // A key that is absent reads as an invalid QVariant, which equals the QVariant() in the
        // tables. Keys a case does not list are not looked at.
        EXPECT_EQ(test::storedOnDisk(next, QString::fromLatin1(key)), expected);
    }
}

// Colours are stored as unsigned decimal text with their alpha: 0xFF000000 is "4278190080".
QVariant text(quint32 argb)
{
    return QVariant(QString::number(argb));
}

const SaveCase kSaveCases[] = {
    {"LinkedStoresTheLightColoursAndNoDarkKey", false, [](CustomThemeEditorState& s) { s.pick(false, Role::primary, 0xFF000000); },
        {{"custom_theme_bg", text(0xFFF5F5F5)}, {"custom_theme_primary", text(0xFF000000)},
            {"custom_theme_accent", text(0xFF7D5260)}, {"app_theme", QStringLiteral("custom")},
            {"custom_theme_dark_linked", QStringLiteral("true")}, {"custom_theme_dark_bg", QVariant()},
            {"custom_theme_dark_primary", QVariant()}, {"custom_theme_dark_accent", QVariant()}}},
    {"UnlinkedStoresAllSixAndFalse", false,
        [](CustomThemeEditorState& s) {
            // Unlinked, all three dark colours are written: the background and primary derived
            // earlier, and the picked accent with its alpha of 0x0F intact.
            s.unlink();
            s.pick(true, Role::accent, 0x0F123456);
        },
        {{"custom_theme_bg", text(0xFFF5F5F5)}, {"custom_theme_primary", text(0xFF6750A4)},
            {"custom_theme_accent", text(0xFF7D5260)}, {"custom_theme_dark_linked", QStringLiteral("false")},
            {"custom_theme_dark_bg", text(0xFF1F1F1F)}, {"custom_theme_dark_primary", text(0xFFA394CB)},
            {"custom_theme_dark_accent", text(0x0F123456)}, {"app_theme", QStringLiteral("custom")}}},
    {"DarkDesktopLinkedStoresTheLightColoursDerivedFromTheEditedDarkOnes", true,
        [](CustomThemeEditorState& s) { s.pick(true, Role::primary, 0xFFFFFFFF); },
        {{"custom_theme_bg", text(0xFFE0E0E0)}, {"custom_theme_primary", text(0xFF737373)},
            {"custom_theme_accent", text(0xFF63414D)}, {"custom_theme_dark_linked", QStringLiteral("true")},
            {"custom_theme_dark_primary", QVariant()}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, EditorSavePlan, ::testing::ValuesIn(kSaveCases),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace custom_theme_editor_state_test
