/*
 * Filters the recipes by title without copying them. Titles in lower case sit in a list parallel
 * to the recipes, and the rows shown are indexes into both. New recipes or a changed search text
 * rebuild those indexes inside a model reset, and reads map a row back through them.
 */
#include "ui/screens/planner/recipe_search_model.h"

namespace quillmere {

RecipeSearchModel::RecipeSearchModel(QObject* parent) : QAbstractListModel(parent) {}

void RecipeSearchModel::setRecipes(QList<Recipe> recipes)
{
    m_recipes = std::move(recipes);
    m_lowered.clear();
    m_lowered.reserve(m_recipes.size());
    for (const Recipe& recipe : m_recipes)
        m_lowered.append(recipe.title.toLower());
    m_loaded = true;
    refilter();
}

void RecipeSearchModel::setSearch(const QString& text)
{
    // Without this return the same text would still reset the model, and the attached view with
    // it.
    if (text == m_search)
        return;
    m_search = text;
    refilter();
}

void RecipeSearchModel::refilter()
{
    beginResetModel();
    m_shown.clear();
    const QString needle = m_search.toLower();
    m_shown.reserve(size_t(m_recipes.size()));
    // For "Apple pie", "Soup" and "Pie crust" the search "PIE" leaves the indexes 0 and 2, so row
    // 1 is "Pie crust".
    for (int i = 0; i < int(m_lowered.size()); ++i) {
        if (needle.isEmpty() || m_lowered[i].contains(needle))
            m_shown.push_back(i);
    }
    endResetModel();
}

const Recipe* RecipeSearchModel::recipe(int row) const
{
    // Points into m_recipes and goes stale with the next setRecipes; null for a row out of range,
    // including the -1 of an invalid index.
    return row >= 0 && row < int(m_shown.size()) ? &m_recipes[m_shown[size_t(row)]] : nullptr;
}

int RecipeSearchModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant RecipeSearchModel::data(const QModelIndex& index, int role) const
{
    const Recipe* shown = recipe(index.row());
    if (!shown)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case RawTitleRole: return shown->title;
    case RecipeIdRole: return shown->id;
    default: return {};
    }
}

} // namespace quillmere

#include "moc_recipe_search_model.cpp"
