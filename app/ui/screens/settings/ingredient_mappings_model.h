#pragma once

#include "services/shopping/ingredient_mapping_rows.h"

#include <QAbstractListModel>
#include <QList>

namespace quillmere {

// The mappings shown on the Ingredient Mappings tab, one row each. Owned by the tab; GUI thread.
class IngredientMappingsModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IngredientMappingsModel)

public:
    enum Role { CategoryIdRole = Qt::UserRole + 1, IsDefaultRole };

    explicit IngredientMappingsModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void setRows(QList<IngredientMappingRow> rows);
    const QList<IngredientMappingRow>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<IngredientMappingRow> m_rows;
};

} // namespace quillmere
