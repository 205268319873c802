#pragma once

#include <QHash>
#include <QString>

namespace quillmere {

// The remembered scroll positions of a screen's lists, by storage key ("recipe_grid_medium"),
// so a list that is rebuilt or shown again keeps its place. Owned by the screen; UI thread.
class ScrollOffsets {
public:
    int offset(const QString& key) const { return m_offsets.value(key, 0); }
    void remember(const QString& key, int offset) { m_offsets.insert(key, offset); }
    bool contains(const QString& key) const { return m_offsets.contains(key); }

private:
    QHash<QString, int> m_offsets;
};

} // namespace quillmere
