#pragma once

class QWidget;

namespace quillmere {

class AppLinksPlugin;
class PluginRegistry;

// Registers every platform plugin with the registry, in the fixed order the app expects.
// Returns the links plugin so the host can feed it the links it receives.
AppLinksPlugin* registerGeneratedPlugins(PluginRegistry& registry, QWidget* mainWindow);

} // namespace quillmere
