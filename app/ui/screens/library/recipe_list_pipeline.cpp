/*
 * Keeps the source rows of a recipe list beside the values its filters and sorts compare, and
 * works out the list to show from the two. setRecipes takes a whole new list, patch changes single
 * rows, and run filters and orders what is there without touching the rows. Entry i of m_keys
 * belongs to entry i of m_recipes, so an insert, erase or replace has to be made in both. run
 * works on row numbers and copies summaries only at its end.
 */
#include "ui/screens/library/recipe_list_pipeline.h"

#include <algorithm>
#include <utility>

namespace quillmere {

// Both ids together have to be tested first: otherwise a course opened with a category would stop
// at byCourse and its category would be dropped.
RecipeListSource recipeListSourceFor(const std::optional<QString>& courseId, const std::optional<QString>& categoryId)
{
    if (courseId && categoryId)
        return RecipeListSource::filtered;
    if (courseId)
        return RecipeListSource::byCourse;
    if (categoryId)
        return RecipeListSource::byCategory;
    return RecipeListSource::forCookbook;
}

void RecipeListPipeline::setRecipes(QList<RecipeSummary> recipes)
{
    // A re-run after a write mostly brings the same recipes in the same order: the keys of an
    // unchanged title, description and creation time are taken over instead of worked out again.
    const QList<RecipeSummary> before = std::exchange(m_recipes, std::move(recipes));
    std::vector<Keys> beforeKeys = std::exchange(m_keys, {});
    m_keys.reserve(std::size_t(m_recipes.size()));
    for (qsizetype i = 0; i < m_recipes.size(); ++i) {
        const RecipeSummary& recipe = std::as_const(m_recipes)[i];
        Keys keys;
        // Rows are matched by position, not looked up: a recipe added at the top shifts the ones
        // below it, and their keys are worked out again. The id check keeps a shifted row from
        // taking another recipe's keys.
        const RecipeSummary* same = i < before.size() && before[i].id == recipe.id ? &before[i] : nullptr;
        if (same && same->title == recipe.title)
            keys.title = std::move(beforeKeys[std::size_t(i)].title);
        else
            keys.title = recipe.title.toLower();
        if (same && same->description == recipe.description)
            keys.description = std::move(beforeKeys[std::size_t(i)].description);
        else if (recipe.description)
            keys.description = recipe.description->toLower();
        // Comparing two local times costs no zone-file check.
        if (same && same->createdAt == recipe.createdAt)
            keys.created = beforeKeys[std::size_t(i)].created;
        keys.rating = recipe.rating.value_or(0);
        // A missing time counts as 0: 10 minutes of preparation and no cooking time make 10, and a
        // recipe with neither makes 0 and stands first under quickest.
        keys.minutes = recipe.prepTimeMinutes.value_or(0) + recipe.cookTimeMinutes.value_or(0);
        keys.favorite = recipe.isFavorite;
        m_keys.push_back(std::move(keys));
    }
}

// Leaves created empty; patch carries the old value over when the creation time is the same, and
// otherwise createdKey fills it on demand.
RecipeListPipeline::Keys RecipeListPipeline::keysOf(const RecipeSummary& recipe) const
{
    Keys keys;
    keys.title = recipe.title.toLower();
    if (recipe.description)
        keys.description = recipe.description->toLower();
    keys.rating = recipe.rating.value_or(0);
    keys.minutes = recipe.prepTimeMinutes.value_or(0) + recipe.cookTimeMinutes.value_or(0);
    keys.favorite = recipe.isFavorite;
    return keys;
}

// Title and description count in every mode because the query is searched in them; beyond that
// only the mode's own key matters. A rating going from 3 to 4 keeps its place under newest but not
// under rating. Titles are compared by their lower-cased keys, so "soup" becoming "Soup" moves
// nothing.
bool RecipeListPipeline::keepsPlace(const Keys& before, const Keys& after, const RecipeSummary& was,
    const RecipeSummary& now, RecipeSortMode mode)
{
    if (before.title != after.title || was.description != now.description)
        return false;
    switch (mode) {
    case RecipeSortMode::aToZ:
    case RecipeSortMode::zToA:
        return true;
    case RecipeSortMode::newest:
    case RecipeSortMode::oldest:
        return was.createdAt == now.createdAt;
    case RecipeSortMode::rating:
        return before.rating == after.rating;
    case RecipeSortMode::quickest:
        return before.minutes == after.minutes;
    case RecipeSortMode::favorites:
        return before.favorite == after.favorite;
    }
    return false;
}

bool RecipeListPipeline::patch(const QList<RecipeSummary>& changed, const QStringList& removedIds, RecipeSortMode mode)
{
    bool inPlace = removedIds.isEmpty();
    if (!removedIds.isEmpty()) {
        const QSet<QString> leaving(removedIds.cbegin(), removedIds.cend());
        // Walks from the end, so that removing row i does not renumber the rows still to be looked
        // at.
        for (qsizetype i = m_recipes.size() - 1; i >= 0; --i) {
            if (leaving.contains(m_recipes[i].id)) {
                m_recipes.removeAt(i);
                m_keys.erase(m_keys.begin() + i);
            }
        }
    }
    // A few ids are found by a walk; more by an index of the rows made once.
    QHash<QString, int> rowOf;
    bool indexed = changed.size() > 4;
    if (indexed) {
        rowOf.reserve(m_recipes.size());
        for (int i = 0; i < m_recipes.size(); ++i)
            rowOf.insert(m_recipes[i].id, i);
    }
    for (const RecipeSummary& recipe : changed) {
        int row = -1;
        if (indexed) {
            row = rowOf.value(recipe.id, -1);
        } else {
            for (int i = 0; i < m_recipes.size() && row < 0; ++i)
                row = m_recipes[i].id == recipe.id ? i : -1;
        }
        Keys keys = keysOf(recipe);
        if (row >= 0) {
            // Has to come before the row is overwritten, as it compares the old key and summary
            // with the new ones. Once false, inPlace stays false for the rest of the batch.
            inPlace = inPlace && keepsPlace(m_keys[std::size_t(row)], keys, m_recipes[row], recipe, mode);
            if (m_recipes[row].createdAt == recipe.createdAt)
                keys.created = m_keys[std::size_t(row)].created;
            m_recipes[row] = recipe;
            m_keys[std::size_t(row)] = std::move(keys);
            continue;
        }
        // A new row joins where the source's order (by title) puts it.
        inPlace = false;
        // upper_bound puts the row behind those with an equal title: a second "Soup" among
        // "Bread", "Soup", "Stew" goes to place 2, before "Stew".
        const auto at = std::upper_bound(m_recipes.cbegin(), m_recipes.cend(), recipe.title,
            [](const QString& title, const RecipeSummary& other) { return title < other.title; });
        const qsizetype place = at - m_recipes.cbegin();
        m_recipes.insert(place, recipe);
        m_keys.insert(m_keys.begin() + place, std::move(keys));
        indexed = false; // the numbers moved; further ids walk
    }
    return inPlace;
}

// Fills the cache from a const method, so the next date sort reads the stored number. It counts
// whole seconds: recipes created within the same second tie and keep the source's order.
qint64 RecipeListPipeline::createdKey(int row) const
{
    const Keys& keys = m_keys[std::size_t(row)];
    if (!keys.created)
        keys.created = m_recipes[row].createdAt.toSecsSinceEpoch();
    return *keys.created;
}

QList<RecipeSummary> RecipeListPipeline::run(const QString& query, const QSet<QString>* searchMatches,
    const QSet<QString>& tags, const TagIdsByRecipe& tagIds, RecipeSortMode mode) const
{
    std::vector<int> rows;
    rows.reserve(m_keys.size());
    for (int i = 0; i < int(m_keys.size()); ++i) {
        const Keys& keys = m_keys[std::size_t(i)];
        // A given set decides alone, even when it is empty, and then nothing is shown. Only a null
        // pointer falls back to the text test, which an empty query lets every row pass.
        if (searchMatches) {
            if (!searchMatches->contains(m_recipes[i].id))
                continue;
        } else if (!query.isEmpty() && !keys.title.contains(query)
            && !(m_recipes[i].description && keys.description.contains(query))) {
            continue;
        }
        if (!tags.isEmpty()) {
            // A recipe absent from the map carries no tags, so it drops out as soon as one tag is
            // selected.
            const auto carried = tagIds.constFind(m_recipes[i].id);
            if (carried == tagIds.constEnd())
                continue;
            bool all = true;
            for (const QString& tag : tags)
                all = all && carried->contains(tag);
            if (!all)
                continue;
        }
        rows.push_back(i);
    }

    const auto key = [this](int row) -> const Keys& { return m_keys[std::size_t(row)]; };
    // The row numbers start out ascending, so a stable sort leaves equal keys in the source's
    // order.
    const auto sortBy = [&](auto less) { std::stable_sort(rows.begin(), rows.end(), less); };
    switch (mode) {
    case RecipeSortMode::aToZ:
        sortBy([&](int a, int b) { return key(a).title < key(b).title; });
        break;
    case RecipeSortMode::zToA:
        // Swaps the operands instead of reversing an ascending list, which would also turn round
        // the rows with equal titles.
        sortBy([&](int a, int b) { return key(b).title < key(a).title; });
        break;
    case RecipeSortMode::newest:
    case RecipeSortMode::oldest: {
        // Each passing row's epoch is fetched once up front, so the comparisons read a plain
        // array. It is indexed by row number and therefore as long as m_keys; slots of filtered
        // rows stay 0 and are not read.
        std::vector<qint64> created(m_keys.size());
        for (int row : rows)
            created[std::size_t(row)] = createdKey(row);
        const auto at = [&created](int row) { return created[std::size_t(row)]; };
        if (mode == RecipeSortMode::newest)
            sortBy([&](int a, int b) { return at(a) > at(b); });
        else
            sortBy([&](int a, int b) { return at(a) < at(b); });
        break;
    }
    case RecipeSortMode::rating:
        sortBy([&](int a, int b) { return key(a).rating > key(b).rating; });
        break;
    case RecipeSortMode::quickest:
        sortBy([&](int a, int b) { return key(a).minutes < key(b).minutes; });
        break;
    case RecipeSortMode::favorites:
        sortBy([&](int a, int b) {
            // The flag decides only when the two differ; two favorites, or two others, are ordered
            // by title.
            if (key(a).favorite != key(b).favorite)
                return key(a).favorite;
            return key(a).title < key(b).title;
        });
        break;
    }

    QList<RecipeSummary> shown;
    shown.reserve(qsizetype(rows.size()));
    for (int row : rows)
        shown.append(m_recipes[row]);
    return shown;
}

} // namespace quillmere
