#pragma once

#include "theme/brightness.h"

#include <QSize>
#include <QWidget>

#include <memory>

namespace quillmere::test {

// A top-level window of the given size under the app's default colour theme, shown offscreen,
// for overlays that draw inside their window.
std::unique_ptr<QWidget> themedWindow(QSize size = {1000, 700}, Brightness brightness = Brightness::light);

} // namespace quillmere::test
