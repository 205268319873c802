#pragma once

#include "services/community/community_recipe_hierarchy.h"
#include "services/community/community_records.h"

#include <QAbstractListModel>
#include <QSet>

#include <memory>

namespace quillmere {

class AppLocalizations;

// The recipe cards of the publication page, one row per card of the recipe hierarchy (a recipe
// may have several). Rows carry the recipe's position, depth, title, meta text, rating and
// picture, and whether choosing is on and the recipe chosen. Choosing changes data only, never
// rows. Owned by the page; GUI thread.
class CommunityRecipeCardModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityRecipeCardModel)

public:
    enum Role {
        IndexRole = Qt::UserRole + 1,
        DepthRole,
        SubRecipeRole,
        HasSubRecipesRole,
        MetaRole,
        RatingRole,
        ImagePathRole,
        SelectionModeRole,
        SelectedRole,
    };

    explicit CommunityRecipeCardModel(std::shared_ptr<const AppLocalizations> l10n, QObject* parent = nullptr);

    void setRecipes(const QList<CommunityRecipe>& recipes);
    void setSelection(bool selectionMode, const QSet<int>& selected);

    // "10m prep · 4 servings · 7 ingredients": each part only when it has something to say.
    static QString metaText(const AppLocalizations& l10n, const CommunityRecipe& recipe);

    const QList<CommunityRecipeCard>& cards() const { return m_cards; }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<const AppLocalizations> m_l10n;
    QList<CommunityRecipe> m_recipes;
    QList<CommunityRecipeCard> m_cards;
    QStringList m_meta; // per recipe
    bool m_selectionMode = false;
    QSet<int> m_selected;
};

} // namespace quillmere
