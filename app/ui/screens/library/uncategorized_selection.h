#pragma once

#include <QString>
#include <QStringList>

namespace quillmere {

// The triage list's selection: whether selection mode is on and the chosen recipe ids in the
// order they were chosen. Ids stay when their recipe leaves the list, until selection mode
// ends. A plain value of the screen; UI thread.
class UncategorizedSelection {
public:
    bool isSelecting() const { return m_selecting; }
    const QStringList& ids() const { return m_ids; }
    qsizetype count() const { return m_ids.size(); }
    bool contains(const QString& id) const { return m_ids.contains(id); }

    // A long press: selection mode on with the recipe chosen.
    void enter(const QString& id);
    // A tap in selection mode; the last deselection ends selection mode.
    void toggle(const QString& id);
    // Adds every id not chosen yet; those chosen before stay.
    void selectAll(const QStringList& ids);
    void exit();

private:
    bool m_selecting = false;
    QStringList m_ids;
};

} // namespace quillmere
