#pragma once

#include "ui/screens/library/quick_access_controller.h"
#include "ui/widgets/recipe_cards/recipe_list_model.h"
#include "ui/widgets/recipe_cards/scroll_offsets.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace quillmere {

class AppContext;
class RecipeThumbnailCache;

// "/recipes/quick-access": today's planned recipes, the current cookbook's pinned recipes and
// its most recently viewed, each once, with a filter, a sort and three view sizes that last as
// long as the screen. The state is the widget-free QuickAccessController; this screen loads it
// again after every committed change of the recipes table and of the selected cookbook, keeps
// the touch cards' model and badges, runs the menus and opens recipes, and shows the desktop
// view from 900 px of window, the touch view below. Owned by the router view; UI thread.
class QuickAccessScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickAccessScreen)

public:
    explicit QuickAccessScreen(AppContext& context, QWidget* parent = nullptr);
    ~QuickAccessScreen() override;

    QuickAccessController& controller() { return *m_controller; }
    AppContext& context() { return m_context; }
    RecipeThumbnailCache& thumbnails() { return *m_thumbnails; }
    ScrollOffsets& offsets() { return m_offsets; }
    // The shown items as cards, with the planned and pinned badges (touch layout).
    RecipeListModel& touchModel() { return m_touchModel; }

    void setWindowWidthOverride(std::optional<double> width);
    bool isDesktop() const;
    bool usesNavRail() const;
    QWidget* layoutView() const { return m_view; }

    void open(const QString& recipeId);
    void showViewSizeMenu(QWidget* anchor);
    void showFilterMenu(QWidget* anchor);
    void showSortMenu(QWidget* anchor);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    double windowWidth() const;
    void rebuild();
    void refresh();
    QString cookbookId() const;

    AppContext& m_context;
    std::unique_ptr<QuickAccessController> m_controller;
    std::unique_ptr<RecipeThumbnailCache> m_thumbnails;
    RecipeListModel m_touchModel;
    ScrollOffsets m_offsets;
    std::optional<double> m_windowWidthOverride;
    std::optional<std::pair<bool, bool>> m_form; // desktop, rail
    QWidget* m_view = nullptr;
};

} // namespace quillmere
