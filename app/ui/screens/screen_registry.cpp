#include "ui/screens/screen_registry.h"

#include "providers/app_context.h"
#include "router/page_factory.h"
#include "ui/screens/home/home_screen.h"

namespace quillmere {

void registerScreens(PageFactory& pages, AppContext& context)
{
    // One registerPage(Route::..., builder) call per built screen, the screen coming from its
    // ui/screens/<area> folder.
    pages.registerPage(Route::Home, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new HomeScreen(context, parent);
    });
}

} // namespace quillmere
