#pragma once

#include "database/schema_rows.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QListView;

namespace quillmere {

class AppContext;
class RecipeSearchModel;

// The search field and recipe list the add-meal sheet and the recipe picker share: the whole
// library (not trashed, most recently updated first) from the app's one live query, kept to the
// titles that contain the search text at every keystroke, one RecipeSelectTile per row, and "No
// recipes found" or "No recipes yet" when nothing is left. A tap on a row reports its recipe.
// Owned by its sheet; GUI thread.
class RecipeSearchList final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeSearchList)

public:
    RecipeSearchList(AppContext& context, std::function<void(const Recipe&)> onPick, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return m_search; }
    QListView* list() const { return m_list; }
    RecipeSearchModel* model() const { return m_model; }
    // The empty-list line while it shows, else empty.
    QString emptyText() const;

private:
    void showRecipes();
    void showEmptyState();

    AppContext& m_context;
    std::function<void(const Recipe&)> m_onPick;
    QLineEdit* m_search = nullptr;
    QListView* m_list = nullptr;
    QLabel* m_empty = nullptr;
    RecipeSearchModel* m_model = nullptr;
};

} // namespace quillmere
