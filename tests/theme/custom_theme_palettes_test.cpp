// The custom theme's palettes derived from the user's colours, and the readable-colour rules.
#include <gtest/gtest.h>

#include "support/color_testing.h"
#include "theme/color_math.h"
#include "theme/custom_theme_palettes.h"

using namespace quillmere;
using quillmere::color::fromArgb;

namespace {

double lightnessOf(const QColor& c) { return color::toHsl(c).lightness; }

// Selects the custom theme and stores no colours. Tests add only the fields they are about, so
// whatever they leave out falls to the defaults.
ThemeSettings customSettings()
{
    ThemeSettings settings;
    settings.appTheme = AppColorTheme::custom;
    return settings;
}

} // namespace

TEST(CustomThemePalettes, WithoutStoredColoursDeriveFromTheDefaults)
{
    const auto palettes = CustomThemePalettes::fromSettings(customSettings());
    ASSERT_TRUE(palettes.has_value());
    // The arguments are background, primary and accent, then the flag for a dark palette. These
    // three colours are the defaults that stand in for unset fields, so changing a default means
    // changing this line as well.
    const ThemePalette expected = ThemePalette::deriveFrom(
        fromArgb(0xFFF5F5F5), fromArgb(0xFF6750A4), fromArgb(0xFF7D5260), false);
    EXPECT_EQ(palettes->light, expected);
    // The default primary is readable on the default background as it is.
    EXPECT_GT(color::contrastRatio(fromArgb(0xFF6750A4), fromArgb(0xFFF5F5F5)), 4.5);
    // Because the contrast is already above 4.5, the derivation has no reason to move the primary,
    // and the stored default must come through bit for bit.
    EXPECT_EQ(palettes->light.primary, fromArgb(0xFF6750A4));
}

TEST(CustomThemePalettes, AnyOtherThemeYieldsNothingWhateverIsStored)
{
    ThemeSettings settings = customSettings();
    settings.customBgColor = fromArgb(0xFF101010);
    // Everything a custom dark palette needs is present: the colours are unlinked and all three
    // are set. The selected theme is therefore the only reason left for an empty result.
    settings.customDarkLinked = false;
    settings.customDarkBgColor = settings.customDarkPrimaryColor = settings.customDarkAccentColor
        = fromArgb(0xFF202020);
    for (const AppColorTheme theme : allAppColorThemes()) {
        if (theme == AppColorTheme::custom)
            continue;
        settings.appTheme = theme;
        EXPECT_FALSE(CustomThemePalettes::fromSettings(settings).has_value())
            << appColorThemeName(theme).toStdString();
    }
}

TEST(CustomThemePalettes, DarkPaletteUsesStoredDarkColoursOnlyWhenUnlinkedAndComplete)
{
    ThemeSettings settings = customSettings();
    settings.customBgColor = fromArgb(0xFFFFF8E1);
    settings.customPrimaryColor = fromArgb(0xFF00695C);
    settings.customAccentColor = fromArgb(0xFFFF7043);
    const QColor darkBg = fromArgb(0xFF101820);
    const QColor darkPrimary = fromArgb(0xFF80CBC4);
    const QColor darkAccent = fromArgb(0xFFFFAB91);
    // Two candidate dark palettes are built up front, one straight from the dark colours and one
    // from the light colours after the dark-mode rules. Each case below must equal exactly one of
    // them.
    const ThemePalette fromDarkColours = ThemePalette::deriveFrom(darkBg, darkPrimary, darkAccent, true);
    // The background goes through the darkening rule, while primary and accent share the
    // lightening rule. The accent is therefore adjusted here, although deriveFrom itself leaves it
    // as given.
    const ThemePalette fromLightColours = ThemePalette::deriveFrom(darkenForDark(*settings.customBgColor),
        lightenForDark(*settings.customPrimaryColor), lightenForDark(*settings.customAccentColor), true);

    struct Case {
        const char* name;
        bool linked;
        int storedDarkColours;
        bool expectStored;
    };
    for (const Case& c : {Case{"unlinked with all three", false, 3, true},
             Case{"unlinked with only two", false, 2, false},
             Case{"linked with all three", true, 3, false}}) {
        SCOPED_TRACE(c.name);
        ThemeSettings s = settings;
        s.customDarkLinked = c.linked;
        s.customDarkBgColor = darkBg;
        s.customDarkPrimaryColor = darkPrimary;
        // With a count of 2 only the accent stays unset. The expected palette then comes wholly
        // from the light colours: the two stored dark ones are ignored, not mixed with a derived
        // third.
        if (c.storedDarkColours == 3)
            s.customDarkAccentColor = darkAccent;
        const auto palettes = CustomThemePalettes::fromSettings(s);
        ASSERT_TRUE(palettes.has_value());
        EXPECT_EQ(palettes->dark, c.expectStored ? fromDarkColours : fromLightColours);
    }
}

