// The named colour themes: their order, stored names, emoji, banners and every palette colour.
#include <gtest/gtest.h>

#include "theme/app_color_theme.h"

#include <QStringList>

using namespace quillmere;

namespace {

// One line per theme and mode, the ten colours in palette order, as published for the themes.
const char* const kPaletteRows[] = {
    "quillmere light FFFCEEDE FFFFF6EE FFD4782A FFFDE8D0 FFA08E7E FFF5E6D6 FFE8882A FF2C2018 FF3A2E24 FFFFFFFF",
    "quillmere dark FF131110 FF1E1B18 FFEA943A FF3D2A14 FFB8A898 FF2C2620 FFF0A04A FFF0E8DC FFE4DCD0 FF1A1208",
    "custom light FFF5F5F5 FFFFFFFF FF6750A4 FFE8DEF8 FF625B71 FFE8DEF8 FF7D5260 FF1C1B1F FF1C1B1F FFFFFFFF",
    "custom dark FF141414 FF1E1E1E FFD0BCFF FF4F378B FFCCC2DC FF4A4458 FFEFB8C8 FFE6E1E5 FFE6E1E5 FF381E72",
    "forest light FFF0EBDF FFF8F4EA FF2E6B38 FFC4DDB0 FF8A6E42 FFE4D8C0 FFCDA040 FF1E2E18 FF2A3820 FFFFFFFF",
    "forest dark FF0C1408 FF182410 FF72B07A FF2A4420 FFD4B880 FF3A3018 FFE2C468 FFDEE4CC FFD0D8C0 FF0C1408",
    "ocean light FFDCEEF2 FFEBF5F8 FF1A6E7A FFB0D8DE FF2E8E9E FFC4E4EC FFD4A050 FF102830 FF1A3840 FFFFFFFF",
    "ocean dark FF081418 FF102028 FF4ABCC8 FF1A4850 FF68D0DA FF1A505A FFE8C070 FFC0E4E8 FFB0D4DC FF081418",
    "sunset light FFFCE6D0 FFFFF0E2 FFBF5A10 FFFFD4BC FFE8871E FFFFE4C0 FFF9A825 FF3A1E10 FF4E2A20 FFFFFFFF",
    "sunset dark FF1C0E08 FF2C1810 FFE8871E FF6E3000 FFF9A825 FF7E5000 FFFFCA28 FFFFDCC8 FFFFCCBC FF1C0E08",
    "midnight light FF1A1A2E FF232345 FF5C6BC0 FF303060 FF9FA8DA FF3A3A6E FFCFD8DC FFC5CAE9 FFB0BEC5 FF1A1A2E",
    "midnight dark FF000000 FF0D0D18 FF7986CB FF1A1A40 FFB0BEC5 FF1A1A38 FFE0E0E0 FFD5D5E8 FFC5CAE9 FF000000",
    "rose light FFF8E0E6 FFFFF0F3 FFAD5068 FFF8C8D4 FFD4618C FFF8D0DC FFE91E63 FF3C2030 FF4A2840 FFFFFFFF",
    "rose dark FF1C0E14 FF2C1820 FFD4618C FF6E2040 FFF06292 FF5E1838 FFFF80AB FFF8D0DC FFEEC0CC FF1C0E14",
    "frost light FFDAE8F2 FFE8F0F6 FF3A6A90 FFB8D4E6 FF5A92B8 FFCCE0EE FFC47A50 FF162838 FF1E3448 FFFFFFFF",
    "frost dark FF0A1018 FF141E2A FF6AA8D0 FF243848 FF88C4E4 FF2A4458 FFD8A070 FFD0E0EC FFC0D4E0 FF0A1018",
    "ember light FFF6DDD4 FFFCEDE6 FFB71C1C FFFFCDD2 FFD32F2F FFEF9A9A FFFF5722 FF3E1414 FF4E1E1E FFFFFFFF",
    "ember dark FF1A0C0C FF2C1616 FFE53935 FF6E1414 FFFF5252 FF801A1A FFFF8A65 FFFFCDD2 FFEF9A9A FF1A0C0C",
    "spring light FFF8E8DA FFFFF2E8 FFCC6848 FFF4D4C0 FF5E9E78 FFCCE4D4 FFE8B84C FF382418 FF443020 FFFFFFFF",
    "spring dark FF141008 FF241C14 FFE8986C FF4A2C1C FF7EC89A FF204030 FFE8CC70 FFF0DCC8 FFE4D0BC FF141008",
    "alchemist light FFE6DEF0 FFF0EBF6 FF5E3A8A FFD0BEE4 FF8A6EB0 FFDCD0EC FF48A868 FF201430 FF2E1E40 FFFFFFFF",
    "alchemist dark FF0E0A14 FF1A1424 FFA880CC FF362650 FFC0A0DC FF2A2040 FF60D080 FFD4C4E8 FFC4B4D8 FF0E0A14",
    "matcha light FFF5ECD7 FFEDE4CC FF3B5323 FFCBD8B0 FF6B4226 FFE0D2B4 FF7A9A50 FF2C3320 FF33391E FFFFFFFF",
    "matcha dark FF0E1208 FF1A2010 FF9AB87A FF2E3E1C FFD4B896 FF3A2A18 FFB8CE8E FFE4DCC8 FFD8D0BC FF0E1208",
};

// Writes a palette the way the table's rows spell it, so that a whole row can be compared as one
// list. The order of the members below must match the table's columns.
QStringList paletteHex(const ThemePalette& p)
{
    QStringList hex;
    for (const QColor& c : {p.background, p.surface, p.primary, p.primaryContainer, p.secondary,
             p.secondaryContainer, p.accent, p.titleText, p.bodyText, p.onPrimary})
        hex.append(QStringLiteral("%1").arg(c.rgba(), 8, 16, QLatin1Char('0')).toUpper());
    return hex;
}

} // namespace

