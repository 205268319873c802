#pragma once

#include "ui/screens/library/bulk_recipe_actions.h"
#include "ui/screens/search/search_selection.h"
#include "ui/widgets/context_menu.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;

namespace quillmere {

class AppContext;
class RecipeListModel;
class RecipeThumbnailCache;
class SearchProviders;
struct RecipeSummary;

// The search page ("/search", "q" the text to start with): the field writes the app's search
// text and the body shows the ranked results of the selected cookbook. Desktop from 900 px of
// window (header with the count, rows with the chosen one highlighted, its recipe beside them
// when two panes fit, else a centred column); touch below (recently viewed while the text is
// empty, result cards with a multi-selection and their own bulk bar). The layout is made again
// when the window crosses those widths; the field's text, the chosen recipe and the selection
// live here, the text and results in SearchProviders. Opened without "q", the field shows the
// current search text, so no results sit under an empty field. Owned by the router view; UI thread.
class SearchScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchScreen)

public:
    // What the body shows.
    enum class Body { hint, recent, loading, error, noResults, results };

    SearchScreen(AppContext& context, std::optional<QString> q, QWidget* parent = nullptr);
    ~SearchScreen() override;

    AppContext& context() { return m_context; }
    SearchProviders& search() { return m_search; }
    RecipeThumbnailCache& thumbnails() { return *m_thumbnails; }
    RecipeListModel& results() { return *m_results; }
    RecipeListModel& recent() { return *m_recent; }
    const SearchSelection& selection() const { return m_selection; }
    const std::optional<QString>& chosenId() const { return m_chosenId; }

    // Lays out as if the window were this wide (tests of the narrow layouts); none follows it.
    void setWindowWidthOverride(std::optional<double> width);
    bool isDesktop() const;
    bool isTwoPane() const;
    bool usesNavRail() const;
    bool wasPushed() const { return m_pushed; }
    QWidget* layoutView() const { return m_view; }
    // The field of the layout shown.
    QLineEdit* field() const;
    const QString& fieldText() const { return m_fieldText; }

    Body body() const;
    QString errorText() const;
    // The desktop header's count: while the text is not empty and the results have a value.
    std::optional<qsizetype> resultCount() const;
    // Every result in rank order, not only those the model holds (Select all, the bulk actions).
    QList<RecipeSummary> allResults() const;

    // What the layouts wire to their controls.
    void setText(const QString& text);
    void open(const QString& recipeId);
    void tapResult(const QString& recipeId);
    void longPressResult(const QString& recipeId);
    void openRecent(const QString& recipeId);
    void selectAll();
    void exitSelection();
    void closeDetail();
    std::vector<ContextMenuItem> contextItems(const RecipeSummary& recipe);
    // One action of the touch bulk bar over the selection; the bar starts it without waiting.
    QCoro::Task<BulkActionOutcome> runBulkAction(BulkAction action);
    void startBulkAction(BulkAction action);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Form {
        bool desktop = true;
        bool twoPane = false;
        bool rail = false;
        bool operator==(const Form&) const = default;
    };

    Form currentForm() const;
    double windowWidth() const;
    void rebuild();
    void sync();
    void refreshView();
    void markViewedThenOpen(const QString& recipeId);
    void selectionChanged();

    AppContext& m_context;
    SearchProviders& m_search;
    std::unique_ptr<RecipeThumbnailCache> m_thumbnails;
    RecipeListModel* m_results = nullptr;
    RecipeListModel* m_recent = nullptr;
    SearchSelection m_selection;
    std::optional<QString> m_chosenId;
    std::optional<QString> m_q;
    QString m_fieldText;
    // The text whose results the model holds: another text replaces the list, the same one diffs.
    std::optional<QString> m_modelText;
    // How many of the ranked results the model holds.
    qsizetype m_shownResults = 0;
    bool m_pushed = false;
    std::optional<double> m_windowWidthOverride;
    std::optional<Form> m_form;
    QWidget* m_view = nullptr;
    std::exception_ptr m_loggedError;
};

} // namespace quillmere
