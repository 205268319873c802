#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractButton;

namespace quillmere {

class MasterDetailLayout;
class PageHeader;
class RecipeListBody;
class RecipeListScreen;
class RecipeListToolbar;
class RecipeScreen;

// The recipe list from 900 px of window: a page header with the toolbar over the grid or the
// rows, or, while a recipe is open beside the list, a master-detail split ("recipes") of the
// rows under a pane header and the embedded recipe keyed by its id. No pull-to-refresh and no
// floating add button here. Owned by its screen, which makes a new one when the pane opens or
// closes; UI thread.
class RecipeListDesktopView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeListDesktopView)

public:
    RecipeListDesktopView(RecipeListScreen& screen, bool paneOpen, QWidget* parent = nullptr);

    void refresh();

    RecipeListBody* body() const { return m_body; }
    RecipeListToolbar* toolbar() const { return m_toolbar; }
    PageHeader* pageHeader() const { return m_header; }
    MasterDetailLayout* masterDetail() const { return m_split; }
    RecipeScreen* detail() const;
    // The new-recipe control (button, round button or the pane's add button), or null without
    // the add right.
    QAbstractButton* newRecipeControl() const { return m_newRecipe; }
    QAbstractButton* closePaneButton() const { return m_closePane; }

private:
    QWidget* buildPlain();
    QWidget* buildPane();
    QAbstractButton* makeNewRecipeControl(QWidget* parent);
    void showDetail();

    RecipeListScreen& m_screen;
    bool m_paneOpen = false;
    RecipeListBody* m_body = nullptr;
    RecipeListToolbar* m_toolbar = nullptr;
    PageHeader* m_header = nullptr;
    MasterDetailLayout* m_split = nullptr;
    QPointer<RecipeScreen> m_detail;
    QAbstractButton* m_newRecipe = nullptr;
    QAbstractButton* m_closePane = nullptr;
    QString m_subtitle;
    bool m_canAdd = false;
};

} // namespace quillmere
