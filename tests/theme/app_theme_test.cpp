// Building a theme from a colour theme and a brightness, and the semantic colours it carries.
#include <gtest/gtest.h>

#include "support/color_testing.h"
#include "theme/app_theme.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"

#include <QWidget>

using namespace quillmere;
using quillmere::color::fromArgb;

TEST(AppTheme, MidnightIsDarkInBothModesWithItsNavyAndBlackBackgrounds)
{
    const ThemeData light = AppTheme::lightTheme(AppColorTheme::midnight);
    const ThemeData dark = AppTheme::darkTheme(AppColorTheme::midnight);
    // Asking for the light theme does not promise a light one: the brightness must be read from
    // the result, not inferred from the function called.
    EXPECT_EQ(light.brightness, Brightness::dark);
    EXPECT_EQ(dark.brightness, Brightness::dark);
    EXPECT_EQ(light.scaffoldBackground, fromArgb(0xFF1A1A2E));
    EXPECT_EQ(dark.scaffoldBackground, fromArgb(0xFF000000));
    // Built under dark brightness, the navy light palette gets the dark-mode derivations.
    EXPECT_EQ(light.colorScheme.error, fromArgb(0xFFCF6679));
    // Mixed colours are computed, so they are compared with a tolerance; colours taken over
    // unchanged are compared exactly.
    EXPECT_COLOR_NEAR(light.colorScheme.surface, color::mix(fromArgb(0xFF1A1A2E), Qt::white, 0.02));
}

TEST(AppTheme, LightQuillmereHasWarmCardsOrangeButtonsAndMatchingSemanticAccent)
{
    const ThemeData theme = AppTheme::lightTheme(AppColorTheme::quillmere);
    EXPECT_EQ(theme.brightness, Brightness::light);
    // The three literals below are the palette's surface, background and primary. Written out,
    // they show a role that was given the wrong palette colour.
    EXPECT_EQ(theme.controls.card.color, fromArgb(0xFFFFF6EE));
    EXPECT_EQ(theme.scaffoldBackground, fromArgb(0xFFFCEEDE));
    EXPECT_EQ(theme.controls.filledButton.background, fromArgb(0xFFD4782A));
    EXPECT_EQ(theme.controls.filledButton.foreground, QColor(Qt::white));
    // Stops the test if the optional is empty, before it is dereferenced below.
    ASSERT_TRUE(theme.appColors.has_value());
    EXPECT_EQ(theme.appColors->accent, fromArgb(0xFFD4782A));
    EXPECT_EQ(theme.controls.card.elevation, 1.0);
}

// The theme named is custom, but the palette is forest's with one colour changed. Checking the
// background as well shows that the whole palette is taken, not just the changed colour.
TEST(AppTheme, GivenPaletteReplacesTheThemesOwn)
{
    ThemePalette palette = appColorThemeLightPalette(AppColorTheme::forest);
    palette.primary = fromArgb(0xFF123456);
    const ThemeData theme = AppTheme::lightTheme(AppColorTheme::custom, palette);
    EXPECT_EQ(theme.colorScheme.primary, fromArgb(0xFF123456));
    EXPECT_EQ(theme.scaffoldBackground, palette.background);
}

TEST(AppTheme, DarkColourSchemeMixesTheBackgroundTowardsWhite)
{
    const ThemePalette p = appColorThemeDarkPalette(AppColorTheme::ocean);
    const ColorScheme s = AppTheme::darkTheme(AppColorTheme::ocean).colorScheme;
    const QColor bg = p.background;
    // The containers climb from the plain background in growing steps, 3, 5, 8 and 12 percent
    // towards white, so a higher surface looks lighter.
    EXPECT_EQ(s.surfaceContainerLowest, bg);
    EXPECT_COLOR_NEAR(s.surfaceContainerLow, color::mix(bg, Qt::white, 0.03));
    EXPECT_COLOR_NEAR(s.surfaceContainer, color::mix(bg, Qt::white, 0.05));
    EXPECT_COLOR_NEAR(s.surfaceContainerHigh, color::mix(bg, Qt::white, 0.08));
    EXPECT_COLOR_NEAR(s.surfaceContainerHighest, color::mix(bg, Qt::white, 0.12));
    // This container goes the other way, 70 percent towards black, to stay dark behind light text.
    EXPECT_COLOR_NEAR(s.tertiaryContainer, color::mix(p.accent, Qt::black, 0.7));
    EXPECT_EQ(s.onPrimaryContainer, p.bodyText);
    // The inverse pair swaps roles: the body text colour becomes the surface, and the palette's
    // surface becomes the text on it.
    EXPECT_EQ(s.inverseSurface, p.bodyText);
    EXPECT_EQ(s.onInverseSurface, p.surface);
    EXPECT_EQ(s.inversePrimary, p.primaryContainer);
    // An opacity of 0.40 is an alpha of 102.
    EXPECT_EQ(s.outline.alpha(), qRound(0.40 * 255));
}

