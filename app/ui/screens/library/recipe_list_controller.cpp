/*
 * Keeps the state behind one recipe list and turns input into either a pipeline run or new marks
 * on the model. Changes to rows, query, tags or sort order are stored and end in rerun(), which
 * refills the model once the rows, and the tag map if tags are chosen, have arrived. Selection,
 * cursor and pane changes go through markModel() and leave the rows alone. Clicks, taps and keys
 * lead into the same selection and cursor methods, so the rules for both live there. Views listen
 * to changed() and read the state back.
 */
#include "ui/screens/library/recipe_list_controller.h"

#include "services/search/search_ranking.h"

#include <algorithm>
#include <utility>

namespace quillmere {

RecipeListController::RecipeListController(RecipeListParams params, QObject* parent)
    : QObject(parent), m_params(std::move(params))
{
}

// Stores the id without touching the rows; they follow when RecipeListFeed::sync() next compares
// effectiveCookbookId() with the cookbook it is reading.
void RecipeListController::setSelectedCookbookId(std::optional<QString> id)
{
    m_selectedCookbookId = std::move(id);
}

QString RecipeListController::effectiveCookbookId() const
{
    if (!m_params.cookbookId.isEmpty())
        return m_params.cookbookId;
    return m_selectedCookbookId.value_or(QStringLiteral("starter"));
}

void RecipeListController::setRecipes(QList<RecipeSummary> recipes, bool newSource)
{
    m_pipeline.setRecipes(std::move(recipes));
    m_hasRecipes = true;
    ++m_sourceEmissions;
    // A pending reset must survive: if an earlier run was held back, the next list may come with
    // newSource false and still has to reset the model.
    m_resetNext = m_resetNext || newSource;
    // Must be cleared before rerun(), which otherwise skips the run when the page no longer fits
    // the filters or the order.
    m_pageOf.reset();
    rerun();
    // Rows of the page were already offered to Select all, so they are skipped here: with page a,
    // b, all selected and b then toggled off, the whole list a, b, c adds just c and leaves b off.
    if (std::exchange(m_selectAllPending, false) && m_selecting) {
        for (const RecipeSummary& recipe : shown()) {
            if (!m_pageIds.contains(recipe.id) && !m_selected.contains(recipe.id)) {
                m_selected.insert(recipe.id);
                m_selectedOrder.append(recipe.id);
            }
        }
        announceSelection();
    }
    m_pageIds.clear();
}

void RecipeListController::setFirstPage(QList<RecipeSummary> recipes, RecipeSortMode rankedFor)
{
    ++m_sourceEmissions;
    // A page is always of a new source: the whole list after a dropped one resets the model.
    m_resetNext = true;
    if (!pageFits(rankedFor))
        return;
    // The ids are collected before the list is moved into the pipeline.
    m_pageIds.clear();
    for (const RecipeSummary& recipe : std::as_const(recipes))
        m_pageIds.insert(recipe.id);
    m_pipeline.setRecipes(std::move(recipes));
    m_hasRecipes = true;
    m_pageOf = rankedFor;
    rerun();
}

void RecipeListController::patchRecipes(QList<RecipeSummary> changed, const QStringList& removedIds)
{
    ++m_sourceEmissions;
    if (!m_pipeline.patch(changed, removedIds, m_sort)) {
        rerun();
        return;
    }
    for (RecipeSummary& recipe : changed)
        m_model.replaceRecipe(std::move(recipe));
    // The parameter hides the signal of the same name, hence the explicit this.
    emit this->changed();
}

int RecipeListController::restartTags()
{
    // With tags chosen, the rerun finds no map and runs nothing; it just emits changed(), and
    // phase() answers loading until setTagIds() brings a map with the returned number.
    m_tagIds.reset();
    ++m_tagGeneration;
    if (!m_tags.isEmpty())
        rerun();
    return m_tagGeneration;
}

void RecipeListController::setTagIds(int generation, RecipeListPipeline::TagIdsByRecipe tagIds)
{
    if (generation != m_tagGeneration)
        return;
    m_tagIds = std::move(tagIds);
    if (!m_tags.isEmpty())
        rerun();
}

void RecipeListController::setQuery(const QString& text)
{
    // Lower-casing comes before the comparison, so going from "pie" to "Pie" starts neither a
    // search nor a run.
    const QString query = text.toLower();
    if (query == m_query)
        return;
    m_query = query;
    emit queryChanged();
    rerun();
}

QString RecipeListController::searchKey() const
{
    return SearchRanking::searchKey(m_query);
}

void RecipeListController::setSearchMatches(const QString& key, QSet<QString> ids)
{
    if (key != searchKey())
        return;
    m_matchedKey = key;
    m_searchMatches = std::move(ids);
    rerun();
}

void RecipeListController::setTagSelected(const QString& tagId, bool selected)
{
    if (selected == m_tags.contains(tagId))
        return;
    if (selected)
        m_tags.insert(tagId);
    else
        m_tags.remove(tagId);
    rerun();
}

void RecipeListController::clearTags()
{
    if (m_tags.isEmpty())
        return;
    m_tags.clear();
    rerun();
}

void RecipeListController::setSortMode(RecipeSortMode mode)
{
    if (mode == m_sort)
        return;
    m_sort = mode;
    rerun();
}

void RecipeListController::setViewSize(RecipeViewSize size)
{
    if (size == m_viewSize)
        return;
    m_viewSize = size;
    // The size has no part in filtering or order, so the views are told without a run.
    emit changed();
}

RecipeListController::Phase RecipeListController::phase() const
{
    // Checked before the row count, because the model may still hold rows from before the tags
    // were chosen.
    if (!m_hasRecipes || (!m_tags.isEmpty() && !m_tagIds))
        return Phase::loading;
    if (m_model.rowCount() > 0)
        return Phase::list;
    return isFiltered() ? Phase::filteredEmpty : Phase::empty;
}

QStringList RecipeListController::shownIds() const
{
    QStringList ids;
    ids.reserve(shown().size());
    for (const RecipeSummary& recipe : shown())
        ids.append(recipe.id);
    return ids;
}

void RecipeListController::rerun()
{
    // A first page is right only for the state it was ranked for: another keeps it on show
    // until the whole list runs the pipeline.
    const bool pageKept = m_pageOf && !pageFits(*m_pageOf);
    if (m_hasRecipes && (m_tags.isEmpty() || m_tagIds) && !pageKept) {
        static const RecipeListPipeline::TagIdsByRecipe k_none;
        const QString key = searchKey();
        // Matches count only for the key they were found for. Until those of a new key arrive the
        // pipeline gets null, which is distinct from an empty set, meaning nothing was found.
        const QSet<QString>* matches = !key.isEmpty() && m_searchMatches && m_matchedKey == key ? &*m_searchMatches : nullptr;
        QList<RecipeSummary> next = m_pipeline.run(m_query, matches, m_tags, m_tagIds ? *m_tagIds : k_none, m_sort);
        if (m_resetNext)
            m_model.resetRecipes(std::move(next));
        else
            m_model.setRecipes(std::move(next));
        // Cleared only after a run, so a held-back run keeps its reset for later.
        m_resetNext = false;
    }
    // Emitted even when nothing ran, since phase() or the filters may have changed.
    emit changed();
}

// Has to follow each change to the selection, the active id or the pane, as the model keeps its
// own marks. isPaneOpen() also guarantees that m_active holds a value before it is read.
void RecipeListController::markModel()
{
    m_model.setSelection(m_selecting, m_selected);
    // The pane's row is highlighted only while not selecting; without the pane none is.
    m_model.setActiveId(isPaneOpen() && !m_selecting ? *m_active : QString());
}

// The model is marked first, so listeners to either signal see the new marks. m_selected and
// m_selectedOrder hold the same ids, one for lookup and one for order, and must change together.
void RecipeListController::announceSelection()
{
    markModel();
    emit selectionChanged(m_selecting, int(m_selectedOrder.size()));
    emit changed();
}

void RecipeListController::enterSelection(const QString& id)
{
    m_selecting = true;
    if (!m_selected.contains(id)) {
        m_selected.insert(id);
        m_selectedOrder.append(id);
    }
    announceSelection();
}

void RecipeListController::toggleSelection(const QString& id)
{
    // remove() tells whether the id was selected. Taking away the last one also ends selecting:
    // {a} toggled at a gives an empty, closed selection.
    if (m_selected.remove(id)) {
        m_selectedOrder.removeOne(id);
        if (m_selected.isEmpty())
            m_selecting = false;
    } else {
        m_selected.insert(id);
        m_selectedOrder.append(id);
    }
    announceSelection();
}

void RecipeListController::exitSelection()
{
    m_selecting = false;
    // Left set, it would make a new selection begun before the whole list arrives take in all the
    // later rows.
    m_selectAllPending = false;
    m_selected.clear();
    m_selectedOrder.clear();
    announceSelection();
}

void RecipeListController::selectAll()
{
    m_selecting = true;
    m_selectAllPending = m_pageOf.has_value();
    for (const RecipeSummary& recipe : shown()) {
        if (!m_selected.contains(recipe.id)) {
            m_selected.insert(recipe.id);
            m_selectedOrder.append(recipe.id);
        }
    }
    announceSelection();
}

void RecipeListController::setTwoPane(bool twoPane)
{
    if (twoPane == m_twoPane)
        return;
    m_twoPane = twoPane;
    markModel();
    emit changed();
}

void RecipeListController::setActive(std::optional<QString> id)
{
    if (id == m_active)
        return;
    m_active = std::move(id);
    markModel();
    emit changed();
}

void RecipeListController::setCanAdd(bool canAdd)
{
    if (canAdd == m_canAdd)
        return;
    m_canAdd = canAdd;
    emit changed();
}

void RecipeListController::openRecipe(const QString& id)
{
    if (m_twoPane)
        setActive(id);
    else
        emit navigateRequested(id);
}

void RecipeListController::click(const QString& id, Qt::KeyboardModifiers modifiers)
{
    // The anchor stays put, so a second Shift click measures from the same row. With a, b, c, d
    // shown and the anchor at c, a Shift click on a gives from 2 and to 0 and adds a, b, c. If
    // either end is no longer shown, this becomes an ordinary click.
    if (modifiers.testFlag(Qt::ShiftModifier) && m_anchor) {
        const QStringList ids = shownIds();
        const int from = int(ids.indexOf(*m_anchor));
        const int to = int(ids.indexOf(id));
        if (from >= 0 && to >= 0) {
            m_selecting = true;
            for (int i = std::min(from, to); i <= std::max(from, to); ++i) {
                if (!m_selected.contains(ids[i])) {
                    m_selected.insert(ids[i]);
                    m_selectedOrder.append(ids[i]);
                }
            }
            announceSelection();
            return;
        }
    }
    m_anchor = id;
    if (modifiers.testFlag(Qt::ControlModifier)) {
        if (m_selecting)
            toggleSelection(id);
        else
            enterSelection(id);
        return;
    }
    if (m_selecting)
        toggleSelection(id);
    else
        openRecipe(id);
}

void RecipeListController::tap(const QString& id)
{
    if (m_selecting)
        toggleSelection(id);
    else
        openRecipe(id);
}

void RecipeListController::longPress(const QString& id)
{
    if (!m_selecting)
        enterSelection(id);
}

RecipeListController::Answer RecipeListController::key(int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Down:
        moveActive(+1);
        return Answer::handled;
    case Qt::Key_Up:
        moveActive(-1);
        return Answer::handled;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Without a cursor the key is left to the parent.
        if (!m_active)
            return Answer::ignored;
        openRecipe(*m_active);
        return Answer::handled;
    case Qt::Key_Delete:
        // With a selection the key trashes it, as the selection bar's Delete does.
        if (m_selecting && !m_selectedOrder.isEmpty()) {
            emit selectionTrashRequested();
            return Answer::handled;
        }
        if (m_active) {
            const QStringList ids = shownIds();
            emit trashRequested(RecipeTrashPlan{*m_active, ids, int(ids.indexOf(*m_active))});
        }
        return Answer::handled;
    case Qt::Key_Escape:
        // Escape undoes one layer per press: the selection, then the active recipe, then it goes
        // to the parent.
        if (m_selecting) {
            exitSelection();
            return Answer::handled;
        }
        if (m_active) {
            setActive(std::nullopt);
            return Answer::handled;
        }
        return Answer::ignored;
    case Qt::Key_A:
        if (!modifiers.testFlag(Qt::ControlModifier))
            return Answer::ignored;
        selectAll();
        return Answer::handled;
    default:
        return Answer::ignored;
    }
}

void RecipeListController::moveActive(int delta)
{
    const QStringList ids = shownIds();
    if (ids.isEmpty())
        return;
    const int current = m_active ? int(ids.indexOf(*m_active)) : -1;
    // No cursor, or one filtered out, counts as -1, so Down gives 0 and Up gives -2, clamped to 0:
    // both land on the first row. In three rows, Down from 2 stays at 2.
    const int next = std::clamp(current + delta, 0, int(ids.size()) - 1);
    setActive(ids[next]);
}

void RecipeListController::trashFinished(const RecipeTrashPlan& plan)
{
    // Works from the ids saved at the key press, whatever the list shows by now. With a, b, c and
    // b trashed at 1, a, c remain and c becomes active; with c trashed at 2, the clamp to 1 picks
    // b.
    QStringList remaining = plan.shownIds;
    remaining.removeAll(plan.recipeId);
    if (remaining.isEmpty()) {
        setActive(std::nullopt);
        return;
    }
    setActive(remaining[std::clamp(plan.position, 0, int(remaining.size()) - 1)]);
}

} // namespace quillmere

#include "moc_recipe_list_controller.cpp"
