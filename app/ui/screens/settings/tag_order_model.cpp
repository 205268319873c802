/*
 * Holds the tag list behind a reorderable view and turns drags into single-row moves. mimeData()
 * packs the dragged row, dropMimeData() unpacks and checks it, and moveRows() does the move for
 * both that path and a view that calls it directly. A completed move emits the whole id order,
 * whereas setTags() emits no reordered signal, so loading a list does not look like a user's move.
 */
#include "ui/screens/settings/tag_order_model.h"

#include <QMimeData>

namespace quillmere {

TagOrderModel::TagOrderModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int TagOrderModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_tags.size());
}

QVariant TagOrderModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Tag& tag = m_tags.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return tag.name;
    case IdRole: return tag.id;
    // A tag without a colour or icon gives an invalid QVariant, which a reader can tell from an
    // empty text.
    case ColorRole: return tag.color ? QVariant(*tag.color) : QVariant();
    case IconRole: return tag.icon ? QVariant(*tag.icon) : QVariant();
    default: return {};
    }
}

QHash<int, QByteArray> TagOrderModel::roleNames() const
{
    return {{Qt::DisplayRole, "name"}, {IdRole, "id"}, {ColorRole, "color"}, {IconRole, "icon"}};
}

Qt::ItemFlags TagOrderModel::flags(const QModelIndex& index) const
{
    // The invalid index stands for the space outside the cards. Cards themselves lack the drop
    // flag, so the view offers places between them rather than on top of them.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

Qt::DropActions TagOrderModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

Qt::DropActions TagOrderModel::supportedDragActions() const
{
    return Qt::MoveAction;
}

QStringList TagOrderModel::mimeTypes() const
{
    return {kMimeType};
}

QMimeData* TagOrderModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty() || !indexes.front().isValid())
        return nullptr;
    // The payload reads "address:row", and dropMimeData() depends on that layout. The caller takes
    // ownership of the object.
    auto* data = new QMimeData;
    // The model's own address travels along, so a drop from another list is refused.
    data->setData(kMimeType, QByteArray::number(quintptr(this)) + ':' + QByteArray::number(indexes.front().row()));
    return data;
}

// A drop the view did not move itself: Qt's list view moves rows only for a drag it started.
bool TagOrderModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int, const QModelIndex& parent)
{
    if (action != Qt::MoveAction || !data || !data->hasFormat(kMimeType))
        return false;
    const QList<QByteArray> parts = data->data(kMimeType).split(':');
    // Both the part count and the address must match before the row text is parsed; otherwise from
    // stays -1 and the drop is refused.
    bool ok = parts.size() == 2 && parts[0] == QByteArray::number(quintptr(this));
    const int from = ok ? parts[1].toInt(&ok) : -1;
    if (!ok || from < 0 || from >= m_tags.size())
        return false;
    // A drop on a card inserts before that card; a row of -1 without a card means the end of the
    // list.
    const int to = parent.isValid() ? parent.row() : row < 0 ? int(m_tags.size()) : row;
    moveRows({}, from, 1, {}, to);
    // Moved here already: nothing for the view to remove.
    return false;
}

bool TagOrderModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
    int destinationChild)
{
    if (sourceParent.isValid() || destinationParent.isValid() || count != 1 || sourceRow < 0 || sourceRow >= m_tags.size()
        || destinationChild < 0 || destinationChild > m_tags.size())
        return false;
    // For row 2, destinations 2 and 3 both leave it where it is, so no signal goes out and no
    // write follows.
    if (destinationChild == sourceRow || destinationChild == sourceRow + 1)
        return false; // its own place
    if (!beginMoveRows({}, sourceRow, sourceRow, {}, destinationChild))
        return false;
    // QList::move() wants the final index, which is one lower for a move down because the row
    // leaves its old slot. With A B C D, moving row 0 to destination 3 calls move(0, 2) and gives
    // B C A D; moving row 3 to destination 1 calls move(3, 1) and gives A D B C.
    m_tags.move(sourceRow, destinationChild > sourceRow ? destinationChild - 1 : destinationChild);
    endMoveRows();
    // Sent after endMoveRows(), so listeners find the model in its new, consistent state.
    emit reordered(ids());
    return true;
}

void TagOrderModel::setTags(const QList<Tag>& tags)
{
    // The size is compared first, which keeps the loop's index valid in both lists.
    bool sameIds = tags.size() == m_tags.size();
    for (qsizetype i = 0; sameIds && i < tags.size(); ++i)
        sameIds = tags[i].id == m_tags[i].id;
    if (!sameIds) {
        beginResetModel();
        m_tags = tags;
        endResetModel();
        return;
    }
    // Also catches two empty lists, so the range emitted below has a first and a last row.
    if (tags == m_tags)
        return;
    m_tags = tags;
    emit dataChanged(index(0), index(int(m_tags.size()) - 1));
}

QStringList TagOrderModel::ids() const
{
    QStringList out;
    out.reserve(m_tags.size());
    for (const Tag& tag : m_tags)
        out.append(tag.id);
    return out;
}

} // namespace quillmere

#include "moc_tag_order_model.cpp"
