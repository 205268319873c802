// The database layer against the same work in plain sqlite3 calls (the floor), in one run:
// inserting 1,000, 10,000 and 100,000 recipes with 12 ingredients and 8 steps in batches (built
// by the caller, and built on the worker where they run), reading 10,000 back, and re-running a
// watched query after a one-row change. CPU times are the whole process's, worker included.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QAbstractEventDispatcher>
#include <QFile>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include "callgrind_section.h"
#include "database/app_database.h"
#include "plain_sqlite_rows.h"
#include "watch_rerun.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

// The default count of fillWithLayer, and so the size of the file the read and watch benchmarks
// share. The insert benchmarks take their counts from Arg instead.
constexpr int k_recipes = 10000;
constexpr int k_ingredients = 12;
constexpr int k_steps = 8;
// Recipes per batch, and so per transaction of the floor. The fill loops advance by it and write
// full batches, so a count has to be a multiple of it: 1,050 would give eleven batches and 1,100
// recipes.
constexpr int k_perBatch = 100;

// Waits for a task and hands back its value. T is deduced from the task, so callers needn't repeat
// the row type.
template <typename T>
T block(QCoro::Task<T>&& task)
{
    return QCoro::waitFor(std::move(task));
}

// The floor of the watch benchmark spells one of these ids out as a literal, so a change of the
// pattern has to be made there too.
QString recipeId(int i)
{
    return QStringLiteral("recipe_%1").arg(i);
}

// Queues one full batch from number first on. A recipe makes 1 + 12 + 8 = 21 rows, so a batch
// holds 2,100. The recipe goes in before the rows that carry its id.
void addRecipes(WriteBatch& batch, int first)
{
    for (int r = first; r < first + k_perBatch; ++r) {
        const QString id = recipeId(r);
        auto recipe = RecipesCompanion::insert(id, QStringLiteral("starter"), QStringLiteral("Recipe %1").arg(r));
        recipe.servings = std::optional(QStringLiteral("4"));
        batch.insert(recipe);
        for (int i = 0; i < k_ingredients; ++i) {
            auto ingredient = IngredientsCompanion::insert(id + QStringLiteral("_ing_%1").arg(i), id, i,
                QStringLiteral("Ingredient %1").arg(i));
            ingredient.amount = std::optional(QStringLiteral("1 1/2"));
            ingredient.unit = std::optional(QStringLiteral("cup"));
            batch.insert(ingredient);
        }
        for (int s = 0; s < k_steps; ++s) {
            batch.insert(StepsCompanion::insert(id + QStringLiteral("_step_%1").arg(s), id, s,
                QStringLiteral("Stir the pot for a while, step %1.").arg(s)));
        }
    }
}

// Builds a batch on the calling thread, then moves it into the database call. Waiting inside the
// loop means a batch is finished before the next is built; 10,000 recipes make 100 rounds.
void fillWithLayer(AppDatabase& db, int recipes = k_recipes)
{
    for (int first = 0; first < recipes; first += k_perBatch) {
        WriteBatch batch;
        addRecipes(batch, first);
        QCoro::waitFor(db.batch(std::move(batch)));
    }
}

// Same rows as fillWithLayer, but only the lambda is handed over and the rows are built when it
// runs. It has the same parameters as fillWithLayer, so that either can be the template argument
// of insertThroughLayer.
void fillOnWorker(AppDatabase& db, int recipes)
{
    for (int first = 0; first < recipes; first += k_perBatch)
        QCoro::waitFor(db.batch([first](WriteBatch& batch) { addRecipes(batch, first); }));
}

