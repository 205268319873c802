#pragma once

#include "database/schema_rows.h"

#include <QList>
#include <QSet>
#include <QWidget>

#include <functional>

namespace quillmere {

class AppContext;
class HomeSectionTitle;
class RecipeCardGrid;
class RecipeListModel;
class RecipeThumbnailCache;
class SidewaysRow;

// A row of the mobile home ("Jump back in", "Favorites"): the title with "See all" over one
// sideways-scrolling line of at most twelve recipe cards, 196 wide on a wide page and 156
// otherwise; pinned recipes carry the pin badge. Nothing shows for an empty list. Owned by
// the page; GUI thread.
class MobileRecipeCarousel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MobileRecipeCarousel)

public:
    MobileRecipeCarousel(AppContext& context, RecipeThumbnailCache& thumbnails, const QString& title,
        std::function<void()> seeAll, QWidget* parent = nullptr);

    void setRecipes(const QList<Recipe>& recipes, const QSet<QString>& pinnedIds = {});
    void setPageLayout(int inset, bool wide);

    int cardsShown() const;
    double cardWidth() const;
    RecipeCardGrid* grid() const { return m_grid; }
    RecipeListModel* model() const { return m_model; }
    HomeSectionTitle* sectionTitle() const { return m_title; }
    SidewaysRow* row() const { return m_row; }

private:
    void relayout();

    AppContext& m_context;
    HomeSectionTitle* m_title = nullptr;
    SidewaysRow* m_row = nullptr;
    RecipeCardGrid* m_grid = nullptr;
    RecipeListModel* m_model = nullptr;
    bool m_wide = false;
};

} // namespace quillmere
