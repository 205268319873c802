#pragma once

#include <QIcon>

class QWidget;

namespace quillmere {

// The look of a button an icon sits on, for the colour the icon takes.
enum class ButtonInk { filled, outlined, text };

// An SVG icon in the text colour of that kind of button under the widget's theme (the bundled
// icons are black, which vanishes on dark fills).
QIcon tintedButtonIcon(const QWidget* widget, const QString& svgPath, ButtonInk ink, int size = 18);

} // namespace quillmere
