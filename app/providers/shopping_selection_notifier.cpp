/*
 * Changes the selection by copying the current list, editing the copy and setting it whole, so
 * watchers see finished lists; toggling an id back on puts it last.
 */
#include "providers/shopping_selection_notifier.h"

namespace quillmere {

void ShoppingSelectionNotifier::add(const QString& id)
{
    if (contains(id))
        return;
    QStringList next = ids();
    next.append(id);
    m_ids.set(std::move(next));
}

void ShoppingSelectionNotifier::toggle(const QString& id)
{
    QStringList next = ids();
    if (!next.removeOne(id))
        next.append(id);
    m_ids.set(std::move(next));
}

void ShoppingSelectionNotifier::clear()
{
    m_ids.set({});
}

} // namespace quillmere