// The floor: the same rows, the same UTF-16 binding, one transaction per batch.
void fillWithSqlite(sqlite3* db, int recipes)
{
    // The three statements are prepared once and reused for the whole fill, so the floor pays for
    // parsing the SQL a single time.
    sqlite3_stmt* recipe = nullptr;
    sqlite3_stmt* ingredient = nullptr;
    sqlite3_stmt* step = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO recipes (id, cookbook_id, title, servings) VALUES (?, ?, ?, ?)", -1, &recipe, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO ingredients (id, recipe_id, sort_order, amount, unit, name) VALUES (?, ?, ?, ?, ?, ?)",
        -1, &ingredient, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO steps (id, recipe_id, sort_order, instruction) VALUES (?, ?, ?, ?)", -1, &step, nullptr);
    auto text = [](sqlite3_stmt* s, int slot, const QString& value) {
        // The length is in bytes, two per UTF-16 unit: "1 1/2" is 5 units, so 10 bytes.
        // SQLITE_TRANSIENT makes SQLite take its own copy, needed because most values bound here
        // are temporaries that are gone before the step.
        sqlite3_bind_text16(s, slot, value.utf16(), int(value.size() * 2), SQLITE_TRANSIENT);
    };
    for (int first = 0; first < recipes; first += k_perBatch) {
        // Without an open transaction SQLite would commit after every single insert, and the floor
        // would mostly measure commits.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int r = first; r < first + k_perBatch; ++r) {
            const QString id = recipeId(r);
            text(recipe, 1, id);
            text(recipe, 2, QStringLiteral("starter"));
            text(recipe, 3, QStringLiteral("Recipe %1").arg(r));
            text(recipe, 4, QStringLiteral("4"));
            sqlite3_step(recipe);
            // A statement that has been stepped refuses new bindings until it is reset. The reset
            // keeps the old values, but the next round binds every slot again.
            sqlite3_reset(recipe);
            for (int i = 0; i < k_ingredients; ++i) {
                text(ingredient, 1, id + QStringLiteral("_ing_%1").arg(i));
                text(ingredient, 2, id);
                sqlite3_bind_int64(ingredient, 3, i);
                // Slots follow the column list of the INSERT, where amount and unit stand before
                // name: 4, 5 and 6 here.
                text(ingredient, 4, QStringLiteral("1 1/2"));
                text(ingredient, 5, QStringLiteral("cup"));
                text(ingredient, 6, QStringLiteral("Ingredient %1").arg(i));
                sqlite3_step(ingredient);
                sqlite3_reset(ingredient);
            }
            for (int s = 0; s < k_steps; ++s) {
                text(step, 1, id + QStringLiteral("_step_%1").arg(s));
                text(step, 2, id);
                sqlite3_bind_int64(step, 3, s);
                text(step, 4, QStringLiteral("Stir the pot for a while, step %1.").arg(s));
                sqlite3_step(step);
                sqlite3_reset(step);
            }
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Statements have to be finalized before the caller closes the connection, as sqlite3_close
    // refuses while any are left.
    sqlite3_finalize(recipe);
    sqlite3_finalize(ingredient);
    sqlite3_finalize(step);
}

// A file at the current schema with the seed rows, made through the layer.
QString freshFile(const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    SystemClock clock;
    AppDatabase db(path, clock);
    // Waiting for a trivial query means the database has been opened before the path is returned.
    // This AppDatabase ends with the function, so callers open the file themselves.
    QCoro::waitFor(db.customSelect(QStringLiteral("SELECT 1")));
    return path;
}

// The fill function is a template argument, so both insert benchmarks share the same set-up and
// differ only in where the rows are built.
template <void (*fill)(AppDatabase&, int)>
void insertThroughLayer(benchmark::State& state, const QString& label)
{
    const int recipes = int(state.range(0));
    const bench::CallgrindSection counted(state, label + QStringLiteral("/%1").arg(recipes));
    for (auto _ : state) {
        // A new folder and file for every pass: the fill writes the same ids each time, from
        // recipe_0 up, and has to start from the same content.
        state.PauseTiming();
        QTemporaryDir dir;
        SystemClock clock;
        AppDatabase db(freshFile(dir, QStringLiteral("a.sqlite")), clock);
        // Opens the database while the clock is stopped, so that the fill doesn't pay for it.
        QCoro::waitFor(db.customSelect(QStringLiteral("SELECT 1")));
        state.ResumeTiming();
        fill(db, recipes);
    }
}

void BM_InsertRecipes_Layer(benchmark::State& state)
{
    insertThroughLayer<&fillWithLayer>(state, QStringLiteral("InsertRecipes_Layer"));
}

void BM_InsertRecipes_LayerOnWorker(benchmark::State& state)
{
    insertThroughLayer<&fillOnWorker>(state, QStringLiteral("InsertRecipes_LayerOnWorker"));
}

// One insert of the whole library is enough for an instruction count and takes minutes there.
void countedInserts(benchmark::internal::Benchmark* benchmark)
{
    // Process CPU time takes in the worker thread, whose share the benchmark thread's own CPU time
    // would leave out.
    benchmark->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
    bench::fixIterationsUnderValgrind(benchmark, 1);
}
void smallInserts(benchmark::internal::Benchmark* benchmark)
{
    // Three passes for each of the two sizes. countedInserts is applied last, so that a pass count
    // it sets under Valgrind comes after the 3 given here.
    benchmark->Arg(1000)->Arg(10000)->Iterations(3)->Apply(countedInserts);
}
void largeInserts(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(100000)->Iterations(1)->Apply(countedInserts);
}
BENCHMARK(BM_InsertRecipes_Layer)->Apply(smallInserts);
BENCHMARK(BM_InsertRecipes_LayerOnWorker)->Apply(smallInserts);

void BM_InsertRecipes_SqliteFloor(benchmark::State& state)
{
    const int recipes = int(state.range(0));
    const bench::CallgrindSection counted(state, QStringLiteral("InsertRecipes_SqliteFloor/%1").arg(recipes));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        // The layer makes the schema here as well, so the floor inserts into the same tables;
        // plain SQLite then opens the finished file.
        const QString path = freshFile(dir, QStringLiteral("f.sqlite"));
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        state.ResumeTiming();
        fillWithSqlite(db, recipes);
        // Closing is kept out of the time. The clock has to run again before the pass ends, to
        // match the pause at the start of the next one.
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertRecipes_SqliteFloor)->Apply(smallInserts);
// Benchmarks run in the order they are registered, so all three ways finish the small sizes before
// the first insert of 100,000 starts.
BENCHMARK(BM_InsertRecipes_Layer)->Apply(largeInserts);
BENCHMARK(BM_InsertRecipes_LayerOnWorker)->Apply(largeInserts);
BENCHMARK(BM_InsertRecipes_SqliteFloor)->Apply(largeInserts);

// One filled file shared by the read benchmarks.
const QString& filledFile()
{
    // Declared before path, whose initializer uses it. Being static, the folder stays until the
    // program exits, so later benchmarks find the file.
    static QTemporaryDir dir;
    // Runs on the first call only, whichever benchmark makes it. Callers ask for the path before
    // their timed loops, so the fill is in nobody's time.
    static const QString path = [] {
        const QString file = freshFile(dir, QStringLiteral("filled.sqlite"));
        SystemClock clock;
        AppDatabase db(file, clock);
        fillWithLayer(db);
        return file;
    }();
    return path;
}

void BM_ReadRecipes_Layer(benchmark::State& state)
{
    SystemClock clock;
    AppDatabase db(filledFile(), clock);
    for (auto _ : state) {
        // The three reads run one after another. Besides any seed rows a pass brings back 10,000
        // recipes, 120,000 ingredients and 80,000 steps.
        auto recipes = block(db.select<Recipe>(QStringLiteral("SELECT * FROM recipes")));
        auto ingredients = block(db.select<Ingredient>(QStringLiteral("SELECT * FROM ingredients ORDER BY recipe_id, sort_order")));
        auto steps = block(db.select<Step>(QStringLiteral("SELECT * FROM steps ORDER BY recipe_id, sort_order")));
        benchmark::DoNotOptimize(recipes.size() + ingredients.size() + steps.size());
    }
}
BENCHMARK(BM_ReadRecipes_Layer)->Unit(benchmark::kMillisecond);

// The floor reads the same columns straight into the same row types.
template <typename Row>
QList<Row> readPlain(sqlite3* db, const char* sql, Row (*read)(sqlite3_stmt*))
{
    // Preparing and finalizing happen on every call, so they are part of the floor's measured
    // pass.
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    QList<Row> out = bench::plainRows(s, read);
    sqlite3_finalize(s);
    return out;
}

// Shared by the read floor and the watch floor, so both read recipes the same way.
QList<Recipe> readRecipesPlain(sqlite3* db)
{
    return readPlain(db, "SELECT * FROM recipes", &bench::plainRecipe);
}

void BM_ReadRecipes_SqliteFloor(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(filledFile()).constData(), &db);
    for (auto _ : state) {
        auto recipes = readRecipesPlain(db);
        auto ingredients = readPlain(db, "SELECT * FROM ingredients ORDER BY recipe_id, sort_order",
            &bench::plainIngredient);
        auto steps = readPlain(db, "SELECT * FROM steps ORDER BY recipe_id, sort_order", &bench::plainStep);
        benchmark::DoNotOptimize(recipes.size() + ingredients.size() + steps.size());
    }
    sqlite3_close(db);
}
BENCHMARK(BM_ReadRecipes_SqliteFloor)->Unit(benchmark::kMillisecond);

