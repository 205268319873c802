/*
 * Groups the items of a flat source model into view rows of up to m_columns items, with one
 * further row while loading. Source signals and setters all lead to sync(), which turns the
 * difference between the wanted row count and m_rows, the count last announced to views, into row
 * signals.
 */
#include "ui/screens/community/community_feed_rows_model.h"

#include <algorithm>

namespace quillmere {

CommunityFeedRowsModel::CommunityFeedRowsModel(QObject* parent) : QAbstractListModel(parent) {}

void CommunityFeedRowsModel::setSource(QAbstractItemModel* source)
{
    if (source == m_source)
        return;
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_source = source;
    if (m_source) {
        // The source signals after its own change, so sync() already sees the new item count. With
        // 3 columns an insert at item 7 touches the rows from 2 on.
        const auto changedFrom = [this](const QModelIndex&, int first, int) { sync(first / m_columns); };
        m_connections = {
            connect(m_source, &QAbstractItemModel::rowsInserted, this, changedFrom),
            connect(m_source, &QAbstractItemModel::rowsRemoved, this, changedFrom),
            connect(m_source, &QAbstractItemModel::modelReset, this, [this] { sync(0); }),
            connect(m_source, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& from, const QModelIndex&) { sync(from.row() / m_columns); }),
        };
    }
    sync(0);
}

void CommunityFeedRowsModel::setColumns(int columns)
{
    columns = std::max(1, columns);
    if (columns == m_columns)
        return;
    m_columns = columns;
    sync(0);
}

void CommunityFeedRowsModel::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    sync(itemRows());
}

int CommunityFeedRowsModel::itemRows() const
{
    const int items = m_source ? m_source->rowCount() : 0;
    // Rounds up: 7 items in 3 columns give 9 / 3 = 3 rows, and 0 items give none.
    return (items + m_columns - 1) / m_columns;
}

int CommunityFeedRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

bool CommunityFeedRowsModel::isLoadingRow(int row) const
{
    return m_loading && row == itemRows();
}

int CommunityFeedRowsModel::itemCountOf(int row) const
{
    const int items = m_source ? m_source->rowCount() : 0;
    return std::clamp(items - row * m_columns, 0, m_columns);
}

QVariant CommunityFeedRowsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case FirstItemRole:
        return firstItemOf(index.row());
    case ItemCountRole:
        return itemCountOf(index.row());
    case LoadingRowRole:
        return isLoadingRow(index.row());
    default:
        return {};
    }
}

// Growing from 4 to 9 items in 3 columns while loading: m_rows is 3, rows 4 and kept 3, so rows 1
// and 2 are reported changed (the old loading row now holds items) and row 3 is inserted. Removal
// comes first and insertion last, so dataChanged names only rows present both before and after.
void CommunityFeedRowsModel::sync(int firstChanged)
{
    const int rows = itemRows() + (m_loading ? 1 : 0);
    const int kept = std::min(rows, m_rows);
    if (rows < m_rows) {
        beginRemoveRows({}, rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    }
    if (firstChanged < kept)
        emit dataChanged(index(std::max(0, firstChanged)), index(kept - 1));
    if (rows > m_rows) {
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    }
}

} // namespace quillmere

#include "moc_community_feed_rows_model.cpp"
