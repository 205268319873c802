/*
 * Serves a flat list of tags to a view and lays a separate list of ticked ids over it. setTags()
 * and setTickedIds() replace the two independently, and data() joins them by tag id at each read,
 * so a ticked id without a row has no effect.
 */
#include "ui/widgets/tag_picker/tag_list_model.h"

#include <algorithm>

namespace quillmere {

TagListModel::TagListModel(QObject* parent) : QAbstractListModel(parent) {}

int TagListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_tags.size());
}

QVariant TagListModel::data(const QModelIndex& index, int role) const
{
    // Rejects an index of another model, out of range or with a parent, which keeps the row lookup
    // below within m_tags.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Tag& tag = m_tags[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return tag.name;
    case Qt::AccessibleTextRole:
        return tag.icon ? *tag.icon + u' ' + tag.name : tag.name;
    case IdRole:
        return tag.id;
    case IconRole:
        return tag.icon.value_or(QString());
    case ColorTextRole:
        return tag.color ? QVariant(*tag.color) : QVariant();
    case TickedRole:
        return m_ticked.contains(tag.id);
    case Qt::CheckStateRole:
        return m_ticked.contains(tag.id) ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

Qt::ItemFlags TagListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Checkable but not selectable. There is no setData() here, so ticks change through
    // setTickedIds() alone.
    return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
}

void TagListModel::setTags(const QList<Tag>& tags)
{
    // Sizes are compared first because std::equal reads as many entries from m_tags as tags has.
    const bool sameRows = tags.size() == m_tags.size()
        && std::equal(tags.cbegin(), tags.cend(), m_tags.cbegin(),
            [](const Tag& a, const Tag& b) { return a.id == b.id; });
    if (!sameRows) {
        beginResetModel();
        m_tags = tags;
        endResetModel();
        return;
    }
    for (int row = 0; row < tags.size(); ++row) {
        if (tags[row] == m_tags[row])
            continue;
        m_tags[row] = tags[row];
        emit dataChanged(index(row), index(row));
    }
}

void TagListModel::setTickedIds(const QStringList& ids)
{
    m_ticked = ids;
    // With no rows, the last index would be row -1, so nothing is signalled.
    if (!m_tags.isEmpty())
        emit dataChanged(index(0), index(int(m_tags.size()) - 1), {TickedRole, Qt::CheckStateRole});
}

} // namespace quillmere

#include "moc_tag_list_model.cpp"
