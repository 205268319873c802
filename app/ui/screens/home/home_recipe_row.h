#pragma once

#include "database/schema_rows.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace quillmere {

class AppContext;
class HomeSectionTitle;
class RecipeCardGrid;
class RecipeListModel;
class RecipeThumbnailCache;

// One row of recipe cards on the desktop home ("Jump back in", "Favorites"): as many cards as
// the width allows (two to ten), never scrolling sideways, with "See all" when the list holds
// more. Nothing at all shows for an empty list. The cards' model takes each new list by
// comparing, so a change redraws only what moved. Owned by the home's content list; GUI thread.
class HomeRecipeRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeRecipeRow)

public:
    HomeRecipeRow(AppContext& context, RecipeThumbnailCache& thumbnails, const QString& title,
        std::function<void()> seeAll, QWidget* parent = nullptr);

    void setRecipes(const QList<Recipe>& recipes);
    // The width W of the home's content list.
    void setAvailableWidth(double width);

    int cardsShown() const;
    RecipeCardGrid* grid() const { return m_grid; }
    HomeSectionTitle* sectionTitle() const { return m_title; }
    const QList<Recipe>& recipes() const { return m_recipes; }

private:
    void relayout();

    AppContext& m_context;
    std::function<void()> m_seeAll;
    HomeSectionTitle* m_title = nullptr;
    RecipeCardGrid* m_grid = nullptr;
    RecipeListModel* m_model = nullptr;
    QList<Recipe> m_recipes;
    double m_width = 0;
    int m_cards = 2;
};

} // namespace quillmere
