#pragma once

#include <QWidget>

class QHBoxLayout;

namespace quillmere {

class QuickAccessScreen;
class ToolbarIconButton;

// The three menu buttons of quick access, in this order: view size (its icon the size in
// force), filter (marked while the list is narrowed) and sort. Made again on each refresh, so
// the icons follow the state. Owned by its view's title bar; UI thread.
class QuickAccessToolbar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickAccessToolbar)

public:
    explicit QuickAccessToolbar(QuickAccessScreen& screen, QWidget* parent = nullptr);

    void refresh();

    ToolbarIconButton* viewSizeButton() const { return m_viewSize; }
    ToolbarIconButton* filterButton() const { return m_filter; }
    ToolbarIconButton* sortButton() const { return m_sort; }

private:
    QuickAccessScreen& m_screen;
    QHBoxLayout* m_row = nullptr;
    ToolbarIconButton* m_viewSize = nullptr;
    ToolbarIconButton* m_filter = nullptr;
    ToolbarIconButton* m_sort = nullptr;
};

} // namespace quillmere
