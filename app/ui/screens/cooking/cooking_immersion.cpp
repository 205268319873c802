#include "ui/screens/cooking/cooking_immersion.h"

#include "platform/window_manager_client.h"

namespace quillmere {

CookingImmersion::CookingImmersion(const PluginRegistry* plugins) : m_keepAwake(plugins)
{
    if (plugins) {
        m_window = std::make_unique<WindowManagerClient>(*plugins);
        if (m_window->isAvailable() && !m_window->isFullScreen()) {
            m_window->setFullScreen(true);
            m_madeFullScreen = true;
        }
    }
    // Cooking goes on when the desktop cannot keep the display awake; the client logs it.
    [[maybe_unused]] QCoro::Task<bool> enabling = m_keepAwake.enable();
}

CookingImmersion::~CookingImmersion()
{
    [[maybe_unused]] QCoro::Task<void> releasing = m_keepAwake.disable();
    if (m_madeFullScreen)
        m_window->setFullScreen(false);
}

} // namespace quillmere
