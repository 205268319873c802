#pragma once

#include <QString>

class QWidget;

namespace quillmere::test {

// Renders a widget offscreen and writes it as a PNG under <build>/screenshots/.
// Returns the file's path, or an empty text when it could not be written.
QString saveScreenshot(QWidget* widget, const QString& name);

} // namespace quillmere::test
