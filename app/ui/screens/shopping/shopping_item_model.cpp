/*
 * Keeps the selection and the permissions beside the keyed rows and tells the views which rows to
 * repaint when either changes. Selection mode has no flag of its own: it is on while the selected
 * set is not empty.
 */
#include "ui/screens/shopping/shopping_item_model.h"

namespace quillmere {

ShoppingItemModel::ShoppingItemModel(QObject* parent) : KeyedShoppingRows(parent) {}

void ShoppingItemModel::announceAll()
{
    // An empty model has no first or last index to announce, hence the check.
    if (!rows().isEmpty())
        emit dataChanged(index(0), index(int(rows().size()) - 1));
}

void ShoppingItemModel::setSelection(const QStringList& selectedIds)
{
    QSet<QString> next(selectedIds.cbegin(), selectedIds.cend());
    if (next == m_selected)
        return;
    const bool modeChanged = next.isEmpty() != m_selected.isEmpty();
    // Old and new ids together: going from {a, b} to {b, c} announces a, b and c. Ids with no row
    // at present are skipped but stay selected.
    QSet<QString> touched = next;
    touched.unite(m_selected);
    m_selected = std::move(next);
    // Entering or leaving the mode changes every row (the leading box); otherwise only the rows
    // whose mark changed.
    if (modeChanged) {
        announceAll();
        return;
    }
    for (const QString& key : std::as_const(touched)) {
        if (const int row = rowOf(key); row >= 0)
            emit dataChanged(index(row), index(row), {SelectedRole});
    }
}

void ShoppingItemModel::setPermissions(bool canEdit, bool canCheck)
{
    if (canEdit == m_canEdit && canCheck == m_canCheck)
        return;
    m_canEdit = canEdit;
    m_canCheck = canCheck;
    announceAll();
}

// Gives the plain values by role; an invalid index or unknown role yields an empty QVariant.
QVariant ShoppingItemModel::data(const QModelIndex& index, int role) const
{
    const ShoppingItemRow* row = index.isValid() ? rowAt(index.row()) : nullptr;
    if (!row)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return row->isLabel() ? row->label : row->item.name;
    case KeyRole:
        return row->key;
    case KindRole:
        return int(row->kind);
    case SelectedRole:
        return m_selected.contains(row->key);
    default:
        return {};
    }
}

} // namespace quillmere

#include "moc_shopping_item_model.cpp"
