/*
 * Walks sub-recipe links breadth first through a queue that grows as it is read; each task carries
 * a recipe's scale and the path above it and yields at most one node. An ingredient with one link
 * queues its sub-recipe at once, while one with several is recorded as a conflict. When the caller
 * has made its choices, the second pass turns them into tasks, runs the same loop and joins the
 * results. Conflicts point to nodes by position, so new nodes go after the earlier ones.
 */
#include "services/recipes/sub_recipe_resolver.h"

#include <QSet>

#include <algorithm>
#include <stdexcept>

#include "database/recipe_dao.h"
#include "utils/diagnostics.h"

namespace quillmere {

namespace {

void appendOnce(QStringList& list, const QString& id)
{
    if (!list.contains(id))
        list.append(id);
}

LinkedRecipeOption optionOf(const RecipeLinkInfo& link)
{
    return {link.recipe.id, link.recipe.title, link.recipe.imagePath, link.scale};
}

} // namespace

ScaledQuantity ResolvedIngredient::scaledWithUnit() const
{
    // A missing amount or unit comes back as an empty string, the same as a stored empty one.
    const QString unit = ingredient.unit.value_or(QString());
    const QString amount = ingredient.amount.value_or(QString());
    if (!amount.isEmpty() && scale != 1.0)
        return scaleQuantityString(amount, unit, scale);
    return {amount, unit};
}

void MultiLinkConflict::select(const QString& id)
{
    appendOnce(selectedRecipeIds, id);
}

QList<ResolvedRecipeNode> RecipeResolutionResult::rootRecipes() const
{
    QList<ResolvedRecipeNode> roots;
    for (const ResolvedRecipeNode& node : nodes) {
        // Nodes added by the second pass have the conflict's recipe as parent, so they don't turn
        // up as roots.
        if (!node.parentRecipeId)
            roots.append(node);
    }
    return roots;
}

QCoro::Task<RecipeResolutionResult> IngredientResolverService::resolveRecipe(
    QString recipeId, const RecipeDao& dao, double scale)
{
    QList<ResolveTask> tasks;
    // The empty path is what marks a root for resolveTasks; the scale given here multiplies down
    // into every sub-recipe.
    tasks.append(ResolveTask{recipeId, 0, std::nullopt, scale, {}});
    co_return co_await resolveTasks(tasks, dao);
}

QCoro::Task<RecipeResolutionResult> IngredientResolverService::resolveMultipleRecipes(
    QStringList recipeIds, const RecipeDao& dao)
{
    QList<ResolveTask> tasks;
    for (const QString& id : recipeIds)
        tasks.append(ResolveTask{id, 0, std::nullopt, 1.0, {}});
    co_return co_await resolveTasks(tasks, dao);
}

QCoro::Task<RecipeResolutionResult> IngredientResolverService::resolveWithConflictChoices(
    RecipeResolutionResult earlier, QList<MultiLinkConflict> conflicts, const RecipeDao& dao)
{
    QList<ResolveTask> tasks;
    for (const MultiLinkConflict& conflict : conflicts) {
        const ResolvedRecipeNode* node = nullptr;
        // The index tells apart two nodes of the same recipe. It counts only when it is in range
        // and the ids agree; otherwise the first node of that recipe is taken.
        if (conflict.nodeIndex >= 0 && conflict.nodeIndex < earlier.nodes.size()
            && earlier.nodes[conflict.nodeIndex].recipeId == conflict.recipeId) {
            node = &earlier.nodes[conflict.nodeIndex];
        } else {
            for (const ResolvedRecipeNode& candidate : earlier.nodes) {
                if (candidate.recipeId == conflict.recipeId) {
                    node = &candidate;
                    break;
                }
            }
        }
        if (!node)
            throw std::invalid_argument("Conflict recipe " + conflict.recipeId.toStdString() + " has no resolved node");
        QStringList path = node->path;
        path.append(node->recipeId);
        for (const QString& id : conflict.selectedRecipeIds) {
            auto option = std::find_if(conflict.options.begin(), conflict.options.end(),
                [&](const LinkedRecipeOption& o) { return o.recipeId == id; });
            if (option == conflict.options.end())
                throw std::invalid_argument("Selected recipe " + id.toStdString() + " is not an option of its conflict");
            // Already expanded under this very node (a repeated second pass): nothing new to add.
            const bool done = std::any_of(earlier.nodes.begin(), earlier.nodes.end(),
                [&](const ResolvedRecipeNode& n) { return n.recipeId == id && n.path == path; });
            if (done)
                continue;
            // Depth and path carry on from the node that met the conflict, so the depth limit and
            // loop check hold across both passes.
            tasks.append(ResolveTask{id, node->depth + 1, conflict.recipeId, node->scale * option->scale, path});
        }
    }
    if (tasks.isEmpty()) {
        // Nothing was selected, or all of it is expanded already: the nodes stay as they are and
        // the conflicts count as settled.
        earlier.conflicts.clear();
        co_return earlier;
    }

    RecipeResolutionResult fresh = co_await resolveTasks(tasks, dao);
    // Fresh indexes start at 0 in their own list; after 5 earlier nodes, index 0 must become 5 to
    // fit the joined list.
    for (MultiLinkConflict& conflict : fresh.conflicts)
        conflict.nodeIndex += earlier.nodes.size();
    RecipeResolutionResult out;
    out.nodes = earlier.nodes + fresh.nodes;
    // Only conflicts met in this pass remain; the earlier ones are dropped, even those left
    // without a selection.
    out.conflicts = fresh.conflicts;
    out.hitRecipeLimit = earlier.hitRecipeLimit || fresh.hitRecipeLimit;
    out.hitDepthLimit = earlier.hitDepthLimit || fresh.hitDepthLimit;
    out.cycleRecipeIds = earlier.cycleRecipeIds;
    for (const QString& id : fresh.cycleRecipeIds)
        appendOnce(out.cycleRecipeIds, id);
    co_return out;
}

QCoro::Task<RecipeResolutionResult> IngredientResolverService::resolveTasks(QList<ResolveTask> tasks, const RecipeDao& dao)
{
    RecipeResolutionResult result;
    QSet<QString> namedRoots;
    qsizetype head = 0;
    while (head < tasks.size()) {
        // Tested only while tasks remain, so a walk that ends at exactly 30 nodes doesn't set the
        // flag. The count covers this pass's nodes alone.
        if (result.nodes.size() >= recipeLimit) {
            logLine(u"IngredientResolver", u"Hit 30 recipe limit");
            result.hitRecipeLimit = true;
            co_return result;
        }
        // Taken as a copy because the appends below may move the list's storage, which would leave
        // a reference dangling.
        const ResolveTask task = tasks[head++];

        // A loop is a recipe met again on its own path; a second path to a shared sub-recipe is
        // not one, since each parent needs its own batch.
        const bool namedAgain = task.path.isEmpty() && namedRoots.contains(task.recipeId);
        // A root the caller named twice is skipped here too, so its id also lands in
        // cycleRecipeIds.
        if (namedAgain || task.path.contains(task.recipeId)) {
            appendOnce(result.cycleRecipeIds, task.recipeId);
            logLine(u"IngredientResolver", QStringLiteral("Cycle: %1").arg(task.recipeId));
            continue;
        }
        // Roots have depth 0, so depths 0 to 9 are expanded and a task at 10 is dropped; the other
        // branches go on.
        if (task.depth >= depthLimit) {
            logLine(u"IngredientResolver", QStringLiteral("Depth limit: %1").arg(task.recipeId));
            result.hitDepthLimit = true;
            continue;
        }
        if (task.path.isEmpty())
            namedRoots.insert(task.recipeId);

        const std::optional<RecipeWithChildren> whole = co_await dao.getRecipeWithChildren(task.recipeId);
        // A recipe that isn't found gives no node and sets no flag, though its parent still lists
        // the link.
        if (!whole)
            continue;
        const Recipe& recipe = whole->recipe;
        const QList<Ingredient>& ingredients = whole->ingredients;
        const IngredientLinksMap& links = whole->links;

        ResolvedRecipeNode node{recipe.id, recipe.title, recipe.imagePath, {}, {}, task.parentRecipeId, task.depth,
            task.scale, task.path};
        QStringList childPath = task.path;
        childPath.append(task.recipeId);
        for (const Ingredient& ingredient : ingredients) {
            if (ingredient.notes == QStringLiteral("__header__"))
                continue;
            const QList<RecipeLinkInfo> ingredientLinks = links.value(ingredient.id);
            if (ingredientLinks.isEmpty()) {
                node.ingredients.append(ResolvedIngredient{ingredient, recipe.title, task.scale});
                continue;
            }
            QList<LinkedRecipeOption> options;
            for (const RecipeLinkInfo& link : ingredientLinks)
                options.append(optionOf(link));
            node.linkedIngredients.append(LinkedIngredientRef{ingredient, options});
            if (ingredientLinks.size() == 1) {
                const RecipeLinkInfo& link = ingredientLinks.first();
                // Scales multiply along the path: a recipe needed at 2 that links a dough at 0.5
                // queues the dough at 1.
                tasks.append(ResolveTask{link.recipe.id, task.depth + 1, task.recipeId, link.scale * task.scale, childPath});
            } else {
                // This node is appended only after the loop, so the current size is the index it
                // will get. Appending another node before then would break that.
                result.conflicts.append(
                    MultiLinkConflict{recipe.id, recipe.title, ingredient, options, {}, result.nodes.size()});
            }
        }
        result.nodes.append(std::move(node));
    }
    co_return result;
}

} // namespace quillmere
