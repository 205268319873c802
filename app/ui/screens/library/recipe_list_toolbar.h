#pragma once

#include <QWidget>

class QLabel;

namespace quillmere {

class RecipeListScreen;
class ToolbarIconButton;
class ToolbarSearchField;

// The desktop toolbar of the recipe list: the search field, the tag button with its count, the
// sort menu and, in the full form, the grid/list switch. The compact form heads the list pane.
// Owned by its layout; UI thread.
class RecipeListToolbar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeListToolbar)

public:
    RecipeListToolbar(RecipeListScreen& screen, bool compact, QWidget* parent = nullptr);

    // Brings the tag badge and the view switch in line with the list.
    void refresh();

    ToolbarSearchField* searchField() const { return m_search; }
    ToolbarIconButton* tagButton() const { return m_tags; }
    QLabel* tagBadge() const { return m_badge; }
    ToolbarIconButton* sortButton() const { return m_sort; }
    ToolbarIconButton* gridSegment() const { return m_grid; }
    ToolbarIconButton* listSegment() const { return m_list; }

private:
    void rebuildButtons();

    RecipeListScreen& m_screen;
    bool m_compact = false;
    ToolbarSearchField* m_search = nullptr;
    ToolbarIconButton* m_tags = nullptr;
    QLabel* m_badge = nullptr;
    ToolbarIconButton* m_sort = nullptr;
    ToolbarIconButton* m_grid = nullptr;
    ToolbarIconButton* m_list = nullptr;
    QWidget* m_buttons = nullptr;
};

} // namespace quillmere
