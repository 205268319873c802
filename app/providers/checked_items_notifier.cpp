/*
 * Looks up and flips ticks in one map of item sets per recipe id; a toggle builds a new map from
 * the current one and publishes it.
 */
#include "providers/checked_items_notifier.h"

namespace quillmere {

QSet<QString> CheckedItemsNotifier::itemsOf(const QString& recipeId) const
{
    return quillmere::itemsOf(m_state.value(), recipeId);
}

bool CheckedItemsNotifier::isChecked(const QString& recipeId, const QString& itemId) const
{
    // A recipe without an entry yields an empty set, so the lookup adds nothing to the map.
    return m_state.value().value(recipeId).contains(itemId);
}

void CheckedItemsNotifier::toggle(const QString& recipeId, const QString& itemId)
{
    m_state.set(withItemToggled(m_state.value(), recipeId, itemId));
}

} // namespace quillmere
