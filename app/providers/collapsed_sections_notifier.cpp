/*
 * Keeps the folded headings in one map per recipe id and publishes a changed copy on each toggle
 * or forced fold.
 */
#include "providers/collapsed_sections_notifier.h"

namespace quillmere {

QSet<QString> CollapsedSectionsNotifier::itemsOf(const QString& recipeId) const
{
    return quillmere::itemsOf(m_state.value(), recipeId);
}

bool CollapsedSectionsNotifier::isCollapsed(const QString& recipeId, const QString& headingId) const
{
    return m_state.value().value(recipeId).contains(headingId);
}

void CollapsedSectionsNotifier::toggle(const QString& recipeId, const QString& headingId)
{
    m_state.set(withItemToggled(m_state.value(), recipeId, headingId));
}

bool CollapsedSectionsNotifier::ensureCollapsed(const QString& recipeId, const QString& headingId)
{
    if (isCollapsed(recipeId, headingId))
        return false;
    // The change is made on a copy and published whole; indexing creates the set for a recipe that
    // has none yet.
    RecipeItemSets next = m_state.value();
    next[recipeId].insert(headingId);
    return m_state.set(std::move(next));
}

} // namespace quillmere
