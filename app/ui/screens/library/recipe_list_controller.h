#pragma once

#include "ui/screens/library/recipe_list_pipeline.h"
#include "ui/widgets/recipe_cards/recipe_list_model.h"

#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillmere {

// The presentations of the recipe list.
enum class RecipeViewSize { small, medium, large };

// What the route that opens the list gives it.
struct RecipeListParams {
    QString cookbookId; // empty: the selected cookbook
    std::optional<QString> courseId;
    std::optional<QString> categoryId;
    QString title;
};

// A forward Delete's trash: the recipe, and the shown ids and its place at the moment of the key,
// from which the cursor moves on once the write has finished.
struct RecipeTrashPlan {
    QString recipeId;
    QStringList shownIds;
    int position = -1;
};

// The state of one shown recipe list, without widgets: the pipeline (query, tags, order), the
// multi-selection with its range anchor, the active recipe (the keyboard cursor and the recipe
// of the detail pane: state of its own, so moving it never scrolls the list), the add right and
// the one table of clicks and keys. It feeds the list's model by diff and tells its screen what
// to do outside itself (navigate, trash) through signals. Owned by its screen; UI thread.
class RecipeListController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeListController)

public:
    enum class Phase { loading, empty, filteredEmpty, list };
    enum class Answer { handled, ignored };

    explicit RecipeListController(RecipeListParams params, QObject* parent = nullptr);

    const RecipeListParams& params() const { return m_params; }
    RecipeListSource source() const { return recipeListSourceFor(m_params.courseId, m_params.categoryId); }
    // The given cookbook, else the selected one, else "starter".
    void setSelectedCookbookId(std::optional<QString> id);
    QString effectiveCookbookId() const;

    // One emission of the source. A new source (another cookbook) resets the model.
    void setRecipes(QList<RecipeSummary> recipes, bool newSource = false);
    // The first rows of a new source as `rankedFor` orders them unfiltered (SummaryRowsWatch's
    // first page), shown as they come while nothing filters and the order is still that one;
    // the whole list follows through setRecipes and adds the rest below them. A page that no
    // longer fits the list's state is dropped and the list waits for the whole one.
    void setFirstPage(QList<RecipeSummary> recipes, RecipeSortMode rankedFor);
    // Whether only a first page is shown.
    bool isFirstPage() const { return m_pageOf.has_value(); }
    // Some rows of the source changed (SummaryRowsWatch's patch). Rows that keep their place
    // and their filters' answers are replaced where they stand, one dataChanged each; anything
    // else runs the pipeline again.
    void patchRecipes(QList<RecipeSummary> changed, const QStringList& removedIds);
    // How many lists of the source have arrived; for tests and benchmarks of the re-runs.
    int sourceEmissions() const { return m_sourceEmissions; }
    // The tag map is read for a generation; one read for an older generation (overtaken by a
    // newer source or restart) is dropped.
    int tagGeneration() const { return m_tagGeneration; }
    int restartTags();
    void setTagIds(int generation, RecipeListPipeline::TagIdsByRecipe tagIds);

    // The search field's text; kept lower-cased, not trimmed.
    void setQuery(const QString& text);
    const QString& query() const { return m_query; }
    // The search's key of the query; empty for a blank one.
    QString searchKey() const;
    // What the search finds for a key, over the whole cookbook; matches of an older key are dropped.
    void setSearchMatches(const QString& key, QSet<QString> ids);
    void setTagSelected(const QString& tagId, bool selected);
    void clearTags();
    const QSet<QString>& selectedTags() const { return m_tags; }
    void setSortMode(RecipeSortMode mode);
    RecipeSortMode sortMode() const { return m_sort; }
    void setViewSize(RecipeViewSize size);
    RecipeViewSize viewSize() const { return m_viewSize; }

    Phase phase() const;
    bool isFiltered() const { return !m_query.isEmpty() || !m_tags.isEmpty(); }
    // The list of the last run of the pipeline.
    const QList<RecipeSummary>& shown() const { return m_model.recipes(); }
    QStringList shownIds() const;
    RecipeListModel& model() { return m_model; }

    // The selection model.
    void enterSelection(const QString& id);
    void toggleSelection(const QString& id);
    void exitSelection();
    // Adds the shown ids; ids no longer shown stay. Selecting even when nothing is shown.
    void selectAll();
    bool isSelecting() const { return m_selecting; }
    const QStringList& selectedIds() const { return m_selectedOrder; }
    bool isSelected(const QString& id) const { return m_selected.contains(id); }
    const std::optional<QString>& anchor() const { return m_anchor; }
    void setAnchor(const QString& id) { m_anchor = id; }

    // Whether two panes fit now (the screen tells it on every layout).
    void setTwoPane(bool twoPane);
    bool isTwoPane() const { return m_twoPane; }
    const std::optional<QString>& active() const { return m_active; }
    void setActive(std::optional<QString> id);
    bool isPaneOpen() const { return m_twoPane && m_active.has_value(); }

    void setCanAdd(bool canAdd);
    bool canAdd() const { return m_canAdd; }

    // In the pane when two panes fit, else a page of its own (navigateRequested).
    void openRecipe(const QString& id);
    // The desktop click rules, Ctrl standing for Cmd.
    void click(const QString& id, Qt::KeyboardModifiers modifiers);
    // The touch rules: tap and long press.
    void tap(const QString& id);
    void longPress(const QString& id);
    // The list's whole keyboard: answers ignored for what the parent should see.
    Answer key(int key, Qt::KeyboardModifiers modifiers);
    void moveActive(int delta);
    // After the trash write of a forward Delete: the cursor takes the place of the trashed one.
    void trashFinished(const RecipeTrashPlan& plan);

signals:
    // Anything the views show changed.
    void changed();
    void queryChanged();
    void selectionChanged(bool selecting, int selectedCount);
    void navigateRequested(const QString& recipeId);
    void trashRequested(const RecipeTrashPlan& plan);
    // Delete with a selection: the selection goes to the trash as the bar's Delete sends it.
    void selectionTrashRequested();

private:
    void rerun();
    bool pageFits(RecipeSortMode rankedFor) const { return !isFiltered() && m_sort == rankedFor; }
    void markModel();
    void announceSelection();

    RecipeListParams m_params;
    std::optional<QString> m_selectedCookbookId;
    RecipeListPipeline m_pipeline;
    RecipeListModel m_model;
    bool m_hasRecipes = false;
    bool m_resetNext = false;
    // While a first page is shown: the order it was ranked for, its ids, and whether a Select
    // all meanwhile should take in the rows that come after it.
    std::optional<RecipeSortMode> m_pageOf;
    QSet<QString> m_pageIds;
    bool m_selectAllPending = false;
    int m_sourceEmissions = 0;
    int m_tagGeneration = 0;
    std::optional<RecipeListPipeline::TagIdsByRecipe> m_tagIds;
    QString m_query;
    // The search's matches and the key they are for.
    QString m_matchedKey;
    std::optional<QSet<QString>> m_searchMatches;
    QSet<QString> m_tags;
    RecipeSortMode m_sort = RecipeSortMode::aToZ;
    RecipeViewSize m_viewSize = RecipeViewSize::medium;
    bool m_selecting = false;
    QStringList m_selectedOrder;
    QSet<QString> m_selected;
    std::optional<QString> m_anchor;
    std::optional<QString> m_active;
    bool m_twoPane = false;
    bool m_canAdd = true;
};

} // namespace quillmere

Q_DECLARE_METATYPE(quillmere::RecipeTrashPlan)
