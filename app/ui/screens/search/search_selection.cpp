/*
 * Keeps the chosen ids free of repeats when entering or toggling, and ties the mode to them.
 */
#include "ui/screens/search/search_selection.h"

namespace quillmere {

void SearchSelection::enter(const QString& id)
{
    m_selecting = true;
    if (!m_ids.contains(id))
        m_ids.append(id);
}

void SearchSelection::toggle(const QString& id)
{
    if (m_ids.removeOne(id)) {
        if (m_ids.isEmpty())
            m_selecting = false;
        return;
    }
    m_ids.append(id);
}

void SearchSelection::selectAll(const QStringList& resultIds)
{
    // Ids already chosen keep their place: b selected, then results a, b, c, gives b, a, c.
    const QSet<QString> known = idSet();
    for (const QString& id : resultIds) {
        if (!known.contains(id))
            m_ids.append(id);
    }
}

void SearchSelection::exit()
{
    m_selecting = false;
    m_ids.clear();
}

} // namespace quillmere
