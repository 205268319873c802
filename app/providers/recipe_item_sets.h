#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace quillmere {

// Ids of rows of each recipe (ticked items, folded headings), keyed by recipe id. A recipe
// without a key reads as the empty set, and a key never holds an empty set.
using RecipeItemSets = QHash<QString, QSet<QString>>;

QSet<QString> itemsOf(const RecipeItemSets& sets, const QString& recipeId);

// A new map with the item added to the recipe's set, or removed when it was there; a set left
// empty takes its key with it.
RecipeItemSets withItemToggled(const RecipeItemSets& sets, const QString& recipeId, const QString& itemId);

} // namespace quillmere
