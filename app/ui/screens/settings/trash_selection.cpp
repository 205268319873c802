/*
 * Keeps the picked ids free of duplicates and in step with the mode flag: enter turns select mode
 * on, and clearing or toggling away the last id turns it off.
 */
#include "ui/screens/settings/trash_selection.h"

#include <QSet>

namespace quillmere {

void TrashSelection::enter(const QString& id)
{
    m_selectMode = true;
    if (!m_ids.contains(id))
        m_ids.append(id);
}

void TrashSelection::toggle(const QString& id)
{
    if (m_ids.removeOne(id)) {
        if (m_ids.isEmpty())
            m_selectMode = false;
        return;
    }
    m_ids.append(id);
}

void TrashSelection::selectAll(const QStringList& listed)
{
    for (const QString& id : listed) {
        if (!m_ids.contains(id))
            m_ids.append(id);
    }
}

void TrashSelection::clear()
{
    m_ids.clear();
    m_selectMode = false;
}

void TrashSelection::prune(const QStringList& listed)
{
    if (m_ids.isEmpty())
        return;
    // The set makes each lookup cheap, and removeIf keeps the remaining ids in pick order.
    const QSet<QString> present(listed.cbegin(), listed.cend());
    m_ids.removeIf([&](const QString& id) { return !present.contains(id); });
}

} // namespace quillmere
