#pragma once

#include "database/schema_rows.h"

#include <QAbstractListModel>
#include <QList>
#include <QStringList>

namespace quillmere {

// The cards of the tag page in the order the tag watch lists them. A drop moves the row at once
// (Qt's moveRows rule: the destination counts in the list before the move, so a move down lands
// one above it) and reports the new order once, for one write. Owned by the tag page; UI thread.
class TagOrderModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TagOrderModel)

public:
    enum Role { IdRole = Qt::UserRole + 1, ColorRole, IconRole };
    static inline const QString kMimeType = QStringLiteral("application/x-quillmere-tag-row");

    explicit TagOrderModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column, const QModelIndex& parent) override;
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
        int destinationChild) override;

    // A list with the same ids in the same order only refreshes the rows' data, so a delivery
    // after a drop does not reset the view.
    void setTags(const QList<Tag>& tags);
    const QList<Tag>& tags() const { return m_tags; }
    QStringList ids() const;

signals:
    // After a move by the user, with the whole new order.
    void reordered(const QStringList& orderedIds);

private:
    QList<Tag> m_tags;
};

} // namespace quillmere
