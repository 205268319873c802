#pragma once

#include "theme/theme_data.h"

class QWidget;

namespace quillmere {

// The colour roles the import preview paints with: the widget's theme, or the default light
// theme's when it has none (a widget shown on its own in a test).
ColorScheme previewScheme(const QWidget* widget);

} // namespace quillmere
