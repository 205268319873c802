/*
 * Adds to the keyed recipe rows the marks that views paint, and a revision number for each row's
 * content. The setters work out which ids differ, store the new state and then emit dataChanged;
 * that order matters because a view may call data() from within the signal. The base list reports
 * its own changes through the four row hooks, which keep the revisions in step. Marks are stored
 * by id, apart from the rows, so they do not depend on row positions.
 */
#include "ui/widgets/recipe_cards/recipe_list_model.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace quillmere {

RecipeListModel::RecipeListModel(QObject* parent) : KeyedRecipeList(parent) {}

void RecipeListModel::fetchMore(const QModelIndex& parent)
{
    // The check also covers an unset callback; calling an empty std::function would throw.
    if (canFetchMore(parent))
        m_more();
}

// Reads the ids from rows(), so it has to run while the leaving rows are still in the list.
// Selection and badges are left alone: a recipe that comes back carries them again.
void RecipeListModel::rowsLeaving(int first, int last)
{
    for (int gone = first; gone <= last; ++gone)
        m_revisions.remove(rows()[gone].id);
}

// The counterpart of rowsLeaving: the new rows must already be in the list when this runs.
void RecipeListModel::rowsArriving(int first, int last)
{
    for (int added = first; added <= last; ++added)
        bumpRevision(rows()[added].id);
}

void RecipeListModel::rowEdited(int row)
{
    bumpRevision(rows()[row].id);
}

void RecipeListModel::rowsReset()
{
    // Drops the ids of the old source, but m_lastRevision keeps counting, so a recipe present in
    // both lists still gets a new number.
    m_revisions.clear();
    for (const RecipeSummary& row : rows())
        bumpRevision(row.id);
}

quint64 RecipeListModel::revisionAt(int row) const
{
    const RecipeSummary* recipe = rowAt(row);
    return recipe ? m_revisions.value(recipe->id) : 0;
}

void RecipeListModel::bumpRevision(const QString& id)
{
    // Incremented before use, so the first number is 1 and 0 stays free for "no such row".
    m_revisions.insert(id, ++m_lastRevision);
}

// One dataChanged per run of neighbouring rows: ending a selection of the whole list would
// otherwise announce every row on its own.
void RecipeListModel::announceRows(const QSet<QString>& ids, int role)
{
    std::vector<int> touched;
    touched.reserve(std::size_t(ids.size()));
    for (const QString& id : ids) {
        // Ids without a row are passed over, so callers may hand in recipes that are not shown.
        if (const int row = rowOf(id); row >= 0)
            touched.push_back(row);
    }
    // A set has no order, and runs can be found only among ascending rows: 2, 3, 4 and 7 go out as
    // 2 to 4 and 7.
    std::sort(touched.begin(), touched.end());
    for (std::size_t i = 0; i < touched.size();) {
        std::size_t end = i + 1;
        while (end < touched.size() && touched[end] == touched[end - 1] + 1)
            ++end;
        emit dataChanged(index(touched[i]), index(touched[end - 1]), {role});
        i = end;
    }
}

void RecipeListModel::setSelectionMode(bool selecting)
{
    if (selecting == m_selectionMode)
        return;
    m_selectionMode = selecting;
    // An empty list has no valid first or last index to announce.
    if (!rows().isEmpty())
        emit dataChanged(index(0), index(int(rows().size()) - 1), {SelectionModeRole});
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
        // Both directions are needed: going from {a, b} to {b, c} changes a, which is cleared, and
        // c, which is set, but not b.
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
    // With the mode unchanged, the cheaper path announces just the rows whose selection differs.
    if (selecting == m_selectionMode) {
        setSelectedIds(ids);
        return;
    }
    m_selectionMode = selecting;
    m_selected = ids;
    if (!rows().isEmpty())
        emit dataChanged(index(0), index(int(rows().size()) - 1), {SelectionModeRole, SelectedRole});
}

void RecipeListModel::setActiveId(const QString& id)
{
    if (id == m_activeId)
        return;
    // The old row loses the mark and the new one gains it; either id may be empty or not shown.
    const QSet<QString> changed{m_activeId, id};
    m_activeId = id;
    announceRows(changed, ActiveRole);
}

void RecipeListModel::setBadges(const QHash<QString, RecipeCardBadge>& badges)
{
    QSet<QString> changed;
    // contains() comes first because operator[] would insert a default badge for a missing key.
    for (auto it = badges.cbegin(); it != badges.cend(); ++it)
        if (!m_badges.contains(it.key()) || !(m_badges[it.key()] == it.value()))
            changed.insert(it.key());
    // The second pass finds badges that were taken away, which the first cannot see.
    for (auto it = m_badges.cbegin(); it != m_badges.cend(); ++it)
        if (!badges.contains(it.key()))
            changed.insert(it.key());
    m_badges = badges;
    announceRows(changed, BadgeRole);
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
        // The empty id stands for no active recipe and must not match a row.
        return !m_activeId.isEmpty() && recipe->id == m_activeId;
    case BadgeRole:
        if (const auto badge = m_badges.constFind(recipe->id); badge != m_badges.cend())
            return QVariant::fromValue(*badge);
        // An invalid variant tells the card that there is no badge to paint.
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
