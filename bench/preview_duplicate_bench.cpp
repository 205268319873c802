/*
 * Times the duplicate check over a generated recipe library in two ways: once with the library
 * read from its SQLite file in every iteration, once with the rows already in memory. Both
 * benchmarks share one fixture, which is filled on first use and not written to afterwards, so
 * they compare the same records and their "marked" counters can be set side by side. The
 * difference between their times is roughly what reading costs.
 */
#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QTemporaryDir>

#include "callgrind_section.h"
#include "database/app_database.h"
#include "database/library_ingredient_names.h"
#include "database/recipe_dao.h"
#include "services/import/duplicate_detector.h"
#include "utils/clock.h"

#include <qcoro/qcorotask.h>

// The import preview's duplicate check as it opens: 100 imported records against a library of
// 5,000 recipes read from the file (every recipe, then every ingredient name in one query),
// beside the check alone on the same rows already in memory.

namespace {

using namespace quillmere;

constexpr int k_library = 5000;
constexpr int k_imported = 100;

struct Fixture {
    QTemporaryDir dir;
    SystemClock clock;
    std::unique_ptr<AppDatabase> db;
    QList<ImportedRecipe> imported;
    QList<Recipe> library;
    QHash<QString, QStringList> names;
};

Fixture& previewFixture()
{
    // Built by the first caller and never deleted, so the returned reference stays valid for the
    // rest of the process. Later calls skip the whole lambda.
    static Fixture* f = [] {
        auto* f = new Fixture;
        f->db = std::make_unique<AppDatabase>(f->dir.filePath(QStringLiteral("library.sqlite")), f->clock);
        // The fixed seed gives the same titles and ingredient lines on every run. Adding, removing
        // or reordering draws changes all the data that follows them.
        QRandomGenerator random(3);
        QStringList words, foods;
        for (int i = 0; i < 400; ++i)
            words.append(QStringLiteral("dish%1").arg(i));
        for (int i = 0; i < 600; ++i)
            foods.append(QStringLiteral("food%1").arg(i));
        const auto title = [&] {
            QStringList t;
            // Draws once for the length, giving 2 to 4 words; a word may occur twice in a title.
            for (int n = 2 + random.bounded(3); n > 0; --n)
                t.append(words[random.bounded(words.size())]);
            return t.join(u' ');
        };
        const auto lines = [&] {
            QStringList out;
            // Gives 5 to 14 lines, each with a quantity from 1 to 4.
            for (int n = 5 + random.bounded(10); n > 0; --n)
                out.append(QStringLiteral("%1 cups chopped %2").arg(1 + random.bounded(4)).arg(foods[random.bounded(foods.size())]));
            return out;
        };
        QList<std::pair<QString, QStringList>> kept;
        // Each pass writes 250 recipes with their ingredients as one batch, 20 batches in all. The
        // library size must stay a multiple of 250, or the last batch overshoots it.
        for (int first = 0; first < k_library; first += 250) {
            WriteBatch batch;
            for (int r = first; r < first + 250; ++r) {
                const QString id = QStringLiteral("recipe_%1").arg(r);
                const QString t = title();
                const QStringList l = lines();
                batch.insert(RecipesCompanion::insert(id, QStringLiteral("starter"), t));
                for (qsizetype i = 0; i < l.size(); ++i)
                    batch.insert(IngredientsCompanion::insert(id + QStringLiteral("_ing_%1").arg(i), id, i, l.at(i)));
                // Keeps recipes 0, 50, 100 and so on up to 4950: 100 of them, exactly as many as
                // are imported.
                if (r % 50 == 0)
                    kept.append({t, l});
            }
            QCoro::waitFor(f->db->batch(std::move(batch)));
        }
        for (int i = 0; i < k_imported; ++i) {
            // An import made from a kept recipe has the same ingredient lines and a title that
            // differs only by the word in front. With the present constants the kept ones suffice;
            // a larger import count would be filled up with fresh random recipes.
            if (i < kept.size())
                f->imported.append(ImportedRecipe(QStringLiteral("Easy ") + kept[i].first, kept[i].second, {}));
            else
                f->imported.append(ImportedRecipe(title(), lines(), {}));
        }
        // Read back through the same calls that readAndCheck makes, so the in-memory benchmark
        // gets its rows in the form the database returns.
        f->library = QCoro::waitFor(f->db->recipeDao().getAllRecipes());
        f->names = QCoro::waitFor(LibraryIngredientNames::load(*f->db));
        return f;
    }();
    return *f;
}

// Both parameters are references held across the suspensions, so the caller must keep them alive
// until the task ends; the benchmark does so by waiting for it. The result is the number of
// imports whose status is anything but none.
QCoro::Task<qsizetype> readAndCheck(AppDatabase& db, const QList<ImportedRecipe>& imported)
{
    const QList<Recipe> library = co_await db.recipeDao().getAllRecipes();
    const QHash<QString, QStringList> names = co_await LibraryIngredientNames::load(db);
    const QList<DuplicateStatus> statuses = ImportDuplicateChecker::check(library, names, imported);
    co_return statuses.size() - statuses.count(DuplicateStatus::none);
}

void BM_PreviewDuplicateCheck(benchmark::State& state)
{
    // Fetched before the counted section and the loop, so filling the library is part of neither
    // measurement.
    Fixture& f = previewFixture();
    qsizetype marked = 0;
    const bench::CallgrindSection counted(state, QStringLiteral("PreviewDuplicateCheck"));
    for (auto _ : state)
        benchmark::DoNotOptimize(marked = QCoro::waitFor(readAndCheck(*f.db, f.imported)));
    state.counters["marked"] = double(marked);
}

void BM_PreviewDuplicateCheckInMemory(benchmark::State& state)
{
    Fixture& f = previewFixture();
    qsizetype marked = 0;
    const bench::CallgrindSection counted(state, QStringLiteral("PreviewDuplicateCheckInMemory"));
    for (auto _ : state) {
        const QList<DuplicateStatus> statuses = ImportDuplicateChecker::check(f.library, f.names, f.imported);
        benchmark::DoNotOptimize(marked = statuses.size() - statuses.count(DuplicateStatus::none));
    }
    state.counters["marked"] = double(marked);
}

} // namespace

// Under callgrind a few runs give the counts.
void counted(benchmark::internal::Benchmark* benchmark)
{
    bench::fixIterationsUnderValgrind(benchmark, 2);
}

BENCHMARK(BM_PreviewDuplicateCheck)->Unit(benchmark::kMillisecond)->Apply(counted);
BENCHMARK(BM_PreviewDuplicateCheckInMemory)->Unit(benchmark::kMillisecond)->Apply(counted);
