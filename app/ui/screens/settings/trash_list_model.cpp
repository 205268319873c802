/*
 * Holds the trash rows for a Qt view and turns each new full list into change signals. setRecipes
 * compares the new list with the held one and picks one of four outcomes: nothing, row removals,
 * row insertions or a model reset. data, roleNames and ids then serve the held rows. Changes to
 * m_recipes happen between a begin call and its matching end call, as attached views require.
 */
#include "ui/screens/settings/trash_list_model.h"

namespace quillmere {

TrashListModel::TrashListModel(QObject* parent) : QAbstractListModel(parent) {}

int TrashListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_recipes.size());
}

QVariant TrashListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TrashedRecipe& recipe = m_recipes.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return recipe.title;
    case IdRole:
        return recipe.id;
    case ImagePathRole:
        return recipe.imagePath;
    case DeletedAtRole:
        // A missing deletion time becomes an invalid QVariant, which the delegate turns back into
        // an empty optional.
        return recipe.deletedAt ? QVariant(*recipe.deletedAt) : QVariant();
    default:
        return {};
    }
}

QHash<int, QByteArray> TrashListModel::roleNames() const
{
    return {{Qt::DisplayRole, "title"}, {IdRole, "id"}, {ImagePathRole, "imagePath"}, {DeletedAtRole, "deletedAt"}};
}

QStringList TrashListModel::ids() const
{
    QStringList ids;
    ids.reserve(m_recipes.size());
    for (const TrashedRecipe& recipe : m_recipes)
        ids.append(recipe.id);
    return ids;
}

bool TrashListModel::isSubsequence(const QList<TrashedRecipe>& small, const QList<TrashedRecipe>& large)
{
    // Greedy walk: `at` is the next element of `small` still to be found. [A, D] against [A, B, C,
    // D] ends at 2, the full size, so it matches.
    qsizetype at = 0;
    for (const TrashedRecipe& recipe : large) {
        if (at < small.size() && small.at(at) == recipe)
            ++at;
    }
    return at == small.size();
}

void TrashListModel::setRecipes(const QList<TrashedRecipe>& recipes)
{
    if (recipes == m_recipes)
        return;
    if (recipes.size() < m_recipes.size() && isSubsequence(recipes, m_recipes)) {
        // Runs of dropped rows from the bottom up, so the rows above keep their numbers.
        qsizetype kept = recipes.size() - 1;
        for (qsizetype row = m_recipes.size() - 1; row >= 0;) {
            if (kept >= 0 && recipes.at(kept) == m_recipes.at(row)) {
                --kept;
                --row;
                continue;
            }
            // When [A, B, C, D] becomes [A, D], D matches, then `first` moves from 2 to 1 and rows
            // 1 to 2 go in one removal.
            qsizetype first = row;
            while (first > 0 && !(kept >= 0 && recipes.at(kept) == m_recipes.at(first - 1)))
                --first;
            beginRemoveRows({}, int(first), int(row));
            m_recipes.remove(first, row - first + 1);
            endRemoveRows();
            row = first - 1;
        }
        return;
    }
    if (recipes.size() > m_recipes.size() && isSubsequence(m_recipes, recipes)) {
        for (qsizetype row = 0; row < recipes.size(); ++row) {
            if (row < m_recipes.size() && m_recipes.at(row) == recipes.at(row))
                continue;
            beginInsertRows({}, int(row), int(row));
            m_recipes.insert(row, recipes.at(row));
            endInsertRows();
        }
        return;
    }
    // Edited or reordered recipes, and additions mixed with removals, end up here.
    beginResetModel();
    m_recipes = recipes;
    endResetModel();
}

} // namespace quillmere

#include "moc_trash_list_model.cpp"
