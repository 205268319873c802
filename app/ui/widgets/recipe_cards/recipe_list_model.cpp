#include "ui/widgets/recipe_cards/recipe_list_model.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace quillmere {

namespace {

QList<RecipeSummary> withoutRepeatedIds(QList<RecipeSummary> recipes)
{
    QSet<QString> seen;
    seen.reserve(recipes.size());
    recipes.removeIf([&seen](const RecipeSummary& recipe) {
        if (seen.contains(recipe.id))
            return true;
        seen.insert(recipe.id);
        return false;
    });
    return recipes;
}

} // namespace

RecipeListModel::RecipeListModel(QObject* parent) : QAbstractListModel(parent) {}

void RecipeListModel::resetRecipes(QList<RecipeSummary> recipes)
{
    beginResetModel();
    m_rows = withoutRepeatedIds(std::move(recipes));
    m_revisions.clear();
    for (const RecipeSummary& row : std::as_const(m_rows))
        bumpRevision(row.id);
    reindex();
    endResetModel();
}

void RecipeListModel::setRecipes(QList<RecipeSummary> recipes)
{
    // A re-run after an edit mostly brings the same recipes in the same order: then only the
    // edits are announced, without the hashes the moves need (the shown ids have no repeats,
    // so neither has the list).
    const bool sameOrder = recipes.size() == m_rows.size()
        && std::equal(recipes.cbegin(), recipes.cend(), m_rows.cbegin(),
            [](const RecipeSummary& a, const RecipeSummary& b) { return a.id == b.id; });
    if (sameOrder) {
        announceEdits(recipes);
        return;
    }
    const QList<RecipeSummary> next = withoutRepeatedIds(std::move(recipes));
    QHash<QString, int> nextRow;
    nextRow.reserve(next.size());
    for (int i = 0; i < next.size(); ++i)
        nextRow.insert(next[i].id, i);
    QSet<QString> known;
    known.reserve(m_rows.size());
    for (const RecipeSummary& row : std::as_const(m_rows))
        known.insert(row.id);

    removeMissing(nextRow);
    reorderKept(nextRow);
    insertNew(next, known);
    announceEdits(next);
}

// From the end, so the rows of a run not yet removed keep their numbers.
void RecipeListModel::removeMissing(const QHash<QString, int>& next)
{
    int row = int(m_rows.size()) - 1;
    while (row >= 0) {
        if (next.contains(m_rows[row].id)) {
            --row;
            continue;
        }
        const int last = row;
        while (row > 0 && !next.contains(m_rows[row - 1].id))
            --row;
        beginRemoveRows({}, row, last);
        for (int gone = row; gone <= last; ++gone)
            m_revisions.remove(m_rows[gone].id);
        m_rows.remove(row, last - row + 1);
        endRemoveRows();
        --row;
    }
    reindex();
}

void RecipeListModel::reorderKept(const QHash<QString, int>& next)
{
    const auto before = [&next](const RecipeSummary& a, const RecipeSummary& b) { return next[a.id] < next[b.id]; };
    if (std::is_sorted(m_rows.cbegin(), m_rows.cend(), before))
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<RecipeSummary> sorted = m_rows;
    std::sort(sorted.begin(), sorted.end(), before);
    QHash<QString, int> sortedRow;
    sortedRow.reserve(sorted.size());
    for (int i = 0; i < sorted.size(); ++i)
        sortedRow.insert(sorted[i].id, i);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from)
        to.append(index.row() < m_rows.size() ? createIndex(sortedRow[m_rows[index.row()].id], index.column()) : QModelIndex());
    m_rows = std::move(sorted);
    changePersistentIndexList(from, to);
    reindex();
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// The kept rows now stand in the new list's order, so every place where the two lists differ
// starts a run of new recipes.
void RecipeListModel::insertNew(const QList<RecipeSummary>& next, const QSet<QString>& known)
{
    bool inserted = false;
    for (int i = 0; i < next.size(); ++i) {
        if (i < m_rows.size() && m_rows[i].id == next[i].id)
            continue;
        int end = i;
        while (end < next.size() && !known.contains(next[end].id))
            ++end;
        if (end == i)
            continue; // cannot happen while the kept rows follow the new order
        beginInsertRows({}, i, end - 1);
        m_rows.insert(i, end - i, RecipeSummary());
        std::copy(next.cbegin() + i, next.cbegin() + end, m_rows.begin() + i);
        for (int added = i; added < end; ++added)
            bumpRevision(next[added].id);
        endInsertRows();
        inserted = true;
        i = end - 1;
    }
    if (inserted)
        reindex();
}

