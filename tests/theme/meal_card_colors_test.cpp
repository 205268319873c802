// Meal card colour keys: automatic, turns of the theme accent and fixed colours.
#include <gtest/gtest.h>

#include "support/color_testing.h"
#include "theme/app_theme.h"
#include "theme/color_math.h"
#include "theme/meal_card_colors.h"

#include <QSet>

using namespace quillmere;

namespace {

// The accent of this palette is the base of every turn below, so hues are expected relative to it
// and not as fixed numbers.
const AppColors kColors = *AppTheme::lightTheme(AppColorTheme::forest).appColors;
const QColor kFallback = QColor::fromRgba(0xFF336699);

double hueOf(const QColor& c) { return color::toHsl(c).hue; }

} // namespace

TEST(MealCardColor, KeysThatAreNotColoursGiveTheFallback)
{
    // Three kinds of key end in the fallback: the automatic one in different cases, a known prefix
    // followed by nothing usable, and text without a known prefix, including a plain "#FF0000". A
    // missing key is checked separately after the loop.
    for (const char* key : {"", "auto", "AUTO", "Auto", "rot:abc", "rot:", "custom:xyz", "custom:",
             "red", "rot 40", "#FF0000"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(resolveMealCardColor(QString::fromLatin1(key), kColors, kFallback), kFallback);
    }
    EXPECT_EQ(resolveMealCardColor(std::nullopt, kColors, kFallback), kFallback);
}

TEST(MealCardColor, RotationsTurnTheAccentHueAndKeepTheRest)
{
    const QColor accent = kColors.accent;
    // Only nearness is asked for, even without a turn, to leave room for rounding in the
    // conversion to HSL and back.
    EXPECT_COLOR_NEAR(resolveMealCardColor(QStringLiteral("rot:0"), kColors, kFallback), accent);
    const QColor full = resolveMealCardColor(QStringLiteral("rot:360"), kColors, kFallback);
    EXPECT_NEAR(hueOf(full), hueOf(accent), 0.5);

    const QColor back = resolveMealCardColor(QStringLiteral("rot:-40"), kColors, kFallback);
    // std::fmod keeps the sign of its first argument, so 360 is added before the division: an
    // accent hue of 20 turned by -40 gives 340 and not -20.
    EXPECT_NEAR(hueOf(back), std::fmod(hueOf(accent) - 40 + 360, 360), 0.5);
    const QColor turned = resolveMealCardColor(QStringLiteral("rot:150"), kColors, kFallback);
    EXPECT_NEAR(hueOf(turned), std::fmod(hueOf(accent) + 150, 360), 0.5);
    // A turn may touch the hue only. Saturation and lightness get a small tolerance for 8-bit
    // rounding, while alpha must match exactly.
    EXPECT_NEAR(color::toHsl(turned).saturation, color::toHsl(accent).saturation, 0.01);
    EXPECT_NEAR(color::toHsl(turned).lightness, color::toHsl(accent).lightness, 0.01);
    EXPECT_EQ(turned.alpha(), accent.alpha());
}

TEST(MealCardColor, CustomKeysReadAlphaFirstHex)
{
    const QColor halfRed = resolveMealCardColor(QStringLiteral("custom:80FF0000"), kColors, kFallback);
    EXPECT_EQ(halfRed.rgba(), 0x80FF0000u);
    // Six digits leave the alpha byte at zero: a fully transparent red.
    const QColor clear = resolveMealCardColor(QStringLiteral("custom:FF0000"), kColors, kFallback);
    EXPECT_EQ(clear.rgba(), 0x00FF0000u);
    const QColor lower = resolveMealCardColor(QStringLiteral("custom:ff00ff00"), kColors, kFallback);
    EXPECT_EQ(lower.rgba(), 0xFF00FF00u);
}

TEST(MealCardColor, CustomColourKeysArePaddedUpperCaseAndReadBack)
{
    EXPECT_EQ(customColorKey(QColor::fromRgba(0xFFFF0000)), QStringLiteral("custom:FFFF0000"));
    // The leading zeros belong to the key: all four bytes are written as eight digits, alpha
    // first, even when alpha is zero.
    EXPECT_EQ(customColorKey(QColor::fromRgba(0x00120000)), QStringLiteral("custom:00120000"));
    const QColor picked = QColor::fromRgba(0xC01A2B3C);
    EXPECT_EQ(resolveMealCardColor(customColorKey(picked), kColors, kFallback), picked);
}

TEST(MealColorPresets, AutoThenFiveTurnsOfTheAccent)
{
    const QList<MealSwatch> presets = mealColorPresets(kColors);
    ASSERT_EQ(presets.size(), 6);
    // The automatic entry carries no colour of its own, because its colour depends on the fallback
    // of the place where it is shown.
    EXPECT_EQ(presets[0], (MealSwatch{QStringLiteral("auto"), std::nullopt, true}));
    const QStringList keys = {"rot:0", "rot:40", "rot:150", "rot:210", "rot:280"};
    for (int i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i].toStdString());
        // Index 0 is the automatic entry, so key i sits at i + 1. The order is part of the check.
        EXPECT_EQ(presets[i + 1].key, keys[i]);
        EXPECT_FALSE(presets[i + 1].isAuto);
        ASSERT_TRUE(presets[i + 1].color.has_value());
        // The swatch must show what the stored key later resolves to. The keys are valid, so the
        // fallback plays no part in the comparison.
        EXPECT_EQ(*presets[i + 1].color, resolveMealCardColor(keys[i], kColors, kFallback));
    }
}

