/*
 * Serves a flat list of taxonomy items to the view, with the marks kept apart as a list of ids.
 * Changing the marks therefore leaves the rows alone and only announces MarkedRole, while new
 * items reset the model.
 */
#include "ui/widgets/taxonomy_picker/taxonomy_list_model.h"

namespace quillmere {

TaxonomyListModel::TaxonomyListModel(QObject* parent) : QAbstractListModel(parent) {}

int TaxonomyListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list has rows only under the root; a valid parent is an item and has no children.
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant TaxonomyListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TaxonomyItem& item = m_items[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return item.name;
    case Qt::AccessibleTextRole:
        return item.emoji + u' ' + item.name;
    case IdRole:
        return item.id;
    case EmojiRole:
        return item.emoji;
    case CustomRole:
        return item.isCustom;
    case MarkedRole:
        // Looked up by id on each request, so marks survive setItems() and may name ids that have
        // no row.
        return m_marked.contains(item.id);
    default:
        return {};
    }
}

void TaxonomyListModel::setItems(const QList<TaxonomyItem>& items)
{
    beginResetModel();
    m_items = items;
    endResetModel();
}

void TaxonomyListModel::setMarkedIds(const QStringList& ids)
{
    m_marked = ids;
    // An empty model has no first or last index to announce; the ids are still stored for the next
    // items.
    if (!m_items.isEmpty())
        emit dataChanged(index(0), index(int(m_items.size()) - 1), {MarkedRole});
}

} // namespace quillmere

#include "moc_taxonomy_list_model.cpp"
