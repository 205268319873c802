/*
 * Gives each imported recipe one status by running three passes in a fixed order: same title as an
 * existing recipe, near match with an existing recipe, near match with an earlier one of the
 * batch. A pass only touches entries still at none, so the earlier pass wins. check turns both
 * lists into word sets held in two IndexedRecipes and lets shared title words pick the pairs to
 * compare, while checkPairwise compares the raw texts. Both share exactPass, the thresholds and
 * the pass order, so a change to one must be made in the other.
 */
#include "services/import/duplicate_detector.h"

#include <QSet>

#include <algorithm>

#include "services/import/recipe_similarity.h"

namespace quillmere {

namespace {

QString exactKey(const QString& title)
{
    // Only case and outer white space are levelled: " Apple Pie" and "apple pie" share a key,
    // while a doubled space inside the title still makes a different one.
    return title.toLower().trimmed();
}

// Marks imported recipes whose title is, lower-cased and trimmed, that of an existing one.
QList<DuplicateStatus> exactPass(const QList<Recipe>& existing, const QList<ImportedRecipe>& imported)
{
    QSet<QString> titles;
    for (const Recipe& recipe : existing)
        titles.insert(exactKey(recipe.title));
    // One entry per imported recipe at the same index; callers rely on that to pair statuses with
    // recipes.
    QList<DuplicateStatus> statuses(imported.size(), DuplicateStatus::none);
    for (qsizetype i = 0; i < imported.size(); ++i) {
        if (titles.contains(exactKey(imported[i].title)))
            statuses[i] = DuplicateStatus::exactExisting;
    }
    return statuses;
}

// Word sets of a list of recipes, with an index from title word to the recipes using it.
struct IndexedRecipes {
    // titles and ingredients run in parallel: entry i of both belongs to the i-th recipe added,
    // and byTitleWord stores those same indexes.
    QList<QSet<QString>> titles;
    QList<QSet<QString>> ingredients;
    QHash<QString, QList<qsizetype>> byTitleWord;

    void add(QSet<QString> title, QSet<QString> lines)
    {
        // The index is taken before the append and the words are read before the set is moved
        // away; swapping these steps would index the wrong recipe or an emptied set.
        const qsizetype index = titles.size();
        for (const QString& word : title)
            byTitleWord[word].append(index);
        titles.append(std::move(title));
        ingredients.append(std::move(lines));
    }
    // Recipes below `limit` sharing a title word, in list order. A title without words has
    // similarity 0 with every title, so it has no candidates.
    QList<qsizetype> candidates(const QSet<QString>& title, qsizetype limit) const
    {
        QList<qsizetype> out;
        for (const QString& word : title) {
            for (qsizetype index : byTitleWord.value(word)) {
                if (index < limit)
                    out.append(index);
            }
        }
        // A recipe sharing several words is collected once per word, and set order is arbitrary.
        // With "apple" in recipes 0 and 2, "pie" in 2 and 5 and a limit of 5, the list holds 0, 2,
        // 2 in some order and ends as 0, 2.
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }
    bool near(qsizetype index, const QSet<QString>& title, const QSet<QString>& lines) const
    {
        // Both thresholds are inclusive and both must hold. Four title words all found in a
        // five-word title give 4/5 = 0.8, which just passes; the ingredient sets are then compared
        // only if the title did.
        return RecipeSimilarity::jaccard(titles[index], title) >= ImportDuplicateChecker::titleThreshold
            && RecipeSimilarity::jaccard(ingredients[index], lines) >= ImportDuplicateChecker::ingredientThreshold;
    }
};

} // namespace

QList<DuplicateStatus> ImportDuplicateChecker::check(const QList<Recipe>& existing,
    const QHash<QString, QStringList>& existingIngredients, const QList<ImportedRecipe>& imported)
{
    QList<DuplicateStatus> statuses = exactPass(existing, imported);

    IndexedRecipes library;
    for (const Recipe& recipe : existing)
        library.add(RecipeSimilarity::titleTokens(recipe.title),
            RecipeSimilarity::ingredientTokens(existingIngredients.value(recipe.id)));
    IndexedRecipes batch;
    for (const ImportedRecipe& recipe : imported)
        batch.add(RecipeSimilarity::titleTokens(recipe.title), RecipeSimilarity::ingredientTokens(recipe.ingredients));

    for (qsizetype i = 0; i < imported.size(); ++i) {
        if (statuses[i] != DuplicateStatus::none)
            continue;
        // The limit is the whole library here, so it excludes nothing.
        for (qsizetype index : library.candidates(batch.titles[i], library.titles.size())) {
            if (library.near(index, batch.titles[i], batch.ingredients[i])) {
                statuses[i] = DuplicateStatus::nearExisting;
                break;
            }
        }
    }
    for (qsizetype i = 0; i < imported.size(); ++i) {
        if (statuses[i] != DuplicateStatus::none)
            continue;
        // Limit i keeps a recipe from matching itself or a later one, so the first of two alike
        // stays none and the second is marked. An earlier recipe counts here whatever its own
        // status is.
        for (qsizetype index : batch.candidates(batch.titles[i], i)) {
            if (batch.near(index, batch.titles[i], batch.ingredients[i])) {
                statuses[i] = DuplicateStatus::nearInternal;
                break;
            }
        }
    }
    return statuses;
}

QList<DuplicateStatus> ImportDuplicateChecker::checkPairwise(const QList<Recipe>& existing,
    const QHash<QString, QStringList>& existingIngredients, const QList<ImportedRecipe>& imported)
{
    QList<DuplicateStatus> statuses = exactPass(existing, imported);
    // Takes texts instead of prepared sets, so the words are worked out again for each comparison.
    const auto near = [](const QString& titleA, const QStringList& linesA, const QString& titleB,
                          const QStringList& linesB) {
        return RecipeSimilarity::titleSimilarity(titleA, titleB) >= titleThreshold
            && RecipeSimilarity::ingredientSimilarity(linesA, linesB) >= ingredientThreshold;
    };
    for (qsizetype i = 0; i < imported.size(); ++i) {
        if (statuses[i] != DuplicateStatus::none)
            continue;
        for (const Recipe& recipe : existing) {
            if (near(imported[i].title, imported[i].ingredients, recipe.title, existingIngredients.value(recipe.id))) {
                statuses[i] = DuplicateStatus::nearExisting;
                break;
            }
        }
    }
    for (qsizetype i = 0; i < imported.size(); ++i) {
        if (statuses[i] != DuplicateStatus::none)
            continue;
        for (qsizetype j = 0; j < i; ++j) {
            if (near(imported[i].title, imported[i].ingredients, imported[j].title, imported[j].ingredients)) {
                statuses[i] = DuplicateStatus::nearInternal;
                break;
            }
        }
    }
    return statuses;
}

} // namespace quillmere
