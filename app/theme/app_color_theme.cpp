/*
 * Holds the fixed data of the colour themes and looks it up by enum value. Two tables run in
 * parallel: one entry of name and emoji per theme, and two palette rows per theme. The enum value
 * is the index into both, so enum, names and rows must keep the same order. The list of themes is
 * built from the name table, and the search by name walks that list.
 */
#include "theme/app_color_theme.h"

#include <array>

namespace quillmere {

namespace {

using PaletteRow = std::array<quint32, 10>;

// Two rows per theme in declaration order: light, then dark. Columns follow ThemePalette.
constexpr std::array<PaletteRow, 24> kPaletteRows = {{
    // quillmere, light
    {0xFFFCEEDE, 0xFFFFF6EE, 0xFFD4782A, 0xFFFDE8D0, 0xFFA08E7E, 0xFFF5E6D6, 0xFFE8882A, 0xFF2C2018, 0xFF3A2E24, 0xFFFFFFFF},
    // quillmere, dark
    {0xFF131110, 0xFF1E1B18, 0xFFEA943A, 0xFF3D2A14, 0xFFB8A898, 0xFF2C2620, 0xFFF0A04A, 0xFFF0E8DC, 0xFFE4DCD0, 0xFF1A1208},
    // custom, light
    {0xFFF5F5F5, 0xFFFFFFFF, 0xFF6750A4, 0xFFE8DEF8, 0xFF625B71, 0xFFE8DEF8, 0xFF7D5260, 0xFF1C1B1F, 0xFF1C1B1F, 0xFFFFFFFF},
    // custom, dark
    {0xFF141414, 0xFF1E1E1E, 0xFFD0BCFF, 0xFF4F378B, 0xFFCCC2DC, 0xFF4A4458, 0xFFEFB8C8, 0xFFE6E1E5, 0xFFE6E1E5, 0xFF381E72},
    // forest, light
    {0xFFF0EBDF, 0xFFF8F4EA, 0xFF2E6B38, 0xFFC4DDB0, 0xFF8A6E42, 0xFFE4D8C0, 0xFFCDA040, 0xFF1E2E18, 0xFF2A3820, 0xFFFFFFFF},
    // forest, dark
    {0xFF0C1408, 0xFF182410, 0xFF72B07A, 0xFF2A4420, 0xFFD4B880, 0xFF3A3018, 0xFFE2C468, 0xFFDEE4CC, 0xFFD0D8C0, 0xFF0C1408},
    // ocean, light
    {0xFFDCEEF2, 0xFFEBF5F8, 0xFF1A6E7A, 0xFFB0D8DE, 0xFF2E8E9E, 0xFFC4E4EC, 0xFFD4A050, 0xFF102830, 0xFF1A3840, 0xFFFFFFFF},
    // ocean, dark
    {0xFF081418, 0xFF102028, 0xFF4ABCC8, 0xFF1A4850, 0xFF68D0DA, 0xFF1A505A, 0xFFE8C070, 0xFFC0E4E8, 0xFFB0D4DC, 0xFF081418},
    // sunset, light
    {0xFFFCE6D0, 0xFFFFF0E2, 0xFFBF5A10, 0xFFFFD4BC, 0xFFE8871E, 0xFFFFE4C0, 0xFFF9A825, 0xFF3A1E10, 0xFF4E2A20, 0xFFFFFFFF},
    // sunset, dark
    {0xFF1C0E08, 0xFF2C1810, 0xFFE8871E, 0xFF6E3000, 0xFFF9A825, 0xFF7E5000, 0xFFFFCA28, 0xFFFFDCC8, 0xFFFFCCBC, 0xFF1C0E08},
    // midnight, light
    {0xFF1A1A2E, 0xFF232345, 0xFF5C6BC0, 0xFF303060, 0xFF9FA8DA, 0xFF3A3A6E, 0xFFCFD8DC, 0xFFC5CAE9, 0xFFB0BEC5, 0xFF1A1A2E},
    // midnight, dark
    {0xFF000000, 0xFF0D0D18, 0xFF7986CB, 0xFF1A1A40, 0xFFB0BEC5, 0xFF1A1A38, 0xFFE0E0E0, 0xFFD5D5E8, 0xFFC5CAE9, 0xFF000000},
    // rose, light
    {0xFFF8E0E6, 0xFFFFF0F3, 0xFFAD5068, 0xFFF8C8D4, 0xFFD4618C, 0xFFF8D0DC, 0xFFE91E63, 0xFF3C2030, 0xFF4A2840, 0xFFFFFFFF},
    // rose, dark
    {0xFF1C0E14, 0xFF2C1820, 0xFFD4618C, 0xFF6E2040, 0xFFF06292, 0xFF5E1838, 0xFFFF80AB, 0xFFF8D0DC, 0xFFEEC0CC, 0xFF1C0E14},
    // frost, light
    {0xFFDAE8F2, 0xFFE8F0F6, 0xFF3A6A90, 0xFFB8D4E6, 0xFF5A92B8, 0xFFCCE0EE, 0xFFC47A50, 0xFF162838, 0xFF1E3448, 0xFFFFFFFF},
    // frost, dark
    {0xFF0A1018, 0xFF141E2A, 0xFF6AA8D0, 0xFF243848, 0xFF88C4E4, 0xFF2A4458, 0xFFD8A070, 0xFFD0E0EC, 0xFFC0D4E0, 0xFF0A1018},
    // ember, light
    {0xFFF6DDD4, 0xFFFCEDE6, 0xFFB71C1C, 0xFFFFCDD2, 0xFFD32F2F, 0xFFEF9A9A, 0xFFFF5722, 0xFF3E1414, 0xFF4E1E1E, 0xFFFFFFFF},
    // ember, dark
    {0xFF1A0C0C, 0xFF2C1616, 0xFFE53935, 0xFF6E1414, 0xFFFF5252, 0xFF801A1A, 0xFFFF8A65, 0xFFFFCDD2, 0xFFEF9A9A, 0xFF1A0C0C},
    // spring, light
    {0xFFF8E8DA, 0xFFFFF2E8, 0xFFCC6848, 0xFFF4D4C0, 0xFF5E9E78, 0xFFCCE4D4, 0xFFE8B84C, 0xFF382418, 0xFF443020, 0xFFFFFFFF},
    // spring, dark
    {0xFF141008, 0xFF241C14, 0xFFE8986C, 0xFF4A2C1C, 0xFF7EC89A, 0xFF204030, 0xFFE8CC70, 0xFFF0DCC8, 0xFFE4D0BC, 0xFF141008},
    // alchemist, light
    {0xFFE6DEF0, 0xFFF0EBF6, 0xFF5E3A8A, 0xFFD0BEE4, 0xFF8A6EB0, 0xFFDCD0EC, 0xFF48A868, 0xFF201430, 0xFF2E1E40, 0xFFFFFFFF},
    // alchemist, dark
    {0xFF0E0A14, 0xFF1A1424, 0xFFA880CC, 0xFF362650, 0xFFC0A0DC, 0xFF2A2040, 0xFF60D080, 0xFFD4C4E8, 0xFFC4B4D8, 0xFF0E0A14},
    // matcha, light
    {0xFFF5ECD7, 0xFFEDE4CC, 0xFF3B5323, 0xFFCBD8B0, 0xFF6B4226, 0xFFE0D2B4, 0xFF7A9A50, 0xFF2C3320, 0xFF33391E, 0xFFFFFFFF},
    // matcha, dark
    {0xFF0E1208, 0xFF1A2010, 0xFF9AB87A, 0xFF2E3E1C, 0xFFD4B896, 0xFF3A2A18, 0xFFB8CE8E, 0xFFE4DCC8, 0xFFD8D0BC, 0xFF0E1208},
}};

// Turns one row into a palette by position: column 0 fills the first member of ThemePalette,
// column 9 the last. Reordering the members of that struct would silently swap colours here.
ThemePalette paletteFromRow(const PaletteRow& row)
{
    // fromRgba keeps the alpha byte of the 0xAARRGGBB value; the QColor constructor that takes a
    // QRgb would ignore it.
    const auto c = [&row](int i) { return QColor::fromRgba(row[size_t(i)]); };
    return ThemePalette{c(0), c(1), c(2), c(3), c(4), c(5), c(6), c(7), c(8), c(9)};
}

// Both pointers refer to string literals, so the entries own nothing and stay valid for the whole
// run.
struct ThemeInfo {
    const char* name;
    const char* emoji;
};

// A new theme needs an entry here, two palette rows at the matching place and both array sizes
// raised. If a size grows without its entries, the code still compiles: std::array fills the rest
// with null pointers here and with fully transparent colours in the palette table.
const std::array<ThemeInfo, 12> kThemeInfo = {{
    {"quillmere", "\u2728"},
    {"custom", "\U0001F3A8"},
    {"forest", "\U0001F33F"},
    {"ocean", "\U0001F30A"},
    {"sunset", "\U0001F305"},
    {"midnight", "\U0001F319"},
    {"rose", "\U0001F339"},
    {"frost", "\u2744\uFE0F"},
    {"ember", "\U0001F525"},
    {"spring", "\U0001F338"},
    {"alchemist", "\u2697\uFE0F"},
    {"matcha", "\U0001F375"},
}};

// The index is not checked, so the value must be one of the declared themes. A number read from
// outside has to be validated before it is cast to the enum.
const ThemeInfo& infoOf(AppColorTheme theme) { return kThemeInfo[size_t(theme)]; }

} // namespace

const QList<AppColorTheme>& allAppColorThemes()
{
    // Built once, on the first call, and shared from then on; callers get a reference to the same
    // list.
    static const QList<AppColorTheme> themes = [] {
        QList<AppColorTheme> list;
        // Casting the index back to the enum relies on the values running from 0 without gaps, in
        // table order.
        for (size_t i = 0; i < kThemeInfo.size(); ++i)
            list.append(AppColorTheme(i));
        return list;
    }();
    return themes;
}

QString appColorThemeName(AppColorTheme theme)
{
    return QString::fromLatin1(infoOf(theme).name);
}

// The comparison is case-sensitive and trims nothing: "forest" is found, while "Forest" and
// "forest " give nothing. An unknown or empty text gives nothing too, so the caller chooses the
// fallback.
std::optional<AppColorTheme> appColorThemeFromName(const QString& name)
{
    for (const AppColorTheme theme : allAppColorThemes()) {
        if (appColorThemeName(theme) == name)
            return theme;
    }
    return std::nullopt;
}

QString appColorThemeEmoji(AppColorTheme theme)
{
    // The emoji lie outside Latin-1 and some take two code points, so they are decoded as UTF-8,
    // unlike the plain ASCII names.
    return QString::fromUtf8(infoOf(theme).emoji);
}

QString appColorThemeBannerAsset(AppColorTheme theme)
{
    // The name is part of the file name, so renaming a theme means renaming its picture as well as
    // dealing with stored settings.
    return QStringLiteral("assets/images/themes/theme_%1.png").arg(appColorThemeName(theme));
}

ThemePalette appColorThemeLightPalette(AppColorTheme theme)
{
    // Light rows have even indexes: forest is the third theme, value 2, so its light row is 2 * 2
    // = 4 and its dark row is 5.
    return paletteFromRow(kPaletteRows[size_t(theme) * 2]);
}

ThemePalette appColorThemeDarkPalette(AppColorTheme theme)
{
    // The dark row directly follows the light one; the last theme, value 11, reaches row 23, the
    // end of the table.
    return paletteFromRow(kPaletteRows[size_t(theme) * 2 + 1]);
}

} // namespace quillmere