// A watch over every recipe: time from a one-row change to the re-run's delivery.
void BM_WatchRerun_Layer(benchmark::State& state)
{
    SystemClock clock;
    AppDatabase db(filledFile(), clock);
    // The table name says which changes the watch listens to, and the lambda is the query it runs.
    // The lambda holds db by reference; db is declared before the stream and so outlives it.
    auto stream = db.watch<QList<Recipe>>({QStringLiteral("recipes")},
        [&db] { return db.select<Recipe>(QStringLiteral("SELECT * FROM recipes")); });
    bench::timeRecipeWatchReruns(state, db, *stream, recipeId(7));
}
BENCHMARK(BM_WatchRerun_Layer)->Unit(benchmark::kMillisecond);

void BM_WatchRerun_SqliteFloor(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(filledFile()).constData(), &db);
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(db, "UPDATE recipes SET rating = ? WHERE id = ?", -1, &update, nullptr);
    int rating = 0;
    for (auto _ : state) {
        // The increment comes before the remainder, giving 1, 2, 3, 4, 0, 1 and so on.
        // Neighbouring passes write different ratings, so the update does change the row.
        sqlite3_bind_int64(update, 1, ++rating % 5);
        // The same recipe as recipeId(7) in the layer's benchmark. A literal lives as long as the
        // program, so SQLITE_STATIC can spare the copy.
        sqlite3_bind_text(update, 2, "recipe_7", -1, SQLITE_STATIC);
        // There is no BEGIN, so the update commits by itself, inside the timed pass and before the
        // read below.
        sqlite3_step(update);
        sqlite3_reset(update);
        benchmark::DoNotOptimize(readRecipesPlain(db).size());
    }
    sqlite3_finalize(update);
    sqlite3_close(db);
}
BENCHMARK(BM_WatchRerun_SqliteFloor)->Unit(benchmark::kMillisecond);

} // namespace
