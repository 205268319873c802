#include "ui/screens/settings/disabled_recipes_model.h"

#include <QSet>

#include <algorithm>

namespace quillmere {

DisabledRecipesModel::DisabledRecipesModel(QObject* parent) : QAbstractListModel(parent) {}

int DisabledRecipesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant DisabledRecipesModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const DismissedAllergyEntry& row = m_entries.at(index.row());
    const Recipe* found = recipe(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // While the recipe is read, and when it is gone, the id stands in for its title.
        return found ? found->title : row.recipeId;
    case RecipeIdRole:
        return row.recipeId;
    case AllergensRole: {
        QList<int> values;
        for (Allergen allergen : row.allergens)
            values.append(int(allergen));
        return QVariant::fromValue(values);
    }
    case FoundRole:
        return found != nullptr;
    default:
        return {};
    }
}

const Recipe* DisabledRecipesModel::recipe(int row) const
{
    const auto found = m_recipes.constFind(m_entries.at(row).recipeId);
    return found == m_recipes.cend() ? nullptr : &*found;
}

void DisabledRecipesModel::setEntries(const DismissedAllergyWarningsMap& entries)
{
    // The record keeps the order of the ids it holds: a change removes ids, adds ids at the end
    // or edits an id's allergens, so one walk finds each.
    QSet<QString> kept;
    for (const DismissedAllergyEntry& entry : entries)
        kept.insert(entry.recipeId);
    for (int row = int(m_entries.size()) - 1; row >= 0; --row) {
        if (kept.contains(m_entries.at(row).recipeId))
            continue;
        beginRemoveRows({}, row, row);
        m_recipes.remove(m_entries.at(row).recipeId);
        m_entries.removeAt(row);
        endRemoveRows();
    }
    for (int row = 0; row < entries.size(); ++row) {
        const DismissedAllergyEntry& next = entries.at(row);
        if (row < m_entries.size() && m_entries.at(row).recipeId == next.recipeId) {
            if (m_entries.at(row).allergens != next.allergens) {
                m_entries[row].allergens = next.allergens;
                const QModelIndex changed = index(row);
                emit dataChanged(changed, changed, {AllergensRole});
            }
            continue;
        }
        // An id not at its place yet: a new one, or one moved (which the record never does).
        const auto old = std::find_if(m_entries.begin() + row, m_entries.end(),
            [&](const DismissedAllergyEntry& e) { return e.recipeId == next.recipeId; });
        if (old != m_entries.end()) {
            const int from = int(old - m_entries.begin());
            beginRemoveRows({}, from, from);
            m_entries.removeAt(from);
            endRemoveRows();
        }
        beginInsertRows({}, row, row);
        m_entries.insert(row, next);
        endInsertRows();
    }
    if (m_entries.size() > entries.size()) {
        beginRemoveRows({}, int(entries.size()), int(m_entries.size()) - 1);
        m_entries.resize(entries.size());
        endRemoveRows();
    }
}

void DisabledRecipesModel::setRecipes(const QList<Recipe>& recipes)
{
    m_recipes.clear();
    for (const Recipe& recipe : recipes)
        m_recipes.insert(recipe.id, recipe);
    if (!m_entries.isEmpty())
        emit dataChanged(index(0), index(int(m_entries.size()) - 1), {Qt::DisplayRole, Qt::AccessibleTextRole, FoundRole});
}

} // namespace quillmere

#include "moc_disabled_recipes_model.cpp"
