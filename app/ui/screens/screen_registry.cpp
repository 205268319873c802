#include "ui/screens/screen_registry.h"

#include "providers/app_context.h"
#include "router/page_factory.h"

namespace quillmere {

void registerScreens([[maybe_unused]] PageFactory& pages, [[maybe_unused]] AppContext& context)
{
    // One registerPage(Route::..., builder) call per built screen, the screen coming from its
    // ui/screens/<area> folder. No screen is built yet.
}

} // namespace quillmere
