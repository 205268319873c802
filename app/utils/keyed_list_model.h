#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

namespace quillmere {

// A list model whose rows carry a text key (the member `Key` of `Row`), kept unique. A new list
// is taken by comparing it with the one shown: removals and insertions go out in runs, a change
// of order as one layout change with the persistent indexes moved, edited rows (by `==`) as
// dataChanged; never a reset, so views keep their selection and scroll position. A subclass
// adds its roles and marks, and follows rows coming and going through the hooks. GUI thread,
// like any model.
template <typename Row, QString Row::*Key>
class KeyedListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    const QList<Row>& rows() const { return m_rows; }
    const Row* rowAt(int row) const { return row >= 0 && row < m_rows.size() ? &m_rows[row] : nullptr; }
    // The row of a key, or -1.
    int rowOf(const QString& key) const { return m_rowOf.value(key, -1); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }

protected:
    // The next list; a repeated key keeps only its first row.
    void takeRows(QList<Row> next)
    {
        // A re-run after an edit mostly brings the same keys in the same order: then only the
        // edits are announced, without the hashes the moves need (the shown keys have no
        // repeats, so neither has the list).
        const bool sameOrder = next.size() == m_rows.size()
            && std::equal(next.cbegin(), next.cend(), m_rows.cbegin(),
                [](const Row& a, const Row& b) { return a.*Key == b.*Key; });
        if (!sameOrder) {
            next = withoutRepeatedKeys(std::move(next));
            QHash<QString, int> nextRow;
            nextRow.reserve(next.size());
            for (int i = 0; i < next.size(); ++i)
                nextRow.insert(next[i].*Key, i);
            QSet<QString> known;
            known.reserve(m_rows.size());
            for (const Row& row : std::as_const(m_rows))
                known.insert(row.*Key);
            removeMissing(nextRow);
            reorderKept(nextRow);
            insertNew(next, known);
        }
        announceEdits(next);
    }

    // A list from another source: one reset.
    void resetRows(QList<Row> next)
    {
        beginResetModel();
        m_rows = withoutRepeatedKeys(std::move(next));
        reindex();
        rowsReset();
        endResetModel();
    }

    // One row's new value in its place (found by its key): a dataChanged for that row only.
    // False when the key is not shown.
    bool replaceRow(Row value)
    {
        const int row = rowOf(value.*Key);
        if (row < 0)
            return false;
        if (!(m_rows[row] == value)) {
            m_rows[row] = std::move(value);
            rowEdited(row);
            emit dataChanged(index(row), index(row));
        }
        return true;
    }

    // Between the begin and end of a removal, while the rows still stand.
    virtual void rowsLeaving(int /*first*/, int /*last*/) {}
    // Between the begin and end of an insertion, once the rows stand.
    virtual void rowsArriving(int /*first*/, int /*last*/) {}
    // After a row took the edited value, before dataChanged goes out.
    virtual void rowEdited(int /*row*/) {}
    // Inside a reset, once the new rows stand.
    virtual void rowsReset() {}

private:
    static QList<Row> withoutRepeatedKeys(QList<Row> rows)
    {
        QSet<QString> seen;
        seen.reserve(rows.size());
        rows.removeIf([&seen](const Row& row) {
            if (seen.contains(row.*Key))
                return true;
            seen.insert(row.*Key);
            return false;
        });
        return rows;
    }

    // From the end, so the rows of a run not yet removed keep their numbers.
    void removeMissing(const QHash<QString, int>& next)
    {
        int row = int(m_rows.size()) - 1;
        bool removed = false;
        while (row >= 0) {
            if (next.contains(m_rows[row].*Key)) {
                --row;
                continue;
            }
            const int last = row;
            while (row > 0 && !next.contains(m_rows[row - 1].*Key))
                --row;
            beginRemoveRows({}, row, last);
            rowsLeaving(row, last);
            m_rows.remove(row, last - row + 1);
            endRemoveRows();
            removed = true;
            --row;
        }
        if (removed)
            reindex();
    }

    void reorderKept(const QHash<QString, int>& next)
    {
        std::vector<int> place(std::size_t(m_rows.size()));
        for (qsizetype i = 0; i < m_rows.size(); ++i)
            place[std::size_t(i)] = next.value(m_rows[i].*Key);
        if (std::is_sorted(place.cbegin(), place.cend()))
            return;
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        // Rows may be large values: the order is found over their numbers and each row moves once.
        std::vector<int> order(place.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        std::sort(order.begin(), order.end(), [&place](int a, int b) { return place[std::size_t(a)] < place[std::size_t(b)]; });
        std::vector<int> newRowOf(order.size());
        QList<Row> sorted;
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

    // The kept rows now stand in the new order, so every place where the lists differ starts a
    // run of new rows.
    void insertNew(const QList<Row>& next, const QSet<QString>& known)
    {
        bool inserted = false;
        for (int i = 0; i < next.size(); ++i) {
            if (i < m_rows.size() && m_rows[i].*Key == next[i].*Key)
                continue;
            int end = i;
            while (end < next.size() && !known.contains(next[end].*Key))
                ++end;
            if (end == i)
                continue; // cannot happen while the kept rows follow the new order
            beginInsertRows({}, i, end - 1);
            m_rows.insert(i, end - i, Row());
            std::copy(next.cbegin() + i, next.cbegin() + end, m_rows.begin() + i);
            rowsArriving(i, end - 1);
            endInsertRows();
            inserted = true;
            i = end - 1;
        }
        if (inserted)
            reindex();
    }

    // Takes over the edited rows of `next`.
    void announceEdits(QList<Row>& next)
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
                rowEdited(row);
                ++row;
            }
            emit dataChanged(index(first), index(row - 1));
        }
    }

    void reindex()
    {
        m_rowOf.clear();
        m_rowOf.reserve(m_rows.size());
        for (int i = 0; i < m_rows.size(); ++i)
            m_rowOf.insert(m_rows[i].*Key, i);
    }

    QList<Row> m_rows;
    QHash<QString, int> m_rowOf;
};

} // namespace quillmere
