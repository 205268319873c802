/*
 * Ties the recipe list to the cookbook selection. The query takes a start function instead of a
 * fixed stream, along with the selection it follows, so each start can watch the cookbook chosen
 * at that moment. Screens then reduce the async value to a plain list with latestRecipes().
 */
#include "ui/screens/library/selected_cookbook_recipes.h"

#include "providers/app_context.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"

namespace quillmere {

QString selectedCookbookOrStarter(AppContext& context)
{
    const std::optional<QString> id = context.cookbooks().selectedCookbookId().value();
    return id ? *id : QStringLiteral("starter");
}

std::unique_ptr<LiveQuery<QList<Recipe>>> watchSelectedCookbookRecipes(AppContext& context)
{
    // The start function keeps these raw pointers, so the context's providers and database must
    // outlive the query.
    const auto* selected = &context.cookbooks().selectedCookbookId();
    RecipeDao* dao = &context.database().recipeDao();
    WatchStart<QList<Recipe>> start = [selected, dao](std::function<void(QList<Recipe>)> onValue,
                                          std::function<void(std::exception_ptr)> onError) {
        // Read inside the function, not captured beforehand, so a restart picks up the new
        // selection.
        const QString id = selected->value().value_or(QStringLiteral("starter"));
        return streamStart<QList<Recipe>>([dao, id] { return dao->watchRecipesForCookbook(id); })(
            std::move(onValue), std::move(onError));
    };
    return std::make_unique<LiveQuery<QList<Recipe>>>(std::move(start), *selected);
}

std::optional<QList<Recipe>> latestRecipes(const AsyncValue<QList<Recipe>>& value)
{
    // Tested first, so an error wins over any list and ends the waiting state.
    if (value.hasError())
        return QList<Recipe>();
    if (const QList<Recipe>* list = value.valueOrNull())
        return *list;
    return std::nullopt;
}

} // namespace quillmere
