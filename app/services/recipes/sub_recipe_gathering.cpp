/*
 * Builds the rows of the sub-recipe choice, reading the chosen recipes first and then the recipes
 * they link. Rows follow the order in which the first read returns the chosen recipes, and a set
 * of listed ids keeps repeats out. Usage counts are filled in last, because they are asked only
 * for the sub-recipes that were really offered.
 */
#include "services/recipes/sub_recipe_gathering.h"

#include "database/recipe_dao.h"

#include <QHash>
#include <QSet>

namespace quillmere {

std::optional<QString> subRecipeSubtitle(const Recipe& recipe)
{
    QStringList parts;
    if (recipe.prepTimeMinutes)
        parts << QString::number(*recipe.prepTimeMinutes) + QStringLiteral("m prep");
    if (recipe.cookTimeMinutes)
        parts << QString::number(*recipe.cookTimeMinutes) + QStringLiteral("m cook");
    if (recipe.servings)
        parts << *recipe.servings + QStringLiteral(" srv");
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(" · "));
}

namespace {

SubRecipeSelectionItem itemOf(const Recipe& recipe, bool isMain)
{
    return {recipe.id, recipe.title, recipe.imagePath, isMain, std::nullopt, subRecipeSubtitle(recipe)};
}

} // namespace

QCoro::Task<SubRecipeGathering> gatherSubRecipes(RecipeDao dao, SubRecipeAction action, QStringList chosenIds)
{
    const QSet<QString> chosen(chosenIds.cbegin(), chosenIds.cend());
    QStringList unique;
    for (const QString& id : chosenIds) {
        if (!unique.contains(id))
            unique << id;
    }
    const QList<Recipe> mains = co_await dao.getRecipesByIds(unique);
    QStringList found;
    for (const Recipe& recipe : mains)
        found << recipe.id;
    QHash<QString, QList<Recipe>> links;
    if (!found.isEmpty())
        links = co_await dao.getLinkedRecipesOfEach(found);

    SubRecipeGathering out;
    QSet<QString> listed;
    QStringList offered;
    for (const Recipe& main : mains) {
        out.items.append(itemOf(main, true));
        listed.insert(main.id);
        for (const Recipe& linked : links.value(main.id)) {
            // The whole choice is checked, not just the rows listed so far: with A and B chosen
            // and A linking B and C, the rows are A, C, B.
            if (chosen.contains(linked.id) || listed.contains(linked.id))
                continue;
            listed.insert(linked.id);
            offered << linked.id;
            out.items.append(itemOf(linked, false));
            out.foundSubRecipe = true;
        }
    }
    if (action == SubRecipeAction::remove && !offered.isEmpty()) {
        const QHash<QString, qint64> counts = co_await dao.countRecipesLinkingToEach(offered, chosen);
        for (SubRecipeSelectionItem& item : out.items) {
            // A sub-recipe without an entry in the counts gets 0, while a chosen recipe keeps no
            // value at all.
            if (!item.isMain)
                item.linkCount = counts.value(item.id, 0);
        }
    }
    co_return out;
}

} // namespace quillmere