TEST(MealColorPresets, TheSameRotationFollowsTheColourTheme)
{
    // A set drops duplicates, so the final size of 5 means that the one key gave a different
    // colour in each of the five themes.
    QSet<QRgb> seen;
    for (const AppColorTheme theme : {AppColorTheme::quillmere, AppColorTheme::forest,
             AppColorTheme::ocean, AppColorTheme::rose, AppColorTheme::alchemist}) {
        const AppColors colors = *AppTheme::lightTheme(theme).appColors;
        seen.insert(resolveMealCardColor(QStringLiteral("rot:150"), colors, kFallback).rgba());
    }
    EXPECT_EQ(seen.size(), 5);
}

TEST(MealCardColor, OnlyBareDigitsAreReadAfterThePrefix)
{
    // Mended: the number readers took blanks, "0x" and signs, and long hex runs failed.
    struct Case {
        const char* key;
        std::optional<QRgb> custom; // none: the fallback, unless rotation is set
        std::optional<double> rotation;
    };
    // A leading sign is accepted for a rotation but not for a custom colour, and blanks are
    // refused for both. Long input is reduced instead of rejected: the 30-digit number leaves 90
    // modulo 360, and the long hex run keeps its last eight digits, FF3366CC.
    const Case cases[] = {
        {"rot: 40", std::nullopt, std::nullopt},
        {"rot:40 ", std::nullopt, std::nullopt},
        {"rot:+40", std::nullopt, 40},
        {"rot:-", std::nullopt, std::nullopt},
        {"rot:4O", std::nullopt, std::nullopt},
        {"rot:123456789012345678901234567890", std::nullopt, 90}, // the number modulo 360
        {"custom:0x12", std::nullopt, std::nullopt},
        {"custom: FF3366CC", std::nullopt, std::nullopt},
        {"custom:FF3366CC ", std::nullopt, std::nullopt},
        {"custom:+FF3366CC", std::nullopt, std::nullopt},
        {"custom:９", std::nullopt, std::nullopt},
        {"custom:9", 0x00000009u, std::nullopt},
        {"custom:ABCDEF01234567FF3366CC", 0xFF3366CCu, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The keys are decoded as UTF-8 because one of them holds a full-width nine, which Unicode
        // counts as a digit but the key format does not.
        const QColor got = resolveMealCardColor(QString::fromUtf8(c.key), kColors, kFallback);
        if (c.custom)
            EXPECT_EQ(got.rgba(), *c.custom);
        else if (c.rotation)
            EXPECT_NEAR(hueOf(got), std::fmod(hueOf(kColors.accent) + *c.rotation, 360), 0.5);
        else
            EXPECT_EQ(got, kFallback);
    }
}

TEST(MealCardColor, AGreyAccentStaysGreyUnderEveryTurn)
{
    // Works on a copy, so the shared palette stays as it is. Grey has a saturation of 0, where
    // each hue gives the same equal channels; a turn that raised the saturation would bring in a
    // tint.
    AppColors grey = kColors;
    grey.accent = QColor::fromRgb(0x80, 0x80, 0x80);
    for (const char* key : {"rot:0", "rot:40", "rot:210"}) {
        SCOPED_TRACE(key);
        EXPECT_COLOR_NEAR(resolveMealCardColor(QString::fromLatin1(key), grey, kFallback), grey.accent);
    }
}
