#pragma once

#include "theme/app_colors.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace quillmere {

// One swatch of the meal editor: its card-colour key and colour (none for the automatic one).
struct MealSwatch {
    QString key;
    std::optional<QColor> color;
    bool isAuto = false;

    bool operator==(const MealSwatch&) const = default;
};

// The colour to paint for a planned meal's card-colour key: "auto" or nothing gives the
// fallback, "rot:<degrees>" turns the theme's accent, "custom:<hex ARGB>" is a fixed colour.
// Unknown or unreadable keys give the fallback; never fails.
QColor resolveMealCardColor(
    const std::optional<QString>& key, const AppColors& colors, const QColor& fallback);

// The six swatches of the meal editor: automatic, then five turns of the accent.
QList<MealSwatch> mealColorPresets(const AppColors& colors);

// The key of a freely picked colour, "custom:" and eight upper-case hexadecimal digits.
QString customColorKey(const QColor& color);

} // namespace quillmere
