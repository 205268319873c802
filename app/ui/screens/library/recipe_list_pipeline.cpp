#include "ui/screens/library/recipe_list_pipeline.h"

#include <algorithm>
#include <utility>

namespace quillmere {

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
        keys.minutes = recipe.prepTimeMinutes.value_or(0) + recipe.cookTimeMinutes.value_or(0);
        keys.favorite = recipe.isFavorite;
        m_keys.push_back(std::move(keys));
    }
}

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
        if (searchMatches) {
            if (!searchMatches->contains(m_recipes[i].id))
                continue;
        } else if (!query.isEmpty() && !keys.title.contains(query)
            && !(m_recipes[i].description && keys.description.contains(query))) {
            continue;
        }
        if (!tags.isEmpty()) {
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
    const auto sortBy = [&](auto less) { std::stable_sort(rows.begin(), rows.end(), less); };
    switch (mode) {
    case RecipeSortMode::aToZ:
        sortBy([&](int a, int b) { return key(a).title < key(b).title; });
        break;
    case RecipeSortMode::zToA:
        sortBy([&](int a, int b) { return key(b).title < key(a).title; });
        break;
    case RecipeSortMode::newest:
    case RecipeSortMode::oldest: {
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
