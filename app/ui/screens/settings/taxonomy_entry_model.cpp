/*
 * Serves a flat, read-only list of taxonomy rows to a view, by role. setRows() swaps the list
 * inside a model reset, and data() and rowCount() read from it.
 */
#include "ui/screens/settings/taxonomy_entry_model.h"

namespace quillmere {

TaxonomyEntryModel::TaxonomyEntryModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int TaxonomyEntryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant TaxonomyEntryModel::data(const QModelIndex& index, int role) const
{
    // Refuses invalid, foreign or out-of-range indexes, so the lookup below stays within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TaxonomyEntryRow& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return row.name;
    case IdRole: return row.id;
    case EmojiRole: return row.emoji;
    case BuiltInRole: return row.builtIn;
    default: return {};
    }
}

QHash<int, QByteArray> TaxonomyEntryModel::roleNames() const
{
    return {{Qt::DisplayRole, "name"}, {IdRole, "id"}, {EmojiRole, "emoji"}, {BuiltInRole, "builtIn"}};
}

void TaxonomyEntryModel::setRows(QList<TaxonomyEntryRow> rows)
{
    // The reset makes views drop their selection and indexes, which may no longer fit the new
    // rows.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

} // namespace quillmere

#include "moc_taxonomy_entry_model.cpp"
