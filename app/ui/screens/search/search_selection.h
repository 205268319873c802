#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace quillmere {

// The touch results' multi-selection: the mode and the selected ids in the order they were
// chosen. Deselecting the last one leaves the mode. A plain value held by the search screen
// while its result list is shown; UI thread.
class SearchSelection {
public:
    bool isSelecting() const { return m_selecting; }
    const QStringList& ids() const { return m_ids; }
    QSet<QString> idSet() const { return QSet<QString>(m_ids.cbegin(), m_ids.cend()); }
    bool contains(const QString& id) const { return m_ids.contains(id); }
    qsizetype count() const { return m_ids.size(); }
    // Every one of these results is chosen (the header then offers Deselect All).
    bool coversAll(qsizetype resultCount) const { return m_ids.size() == resultCount; }

    void enter(const QString& id);
    void toggle(const QString& id);
    void selectAll(const QStringList& resultIds);
    void exit();

private:
    bool m_selecting = false;
    QStringList m_ids;
};

} // namespace quillmere
