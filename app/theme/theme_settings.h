#pragma once

#include "theme/app_color_theme.h"
#include "theme/brightness.h"

#include <QColor>

#include <optional>

namespace quillmere {

// The part of the user's settings that shapes the look: colour theme, theme mode, text scale
// and the stored custom colours. The settings layer fills it; the theme reads nothing else.
struct ThemeSettings {
    AppColorTheme appTheme = AppColorTheme::quillmere;
    ThemeMode themeMode = ThemeMode::system;
    double textScaleFactor = 1.0;
    std::optional<QColor> customBgColor;
    std::optional<QColor> customPrimaryColor;
    std::optional<QColor> customAccentColor;
    bool customDarkLinked = true;
    std::optional<QColor> customDarkBgColor;
    std::optional<QColor> customDarkPrimaryColor;
    std::optional<QColor> customDarkAccentColor;

    bool operator==(const ThemeSettings&) const = default;
};

} // namespace quillmere