TEST(AppTheme, LightColourSchemeMixesTheBackgroundTowardsBlack)
{
    const ThemePalette p = appColorThemeLightPalette(AppColorTheme::rose);
    const ThemeData theme = AppTheme::lightTheme(AppColorTheme::rose);
    const ColorScheme& s = theme.colorScheme;
    EXPECT_EQ(s.surface, p.background);
    // The highest light container is only 5 percent from the background, against 12 percent in the
    // dark scheme.
    EXPECT_COLOR_NEAR(s.surfaceContainerHighest, color::mix(p.background, Qt::black, 0.05));
    EXPECT_COLOR_NEAR(s.tertiaryContainer, color::mix(p.accent, Qt::white, 0.7));
    EXPECT_EQ(s.onSecondaryContainer, p.titleText);
    // A fixed grey here, unlike in the dark scheme, where this colour comes from the palette.
    EXPECT_EQ(s.inverseSurface, fromArgb(0xFF2E2E2E));
    EXPECT_COLOR_NEAR(s.inversePrimary, color::mix(p.primary, Qt::white, 0.4));
    EXPECT_EQ(theme.controls.chip.background, p.secondaryContainer);
    // The snack bar is inverted too, with the title colour behind text in the surface colour.
    EXPECT_EQ(theme.controls.snackBar.background, p.titleText);
    EXPECT_EQ(theme.controls.snackBar.text, p.surface);
}

TEST(AppTheme, DisplayAndHeadlineStylesUseTheSerifAndTheTitleColour)
{
    const ThemeData theme = AppTheme::lightTheme(AppColorTheme::forest);
    const TextStyles& t = theme.textStyles;
    for (const TextStyle* style : {&t.displayLarge, &t.displayMedium, &t.displaySmall,
             &t.headlineLarge, &t.headlineMedium, &t.headlineSmall, &t.titleLarge})
        EXPECT_EQ(style->family, QStringLiteral("Fraunces"));
    // Compared with the theme's own palette, so a change to forest's colours does not break this
    // test.
    EXPECT_EQ(t.displayLarge.color, theme.palette.titleText);
    EXPECT_EQ(t.bodyMedium.color, theme.palette.bodyText);
    EXPECT_TRUE(t.bodyMedium.family.isEmpty());
}

TEST(AppTheme, ContrastColourIsBlackOnLightAndWhiteOnDark)
{
    EXPECT_EQ(AppTheme::contrastColor(Qt::white), QColor(Qt::black));
    EXPECT_EQ(AppTheme::contrastColor(fromArgb(0xFF000000)), QColor(Qt::white));
    // The pale grey accent of midnight gets black text on the floating button.
    EXPECT_EQ(AppTheme::darkTheme(AppColorTheme::midnight).controls.fab.foreground, QColor(Qt::black));
}

// Lightness is measured in HSL. The first raised surface lies 0.05 from the canvas and the high
// one 0.10, darker in light mode and lighter in dark mode. The tolerance leaves room for rounding
// to 8-bit channels, where half a step is about 0.002.
TEST(AppColors, RaisedSurfacesAreDarkerInLightModeAndLighterInDarkMode)
{
    for (const AppColorTheme t : allAppColorThemes()) {
        SCOPED_TRACE(appColorThemeName(t).toStdString());
        const AppColors light = *AppTheme::lightTheme(t).appColors;
        const AppColors dark = *AppTheme::darkTheme(t).appColors;
        const auto l = [](const QColor& c) { return color::toHsl(c).lightness; };
        // Midnight is left out because its light theme is built under dark brightness, so its
        // surfaces do not get darker.
        if (t != AppColorTheme::midnight) {
            EXPECT_NEAR(l(light.surface), std::max(0.0, l(light.canvas) - 0.05), 0.003);
            // The limit matters near the ends: a canvas lightness of 0.03 would give -0.07 and is
            // held at 0.
            EXPECT_NEAR(l(light.surfaceHigh), std::max(0.0, l(light.canvas) - 0.10), 0.003);
        }
        EXPECT_NEAR(l(dark.surface), std::min(1.0, l(dark.canvas) + 0.05), 0.003);
        EXPECT_NEAR(l(dark.surfaceHigh), std::min(1.0, l(dark.canvas) + 0.10), 0.003);
        // Secondary and muted ink are told apart by opacity: 0.72 gives an alpha of 184 and 0.55
        // one of 140.
        EXPECT_EQ(light.inkSecondary.alpha(), qRound(0.72 * 255));
        EXPECT_EQ(light.inkMuted.alpha(), qRound(0.55 * 255));
    }
}

