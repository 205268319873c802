#pragma once

class QWidget;

namespace quillmere {

class AppLinksPlugin;
class PluginRegistry;
class PreferenceStore;
class SecureStore;

// Registers every platform plugin with the registry, in the fixed order the app expects.
// Returns the links plugin so the host can feed it the links it receives.
// The two stores are the app context's; their plugins are views onto them.
AppLinksPlugin* registerGeneratedPlugins(PluginRegistry& registry, QWidget* mainWindow,
    PreferenceStore& preferences, SecureStore& secureStore);

} // namespace quillmere
