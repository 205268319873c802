#pragma once

#include "database/schema_rows.h"

#include <QAbstractListModel>
#include <QList>
#include <QStringList>

#include <functional>

namespace quillmere {

// The aisles of the categories tab in their order, each shown by the title the tab words for
// it (the stored name is NameRole). Rows can be moved (a drag in the list view
// moves them through moveRows); a move reorders the rows at once and reports the new order of
// ids, which the tab stores. Owned by the categories tab; GUI thread.
class ShoppingCategoriesModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingCategoriesModel)

public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, IsDefaultRole, LookKeyRole };
    using Title = std::function<QString(const QString& id, const QString& name)>;

    explicit ShoppingCategoriesModel(Title title = {}, QObject* parent = nullptr)
        : QAbstractListModel(parent)
        , m_title(std::move(title))
    {
    }

    void setCategories(QList<ShoppingCategory> categories);
    const QList<ShoppingCategory>& categories() const { return m_categories; }
    QStringList ids() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    // Moves one row to stand before `destinationChild` (a move down to b lands at b - 1).
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
        int destinationChild) override;

signals:
    // The rows were moved; the ids in their new order.
    void reordered(const QStringList& idsInOrder);

private:
    Title m_title;
    QList<ShoppingCategory> m_categories;
};

} // namespace quillmere
