// The appearance page over a real preference file: the theme mode, the colour themes, the custom
// card's way into the editor and back, and the fallback pictures under the app's brightness.
#include "appearance_fixture.h"

#include "theme/app_color_theme.h"
#include "ui/screens/settings/custom_theme_preset_grid.h"
#include "ui/screens/settings/custom_theme_tab_view.h"
#include "ui/screens/settings/theme_card.h"
#include "ui/screens/settings/theme_mode_selector.h"
#include "ui/screens/settings/theme_preview_card.h"

#include <QPushButton>
#include <QVariantAnimation>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace appearance_screen_test {

// Drives the appearance page through the whole shell and compares up to three views of one choice:
// what the widgets show, which theme the applier holds, and what the preference file contains.
// Each test opens the page by its route, then clicks, types, or changes the desktop's brightness,
// and calls settle() before it looks at the result. The editor is entered through the custom card,
// so its close and save paths are checked by their effect on the page underneath.
class AppearancePage : public AppearanceTest {
protected:
    // Clicks the middle of the option's own rectangle, so the press goes through the selector's
    // hit testing rather than a setter. The centre is floating-point and is rounded to a whole
    // pixel.
    static void clickMode(ThemeModeSelector* selector, ThemeMode mode)
    {
        QTest::mouseClick(selector, Qt::LeftButton, {}, selector->optionRect(mode).center().toPoint());
        settle();
    }

    CustomThemeScreen* openCustomCard(AppearanceScreen* page)
    {
        page->card(AppColorTheme::custom)->click();
        settle();
        return shownEditor();
    }

    // The card's gradient runs primary, accent, background, which is not the background, primary,
    // accent order of CustomThemeColors. The defaults give #6750A4, #7D5260, #F5F5F5.
    static QList<QColor> lightCustomGradient(QRgb primary, QRgb accent, QRgb background)
    {
        return {QColor::fromRgba(primary), QColor::fromRgba(accent), QColor::fromRgba(background)};
    }
};

TEST_F(AppearancePage, OpensFromItsRouteShowingTheStoredChoices)
{
    AppearanceScreen* page = openAppearance();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->modeSelector()->mode(), ThemeMode::system);
    ASSERT_EQ(page->cards().size(), 12u);
    // The cards keep the order of allAppColorThemes(), so a change to that list moves the cards
    // and may change the count above.
    for (size_t i = 0; i < page->cards().size(); ++i)
        EXPECT_EQ(page->cards()[i]->theme(), allAppColorThemes()[qsizetype(i)]);
    EXPECT_TRUE(page->card(AppColorTheme::quillmere)->isSelected());
    EXPECT_EQ(page->card(AppColorTheme::custom)->customGradient(), lightCustomGradient(0xFF6750A4, 0xFF7D5260, 0xFFF5F5F5));
    EXPECT_TRUE(page->card(AppColorTheme::forest)->customGradient().isEmpty());
    EXPECT_TRUE(page->card(AppColorTheme::forest)->showsPicture());
    // Two columns, cards half again as wide as high.
    const QRect first = page->card(AppColorTheme::quillmere)->geometry();
    const QRect second = page->card(AppColorTheme::custom)->geometry();
    EXPECT_EQ(first.top(), second.top());
    // QRect::right() is left + width - 1, hence the extra 1: a card at 0 that is 400 wide ends at
    // 399, and a neighbour at 412 gives 412 - 399 - 1 = 12.
    EXPECT_EQ(second.left() - first.right() - 1, 12);
    EXPECT_NEAR(double(first.width()) / first.height(), 1.5, 0.02);
    EXPECT_LE(page->card(AppColorTheme::custom)->geometry().right() - first.left(), 820);
}

TEST_F(AppearancePage, ForestIsStoredAndTheRingMovesToItsCard)
{
    AppearanceScreen* page = openAppearance();
    ASSERT_NE(page, nullptr);
    page->card(AppColorTheme::forest)->click();
    settle();
    EXPECT_EQ(stored("app_theme"), QVariant(QStringLiteral("forest")));
    EXPECT_TRUE(page->card(AppColorTheme::forest)->isSelected());
    EXPECT_FALSE(page->card(AppColorTheme::quillmere)->isSelected());
    EXPECT_EQ(m_applier->current().palette, appColorThemeLightPalette(AppColorTheme::forest));
    // The preview paints the app's theme as it is now.
    EXPECT_EQ(page->preview()->swatchColors().first(), m_applier->current().colorScheme.primary);
}

