/*
 * Turns a list of recipes into card rows and answers the delegate's questions about them. Rows
 * index m_cards, while m_recipes, m_meta and m_selected go by recipe position; card.index leads
 * from one to the other. setRecipes rebuilds all rows, setSelection only reports changed data.
 */
#include "ui/screens/community/community_recipe_card_model.h"

#include "l10n/app_localizations.h"

namespace quillmere {

CommunityRecipeCardModel::CommunityRecipeCardModel(std::shared_ptr<const AppLocalizations> l10n, QObject* parent)
    : QAbstractListModel(parent)
    , m_l10n(std::move(l10n))
{
}

QString CommunityRecipeCardModel::metaText(const AppLocalizations& l10n, const CommunityRecipe& recipe)
{
    QStringList parts;
    if (recipe.prepTimeMinutes)
        parts.append(l10n.communityPrepTime(int(*recipe.prepTimeMinutes)));
    if (recipe.cookTimeMinutes)
        parts.append(l10n.communityCookTime(int(*recipe.cookTimeMinutes)));
    // Servings arrive as text, and only a whole number is shown: " 4 " counts as 4, while "4-6"
    // fails toInt and is left out.
    if (recipe.servings) {
        bool whole = false;
        const int servings = recipe.servings->trimmed().toInt(&whole);
        if (whole)
            parts.append(l10n.communityServingsCount(servings));
    }
    if (!recipe.ingredients.isEmpty())
        parts.append(l10n.communityIngredientCount(int(recipe.ingredients.size())));
    return parts.join(QStringLiteral(" · "));
}

void CommunityRecipeCardModel::setRecipes(const QList<CommunityRecipe>& recipes)
{
    beginResetModel();
    m_recipes = recipes;
    m_cards = communityRecipeCards(m_recipes);
    // Made once per recipe rather than on each paint; several cards of one recipe share the entry.
    m_meta.clear();
    for (const CommunityRecipe& recipe : m_recipes)
        m_meta.append(metaText(*m_l10n, recipe));
    endResetModel();
}

void CommunityRecipeCardModel::setSelection(bool selectionMode, const QSet<int>& selected)
{
    if (selectionMode == m_selectionMode && selected == m_selected)
        return;
    m_selectionMode = selectionMode;
    m_selected = selected;
    // One recipe may have cards in several rows, so the whole range is reported. With no cards
    // there is no valid index to report, but the selection is still kept.
    if (!m_cards.isEmpty())
        emit dataChanged(index(0), index(int(m_cards.size()) - 1), {SelectionModeRole, SelectedRole});
}

int CommunityRecipeCardModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_cards.size());
}

QVariant CommunityRecipeCardModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_cards.size())
        return {};
    const CommunityRecipeCard& card = m_cards.at(index.row());
    const CommunityRecipe& recipe = m_recipes.at(card.index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return recipe.title;
    case IndexRole: return card.index;
    case DepthRole: return card.depth;
    case SubRecipeRole: return card.isSubRecipe();
    case HasSubRecipesRole: return card.hasSubRecipes;
    case MetaRole: return m_meta.at(card.index);
    case RatingRole: return recipe.rating ? int(*recipe.rating) : 0;
    case ImagePathRole: return recipe.imagePath.value_or(QString());
    case SelectionModeRole: return m_selectionMode;
    // Selection goes by recipe position, so choosing one card marks each card of that recipe.
    case SelectedRole: return m_selected.contains(card.index);
    default: return {};
    }
}

} // namespace quillmere

#include "moc_community_recipe_card_model.cpp"
