#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QStackedLayout;

namespace quillmere {

class ElidedLabel;
class EmptyState;
class MasterDetailLayout;
class RecipeListRow;
class RecipeRowList;
class RecipeScreen;
class SearchHintState;
class SearchScreen;
class ToolbarSearchField;

// The search page from 900 px of window: the "Search" header with the result count, the toolbar
// field, and the body (the hint, progress, the error, no results, or the rows with the chosen
// one highlighted and a context menu). With two panes it is the master of a master-detail
// split ("search") beside the chosen recipe, else a centred column at most 760 wide. Owned by its
// screen, which makes a new one when the two-pane form changes; UI thread.
class SearchDesktopView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchDesktopView)

public:
    static constexpr int kColumnMaxWidth = 760;

    SearchDesktopView(SearchScreen& screen, bool twoPane, QWidget* parent = nullptr);

    void refresh();

    QLineEdit* field() const;
    ElidedLabel* countLabel() const { return m_count; }
    RecipeRowList* rows() const { return m_rows; }
    RecipeListRow* rowDelegate() const { return m_rowDelegate; }
    SearchHintState* hintState() const { return m_hint; }
    EmptyState* noResults() const { return m_noResults; }
    QLabel* errorLabel() const { return m_error; }
    QWidget* currentPage() const;
    MasterDetailLayout* masterDetail() const { return m_split; }
    RecipeScreen* detail() const;
    QWidget* column() const { return m_column; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildColumn();
    void showDetail();

    SearchScreen& m_screen;
    QWidget* m_column = nullptr;
    ToolbarSearchField* m_field = nullptr;
    ElidedLabel* m_count = nullptr;
    QStackedLayout* m_stack = nullptr;
    SearchHintState* m_hint = nullptr;
    QWidget* m_loading = nullptr;
    QWidget* m_errorPage = nullptr;
    QLabel* m_error = nullptr;
    EmptyState* m_noResults = nullptr;
    RecipeRowList* m_rows = nullptr;
    RecipeListRow* m_rowDelegate = nullptr;
    MasterDetailLayout* m_split = nullptr;
    QPointer<RecipeScreen> m_detail;
};

} // namespace quillmere