TEST(AppColors, ShiftedLightnessKeepsHueSaturationAndAlpha)
{
    // fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb ignores. The
    // half-transparent colour makes a lost alpha show up.
    const QColor base = QColor::fromRgba(0x80C04020);
    const QColor shifted = shiftLightness(base, Brightness::light, 0.1);
    const color::Hsl before = color::toHsl(base);
    const color::Hsl after = color::toHsl(shifted);
    EXPECT_NEAR(after.hue, before.hue, 0.5);
    EXPECT_NEAR(after.saturation, before.saturation, 0.01);
    // The lightness of C04020 is (192 + 32) / 2 / 255, about 0.44, so it should fall to about
    // 0.34.
    EXPECT_NEAR(after.lightness, before.lightness - 0.1, 0.003);
    EXPECT_EQ(shifted.alpha(), 0x80);
    EXPECT_EQ(shiftLightness(Qt::white, Brightness::dark, 0.1), QColor(Qt::white)); // clamped
}

// These sets are spelled out on their own and need not follow a named theme: the dark canvas is
// 1A140E, while the background of quillmere's dark palette is 131110.
TEST(AppColors, FallbackSetsHaveTheirOwnColours)
{
    const AppColors light = AppColors::of(Brightness::light);
    EXPECT_EQ(light.accent, fromArgb(0xFFD4782A));
    EXPECT_EQ(light.onAccent, QColor(Qt::white));
    EXPECT_EQ(light.ink, fromArgb(0xFF3A2E24));
    EXPECT_EQ(light.canvas, fromArgb(0xFFFCEEDE));
    EXPECT_EQ(light.error, fromArgb(0xFFB00020));
    EXPECT_EQ(light.danger, fromArgb(0xFFD32F2F));
    EXPECT_EQ(light.border.alpha(), qRound(0.30 * 255));

    const AppColors dark = AppColors::of(Brightness::dark);
    EXPECT_EQ(dark.accent, fromArgb(0xFFEA943A));
    EXPECT_EQ(dark.ink, fromArgb(0xFFF0E7DC));
    EXPECT_EQ(dark.canvas, fromArgb(0xFF1A140E));
    EXPECT_EQ(dark.error, fromArgb(0xFFCF6679));
    EXPECT_EQ(dark.danger, fromArgb(0xFFE53935));
    EXPECT_EQ(dark.border.alpha(), qRound(0.40 * 255));
}

TEST(AppColors, LerpMovesEveryColourAndIgnoresAMissingTarget)
{
    const AppColors from = AppColors::of(Brightness::light);
    const AppColors to = AppColors::of(Brightness::dark);
    // Without a target the colours stay as they are, even halfway through a change.
    EXPECT_EQ(from.lerp(nullptr, 0.5), from);
    EXPECT_EQ(from.lerp(&to, 0.0), from);
    // The far end is compared with a tolerance, while the start must match exactly.
    const AppColors end = from.lerp(&to, 1.0);
    EXPECT_COLOR_NEAR(end.canvas, to.canvas);
    EXPECT_COLOR_NEAR(end.danger, to.danger);
    const AppColors half = from.lerp(&to, 0.5);
    EXPECT_COLOR_NEAR(half.accent, color::mix(from.accent, to.accent, 0.5));
    EXPECT_COLOR_NEAR(half.border, color::mix(from.border, to.border, 0.5));
}

TEST(AppColorsContext, ViewsReadTheNearestThemeOrTheFallbackForTheirBrightness)
{
    QWidget window;
    // The window owns the child and deletes it at the end of the test.
    QWidget* child = new QWidget(&window);

    // Only the window has a theme at first, and that theme lacks its colours. The lookup from the
    // child must still reach it, as its dark brightness decides which fallback set is returned.
    ThemeData withoutColors = AppTheme::darkTheme(AppColorTheme::forest);
    withoutColors.appColors.reset();
    attachTheme(&window, withoutColors);
    EXPECT_EQ(appColors(child), AppColors::of(Brightness::dark));

    const ThemeData ocean = AppTheme::lightTheme(AppColorTheme::ocean);
    // The child's own light theme now comes before the window's dark one, which stays attached.
    attachTheme(child, ocean);
    EXPECT_EQ(appColors(child), *ocean.appColors);
}
