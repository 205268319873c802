#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

namespace quillmere {

class IngredientLinesModel;
class IngredientLinesView;

// The editor's ingredients tab: the title with its add menu and Sort Order (or Done in sort
// mode), the list of lines and the two add buttons. A new line takes the focus. Owned by the
// recipe editor page; UI thread.
class EditorIngredientsPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditorIngredientsPage)

public:
    EditorIngredientsPage(IngredientLinesModel& model, bool linkingEnabled, QWidget* parent = nullptr);

    void addIngredient();
    void addHeading();
    void toggleSortMode();
    bool isSortMode() const;

    IngredientLinesView* linesView() const { return m_view; }
    QToolButton* addMenuButton() const { return m_addMenu; }
    QPushButton* sortButton() const { return m_sort; }
    QPushButton* doneButton() const { return m_done; }
    QWidget* addButtons() const { return m_addButtons; }

signals:
    void linkRecipeRequested(const QString& lineId, const QString& text);
    // The add buttons should come into view (after an ingredient line was added).
    void addButtonsWanted(QWidget* buttons);

private:
    void showMode();

    IngredientLinesModel& m_model;
    IngredientLinesView* m_view = nullptr;
    QLabel* m_title = nullptr;
    QToolButton* m_addMenu = nullptr;
    QPushButton* m_sort = nullptr;
    QPushButton* m_done = nullptr;
    QWidget* m_addButtons = nullptr;
};

} // namespace quillmere
