/*
 * Keeps an ordered, duplicate-free id list in step with a mode flag: whatever empties the list
 * also clears the flag.
 */
#include "ui/screens/library/uncategorized_selection.h"

namespace quillmere {

void UncategorizedSelection::enter(const QString& id)
{
    m_selecting = true;
    if (!m_ids.contains(id))
        m_ids.append(id);
}

void UncategorizedSelection::toggle(const QString& id)
{
    if (m_ids.removeOne(id)) {
        if (m_ids.isEmpty())
            m_selecting = false;
        return;
    }
    // Reached only when the id was absent, so no duplicate arises.
    m_ids.append(id);
}

void UncategorizedSelection::selectAll(const QStringList& ids)
{
    for (const QString& id : ids) {
        if (!m_ids.contains(id))
            m_ids.append(id);
    }
}

void UncategorizedSelection::exit()
{
    m_selecting = false;
    m_ids.clear();
}

} // namespace quillmere
