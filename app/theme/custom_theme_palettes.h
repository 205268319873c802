#pragma once

#include "theme/theme_palette.h"
#include "theme/theme_settings.h"

#include <optional>

namespace quillmere {

// The light and dark palettes of the custom theme, derived from the user's colours.
struct CustomThemePalettes {
    ThemePalette dark;
    ThemePalette light;

    // Nothing unless the custom theme is chosen; recomputed from the settings on every change.
    static std::optional<CustomThemePalettes> fromSettings(const ThemeSettings& settings);
};

// Default custom colours, for any custom colour field that holds no value.
inline constexpr quint32 kDefaultCustomBackground = 0xFFF5F5F5;
inline constexpr quint32 kDefaultCustomPrimary = 0xFF6750A4;
inline constexpr quint32 kDefaultCustomAccent = 0xFF7D5260;

// Dark-mode colours made from light ones: a lighter primary or accent, a very dark background.
QColor lightenForDark(const QColor& color);
QColor darkenForDark(const QColor& color);
// Light-mode colours made from dark ones, for an editor whose desktop is dark: a darker primary
// or accent, a very light background. Each rule keeps hue, saturation and alpha.
QColor darkenForLight(const QColor& color);
QColor lightenForLight(const QColor& color);

} // namespace quillmere
