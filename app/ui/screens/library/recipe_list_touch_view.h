#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace quillmere {

class AccentFab;
class RecipeListBody;
class RecipeListScreen;
class TouchFieldButton;
class TouchSearchField;

// The recipe list below 900 px of window: the large title with the view-size menu, the search
// row with the tag and sort buttons (or, while selecting, the close button, the count and
// "Select all"), the cards or rows under pull-to-refresh, and the add button. Owned by its
// screen, which makes a new one when the selection starts or ends; UI thread.
class RecipeListTouchView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeListTouchView)

public:
    RecipeListTouchView(RecipeListScreen& screen, QWidget* parent = nullptr);

    void refresh();

    RecipeListBody* body() const { return m_body; }
    AccentFab* addButton() const { return m_fab; }
    QLabel* selectionTitle() const { return m_selectionTitle; }
    TouchFieldButton* tagButton() const { return m_tags; }
    TouchFieldButton* sortButton() const { return m_sort; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildTopBar();
    void placeFab();

    RecipeListScreen& m_screen;
    int m_side = 16;
    RecipeListBody* m_body = nullptr;
    AccentFab* m_fab = nullptr;
    QLabel* m_selectionTitle = nullptr;
    TouchFieldButton* m_tags = nullptr;
    TouchFieldButton* m_sort = nullptr;
    QPushButton* m_viewSize = nullptr;
};

} // namespace quillmere
