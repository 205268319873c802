#pragma once

#include "providers/observable.h"

#include <QString>
#include <QStringList>

namespace quillmere {

// The shopping items the user has selected, in the order they were picked. Kept by the
// application context, not the shopping screen: leaving the screen through the sidebar and
// coming back finds the selection as it was. Every change publishes a new list. UI thread.
class ShoppingSelectionNotifier final {
public:
    ShoppingSelectionNotifier() = default;
    ShoppingSelectionNotifier(const ShoppingSelectionNotifier&) = delete;
    ShoppingSelectionNotifier& operator=(const ShoppingSelectionNotifier&) = delete;

    const ValueSource<QStringList>& state() const { return m_ids; }
    const QStringList& ids() const { return m_ids.value(); }
    bool isEmpty() const { return m_ids.value().isEmpty(); }
    bool contains(const QString& id) const { return m_ids.value().contains(id); }

    // No change when the id is already selected.
    void add(const QString& id);
    void toggle(const QString& id);
    void clear();

private:
    Observable<QStringList> m_ids;
};

} // namespace quillmere
