#pragma once

#include "theme/app_color_theme.h"
#include "theme/theme_data.h"

#include <optional>

namespace quillmere {

// Turns a colour theme and a brightness (and, for the custom theme, a derived palette) into the
// complete theme of the app. Pure functions; usable from any thread.
class AppTheme {
public:
    static ThemeData lightTheme(
        AppColorTheme theme, const std::optional<ThemePalette>& palette = std::nullopt);
    static ThemeData darkTheme(
        AppColorTheme theme, const std::optional<ThemePalette>& palette = std::nullopt);

    // Black on colours brighter than a relative luminance of 0.5, else white.
    static QColor contrastColor(const QColor& color);

    // The family of display and headline text.
    static QString displayFamily() { return QStringLiteral("Fraunces"); }

private:
    static ThemeData build(
        AppColorTheme theme, Brightness requested, const std::optional<ThemePalette>& palette);
};

} // namespace quillmere
