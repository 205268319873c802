/*
 * Toggles one tick, then folds the section if all its items are now ticked.
 */
#include "providers/section_ticking.h"

#include "providers/checked_items_notifier.h"
#include "providers/collapsed_sections_notifier.h"
#include "services/recipe_view/recipe_sections.h"

namespace quillmere {

bool toggleSectionItem(CheckedItemsNotifier& checked, CollapsedSectionsNotifier& collapsed,
    const QString& recipeId, const QString& itemId, const QStringList& sectionItemIds,
    const std::optional<QString>& headingId)
{
    checked.toggle(recipeId, itemId);
    // Asked after the toggle, so it sees the new ticks. The dereference below relies on this test
    // failing when there is no heading.
    if (!isSectionAllTicked(headingId, sectionItemIds, checked.itemsOf(recipeId)))
        return false;
    return collapsed.ensureCollapsed(recipeId, *headingId);
}

} // namespace quillmere
