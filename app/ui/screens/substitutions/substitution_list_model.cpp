/*
 * Keeps the shown entries in one list and the opened ones in a set of ingredient names. Replacing
 * the list leaves the set alone, so an entry that a search hides and later brings back is still
 * open. The row-based calls translate a row into its name before touching the set.
 */
#include "ui/screens/substitutions/substitution_list_model.h"

namespace quillmere {

SubstitutionListModel::SubstitutionListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int SubstitutionListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is an entry, and entries have no children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant SubstitutionListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const IngredientSubEntry& entry = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return entry.ingredient;
    case CategoryRole:
        return entry.category;
    case SubstituteCountRole:
        return int(entry.substitutes.size());
    case ExpandedRole:
        return m_expanded.contains(entry.ingredient);
    default:
        return {};
    }
}

QHash<int, QByteArray> SubstitutionListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(CategoryRole, "category");
    names.insert(SubstituteCountRole, "substituteCount");
    names.insert(ExpandedRole, "expanded");
    return names;
}

void SubstitutionListModel::setEntries(QList<IngredientSubEntry> entries)
{
    // Rows may change entirely, so views drop their indexes between the two reset calls.
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

bool SubstitutionListModel::isExpanded(int row) const
{
    return row >= 0 && row < m_entries.size() && m_expanded.contains(m_entries.at(row).ingredient);
}

void SubstitutionListModel::setExpanded(int row, bool expanded)
{
    // An unchanged state returns early, so no needless change signal goes out.
    if (row < 0 || row >= m_entries.size() || isExpanded(row) == expanded)
        return;
    const QString& name = m_entries.at(row).ingredient;
    if (expanded)
        m_expanded.insert(name);
    else
        m_expanded.remove(name);
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {ExpandedRole});
}

void SubstitutionListModel::toggleExpanded(int row)
{
    // For a row out of range `isExpanded` gives false and `setExpanded` then returns without
    // effect.
    setExpanded(row, !isExpanded(row));
}

} // namespace quillmere

#include "moc_substitution_list_model.cpp"
