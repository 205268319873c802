#pragma once

#include "platform/keep_awake_client.h"

#include <memory>

namespace quillmere {

class PluginRegistry;
class WindowManagerClient;

// What cooking mode asks of the desktop while it is open: the display kept awake and the
// window full screen. Both are undone when this goes away, however cooking mode ends; a window
// that was full screen already stays so. Owned by the cooking screen; UI thread.
class CookingImmersion final {
public:
    explicit CookingImmersion(const PluginRegistry* plugins);
    ~CookingImmersion();
    CookingImmersion(const CookingImmersion&) = delete;
    CookingImmersion& operator=(const CookingImmersion&) = delete;

    bool madeFullScreen() const { return m_madeFullScreen; }

private:
    KeepAwakeClient m_keepAwake;
    std::unique_ptr<WindowManagerClient> m_window;
    bool m_madeFullScreen = false;
};

} // namespace quillmere
