#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QStackedWidget;
class QVBoxLayout;

namespace quillmere {

class AppContext;
class EmptyCookbookState;

// The page of "/": the selected cookbook's name over its recipes, or the empty-cookbook view
// while it holds none. A failed read shows the error on the page; the shell around it stays
// usable. The desktop dashboard and the phone home grow from here. Owned by the router view;
// UI thread.
class HomeScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeScreen)

public:
    enum class Shown { Loading, Error, Empty, Recipes };

    explicit HomeScreen(AppContext& context, QWidget* parent = nullptr);

    Shown shown() const { return m_shown; }
    QString title() const;
    QLabel* errorLabel() const { return m_error; }
    EmptyCookbookState* emptyState() const { return m_empty; }
    QListWidget* recipeList() const { return m_list; }

private:
    void refresh();
    void showPart(Shown shown, QWidget* page);

    AppContext& m_context;
    Shown m_shown = Shown::Loading;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_header = nullptr;
    QStackedWidget* m_body = nullptr;
    QLabel* m_loading = nullptr;
    QLabel* m_error = nullptr;
    EmptyCookbookState* m_empty = nullptr;
    QListWidget* m_list = nullptr;
};

} // namespace quillmere
