#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QStackedLayout;

namespace quillmere {

class CentredScrollColumn;
class EmptyState;
class RecipeListRow;
class RecipeRowList;
class SearchHintState;
class SearchResultsView;
class SearchScreen;
class TouchSearchField;

// The search page below 900 px of window: a 64-pixel top bar holding the touch field (after the
// back button when the page was pushed), and the body: the recently viewed recipes while the text
// is empty (the hint when there are none), progress, the error, no results, or the result cards.
// Owned by its screen; UI thread.
class SearchTouchView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchTouchView)

public:
    explicit SearchTouchView(SearchScreen& screen, QWidget* parent = nullptr);

    void refresh();
    void refreshSelection();

    QLineEdit* field() const;
    QWidget* topBar() const { return m_bar; }
    QWidget* currentPage() const;
    SearchHintState* hintState() const { return m_hint; }
    EmptyState* noResults() const { return m_noResults; }
    QLabel* errorLabel() const { return m_error; }
    CentredScrollColumn* recentPage() const { return m_recentPage; }
    RecipeRowList* recentList() const { return m_recentList; }
    SearchResultsView* resultsView() const { return m_results; }

private:
    QWidget* buildRecent(QWidget* parent);

    SearchScreen& m_screen;
    QWidget* m_bar = nullptr;
    TouchSearchField* m_field = nullptr;
    QStackedLayout* m_stack = nullptr;
    CentredScrollColumn* m_recentPage = nullptr;
    RecipeRowList* m_recentList = nullptr;
    RecipeListRow* m_recentRow = nullptr;
    SearchHintState* m_hint = nullptr;
    QWidget* m_loading = nullptr;
    QWidget* m_errorPage = nullptr;
    QLabel* m_error = nullptr;
    EmptyState* m_noResults = nullptr;
    SearchResultsView* m_results = nullptr;
};

} // namespace quillmere
