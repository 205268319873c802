#pragma once

#include "theme/app_colors.h"
#include "theme/theme_data.h"

#include <optional>

class QObject;
class QWidget;

namespace quillmere {

// How views find the theme they are painted under: the nearest of the widget, its ancestors
// and the application that carries one. A subtree can carry a theme of its own (a preview).
void attachTheme(QObject* target, const ThemeData& theme);
void detachTheme(QObject* target);
std::optional<ThemeData> themeOf(const QWidget* widget);

// The semantic colours of the widget's theme, or the fallback set for the brightness of the
// widget's palette when its theme carries none.
AppColors appColors(const QWidget* widget);

// The colour of shadows under the widget's theme; black when its theme names none.
QColor shadowColor(const QWidget* widget);

} // namespace quillmere
