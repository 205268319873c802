#pragma once

#include "ui/screens/shopping/shopping_item_row.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QStringList>

namespace quillmere {

// The rows of the shopping item list, keyed by ShoppingItemRow::key. A new layout is taken by
// comparing it with the one shown: removals and insertions go out in runs, a change of order as
// one layout change with the persistent indexes moved, edited rows as dataChanged; never a
// reset, so the view keeps its scroll position. The selection marks and the permissions the
// delegate paints are set apart and touch only the rows they change. Owned by the screen; UI
// thread.
class ShoppingItemModel final : public QAbstractListModel {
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
    void setRows(QList<ShoppingItemRow> rows);
    const QList<ShoppingItemRow>& rows() const { return m_rows; }
    const ShoppingItemRow* rowAt(int row) const;
    int rowOf(const QString& key) const { return m_rowOf.value(key, -1); }

    void setSelection(const QStringList& selectedIds);
    bool selectionMode() const { return !m_selected.isEmpty(); }
    bool isSelected(const QString& id) const { return m_selected.contains(id); }
    // The current list's permissions, as the rows draw and react to them.
    void setPermissions(bool canEdit, bool canCheck);
    bool canEdit() const { return m_canEdit; }
    bool canCheck() const { return m_canCheck; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void removeMissing(const QHash<QString, int>& next);
    void reorderKept(const QHash<QString, int>& next);
    void insertNew(const QList<ShoppingItemRow>& next, const QSet<QString>& known);
    // Takes over the edited rows of `next`.
    void announceEdits(QList<ShoppingItemRow>& next);
    void reindex();
    void announceAll();

    QList<ShoppingItemRow> m_rows;
    QHash<QString, int> m_rowOf;
    QSet<QString> m_selected;
    bool m_canEdit = true;
    bool m_canCheck = true;
};

} // namespace quillmere
