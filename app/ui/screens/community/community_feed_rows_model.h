#pragma once

#include <QAbstractListModel>
#include <QPointer>

namespace quillmere {

// The rows a feed view shows over one feed model: in a grid, row r holds the items r × columns
// to r × columns + columns − 1 (a short last row keeps its empty cells); in the list one item
// a row. While a page loads, one more row holds the progress indicator. Changes of the feed
// become row insertions, removals and data changes, never a reset. Owned by the feed view's
// owner; GUI thread.
class CommunityFeedRowsModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityFeedRowsModel)

public:
    enum Role { FirstItemRole = Qt::UserRole + 1, ItemCountRole, LoadingRowRole };

    explicit CommunityFeedRowsModel(QObject* parent = nullptr);

    // The feed shown; none shows no rows.
    void setSource(QAbstractItemModel* source);
    QAbstractItemModel* source() const { return m_source; }
    void setColumns(int columns);
    int columns() const { return m_columns; }
    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    bool isLoadingRow(int row) const;
    // The items of a row: the first item's row in the feed and how many follow (0 for the progress row).
    int firstItemOf(int row) const { return row * m_columns; }
    int itemCountOf(int row) const;
    // The row that shows the feed's item.
    int rowOfItem(int item) const { return item / m_columns; }

private:
    int itemRows() const;
    // Brings the rows in step with the feed; rows from `firstChanged` on show other items now.
    void sync(int firstChanged);

    QPointer<QAbstractItemModel> m_source;
    QList<QMetaObject::Connection> m_connections;
    int m_columns = 1;
    bool m_loading = false;
    int m_rows = 0; // the rows announced so far
};

} // namespace quillmere