TEST(CustomThemePalettes, DarkModeColoursAreClampedToTheirBounds)
{
    struct Case {
        const char* name;
        double lightness;
        bool background;
        double expected;
    };
    // For both rules the first two inputs end on a clamp and the third lands between them: a
    // background at 0.6 goes to 0.09, inside 0.05 to 0.12, and a primary at 0.5 goes to 0.7,
    // inside 0.55 to 0.8.
    for (const Case& c : {Case{"near-black background", 0.02, true, 0.05},
             Case{"white background", 1.0, true, 0.12},
             Case{"mid background", 0.6, true, 0.09},
             Case{"dark primary", 0.1, false, 0.55},
             Case{"pale primary", 0.9, false, 0.8},
             Case{"mid primary", 0.5, false, 0.7}}) {
        SCOPED_TRACE(c.name);
        const QColor input = color::fromHsl({200.0, 0.5, c.lightness, 1.0});
        const QColor output = c.background ? darkenForDark(input) : lightenForDark(input);
        // The tolerance of 0.002 is about half of one 8-bit channel step (1/255 is roughly
        // 0.0039), so it absorbs rounding but not a wrong clamp.
        EXPECT_NEAR(lightnessOf(output), c.expected, 0.002);
    }
}

TEST(CustomThemeRules, EachRuleReplacesTheLightnessAndKeepsHueSaturationAndAlpha)
{
    using Rule = QColor (*)(const QColor&);
    struct Case {
        const char* name;
        Rule rule;
        quint32 input;
        quint32 expected;
    };
    // The rule names cross over with the brightness: a dark theme darkens the background and
    // lightens the primary, a light theme does the reverse. These aliases name the role, so the
    // table reads by use.
    const Rule darkBackground = &darkenForDark;
    const Rule darkPrimary = &lightenForDark;
    const Rule lightBackground = &lightenForLight;
    const Rule lightPrimary = &darkenForLight;
    for (const Case& c : {
             // 0xF5 is a lightness of about 0.96, which ends on the top clamp: 0.12 x 255 = 30.6,
             // rounded to 0x1F. Pure white below gives the same grey for that reason.
             Case{"default background, dark", darkBackground, 0xFFF5F5F5, 0xFF1F1F1F},
             Case{"default primary, dark", darkPrimary, 0xFF6750A4, 0xFFA394CB},
             Case{"default accent, dark", darkPrimary, 0xFF7D5260, 0xFFB7919E},
             Case{"white background, dark: top clamp 0.12", darkBackground, 0xFFFFFFFF, 0xFF1F1F1F},
             Case{"black background, dark: bottom clamp 0.05", darkBackground, 0xFF000000, 0xFF0D0D0D},
             Case{"black primary, dark: bottom clamp 0.55", darkPrimary, 0xFF000000, 0xFF8C8C8C},
             Case{"white primary, dark: top clamp 0.8", darkPrimary, 0xFFFFFFFF, 0xFFCCCCCC},
             Case{"dark grey background, light: bottom clamp 0.88", lightBackground, 0xFF1F1F1F, 0xFFE0E0E0},
             Case{"black background, light: bottom clamp 0.88", lightBackground, 0xFF000000, 0xFFE0E0E0},
             // 1 x 0.4 + 0.55 is the rule's highest value: its top clamp of 0.97 is never reached.
             Case{"white background, light: 0.95", lightBackground, 0xFFFFFFFF, 0xFFF2F2F2},
             Case{"white primary, light: top clamp 0.45", lightPrimary, 0xFFFFFFFF, 0xFF737373},
             Case{"black primary, light: bottom clamp 0.25", lightPrimary, 0xFF000000, 0xFF404040},
             Case{"half-transparent primary, dark", darkPrimary, 0x806750A4, 0x80A394CB},
             Case{"half-transparent background, light", lightBackground, 0x801F1F1F, 0x80E0E0E0},
         }) {
        SCOPED_TRACE(c.name);
        // Comparing the whole rgba value covers the alpha byte too, so the rows starting with 0x80
        // fail if a rule returns an opaque colour. The hex output makes a mismatch comparable with
        // the table.
        EXPECT_EQ(c.rule(fromArgb(c.input)).rgba(), c.expected)
            << std::hex << c.rule(fromArgb(c.input)).rgba();
    }
}

