#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace quillmere {

// The trash screen's selection: the ids in the order they were picked and whether select mode is
// on. A plain value without widgets, so its rules are tested on their own; UI thread.
class TrashSelection final {
public:
    const QStringList& ids() const { return m_ids; }
    bool selectMode() const { return m_selectMode; }
    bool contains(const QString& id) const { return m_ids.contains(id); }
    qsizetype count() const { return m_ids.size(); }

    // A long press: select mode with the id picked.
    void enter(const QString& id);
    // A tap in select mode; the last id taken away ends select mode.
    void toggle(const QString& id);
    // Every listed id, the picked ones keeping their place.
    void selectAll(const QStringList& listed);
    void clear();
    // After every change of the list: ids no longer listed drop out; select mode stays.
    void prune(const QStringList& listed);

private:
    QStringList m_ids;
    bool m_selectMode = false;
};

} // namespace quillmere
