/*
 * Reads and toggles item ids in a map of sets, leaving the map passed in unchanged.
 */
#include "providers/recipe_item_sets.h"

namespace quillmere {

QSet<QString> itemsOf(const RecipeItemSets& sets, const QString& recipeId)
{
    return sets.value(recipeId);
}

RecipeItemSets withItemToggled(const RecipeItemSets& sets, const QString& recipeId, const QString& itemId)
{
    RecipeItemSets next = sets;
    QSet<QString> items = sets.value(recipeId);
    // remove() returns false when the item was absent, so one call decides between removing and
    // adding.
    if (!items.remove(itemId))
        items.insert(itemId);
    if (items.isEmpty())
        next.remove(recipeId);
    else
        next.insert(recipeId, items);
    return next;
}

} // namespace quillmere
