#pragma once

#include <QWidget>

class QStackedLayout;

namespace quillmere {

class QuickAccessEmptyState;
class QuickAccessScreen;
class QuickAccessToolbar;
class RecipeCardGrid;
class RecipeListRow;
class RecipeRowList;

// Quick access below 900 px of window: the large title with the three menus over a spinner
// (first load only), the filter's empty state, the recipe rows (small) or the card grid (medium
// and large) with the planned and pinned badges. Owned by its screen; UI thread.
class QuickAccessTouchView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickAccessTouchView)

public:
    QuickAccessTouchView(QuickAccessScreen& screen, QWidget* parent = nullptr);

    void refresh();

    QuickAccessToolbar* toolbar() const { return m_toolbar; }
    RecipeCardGrid* grid() const { return m_grid; }
    RecipeRowList* rows() const { return m_rows; }
    QuickAccessEmptyState* emptyState() const { return m_empty; }
    QWidget* currentPage() const;

private:
    QuickAccessScreen& m_screen;
    int m_side = 16;
    QuickAccessToolbar* m_toolbar = nullptr;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_loading = nullptr;
    QuickAccessEmptyState* m_empty = nullptr;
    RecipeCardGrid* m_grid = nullptr;
    RecipeRowList* m_rows = nullptr;
    RecipeListRow* m_rowDelegate = nullptr;
    QString m_gridKey;
};

} // namespace quillmere
