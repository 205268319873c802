#pragma once

#include "theme/theme_data.h"

#include <QFont>
#include <QPalette>
#include <QString>

namespace quillmere {

// Turns a built theme into what Qt Widgets understand: a QPalette for the standard roles, a
// style sheet for the shape and colours of the standard controls, and fonts for the text
// styles. Stateless.
class WidgetTheme {
public:
    static QPalette palette(const ThemeData& theme);
    static QString styleSheet(const ThemeData& theme, double textScale = 1.0);
    static QFont font(const TextStyle& style, double textScale = 1.0);
    // A colour in style-sheet form, rgba(r, g, b, a).
    static QString css(const QColor& color);
};

} // namespace quillmere
