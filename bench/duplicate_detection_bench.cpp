/*
 * Builds one set of made-up recipes and times two ways of finding duplicates in it. The set is
 * made on the first call of data() and then shared unchanged by both benchmarks. run() chooses the
 * way by a flag and reports how many imports got a status other than none, so the two counts can
 * be held against each other.
 */
#include <benchmark/benchmark.h>

#include <QHash>
#include <QRandomGenerator>
#include <QStringList>

#include "services/import/duplicate_detector.h"

// Duplicate detection of an import of 500 recipes against a library of 10,000, the indexed
// check against the plain pairwise comparison of the same data as the yardstick. A tenth of
// the import are lightly changed copies of library recipes, so both near passes have work.

namespace {

using quillmere::DuplicateStatus;
using quillmere::ImportDuplicateChecker;
using quillmere::ImportedRecipe;
using quillmere::Recipe;

// The recipes in existing carry just an id and a title; their ingredient lines are in the hash,
// under the recipe's id.
struct Data {
    QList<Recipe> existing;
    QHash<QString, QStringList> ingredients;
    QList<ImportedRecipe> imported;
};

const Data& data()
{
    static const Data d = [] {
        // The fixed seed gives the same data in every run. Adding or moving a random call changes
        // everything drawn after it.
        QRandomGenerator random(7);
        QStringList titleWords, foods;
        for (int i = 0; i < 400; ++i)
            titleWords.append(QStringLiteral("dish%1").arg(i));
        for (int i = 0; i < 600; ++i)
            foods.append(QStringLiteral("food%1").arg(i));
        const auto title = [&] {
            QStringList words;
            // bounded(3) gives 0 to 2, so a title has 2 to 4 words, and a word may come up twice.
            for (int n = 2 + random.bounded(3); n > 0; --n)
                words.append(titleWords[random.bounded(titleWords.size())]);
            return words.join(u' ');
        };
        const auto lines = [&] {
            QStringList out;
            // Between 5 and 14 lines, such as "3 cups chopped food17".
            for (int n = 5 + random.bounded(10); n > 0; --n)
                out.append(QStringLiteral("%1 cups chopped %2").arg(1 + random.bounded(4)).arg(foods[random.bounded(foods.size())]));
            return out;
        };
        Data d;
        for (int i = 0; i < 10000; ++i) {
            Recipe recipe;
            recipe.id = QStringLiteral("recipe_%1").arg(i);
            recipe.title = title();
            d.existing.append(recipe);
            d.ingredients.insert(recipe.id, lines());
        }
        for (int i = 0; i < 500; ++i) {
            // Every tenth import, 50 of the 500, keeps its source's ingredient lines and gets a
            // longer title: "dish3 dish40" becomes "Easy dish3 dish40".
            if (i % 10 == 0) {
                const Recipe& source = d.existing[random.bounded(d.existing.size())];
                d.imported.append(ImportedRecipe(QStringLiteral("Easy ") + source.title, d.ingredients[source.id], {}));
            } else {
                d.imported.append(ImportedRecipe(title(), lines(), {}));
            }
        }
        return d;
    }();
    return d;
}

void run(benchmark::State& state, bool indexed)
{
    // Fetched before the loop, so building the data isn't timed.
    const Data& d = data();
    qsizetype marked = 0;
    for (auto _ : state) {
        const QList<DuplicateStatus> statuses = indexed
            ? ImportDuplicateChecker::check(d.existing, d.ingredients, d.imported)
            : ImportDuplicateChecker::checkPairwise(d.existing, d.ingredients, d.imported);
        marked = statuses.size() - statuses.count(DuplicateStatus::none);
        benchmark::DoNotOptimize(marked);
    }
    state.counters["marked"] = double(marked);
}

void BM_DuplicateCheckIndexed(benchmark::State& state) { run(state, true); }
void BM_DuplicateCheckPairwise(benchmark::State& state) { run(state, false); }

} // namespace

BENCHMARK(BM_DuplicateCheckIndexed)->Unit(benchmark::kMillisecond);
// One pass is enough for the yardstick: 500 imports against 10,000 recipes are 5,000,000 pairs.
BENCHMARK(BM_DuplicateCheckPairwise)->Unit(benchmark::kMillisecond)->Iterations(1);
