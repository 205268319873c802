#pragma once

#include "theme/app_colors.h"
#include "theme/brightness.h"

#include <QColor>

class QWidget;

namespace quillmere {

// The tones of everything drawn around and between the pages (hairlines, hover and selection
// fills), derived from the theme's semantic colours so that every control follows a custom
// theme. A plain value; build it from the widget being painted.
struct ChromeTones {
    QColor hairline;
    QColor hoverFill;
    QColor selectedFill;

    static ChromeTones of(const AppColors& colors);
    static ChromeTones of(const QWidget* widget);
    // The tone behind the sidebar, the rail, the tab bar and the title bar: the canvas with its
    // lightness lowered a little, less in dark mode where the step reads larger.
    static QColor chrome(const AppColors& colors, Brightness brightness);
};

// The chrome tone under the widget's theme.
QColor chromeColor(const QWidget* widget);

// The colour at the given opacity (0..1), keeping its own alpha in proportion.
QColor withOpacity(const QColor& color, double opacity);

} // namespace quillmere
