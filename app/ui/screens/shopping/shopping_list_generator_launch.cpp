/*
 * Resolves one recipe or several into a single ingredient result behind a loading overlay, then
 * pushes the wizard page built from it. The two entry functions differ only in the resolver they
 * wrap; launch runs it, and pushGenerator creates the page and gives it a way to close itself. The
 * caller is held weakly, because its widget may go away while the recipes are read.
 */
#include "ui/screens/shopping/shopping_list_generator_launch.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "router/navigator_scope.h"
#include "services/recipes/sub_recipe_resolver.h"
#include "ui/screens/shopping/generator_loading_overlay.h"
#include "ui/screens/shopping/shopping_list_generator_screen.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/error_report.h"
#include "utils/diagnostics.h"

#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

namespace quillmere {

namespace {

void pushGenerator(QWidget* caller, AppContext& context, RecipeResolutionResult result)
{
    const std::optional<Navigator> navigator = Navigator::of(caller);
    if (!navigator || !navigator->router) {
        logLine(u"ShoppingWizard", u"no router to open the wizard in");
        return;
    }
    QPointer<AppRouter> router = navigator->router;
    QPointer<NavigationGuard> guard = navigator->guard;
    // Asked before the push and fixed for the wizard's lifetime: it decides whether the message
    // after adding may offer to open the list.
    const bool canViewList = navigator->hasPage(Route::Shopping);
    // The key is known only once pushPage returns, but the closer is made inside the builder, so
    // both share one cell. The closer reads it on a later event loop turn.
    auto key = std::make_shared<quint64>(0);
    // The screen gets a copy of the result, so the shared one stays whole, and copying the builder
    // does not copy the recipes.
    auto shared = std::make_shared<RecipeResolutionResult>(std::move(result));
    *key = router->pushPage([&context, shared, router, guard, key, canViewList](QWidget* parent) -> QWidget* {
        auto* screen = new ShoppingListGeneratorScreen({context, router, guard, canViewList}, *shared, parent);
        // After the click that closed it has returned: the router deletes the page.
        screen->setCloser([router, key] {
            if (router)
                QTimer::singleShot(0, router.data(), [router, key] { router->closePage(*key); });
        });
        return screen;
    });
}

QCoro::Task<void> launch(QPointer<QWidget> caller, AppContext& context,
    std::function<QCoro::Task<RecipeResolutionResult>()> resolve)
{
    if (!caller)
        co_return;
    QPointer<GeneratorLoadingOverlay> overlay = new GeneratorLoadingOverlay(caller->window());
    std::optional<RecipeResolutionResult> result;
    std::exception_ptr failure;
    try {
        QCoro::Task<RecipeResolutionResult> resolving = resolve();
        result = co_await std::move(resolving);
    } catch (...) {
        failure = std::current_exception();
    }
    // Removed before the outcome is handled, so it covers neither a toast nor the wizard. If the
    // overlay has already been destroyed during the wait, the pointer is null and the delete does
    // nothing.
    delete overlay.data();
    if (!result) {
        // A failure is reported even when the caller has gone, then with a null window; a success
        // for a lost caller ends quietly at the check below.
        error_report::toast(caller ? caller->window() : nullptr, u"ShoppingWizard", u"Resolving failed", failure);
        co_return;
    }
    if (!caller)
        co_return;
    pushGenerator(caller, context, std::move(*result));
}

} // namespace

QCoro::Task<void> launchShoppingListGenerator(QWidget* caller, AppContext& context, QString recipeId, double scale)
{
    RecipeDao& recipes = context.database().recipeDao();
    // Named before the await: GCC 12 frees a temporary's Qt strings twice across the suspension.
    std::function<QCoro::Task<RecipeResolutionResult>()> resolve = [&recipes, recipeId, scale] {
        return IngredientResolverService::resolveRecipe(recipeId, recipes, scale);
    };
    QCoro::Task<void> launching = launch(QPointer<QWidget>(caller), context, std::move(resolve));
    co_await std::move(launching);
}

QCoro::Task<void> launchShoppingListGeneratorFromMealPlan(QWidget* caller, AppContext& context, QStringList recipeIds)
{
    RecipeDao& recipes = context.database().recipeDao();
    std::function<QCoro::Task<RecipeResolutionResult>()> resolve = [&recipes, recipeIds] {
        return IngredientResolverService::resolveMultipleRecipes(recipeIds, recipes);
    };
    QCoro::Task<void> launching = launch(QPointer<QWidget>(caller), context, std::move(resolve));
    co_await std::move(launching);
}

} // namespace quillmere
