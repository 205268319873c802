#include "ui/screens/cooking/launch_cooking_mode.h"

#include "router/navigator_scope.h"
#include "ui/screens/cooking/cooking_mode_screen.h"
#include "utils/diagnostics.h"

#include <QPointer>
#include <QTimer>

#include <memory>

namespace quillmere {

quint64 launchCookingMode(QWidget* context, AppContext& app, const QString& recipeId, double scale,
    UnitConversion conversion)
{
    const std::optional<Navigator> navigator = Navigator::of(context);
    if (!navigator || !navigator->router) {
        logLine(u"Cooking", u"no router to open cooking mode in");
        return 0;
    }
    QPointer<AppRouter> router = navigator->router;
    // The page learns its own key once pushPage has answered.
    auto key = std::make_shared<quint64>(0);
    *key = router->pushPage([&app, recipeId, scale, conversion, router, key](QWidget* parent) -> QWidget* {
        auto* screen = new CookingModeScreen(CookingModeServices::of(app), recipeId, scale, conversion, parent);
        // After the click or key that asked for it has returned: the router deletes the page.
        screen->setCloseAction([router, key] {
            if (router)
                QTimer::singleShot(0, router.data(), [router, key] { router->closePage(*key); });
        });
        return screen;
    });
    return *key;
}

} // namespace quillmere