TEST(ThemePaletteDerivation, TextContainersAndSurfacesFollowTheBackground)
{
    const QColor lightBg = fromArgb(0xFFFAFAF0);
    const ThemePalette light
        = ThemePalette::deriveFrom(lightBg, fromArgb(0xFF1B5E20), fromArgb(0xFFE65100), false);
    EXPECT_EQ(light.titleText, light.bodyText);
    EXPECT_COLOR_NEAR(light.bodyText, color::mix(Qt::black, lightBg, 0.15));
    EXPECT_COLOR_NEAR(light.surface, color::mix(lightBg, Qt::white, 0.5));
    // The container and the secondary are expected from light.primary and not from the colour
    // passed in, because the derivation may first have changed the primary to make it readable on
    // the background.
    EXPECT_COLOR_NEAR(light.primaryContainer, color::mix(light.primary, Qt::white, 0.7));
    EXPECT_COLOR_NEAR(light.secondary, color::mix(light.primary, fromArgb(0xFFE65100), 0.5));
    EXPECT_COLOR_NEAR(light.secondaryContainer, color::mix(light.secondary, Qt::white, 0.7));
    // Text on the primary is white over this deep green and black over the pale yellow of the dark
    // palette below.
    EXPECT_EQ(light.onPrimary, QColor(Qt::white));
    EXPECT_EQ(light.accent, fromArgb(0xFFE65100)); // the accent is never made readable

    const QColor darkBg = fromArgb(0xFF101418);
    const ThemePalette dark
        = ThemePalette::deriveFrom(darkBg, fromArgb(0xFFFFD54F), fromArgb(0xFF80DEEA), true);
    EXPECT_EQ(dark.titleText, dark.bodyText);
    EXPECT_COLOR_NEAR(dark.bodyText, color::mix(Qt::white, darkBg, 0.15));
    // White is mixed in for both brightnesses, but with 0.04 here against 0.5 in the light
    // palette, so a dark surface lifts only slightly off its background.
    EXPECT_COLOR_NEAR(dark.surface, color::mix(darkBg, Qt::white, 0.04));
    EXPECT_COLOR_NEAR(dark.primaryContainer, color::mix(dark.primary, Qt::black, 0.6));
    EXPECT_EQ(dark.onPrimary, QColor(Qt::black));
}

TEST(ReadablePrimary, PaleYellowOnWhiteIsDarkenedInStepsUntilItReadsAtFourAndAHalf)
{
    const QColor paleYellow = fromArgb(0xFFFFF59D);
    const QColor white(Qt::white);
    const QColor readable = ensureReadable(paleYellow, white);
    EXPECT_GE(color::contrastRatio(readable, white), 4.5);
    // Pale yellow starts at a lightness of about 0.808. Ten steps of 0.05 reach 0.308, which is
    // still too light on white; the eleventh reaches 0.258 and passes, so the quotient is close to
    // 11.
    const double steps = (lightnessOf(paleYellow) - lightnessOf(readable)) / 0.05;
    EXPECT_NEAR(steps, std::round(steps), 0.02) << "lightness moves in whole steps of 0.05";
    // One step fewer would not have been enough.
    const QColor oneLess = color::withLightness(readable, lightnessOf(readable) + 0.05);
    EXPECT_LT(color::contrastRatio(oneLess, white), 4.5);
    EXPECT_NEAR(color::toHsl(readable).hue, color::toHsl(paleYellow).hue, 0.5);
}

TEST(ReadablePrimary, AColourAlreadyAtTheThresholdIsKept)
{
    // #767676 on white is the classic lightest grey that passes 4.5:1.
    const QColor grey = fromArgb(0xFF767676);
    ASSERT_GE(color::contrastRatio(grey, Qt::white), 4.5);
    // The comparison is exact, so a colour that already passes must be returned untouched, without
    // even the rounding of a trip through HSL.
    EXPECT_EQ(ensureReadable(grey, Qt::white), grey);
}

TEST(ReadablePrimary, OnAMidGreyItStopsAtWhiteEvenBelowTheTarget)
{
    // White itself reaches only about 4.48:1 on #777777, so lightening ends at lightness 1.
    const QColor bg = fromArgb(0xFF777777);
    const QColor result = ensureReadable(fromArgb(0xFF7A6A5A), bg);
    EXPECT_EQ(result.rgba(), QColor(Qt::white).rgba());
    // The target is a goal and not a guarantee: on mid greys a caller can get back a colour below
    // 4.5, and the search must still end at the lightness limit.
    EXPECT_LT(color::contrastRatio(result, bg), 4.5);
}

TEST(ReadablePrimary, ContrastRatioIsSymmetricAndSpansOneToTwentyOne)
{
    // The ratio is (lighter + 0.05) / (darker + 0.05) on relative luminance, so white on black
    // gives 1.05 / 0.05 = 21. The lighter colour goes on top whichever argument it is, hence the
    // same value both ways.
    EXPECT_NEAR(color::contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(color::contrastRatio(Qt::white, Qt::black), 21.0, 1e-9);
    EXPECT_DOUBLE_EQ(color::contrastRatio(fromArgb(0xFF6750A4), fromArgb(0xFF6750A4)), 1.0);
}
