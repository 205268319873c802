#pragma once

#include "data/app_enums.h"
#include "theme/theme_palette.h"

#include <QList>
#include <QString>

#include <optional>

namespace quillmere {

// AppColorTheme, the twelve named colour themes, is one of the settings enums.

// Every colour theme in declaration order.
const QList<AppColorTheme>& allAppColorThemes();
// The value name ("forest"), which is also the stored form.
QString appColorThemeName(AppColorTheme theme);
// The theme whose value name equals the text exactly, or nothing.
std::optional<AppColorTheme> appColorThemeFromName(const QString& name);
// The emoji shown before the theme's name wherever themes are listed.
QString appColorThemeEmoji(AppColorTheme theme);
// The theme's card picture, "assets/images/themes/theme_<name>.png".
QString appColorThemeBannerAsset(AppColorTheme theme);
// The fixed palettes; for custom these are the rows used where no derived palette is given.
ThemePalette appColorThemeLightPalette(AppColorTheme theme);
ThemePalette appColorThemeDarkPalette(AppColorTheme theme);

} // namespace quillmere
