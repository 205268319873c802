/*
 * Opens the publish wizard in two ways and reports when it has gone. The recipe wizard is pushed
 * as a page built here, the cookbook wizard as a route; both then hand their stack entry's key to
 * whenEntryLeaves(), which watches the router until that key is missing. Closing is therefore
 * noticed from the stack itself, whichever way the entry was removed.
 */
#include "ui/screens/community/publish/publish_openers.h"

#include "router/app_router.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "ui/screens/community/publish/community_publish_screen.h"

#include <QPointer>
#include <QTimer>

#include <memory>

namespace quillmere {

namespace publish_openers_parts {

// Calls `closed` once the entry of `key` is no longer on the router's stack.
void whenEntryLeaves(AppRouter* router, quint64 key, QPointer<QWidget> context, std::function<void()> closed)
{
    if (!closed)
        return;
    // The handler has to disconnect itself, but its connection exists only once connect() has
    // returned; the shared holder is filled in then and read later.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(router, &AppRouter::stackChanged, router, [router, key, context, closed, connection] {
        // The stack also changes for other pages. One pushed above the wizard leaves this key in
        // place, so the watch goes on.
        for (const RouterEntry& entry : router->stack()) {
            if (entry.key == key)
                return;
        }
        // Disconnecting before the callback keeps it to a single run, even if the callback changes
        // the stack again.
        QObject::disconnect(*connection);
        if (context)
            closed();
    });
}

} // namespace publish_openers_parts

using namespace publish_openers_parts;

bool openPublishRecipeWizard(QWidget* context, AppContext& app, const QString& recipeId, std::function<void()> closed)
{
    const std::optional<Navigator> navigator = Navigator::of(context);
    if (!navigator || !navigator->router)
        return false;
    QPointer<AppRouter> router = navigator->router;
    // The page builder needs the key that pushPage() returns only afterwards, so both share a
    // holder. The closer reads it when the screen leaves, by which time it is set.
    auto key = std::make_shared<quint64>(0);
    *key = router->pushPage([&app, recipeId, router, key](QWidget* parent) -> QWidget* {
        auto* screen = new CommunityPublishScreen(app, {recipeId, std::nullopt, std::nullopt}, parent);
        screen->setCloser([router, key] {
            if (router)
                router->closePage(*key);
        });
        return screen;
    });
    whenEntryLeaves(router, *key, context, std::move(closed));
    return true;
}

bool openPublishCookbookWizard(QWidget* context, std::function<void()> closed)
{
    const std::optional<Navigator> navigator = Navigator::of(context);
    if (!navigator || !navigator->router)
        return false;
    AppRouter* router = navigator->router;
    router->push(routeLocation(Route::CommunityPublish));
    // The key must be read straight after the push, while the wizard is the current entry; a later
    // read could pick up another page.
    whenEntryLeaves(router, router->current().key, context, std::move(closed));
    return true;
}

} // namespace quillmere
