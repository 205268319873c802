#pragma once

#include "database/recipe_summary.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace quillmere {

// The orders of the recipe list, in the order of its sort menu.
enum class RecipeSortMode { aToZ, zToA, newest, oldest, rating, quickest, favorites };
inline constexpr RecipeSortMode kRecipeSortModes[] = {RecipeSortMode::aToZ, RecipeSortMode::zToA,
    RecipeSortMode::newest, RecipeSortMode::oldest, RecipeSortMode::rating, RecipeSortMode::quickest,
    RecipeSortMode::favorites};

// Which watch of RecipeDao a list reads, from the narrowing it was opened with.
enum class RecipeListSource { filtered, byCourse, byCategory, forCookbook };
RecipeListSource recipeListSourceFor(const std::optional<QString>& courseId, const std::optional<QString>& categoryId);

// One emission of a recipe list with the keys its filters and sorts compare, each worked out
// once when the emission arrives, so typing in the search field or switching the order does
// not lower-case 100 000 titles again. Titles compare lower-cased, code unit by code unit (not
// by the locale's collation), as SummaryRowsWatch ranks a first page. A plain value; UI thread.
class RecipeListPipeline {
public:
    using TagIdsByRecipe = QHash<QString, QSet<QString>>;

    void setRecipes(QList<RecipeSummary> recipes);
    const QList<RecipeSummary>& recipes() const { return m_recipes; }
    // Some rows of the source changed: `changed` (in the source's order) replace the rows of
    // their ids or join in that order, `removedIds` leave. True when every changed row keeps its
    // place and its answer to the query under `mode`, so the shown list needs no new run.
    bool patch(const QList<RecipeSummary>& changed, const QStringList& removedIds, RecipeSortMode mode);

    // The recipes that pass the query and carry every selected tag, in the mode's order. The
    // search's matches for the query decide when given; until they arrive the query (already
    // lower-cased, not trimmed) is searched as it is in the title or the description. Equal
    // keys keep the source's order; there is no further tie-break.
    QList<RecipeSummary> run(const QString& query, const QSet<QString>* searchMatches, const QSet<QString>& tags,
        const TagIdsByRecipe& tagIds, RecipeSortMode mode) const;

private:
    struct Keys {
        QString title;
        QString description;
        // Worked out on the first date sort only: a local time's epoch costs Qt a mktime,
        // which checks the zone file on disk each time.
        mutable std::optional<qint64> created;
        qint64 rating = 0;
        qint64 minutes = 0;
        bool favorite = false;
    };

    qint64 createdKey(int row) const;
    Keys keysOf(const RecipeSummary& recipe) const;
    // Whether a row with `after` for `before` stands where it stood and passes the same filters.
    static bool keepsPlace(const Keys& before, const Keys& after, const RecipeSummary& was,
        const RecipeSummary& now, RecipeSortMode mode);

    QList<RecipeSummary> m_recipes;
    std::vector<Keys> m_keys;
};

} // namespace quillmere
