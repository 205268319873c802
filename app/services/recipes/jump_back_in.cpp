/*
 * Joins two recipe lists into one by passing both through a shared step that tags each entry and
 * skips ids already taken.
 */
#include "services/recipes/jump_back_in.h"

#include <QSet>

namespace quillmere {

QList<JumpBackInEntry> mergeJumpBackIn(const QList<Recipe>& pinned, const QList<Recipe>& recent, bool showPinned,
    bool showHistory)
{
    QList<JumpBackInEntry> entries;
    QSet<QString> seen;
    const auto add = [&](const QList<Recipe>& recipes, bool isPinned) {
        for (const Recipe& recipe : recipes) {
            // With showPinned off no pinned id is in here, so such a recipe can still appear as
            // recent.
            if (seen.contains(recipe.id))
                continue;
            seen.insert(recipe.id);
            entries.append({isPinned, recipe});
        }
    };
    if (showPinned)
        add(pinned, true);
    if (showHistory)
        add(recent, false);
    return entries;
}

} // namespace quillmere
