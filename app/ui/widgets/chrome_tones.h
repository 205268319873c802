#pragma once

#include "theme/app_colors.h"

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
};

// The colour at the given opacity (0..1), keeping its own alpha in proportion.
QColor withOpacity(const QColor& color, double opacity);

} // namespace quillmere
