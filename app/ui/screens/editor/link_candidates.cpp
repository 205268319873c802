/*
 * Makes both lists in one pass, so each keeps the input's order; the edited and already linked
 * recipes are dropped before the cookbook is compared.
 */
#include "ui/screens/editor/link_candidates.h"

namespace quillmere {

LinkCandidates splitLinkCandidates(const QList<Recipe>& all, const QString& editedRecipeId,
    const QString& cookbookId, const QSet<QString>& linkedIds)
{
    LinkCandidates candidates;
    for (const Recipe& recipe : all) {
        if (recipe.id == editedRecipeId || linkedIds.contains(recipe.id))
            continue;
        (recipe.cookbookId == cookbookId ? candidates.here : candidates.elsewhere).append(recipe);
    }
    return candidates;
}

} // namespace quillmere
