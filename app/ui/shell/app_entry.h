#pragma once

#include "providers/app_context.h"

#include <memory>

class QApplication;
class QWidget;

namespace quillmere {

class AppRootView;
class DesktopColorScheme;
class DesktopWindowService;
class PluginRegistry;
class ThemeApplier;
class WindowManagerClient;

// What start-up makes and keeps for the life of the window: the application context, the theme
// and desktop colour scheme followers, the window service and the root view. Made by `runApp`;
// UI thread. In order: the library check, the window restored, the suggestion index's preload
// (never awaited), the root view on the splash, then `AppLifecycleManager`, which starts the
// services after the first frame. Its end takes the root view down first, as that reads
// everything else.
class RunningApp final {
public:
    RunningApp(QApplication& application, QWidget& window, PluginRegistry& registry, AppContext::Platform platform);
    ~RunningApp();
    RunningApp(const RunningApp&) = delete;
    RunningApp& operator=(const RunningApp&) = delete;

    AppContext& context() { return *m_context; }
    AppRootView* rootView() const { return m_root; }
    // The library file could not be read and the user did not start a new one: nothing else
    // was made, and the app ends.
    bool declined() const { return m_declined; }

private:
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<DesktopColorScheme> m_desktopScheme;
    std::unique_ptr<ThemeApplier> m_themeApplier;
    std::unique_ptr<WindowManagerClient> m_windowManager;
    std::unique_ptr<DesktopWindowService> m_windowService;
    AppRootView* m_root = nullptr;
    bool m_declined = false;
};

// Entry of the App library, called by the host once the window exists and the platform plugins
// are registered. Runs start-up in its order and returns the exit code when the last window
// closes.
int runApp(QApplication& application, QWidget& window, PluginRegistry& registry, AppContext::Platform platform);

} // namespace quillmere
