/*
 * Keeps the categories in display order and tells the view about each change. A load replaces the
 * whole list through setCategories, while a drag or a key press moves one row through moveRows. A
 * move changes the list in memory first and only then emits the new order for storing, so the view
 * never waits for the database.
 */
#include "ui/screens/settings/shopping_categories_model.h"

namespace quillmere {

void ShoppingCategoriesModel::setCategories(QList<ShoppingCategory> categories)
{
    // A reset makes the view drop its current index, so a caller that wants to keep it must set it
    // again afterwards.
    beginResetModel();
    m_categories = std::move(categories);
    endResetModel();
}

QStringList ShoppingCategoriesModel::ids() const
{
    QStringList ids;
    ids.reserve(m_categories.size());
    for (const ShoppingCategory& category : m_categories)
        ids.append(category.id);
    return ids;
}

int ShoppingCategoriesModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so a row has no children.
    return parent.isValid() ? 0 : int(m_categories.size());
}

QVariant ShoppingCategoriesModel::data(const QModelIndex& index, int role) const
{
    // Turns away indexes of another model or past the end, so the at() below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ShoppingCategory& category = m_categories.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return m_title ? m_title(category.id, category.name) : category.name;
    case NameRole:
        return category.name;
    case IdRole:
        return category.id;
    case IsDefaultRole:
        return category.isDefault;
    case LookKeyRole:
        // The emoji and colour go by the id, or by the name of a row without one.
        return category.id.isEmpty() ? category.name : category.id;
    default:
        return {};
    }
}

Qt::ItemFlags ShoppingCategoriesModel::flags(const QModelIndex& index) const
{
    // Drops land between rows, never on one.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

bool ShoppingCategoriesModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
    const QModelIndex& destinationParent, int destinationChild)
{
    const int rows = int(m_categories.size());
    if (sourceParent.isValid() || destinationParent.isValid() || count != 1 || sourceRow < 0 || sourceRow >= rows
        || destinationChild < 0 || destinationChild > rows || destinationChild == sourceRow
        || destinationChild == sourceRow + 1)
        return false;
    // Qt names the gap the row goes to, counted before the row is taken out, while QList::move
    // wants the final position. With A B C D, moving row 0 to gap 3 gives to = 2 and the order B C
    // A D.
    if (!beginMoveRows({}, sourceRow, sourceRow, {}, destinationChild))
        return false;
    const int to = destinationChild > sourceRow ? destinationChild - 1 : destinationChild;
    m_categories.move(sourceRow, to);
    endMoveRows();
    // Sent after endMoveRows, so that listeners find the model consistent.
    emit reordered(ids());
    return true;
}

} // namespace quillmere

#include "moc_shopping_categories_model.cpp"
