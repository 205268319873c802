#pragma once

#include "ui/widgets/app_refresh_indicator.h"
#include "ui/widgets/recipe_cards/recipe_card_grid.h"
#include "ui/widgets/recipe_cards/recipe_list_row.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QStackedLayout;

namespace quillmere {

class AppContext;
class EmptyState;
class RecipeListController;
class RecipeRowList;
class RecipeThumbnailCache;
class ScrollOffsets;

// The body of the recipe list: a spinner while the pipeline waits, the empty state, or the
// recipes as cards or rows over the controller's model. It is the list's keyboard focus holder
// ("recipeListNav"): the views inside never take the focus, so none of an item view's own keys
// (type-ahead, Home/End, page keys, its select-all) runs; each key goes to the controller's table
// and what it ignores goes on to the parent. Owned by its layout; UI thread.
class RecipeListBody final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeListBody)

public:
    struct Options {
        bool rowsOnly = false; // the pane's master: rows whatever the view size
        double tileWidth = 250;
        double spacing = 16;
        EdgePadding gridPadding;
        QString gridKey;
        int rowsMaxWidth = 0;
        int rowsMinSide = 8;
        QString rowsKey;
        // Touch layouts pull to refresh; none: no indicator.
        std::optional<AppRefreshIndicator::Action> refresh;
        AppRefreshIndicator::Account account;
        // What an unfiltered empty list's button does.
        std::function<void()> onAddRecipe;
    };
    using Pick = std::function<void(const QString& recipeId)>;
    struct Handlers {
        Pick onPick;       // a click or tap
        Pick onLongPress;  // none: long presses do nothing
        Pick onFavorite;
        RecipeCardGrid::ContextMenuBuilder contextMenu;
    };

    RecipeListBody(AppContext& context, RecipeListController& controller, RecipeThumbnailCache& thumbnails,
        ScrollOffsets& offsets, Options options, Handlers handlers, QWidget* parent = nullptr);

    // Shows what the controller's phase and view size call for now.
    void refresh();

    RecipeCardGrid* grid() const { return m_grid; }
    RecipeRowList* rows() const { return m_rows; }
    EmptyState* emptyState() const { return m_empty; }
    QWidget* currentPage() const;
    AppRefreshIndicator* gridRefresh() const { return m_gridRefresh; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showEmpty(bool filtered);

    AppContext& m_context;
    RecipeListController& m_controller;
    Options m_options;
    Handlers m_handlers;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_loading = nullptr;
    EmptyState* m_empty = nullptr;
    std::optional<bool> m_emptyFiltered;
    RecipeCardGrid* m_grid = nullptr;
    RecipeRowList* m_rows = nullptr;
    RecipeListRow* m_rowDelegate = nullptr;
    QWidget* m_gridPage = nullptr;
    QWidget* m_rowsPage = nullptr;
    AppRefreshIndicator* m_gridRefresh = nullptr;
};

} // namespace quillmere
