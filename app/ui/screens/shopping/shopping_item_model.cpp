#include "ui/screens/shopping/shopping_item_model.h"

#include <algorithm>
#include <vector>

namespace quillmere {

ShoppingItemModel::ShoppingItemModel(QObject* parent) : QAbstractListModel(parent) {}

void ShoppingItemModel::setRows(QList<ShoppingItemRow> rows)
{
    QSet<QString> seen;
    rows.removeIf([&seen](const ShoppingItemRow& row) {
        if (seen.contains(row.key))
            return true;
        seen.insert(row.key);
        return false;
    });
    const bool sameOrder = rows.size() == m_rows.size()
        && std::equal(rows.cbegin(), rows.cend(), m_rows.cbegin(),
            [](const ShoppingItemRow& a, const ShoppingItemRow& b) { return a.key == b.key; });
    if (!sameOrder) {
        QHash<QString, int> nextRow;
        nextRow.reserve(rows.size());
        for (int i = 0; i < rows.size(); ++i)
            nextRow.insert(rows[i].key, i);
        QSet<QString> known;
        known.reserve(m_rows.size());
        for (const ShoppingItemRow& row : std::as_const(m_rows))
            known.insert(row.key);
        removeMissing(nextRow);
        reorderKept(nextRow);
        insertNew(rows, known);
    }
    announceEdits(rows);
}

// From the end, so the rows of a run not yet removed keep their numbers.
void ShoppingItemModel::removeMissing(const QHash<QString, int>& next)
{
    int row = int(m_rows.size()) - 1;
    bool removed = false;
    while (row >= 0) {
        if (next.contains(m_rows[row].key)) {
            --row;
            continue;
        }
        const int last = row;
        while (row > 0 && !next.contains(m_rows[row - 1].key))
            --row;
        beginRemoveRows({}, row, last);
        m_rows.remove(row, last - row + 1);
        endRemoveRows();
        removed = true;
        --row;
    }
    if (removed)
        reindex();
}

void ShoppingItemModel::reorderKept(const QHash<QString, int>& next)
{
    std::vector<int> place(std::size_t(m_rows.size()));
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        place[std::size_t(i)] = next.value(m_rows[i].key);
    if (std::is_sorted(place.cbegin(), place.cend()))
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Rows are large values: the order is found over their numbers and each row moves once.
    std::vector<int> order(place.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::sort(order.begin(), order.end(), [&place](int a, int b) { return place[std::size_t(a)] < place[std::size_t(b)]; });
    std::vector<int> newRowOf(order.size());
    QList<ShoppingItemRow> sorted;
    sorted.reserve(m_rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        newRowOf[std::size_t(order[i])] = int(i);
        sorted.append(std::move(m_rows[order[i]]));
    }
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from) {
        to.append(index.row() < int(newRowOf.size()) ? createIndex(newRowOf[std::size_t(index.row())], index.column())
                                                     : QModelIndex());
    }
    m_rows = std::move(sorted);
    changePersistentIndexList(from, to);
    reindex();
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// The kept rows now stand in the new order, so every place where the lists differ starts a run
// of new rows.
void ShoppingItemModel::insertNew(const QList<ShoppingItemRow>& next, const QSet<QString>& known)
{
    bool inserted = false;
    for (int i = 0; i < next.size(); ++i) {
        if (i < m_rows.size() && m_rows[i].key == next[i].key)
            continue;
        int end = i;
        while (end < next.size() && !known.contains(next[end].key))
            ++end;
        if (end == i)
            continue;
        beginInsertRows({}, i, end - 1);
        m_rows.insert(i, end - i, ShoppingItemRow());
        std::copy(next.cbegin() + i, next.cbegin() + end, m_rows.begin() + i);
        endInsertRows();
        inserted = true;
        i = end - 1;
    }
    if (inserted)
        reindex();
}

void ShoppingItemModel::announceEdits(QList<ShoppingItemRow>& next)
{
    const int count = int(std::min(next.size(), m_rows.size()));
    int row = 0;
    while (row < count) {
        if (m_rows[row] == next[row]) {
            ++row;
            continue;
        }
        const int first = row;
        while (row < count && !(m_rows[row] == next[row])) {
            m_rows[row] = std::move(next[row]);
            ++row;
        }
        emit dataChanged(index(first), index(row - 1));
    }
}

void ShoppingItemModel::reindex()
{
    m_rowOf.clear();
    m_rowOf.reserve(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i)
        m_rowOf.insert(m_rows[i].key, i);
}

const ShoppingItemRow* ShoppingItemModel::rowAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows[row] : nullptr;
}

void ShoppingItemModel::announceAll()
{
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1));
}

void ShoppingItemModel::setSelection(const QStringList& selectedIds)
{
    QSet<QString> next(selectedIds.cbegin(), selectedIds.cend());
    if (next == m_selected)
        return;
    const bool modeChanged = next.isEmpty() != m_selected.isEmpty();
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

int ShoppingItemModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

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
