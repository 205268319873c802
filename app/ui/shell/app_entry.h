#pragma once

#include "providers/app_context.h"

class QApplication;
class QWidget;

namespace quillmere {

class PluginRegistry;

// Entry of the App library, called by the host once the window exists and the platform plugins
// are registered. Runs start-up in its order and returns the exit code when the last window
// closes.
int runApp(QApplication& application, QWidget& window, PluginRegistry& registry, AppContext::Platform platform);

} // namespace quillmere
