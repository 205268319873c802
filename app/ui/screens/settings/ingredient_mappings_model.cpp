/*
 * Serves a flat list of mapping rows to the view, replaced as a whole by setRows() and read back
 * by role.
 */
#include "ui/screens/settings/ingredient_mappings_model.h"

namespace quillmere {

// The swap has to stay between the two reset calls, which make views drop their old indexes; an
// index kept across it may name another row or none.
void IngredientMappingsModel::setRows(QList<IngredientMappingRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int IngredientMappingsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant IngredientMappingsModel::data(const QModelIndex& index, int role) const
{
    // Rejects invalid, foreign and out-of-range indexes, so at() below stays within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const IngredientMappingRow& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.ingredient;
    case CategoryIdRole:
        return row.categoryId;
    case IsDefaultRole:
        return row.isDefault;
    default:
        return {};
    }
}

} // namespace quillmere

#include "moc_ingredient_mappings_model.cpp"
