/*
 * Gathers the linked sub-recipes from the database and, if any are found, puts them to the user in
 * a sheet and waits for the answer. A caller has three outcomes to tell apart: a result with shown
 * false, a result with the checked ids, and no value, when the sheet could not open or ended
 * without an answer.
 */
#include "ui/widgets/sub_recipe_selection_sheet/sub_recipe_selection_sheet.h"

#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/sheet_answer.h"
#include "ui/widgets/sub_recipe_selection_sheet/sub_recipe_selection_content.h"

namespace quillmere {

QCoro::Task<std::optional<SubRecipeSelectionResult>> showSubRecipeSelectionSheetMulti(SubRecipeAction action,
    QPointer<QWidget> context, QStringList recipeIds, AppContext& app)
{
    const SubRecipeGathering gathered = co_await gatherSubRecipes(app.database().recipeDao(), action, recipeIds);
    if (!gathered.foundSubRecipe) {
        QStringList unique;
        // Repeats are dropped and first places kept: a, b, a comes back as a, b.
        for (const QString& id : recipeIds) {
            if (!unique.contains(id))
                unique << id;
        }
        co_return SubRecipeSelectionResult{unique, false};
    }
    // Tested after the wait for the database, during which the asking widget may have been
    // destroyed and the QPointer become null.
    if (!context || !context->window())
        co_return std::nullopt;
    AdaptiveSheetOptions options;
    options.desktopMaxHeight = context->window()->height() * 0.8;
    RecipeImageServices images = RecipeImageServices::of(app);
    AdaptiveSheet* sheet = showAdaptiveSheet(context,
        [items = gathered.items, action, images](QWidget* host) {
            return new SubRecipeSelectionContent(items, action, images, host);
        },
        options);
    if (!sheet)
        co_return std::nullopt;
    const QVariant answer = co_await sheetResult(sheet);
    if (!answer.isValid())
        co_return std::nullopt;
    co_return SubRecipeSelectionResult{answer.toStringList(), true};
}

QCoro::Task<std::optional<SubRecipeSelectionResult>> showSubRecipeSelectionSheet(SubRecipeAction action,
    QPointer<QWidget> context, QString recipeId, AppContext& app)
{
    return showSubRecipeSelectionSheetMulti(action, std::move(context), {std::move(recipeId)}, app);
}

} // namespace quillmere
