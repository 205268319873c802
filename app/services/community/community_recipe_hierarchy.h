#pragma once

#include "services/community/community_records.h"

#include <QList>

namespace quillmere {

// One card of a publication's recipe list: which recipe, how deep under the recipes that use
// it, and whether it links sub-recipes of its own.
struct CommunityRecipeCard {
    int index = 0;
    int depth = 0;
    bool hasSubRecipes = false;

    bool isSubRecipe() const { return depth > 0; }
    bool operator==(const CommunityRecipeCard&) const = default;
};

// The cards of a publication's recipes, each followed by the recipes it links to, depth first.
// Roots are the recipes no other recipe links to, in list order; a card's children follow in
// link order one level deeper. A recipe met again gets its card there, its children only at its
// first appearance, so a cycle ends and there are at most recipes + links cards. Recipes still
// without a card afterwards (reachable only through a cycle) become roots in list order, so
// every recipe can be seen and chosen. Self-links and indices out of range are ignored.
QList<CommunityRecipeCard> communityRecipeCards(const QList<CommunityRecipe>& recipes);

// The recipes a selection needs for its links not to break: the selection with every recipe its
// members link to, at any depth. Indices out of range are left as they are and add nothing.
QList<int> communitySubRecipeClosure(const QList<CommunityRecipe>& recipes, const QList<int>& selection);

} // namespace quillmere
