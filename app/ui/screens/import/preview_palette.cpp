/*
 * Returns the colour scheme of the widget's theme, or a default built on first use and kept for
 * later calls.
 */
#include "ui/screens/import/preview_palette.h"

#include "theme/app_color_theme.h"
#include "theme/app_theme.h"
#include "theme/theme_context.h"

namespace quillmere {

ColorScheme previewScheme(const QWidget* widget)
{
    if (const auto theme = themeOf(widget))
        return theme->colorScheme;
    static const ColorScheme fallback = AppTheme::lightTheme(allAppColorThemes().constFirst()).colorScheme;
    return fallback;
}

} // namespace quillmere