void RecipeListModel::announceEdits(const QList<RecipeSummary>& next)
{
    const int count = int(std::min(next.size(), m_rows.size()));
    int row = 0;
    while (row < count) {
        if (m_rows[row] == next[row]) {
            ++row;
            continue;
        }
        const int first = row;
        while (row < count && !(m_rows[row] == next[row])) {
            m_rows[row] = next[row];
            bumpRevision(next[row].id);
            ++row;
        }
        emit dataChanged(index(first), index(row - 1));
    }
}

void RecipeListModel::reindex()
{
    m_rowOf.clear();
    m_rowOf.reserve(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i)
        m_rowOf.insert(m_rows[i].id, i);
}

const RecipeSummary* RecipeListModel::recipeAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows[row] : nullptr;
}

int RecipeListModel::rowOf(const QString& id) const
{
    return m_rowOf.value(id, -1);
}

quint64 RecipeListModel::revisionAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_revisions.value(m_rows[row].id) : 0;
}

void RecipeListModel::bumpRevision(const QString& id)
{
    m_revisions.insert(id, ++m_lastRevision);
}

// One dataChanged per run of neighbouring rows: ending a selection of the whole list would
// otherwise announce every row on its own.
void RecipeListModel::announceRows(const QSet<QString>& ids, int role)
{
    std::vector<int> rows;
    rows.reserve(std::size_t(ids.size()));
    for (const QString& id : ids) {
        if (const int row = rowOf(id); row >= 0)
            rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t end = i + 1;
        while (end < rows.size() && rows[end] == rows[end - 1] + 1)
            ++end;
        emit dataChanged(index(rows[i]), index(rows[end - 1]), {role});
        i = end;
    }
}

void RecipeListModel::setSelectionMode(bool selecting)
{
    if (selecting == m_selectionMode)
        return;
    m_selectionMode = selecting;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {SelectionModeRole});
}

void RecipeListModel::setSelectedIds(const QSet<QString>& ids)
{
    // Selecting all and ending a selection, the common cases, change every row of one side:
    // no sets are built for them.
    QSet<QString> changed;
    if (m_selected.isEmpty()) {
        changed = ids;
    } else if (ids.isEmpty()) {
        changed = m_selected;
    } else {
        for (const QString& id : ids)
            if (!m_selected.contains(id))
                changed.insert(id);
        for (const QString& id : std::as_const(m_selected))
            if (!ids.contains(id))
                changed.insert(id);
    }
    m_selected = ids;
    announceRows(changed, SelectedRole);
}

void RecipeListModel::setSelection(bool selecting, const QSet<QString>& ids)
{
    if (selecting == m_selectionMode) {
        setSelectedIds(ids);
        return;
    }
    m_selectionMode = selecting;
    m_selected = ids;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {SelectionModeRole, SelectedRole});
}

void RecipeListModel::setActiveId(const QString& id)
{
    if (id == m_activeId)
        return;
    const QSet<QString> changed{m_activeId, id};
    m_activeId = id;
    announceRows(changed, ActiveRole);
}

void RecipeListModel::setBadges(const QHash<QString, RecipeCardBadge>& badges)
{
    QSet<QString> changed;
    for (auto it = badges.cbegin(); it != badges.cend(); ++it)
        if (!m_badges.contains(it.key()) || !(m_badges[it.key()] == it.value()))
            changed.insert(it.key());
    for (auto it = m_badges.cbegin(); it != m_badges.cend(); ++it)
        if (!badges.contains(it.key()))
            changed.insert(it.key());
    m_badges = badges;
    announceRows(changed, BadgeRole);
}

int RecipeListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RecipeListModel::data(const QModelIndex& index, int role) const
{
    const RecipeSummary* recipe = index.isValid() ? recipeAt(index.row()) : nullptr;
    if (!recipe)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return recipe->title;
    case IdRole:
        return recipe->id;
    case FavoriteRole:
        return recipe->isFavorite;
    case SelectedRole:
        return m_selected.contains(recipe->id);
    case SelectionModeRole:
        return m_selectionMode;
    case ActiveRole:
        return !m_activeId.isEmpty() && recipe->id == m_activeId;
    case BadgeRole:
        if (const auto badge = m_badges.constFind(recipe->id); badge != m_badges.cend())
            return QVariant::fromValue(*badge);
        return {};
    default:
        return {};
    }
}

QHash<int, QByteArray> RecipeListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(IdRole, "recipeId");
    names.insert(FavoriteRole, "favorite");
    names.insert(SelectedRole, "selected");
    names.insert(SelectionModeRole, "selectionMode");
    names.insert(ActiveRole, "active");
    names.insert(BadgeRole, "badge");
    return names;
}

} // namespace quillmere

#include "moc_recipe_list_model.cpp"
