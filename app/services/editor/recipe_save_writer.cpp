/*
 * Commits the editor's save on the worker's connection, or reports why it may not be written.
 * writeOn runs refusalOn inside its own transaction, so the check and the writes see the same
 * stored state. The recipe row is written first, then its lines, steps and tags, and the
 * auto-linker comes last because it works on the ingredients just written.
 */
#include "services/editor/recipe_save_writer.h"

#include "database/recipe_rewrite_writes.h"
#include "database/recipe_dao.h"
#include "database/sqlite_connection.h"
#include "services/recipes/sub_recipe_auto_linker.h"

#include <exception>

namespace quillmere {

std::optional<QString> RecipeSaveWriter::refusalOn(SqliteConnection& c, const QString& recipeId, bool isNew,
    const QString& newCookbookId, QString& cookbookId)
{
    if (isNew) {
        // Set before the check, so the caller learns the cookbook on a refusal too. For a stored
        // recipe that is gone, `cookbookId` is left as it was.
        cookbookId = newCookbookId;
        if (!RecipeRewriteWrites::cookbookExistsOn(c, newCookbookId))
            return QStringLiteral("The cookbook of this recipe no longer exists.");
        return std::nullopt;
    }
    const std::optional<Recipe> stored = RecipeDao::recipeByIdOn(c, recipeId);
    if (!stored)
        return QStringLiteral("This recipe no longer exists.");
    cookbookId = stored->cookbookId;
    // Updating it would bring a trashed recipe's row back to life half-way.
    if (stored->deletedAt)
        return QStringLiteral("This recipe was moved to the trash.");
    return std::nullopt;
}

RecipeSaveWriteOutcome RecipeSaveWriter::writeOn(SqliteConnection& c, const RecipeSaveWritePlan& plan)
{
    RecipeSaveWriteOutcome outcome;
    const RecipeSaveRows& rows = plan.rows;
    c.runInTransaction([&] {
        outcome.refusal = refusalOn(c, rows.recipeId, rows.isNew, plan.newCookbookId, outcome.cookbookId);
        // Leaves the lambda normally, not by throwing, so a refusal reaches the caller as a result
        // and not as an error.
        if (outcome.refusal)
            return;
        // The update takes the id separately because a stored recipe's companion leaves its id
        // column absent.
        if (rows.isNew)
            RecipeRewriteWrites::insertRecipeOn(c, rows.recipe);
        else
            RecipeDao::updateRecipeFieldsOn(c, rows.recipeId, rows.recipe);
        RecipeRewriteWrites::replaceLinesAndStepsOn(c, rows.recipeId, rows.ingredients, rows.steps);
        RecipeRewriteWrites::setTagsOn(c, rows.recipeId, plan.tagIds);
        if (!plan.autoLinkCookbookId)
            return;
        // Its own savepoint: a failure takes back its links only, and the recipe still commits.
        try {
            const AutoLinkResult linked =
                SubRecipeAutoLinker::autoLinkIngredientsOn(c, *plan.autoLinkCookbookId, rows.ingredients, rows.recipeId);
            // Reached only when the linker returned, so after an error the count stays 0.
            outcome.autoLinkedCount = int(linked.linkedTitles.size());
        } catch (const std::exception& error) {
            outcome.autoLinkError = QString::fromUtf8(error.what());
        }
    });
    return outcome;
}

} // namespace quillmere
