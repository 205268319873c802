/*
 * Works out the custom theme's light and dark palettes from the user's colours. The four helpers
 * share one pattern: read the HSL lightness, apply a linear rule and clamp the result to a band
 * that suits the target mode. fromSettings() needs only the two dark-mode helpers, for a dark
 * palette that is not set by hand.
 */
#include "theme/custom_theme_palettes.h"

#include "theme/color_math.h"

#include <algorithm>

namespace quillmere {

QColor lightenForDark(const QColor& color)
{
    const double lightness = color::toHsl(color).lightness;
    // A lightness of 0.5 becomes 0.7, while black gives 0.4 and is raised to 0.55.
    return color::withLightness(color, std::clamp(lightness * 0.6 + 0.4, 0.55, 0.8));
}

QColor darkenForDark(const QColor& color)
{
    const double lightness = color::toHsl(color).lightness;
    return color::withLightness(color, std::clamp(lightness * 0.15, 0.05, 0.12));
}

QColor darkenForLight(const QColor& color)
{
    const double lightness = color::toHsl(color).lightness;
    return color::withLightness(color, std::clamp(lightness * 0.5, 0.25, 0.45));
}

QColor lightenForLight(const QColor& color)
{
    const double lightness = color::toHsl(color).lightness;
    // Any lightness below 0.825 ends at the lower bound, 0.88.
    return color::withLightness(color, std::clamp(lightness * 0.4 + 0.55, 0.88, 0.97));
}

std::optional<CustomThemePalettes> CustomThemePalettes::fromSettings(const ThemeSettings& settings)
{
    if (settings.appTheme != AppColorTheme::custom)
        return std::nullopt;
    const QColor bg = settings.customBgColor.value_or(color::fromArgb(kDefaultCustomBackground));
    const QColor primary
        = settings.customPrimaryColor.value_or(color::fromArgb(kDefaultCustomPrimary));
    const QColor accent = settings.customAccentColor.value_or(color::fromArgb(kDefaultCustomAccent));

    CustomThemePalettes palettes;
    palettes.light = ThemePalette::deriveFrom(bg, primary, accent, false);
    // The dark colours count only as a full set of three; if one is empty, all are derived from
    // the light ones.
    if (!settings.customDarkLinked && settings.customDarkBgColor
        && settings.customDarkPrimaryColor && settings.customDarkAccentColor) {
        palettes.dark = ThemePalette::deriveFrom(*settings.customDarkBgColor,
            *settings.customDarkPrimaryColor, *settings.customDarkAccentColor, true);
    } else {
        palettes.dark = ThemePalette::deriveFrom(
            darkenForDark(bg), lightenForDark(primary), lightenForDark(accent), true);
    }
    return palettes;
}

} // namespace quillmere
