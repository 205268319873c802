#pragma once

#include <QWidget>

namespace quillmere {

class RecipeStreamBody;
class RecipeStreamScreen;
class ToolbarIconButton;

// The favourites or recently viewed page below 900 px of window: a top bar with a back button
// when the page was pushed, the large title and the search button, over the body, where a
// failed stream shows "Error: " and its text. Owned by its screen; UI thread.
class RecipeStreamTouchView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeStreamTouchView)

public:
    RecipeStreamTouchView(RecipeStreamScreen& screen, QWidget* parent = nullptr);

    void refresh();

    RecipeStreamBody* body() const { return m_body; }
    ToolbarIconButton* searchButton() const { return m_search; }

private:
    RecipeStreamScreen& m_screen;
    RecipeStreamBody* m_body = nullptr;
    ToolbarIconButton* m_search = nullptr;
};

} // namespace quillmere
