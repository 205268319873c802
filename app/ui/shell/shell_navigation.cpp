/*
 * Holds the fixed tables of shell destinations and phone tabs, maps router locations back to them,
 * and moves between pages after asking about unsaved work. The tables feed labels, shortcuts and
 * paths to the rest of the shell. The coroutines let the router ask when it shares the guard and a
 * page is bound to it; otherwise they ask the guard themselves and then move.
 */
#include "ui/shell/shell_navigation.h"

#include "router/app_router.h"
#include "router/navigation_guard.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "router/router_location.h"

#include <QPointer>

namespace quillmere {

namespace {

// A location that does not parse gives an empty path, which both lookups below treat as belonging
// nowhere.
QString pathOf(const QString& location)
{
    const auto parsed = RouterLocation::parse(location);
    return parsed ? parsed->path() : QString();
}

} // namespace

const ShellDestinationInfo& destinationInfo(ShellDestination destination)
{
    // Indexed by the enum value without a bounds check, so the rows must stand in enumerator order
    // and a new destination needs its row in the same place. The last field is the phone tab
    // index: Help, Settings and Account share 4, the place of More. The table is built on the
    // first call and lives until exit, so the returned reference stays valid.
    static const ShellDestinationInfo infos[] = {
        {routeLocation(Route::Home), QStringLiteral("navHome"), QStringLiteral("Home"), QStringLiteral("1"), 0},
        {routeLocation(Route::RecipeList), QStringLiteral("sidebarAllRecipes"), QStringLiteral("All recipes"), QStringLiteral("2"), std::nullopt},
        {routeLocation(Route::FavoriteRecipes), QStringLiteral("favoritesTitle"), QStringLiteral("Favorites"), QStringLiteral("3"), std::nullopt},
        {routeLocation(Route::Cookbooks), QStringLiteral("navCookbooks"), QStringLiteral("Cookbooks"), QStringLiteral("4"), std::nullopt},
        {routeLocation(Route::Planner), QStringLiteral("navPlanner"), QStringLiteral("Planner"), QStringLiteral("5"), 1},
        {routeLocation(Route::Shopping), QStringLiteral("navShopping"), QStringLiteral("Shopping"), QStringLiteral("6"), 2},
        {routeLocation(Route::Community), QStringLiteral("navCommunity"), QStringLiteral("Community"), QStringLiteral("7"), 3},
        {routeLocation(Route::Help), QStringLiteral("helpTitle"), QStringLiteral("Help"), std::nullopt, 4},
        {routeLocation(Route::Settings), QStringLiteral("settingsTitle"), QStringLiteral("Settings"), QStringLiteral(","), 4},
        {routeLocation(Route::Account), QStringLiteral("accountTitle"), QStringLiteral("Account"), std::nullopt, 4},
    };
    return infos[int(destination)];
}

const MobileTabInfo& mobileTabInfo(MobileTab tab)
{
    // Also indexed by enum value. More has an empty message key, and its English text is what gets
    // shown.
    static const MobileTabInfo infos[] = {
        {routeLocation(Route::Home), QStringLiteral("navHome"), QStringLiteral("Home")},
        {routeLocation(Route::Planner), QStringLiteral("navPlanner"), QStringLiteral("Planner")},
        {routeLocation(Route::Shopping), QStringLiteral("navShopping"), QStringLiteral("Shopping")},
        {routeLocation(Route::Community), QStringLiteral("navCommunity"), QStringLiteral("Community")},
        {routeLocation(Route::More), QString(), QStringLiteral("More")},
    };
    return infos[int(tab)];
}

QList<ShellDestination> allShellDestinations()
{
    using D = ShellDestination;
    return {D::Home, D::AllRecipes, D::Favorites, D::Cookbooks, D::Planner, D::Shopping,
        D::Community, D::Help, D::Settings, D::Account};
}

// Yields Home to Community, the places labelled "1" to "7", in table order. Settings is left out
// by name because its label is a comma, while Help and Account have no label.
QList<ShellDestination> numberedShellDestinations()
{
    QList<ShellDestination> numbered;
    for (ShellDestination d : allShellDestinations()) {
        if (d != ShellDestination::Settings && destinationInfo(d).shortcutLabel)
            numbered.append(d);
    }
    return numbered;
}

// The first match wins, so an exact path must be tested before a prefix that also covers it. A
// page that belongs to no destination, such as "/recipes/42", gives nullopt.
std::optional<ShellDestination> destinationForLocation(const QString& location)
{
    using D = ShellDestination;
    const QString path = pathOf(location);
    if (path.isEmpty())
        return std::nullopt;
    auto starts = [&](const char* prefix) { return path.startsWith(QLatin1String(prefix)); };
    auto is = [&](const char* text) { return path == QLatin1String(text); };

    if (is("/") || starts("/categories") || starts("/courses") || is("/recipes/recent")
        || is("/recipes/quick-access") || is("/recipes/uncategorized"))
        return D::Home;
    if (is("/recipes/favorites"))
        return D::Favorites;
    if (is("/recipes") || is("/recipes/all") || is("/recipes/list"))
        return D::AllRecipes;
    // Only the edit page of a single cookbook counts: "/cookbook/7/edit" matches and "/cookbook/7"
    // does not.
    if (is("/cookbooks") || (starts("/cookbook/") && path.endsWith(QLatin1String("/edit"))))
        return D::Cookbooks;
    if (starts("/planner"))
        return D::Planner;
    if (starts("/shopping"))
        return D::Shopping;
    if (starts("/community"))
        return D::Community;
    // Must come before the "/settings" prefix below, which would claim this path for Settings.
    if (is("/settings/account"))
        return D::Account;
    if (starts("/settings") || is("/about"))
        return D::Settings;
    if (is("/help") || is("/import-guides"))
        return D::Help;
    return std::nullopt;
}

// Narrower than destinationForLocation: "/recipes/recent" belongs to Home there but to no tab
// here. Account, Settings, "/about" and "/help" all fall under More.
std::optional<MobileTab> mobileTabForLocation(const QString& location)
{
    const QString path = pathOf(location);
    if (path.isEmpty())
        return std::nullopt;
    auto starts = [&](const char* prefix) { return path.startsWith(QLatin1String(prefix)); };
    if (path == QLatin1String("/") || starts("/categories") || starts("/courses"))
        return MobileTab::Home;
    if (starts("/planner"))
        return MobileTab::Planner;
    if (starts("/shopping"))
        return MobileTab::Shopping;
    if (starts("/community"))
        return MobileTab::Community;
    if (path == QLatin1String("/more") || starts("/settings") || path == QLatin1String("/help")
        || path == QLatin1String("/about"))
        return MobileTab::More;
    return std::nullopt;
}

// The location is taken by value because the coroutine may be suspended while the question is
// open, and a reference to the caller's string could dangle by then.
QCoro::Task<> guardedGo(AppRouter& router, NavigationGuard& guard, QString location)
{
    // A question bound to a page is the router's to ask, once.
    if (router.guard() == &guard && guard.guardedEntryKey() != 0) {
        co_await router.goChecked(std::move(location));
        co_return;
    }
    // The router may be destroyed while the user is deciding, so it is watched from before the
    // wait and checked after it.
    QPointer<AppRouter> alive(&router);
    const bool mayLeave = co_await guard.confirmDiscardBeforeLeaving();
    if (!mayLeave || !alive)
        co_return;
    alive->go(location);
}

QCoro::Task<> goToDestination(AppRouter& router, NavigationGuard& guard, ShellDestination destination)
{
    co_await guardedGo(router, guard, destinationInfo(destination).path);
}

QCoro::Task<> guardedBack(AppRouter& router, NavigationGuard& guard)
{
    QPointer<AppRouter> alive(&router);
    // Checked before asking anything, so a root page does not raise a question about leaving when
    // there is nowhere to go.
    if (!router.canGoBack())
        co_return;
    if (router.guard() == &guard && guard.guardedEntryKey() != 0) {
        co_await router.backChecked();
        co_return;
    }
    const bool mayLeave = co_await guard.confirmDiscardBeforeLeaving();
    if (!mayLeave || !alive)
        co_return;
    alive->back();
}

// Does nothing when no navigator is found for the widget. The task is not awaited, so the page may
// still be open when this returns.
void guardedBackFrom(const QWidget* from)
{
    if (const std::optional<Navigator> navigator = Navigator::of(from))
        guardedBack(*navigator->router, *navigator->guard);
}

} // namespace quillmere