// Looks up each row's theme by its stored name, takes the palette for the row's mode and compares
// all ten colours at once. A new theme needs a light and a dark row in the table.
TEST(AppColorThemes, EveryPaletteHoldsItsTenColoursInOrder)
{
    int checked = 0;
    for (const char* row : kPaletteRows) {
        const QStringList parts = QString::fromLatin1(row).split(QLatin1Char(' '));
        // Name, mode and ten colours make twelve parts. The test stops here on a row of another
        // length, before the parts are read by index.
        ASSERT_EQ(parts.size(), 12);
        SCOPED_TRACE(row);
        const auto theme = appColorThemeFromName(parts[0]);
        ASSERT_TRUE(theme.has_value());
        // Any mode other than "light" is compared with the dark palette.
        const ThemePalette palette = parts[1] == QLatin1String("light")
            ? appColorThemeLightPalette(*theme)
            : appColorThemeDarkPalette(*theme);
        EXPECT_EQ(paletteHex(palette), parts.mid(2));
        ++checked;
    }
    // Two rows are expected per theme, so the table's 24 rows fit twelve themes. A theme added
    // without its rows makes the two numbers differ.
    EXPECT_EQ(checked, 2 * allAppColorThemes().size());
}

// Both lists are in declaration order, and one index ties number, name, emoji and banner together.
// A theme inserted in the middle shifts every later one and fails here.
TEST(AppColorThemes, AreDeclaredInOrderWithStoredNamesEmojiAndBanners)
{
    const QStringList names = {"quillmere", "custom", "forest", "ocean", "sunset", "midnight",
        "rose", "frost", "ember", "spring", "alchemist", "matcha"};
    const QStringList emoji = {"✨", "🎨", "🌿", "🌊", "🌅", "🌙", "🌹", "❄️", "🔥", "🌸",
        "⚗️", "🍵"};
    // Has to stop the test on a mismatch, since the loop indexes the theme list by the length of
    // `names`.
    ASSERT_EQ(allAppColorThemes().size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        const AppColorTheme theme = allAppColorThemes()[i];
        SCOPED_TRACE(names[i].toStdString());
        // The enum's number is the theme's place in the list: "forest" must be 2.
        EXPECT_EQ(int(theme), i);
        EXPECT_EQ(appColorThemeName(theme), names[i]);
        // The way back from the stored name must reach the same theme, or a saved choice would
        // load as another one.
        EXPECT_EQ(appColorThemeFromName(names[i]), theme);
        EXPECT_EQ(appColorThemeEmoji(theme), emoji[i]);
        EXPECT_EQ(appColorThemeBannerAsset(theme),
            QStringLiteral("assets/images/themes/theme_%1.png").arg(names[i]));
    }
}

// The lookup is exact: another case, a prefix or a trailing space gives no value, and no default
// theme is put in its place. Callers have to handle the empty result.
TEST(AppColorThemes, UnknownOrDifferentlyCasedNamesMatchNoTheme)
{
    for (const char* name : {"", "Forest", "AppColorTheme.forest", "forest ", "night"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(appColorThemeFromName(QString::fromUtf8(name)).has_value());
    }
}
