/*
 * Finds the navigator of the window a widget is in and sends the requested move through it, or
 * opens a dialog for adding recipes. Moves quietly do nothing when there is no navigator or it has
 * no router. Only goTo passes through the guard.
 */
#include "ui/screens/home/home_navigation.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "ui/screens/craving/craving_screen.h"
#include "ui/screens/import/import_recipe_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/new_recipe_dialog/new_recipe_chooser.h"

namespace quillmere::home_navigation {

namespace {

// Takes the navigator by value, because the coroutine can still be suspended after the caller's
// local copy is gone.
QCoro::Task<> goGuarded(Navigator navigator, ShellDestination destination)
{
    if (navigator.router && navigator.guard)
        co_await goToDestination(*navigator.router, *navigator.guard, destination);
}

} // namespace

void push(const QWidget* from, const QString& location)
{
    if (const std::optional<Navigator> navigator = Navigator::of(from); navigator && navigator->router)
        navigator->router->push(location);
}

void go(const QWidget* from, const QString& location)
{
    if (const std::optional<Navigator> navigator = Navigator::of(from); navigator && navigator->router)
        navigator->router->go(location);
}

void goTo(const QWidget* from, ShellDestination destination)
{
    if (const std::optional<Navigator> navigator = Navigator::of(from))
        goGuarded(*navigator, destination);
}

void openNewRecipe(QWidget* from, const QString& cookbookId)
{
    // The chooser offers writing one or importing; it pushes the editor itself.
    showNewRecipeDialog(from, cookbookId, openImportSheet);
}

void openImport(QWidget* from, const QString& cookbookId)
{
    showImportDialog(from, cookbookId);
}

void openCraving(const QWidget* from, AppContext& context)
{
    // Needs a router but no guard, since the craving screen is opened on the router directly.
    if (const std::optional<Navigator> navigator = Navigator::of(from); navigator && navigator->router)
        showCravingScreen(context, *navigator->router);
}

} // namespace quillmere::home_navigation