TEST_F(AppearancePage, DarkTurnsTheAppDarkAndSystemFollowsTheDesktopAgain)
{
    AppearanceScreen* page = openAppearance();
    ASSERT_NE(page, nullptr);
    ThemeModeSelector* modes = page->modeSelector();
    clickMode(modes, ThemeMode::dark);
    EXPECT_EQ(stored("theme_mode"), QVariant(QStringLiteral("dark")));
    EXPECT_TRUE(appIsDark());
    EXPECT_EQ(modes->mode(), ThemeMode::dark);
    // The fill moves over 200 ms.
    EXPECT_EQ(modes->animation()->duration(), 200);
    // Jumps the animation to its end instead of waiting, so both fills have their final values
    // when they are read.
    modes->animation()->setCurrentTime(200);
    EXPECT_DOUBLE_EQ(modes->fill(ThemeMode::dark), 1.0);
    EXPECT_DOUBLE_EQ(modes->fill(ThemeMode::system), 0.0);

    clickMode(modes, ThemeMode::system);
    EXPECT_EQ(stored("theme_mode"), QVariant(QStringLiteral("system")));
    EXPECT_FALSE(appIsDark());
    m_context->desktopPrefersDark().set(true);
    settle();
    EXPECT_TRUE(appIsDark());
    EXPECT_EQ(page->preview()->swatchColors().first(), m_applier->current().colorScheme.primary);
    // The fallback gradient follows the app's brightness, so forest's card starts with its dark
    // primary although forest is not the chosen theme.
    EXPECT_EQ(page->card(AppColorTheme::forest)->fallbackGradient().first(), appColorThemeDarkPalette(AppColorTheme::forest).primary);

    // With the mode fixed to light a desktop flip leaves the look alone.
    clickMode(modes, ThemeMode::light);
    EXPECT_FALSE(appIsDark());
    // The desktop already prefers dark, so it goes to false first to make the next line a real
    // change. That leaves a dark desktop against the light mode.
    m_context->desktopPrefersDark().set(false);
    m_context->desktopPrefersDark().set(true);
    settle();
    EXPECT_FALSE(appIsDark());
}

TEST_F(AppearancePage, TheCustomCardOpensTheEditorAndBackChangesNothing)
{
    AppearanceScreen* page = openAppearance();
    ASSERT_NE(page, nullptr);
    CustomThemeScreen* editor = openCustomCard(page);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(stored("app_theme").isValid());
    editor->loadPreset(0, AppColorTheme::ember);
    QTest::keyClick(editor, Qt::Key_Escape);
    settle();
    EXPECT_EQ(shownEditor(), nullptr);
    EXPECT_TRUE(page->isVisible());
    // Absence is checked rather than a default value, so even writing the unchanged colours back
    // to the file would fail here.
    for (const char* key : {"app_theme", "custom_theme_bg", "custom_theme_primary", "custom_theme_accent", "custom_theme_dark_linked"})
        EXPECT_FALSE(stored(key).isValid()) << key;
    EXPECT_TRUE(page->card(AppColorTheme::quillmere)->isSelected());
    EXPECT_FALSE(page->card(AppColorTheme::custom)->isSelected());
}

TEST_F(AppearancePage, AfterASaveTheCustomCardIsSelectedWithTheSavedGradient)
{
    AppearanceScreen* page = openAppearance();
    ASSERT_NE(page, nullptr);
    CustomThemeScreen* editor = openCustomCard(page);
    ASSERT_NE(editor, nullptr);
    // Under this light desktop the first tab edits the light colours, so the card, shown in light
    // mode, must take up the preset's light palette.
    CustomThemePresetGrid* presets = editor->tab(0)->presetGrid();
    QTest::mouseClick(presets, Qt::LeftButton, {}, presets->tileRect(AppColorTheme::ocean).center().toPoint());
    settle();
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(shownEditor(), nullptr);
    ASSERT_TRUE(page->isVisible());
    EXPECT_EQ(stored("app_theme"), QVariant(QStringLiteral("custom")));
    EXPECT_TRUE(page->card(AppColorTheme::custom)->isSelected());
    EXPECT_FALSE(page->card(AppColorTheme::quillmere)->isSelected());
    const ThemePalette ocean = appColorThemeLightPalette(AppColorTheme::ocean);
    EXPECT_EQ(page->card(AppColorTheme::custom)->customGradient(),
        lightCustomGradient(ocean.primary.rgba(), ocean.accent.rgba(), ocean.background.rgba()));
}

TEST_F(AppearancePage, AMissingPictureUnderMidnightTakesTheDarkPalettesGradientEvenInLightMode)
{
    // Both choices are stored before the page opens, so its cards are built under them. Midnight
    // is dark even in light mode, which appIsDark() confirms before the gradient is judged.
    ASSERT_TRUE(m_context->settings().setThemeMode(ThemeMode::light).ok);
    ASSERT_TRUE(m_context->settings().setAppTheme(AppColorTheme::midnight).ok);
    AppearanceScreen* page = openAppearance();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(appIsDark());
    ThemeCard* forest = page->card(AppColorTheme::forest);
    forest->setPicture({});
    settle();
    const ThemePalette dark = appColorThemeDarkPalette(AppColorTheme::forest);
    EXPECT_EQ(forest->fallbackGradient(), (QList<QColor>{dark.primary, dark.secondary}));
    // The top-left corner of the card, inside its frame, is the gradient's first colour.
    const QImage shot = forest->grab().toImage();
    // The grab is in device pixels, so the 16 logical pixels are scaled: at a ratio of 2 the pixel
    // read is (32, 32).
    const QColor corner = shot.pixelColor(int(16 * shot.devicePixelRatio()), int(16 * shot.devicePixelRatio()));
    // This far in, the gradient has already left its first colour a little, so the summed channel
    // differences may reach 39: 10 off in each passes with 30, 14 in each fails with 42.
    EXPECT_LT(std::abs(corner.red() - dark.primary.red()) + std::abs(corner.green() - dark.primary.green())
            + std::abs(corner.blue() - dark.primary.blue()),
        40)
        << corner.name().toStdString() << " vs " << dark.primary.name().toStdString();
}

} // namespace appearance_screen_test
