#pragma once

#include "ui/screens/shopping/shopping_item_row.h"
#include "utils/keyed_list_model.h"

#include <QList>
#include <QSet>
#include <QStringList>

namespace quillmere {

using KeyedShoppingRows = KeyedListModel<ShoppingItemRow, &ShoppingItemRow::key>;

// The rows of the shopping item list, keyed by ShoppingItemRow::key. A new layout is taken by
// comparing it with the one shown: removals and insertions go out in runs, a change of order as
// one layout change with the persistent indexes moved, edited rows as dataChanged; never a
// reset, so the view keeps its scroll position. The selection marks and the permissions the
// delegate paints are set apart and touch only the rows they change. Owned by the screen; UI
// thread.
class ShoppingItemModel final : public KeyedShoppingRows {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingItemModel)

public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        KindRole,
        SelectedRole,
    };

    explicit ShoppingItemModel(QObject* parent = nullptr);

    // The next layout; a repeated key keeps only its first row.
    void setRows(QList<ShoppingItemRow> rows) { takeRows(std::move(rows)); }

    void setSelection(const QStringList& selectedIds);
    bool selectionMode() const { return !m_selected.isEmpty(); }
    bool isSelected(const QString& id) const { return m_selected.contains(id); }
    // The current list's permissions, as the rows draw and react to them.
    void setPermissions(bool canEdit, bool canCheck);
    bool canEdit() const { return m_canEdit; }
    bool canCheck() const { return m_canCheck; }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void announceAll();

    QSet<QString> m_selected;
    bool m_canEdit = true;
    bool m_canCheck = true;
};

} // namespace quillmere
