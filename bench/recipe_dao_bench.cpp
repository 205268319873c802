// RecipeDao over libraries of 1,000, 10,000 and 100,000 recipes (12 ingredients, 8 steps and 2
// tags each, all in one cookbook) against the same statements in plain sqlite3 calls, in one
// run: the recipe list watch re-running after a one-row change (with its peak memory), and
// opening a recipe, by three calls (the recipe, its ingredients, its steps) and by the one call
// that also brings its tags and links. The files are opened through the layer first, so they
// carry the indexes every library gets on opening.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include "database/app_database.h"
#include "callgrind_section.h"
#include "library_file.h"
#include "peak_rss.h"
#include "database/recipe_dao.h"
#include "plain_sqlite_rows.h"
#include "watch_rerun.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

// The library of one size, from the shared bench library.
QString daoLibraryFile(int recipes)
{
    return bench::libraryFile({.recipes = recipes});
}

QString recipeId(int i)
{
    return QStringLiteral("recipe_%1").arg(i);
}

void BM_RecipeListWatch_Layer(benchmark::State& state)
{
    const int recipes = int(state.range(0));
    SystemClock clock;
    AppDatabase db(daoLibraryFile(recipes), clock);
    const bench::PeakRss peak;
    {
        auto stream = db.recipeDao().watchRecipesForCookbook(QStringLiteral("starter"));
        const qsizetype size = bench::timeRecipeWatchReruns(state, db, *stream, recipeId(7));
        if (size != recipes)
            state.SkipWithError("the list lost recipes");
    }
    peak.report(state);
}
void listSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}
BENCHMARK(BM_RecipeListWatch_Layer)->Apply(listSizes);

// The floor: the same update and the same list statement, rows read into Recipe, the list kept
// until the next re-run replaces it, as the watch keeps its last value.
void BM_RecipeListWatch_SqliteFloor(benchmark::State& state)
{
    const int recipes = int(state.range(0));
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(daoLibraryFile(recipes)).constData(), &db);
    sqlite3_stmt* update = nullptr;
    sqlite3_stmt* list = nullptr;
    sqlite3_prepare_v2(db, "UPDATE recipes SET rating = ? WHERE id = ?", -1, &update, nullptr);
    sqlite3_prepare_v2(db, "SELECT * FROM recipes WHERE cookbook_id = ? AND deleted_at IS NULL ORDER BY title ASC", -1,
        &list, nullptr);
    bench::bindText(list, 1, QStringLiteral("starter"));
    const bench::PeakRss peak;
    {
        QList<Recipe> last;
        int rating = 0;
        for (auto _ : state) {
            sqlite3_bind_int64(update, 1, ++rating % 5);
            sqlite3_bind_text(update, 2, "recipe_7", -1, SQLITE_STATIC);
            sqlite3_step(update);
            sqlite3_reset(update);
            QList<Recipe> fresh = bench::plainRows(list, &bench::plainRecipe);
            last = std::move(fresh);
            benchmark::DoNotOptimize(last.size());
        }
    }
    peak.report(state);
    sqlite3_finalize(update);
    sqlite3_finalize(list);
    sqlite3_close(db);
}
BENCHMARK(BM_RecipeListWatch_SqliteFloor)->Apply(listSizes);

QCoro::Task<qsizetype> openRecipe(const RecipeDao& dao, QString id)
{
    const std::optional<Recipe> recipe = co_await dao.getRecipeById(id);
    const QList<Ingredient> ingredients = co_await dao.getIngredientsForRecipe(id);
    const QList<Step> steps = co_await dao.getStepsForRecipe(id);
    co_return (recipe ? 1 : 0) + ingredients.size() + steps.size();
}

// Recipes are opened in a stride over the whole library, so no page stays warm by luck.
void BM_GetRecipeWithChildren_Layer(benchmark::State& state)
{
    const int recipes = int(state.range(0));
    SystemClock clock;
    AppDatabase db(daoLibraryFile(recipes), clock);
    const RecipeDao dao = db.recipeDao();
    QCoro::waitFor(dao.getRecipeById(recipeId(0)));
    int i = 0;
    const bench::CallgrindSection counted(state, QStringLiteral("GetRecipe_Layer/%1").arg(recipes));
    for (auto _ : state) {
        const qsizetype rows = QCoro::waitFor(openRecipe(dao, recipeId((i++ * 37) % recipes)));
        if (rows != 21)
            state.SkipWithError("a recipe came back incomplete");
    }
}
void countedOpens(benchmark::internal::Benchmark* benchmark)
{
    bench::fixIterationsUnderValgrind(benchmark, 400);
}
void openSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(1000)->Arg(10000)->Arg(100000)->Apply(countedOpens)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_GetRecipeWithChildren_Layer)->Apply(openSizes);

// The same recipe and lines with its tags and links, in the one call that reads them together.
void BM_OpenRecipeWhole_Layer(benchmark::State& state)
{
    const int recipes = int(state.range(0));
    SystemClock clock;
    AppDatabase db(daoLibraryFile(recipes), clock);
    const RecipeDao dao = db.recipeDao();
    QCoro::waitFor(dao.getRecipeWithChildren(recipeId(0)));
    int i = 0;
    const bench::CallgrindSection counted(state, QStringLiteral("OpenWhole_Layer/%1").arg(recipes));
    for (auto _ : state) {
        const std::optional<RecipeWithChildren> whole =
            QCoro::waitFor(dao.getRecipeWithChildren(recipeId((i++ * 37) % recipes)));
        if (!whole || whole->ingredients.size() + whole->steps.size() + whole->tags.size() != 22)
            state.SkipWithError("a recipe came back incomplete");
    }
}
BENCHMARK(BM_OpenRecipeWhole_Layer)->Apply(openSizes);

// The same reads run on the worker inside one job, one after another: the layer's mapping
// without a trip per read, to tell the trip's cost from the reading's.
void BM_OpenRecipeWhole_OnWorker(benchmark::State& state)
{
    const int recipes = int(state.range(0));
    SystemClock clock;
    AppDatabase db(daoLibraryFile(recipes), clock);
    QCoro::waitFor(db.recipeDao().getRecipeWithChildren(recipeId(0)));
    constexpr int perJob = 64;
    int i = 0;
    for (auto _ : state) {
        const bool complete = QCoro::waitFor(db.run([&i, recipes](SqliteConnection& c) {
            bool all = true;
            for (int n = 0; n < perJob; ++n) {
                const std::optional<RecipeWithChildren> whole =
                    RecipeDao::liveRecipeWithChildrenOn(c, recipeId((i++ * 37) % recipes));
                all = all && whole && whole->ingredients.size() + whole->steps.size() + whole->tags.size() == 22;
            }
            return all;
        }));
        if (!complete)
            state.SkipWithError("a recipe came back incomplete");
    }
    state.SetItemsProcessed(state.iterations() * perJob);
}
BENCHMARK(BM_OpenRecipeWhole_OnWorker)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One job that runs no statement: what a trip to the worker and back costs by itself, the part
// of every layer read that the floor, on the calling thread, does not pay.
void BM_EmptyWorkerTrip(benchmark::State& state)
{
    SystemClock clock;
    AppDatabase db(daoLibraryFile(1000), clock);
    QCoro::waitFor(db.customSelect(QStringLiteral("SELECT 1")));
    const bench::CallgrindSection counted(state, QStringLiteral("EmptyWorkerTrip"));
    for (auto _ : state)
        benchmark::DoNotOptimize(QCoro::waitFor(db.run([](SqliteConnection&) { return 1; })));
}
BENCHMARK(BM_EmptyWorkerTrip)->Apply(countedOpens)->Unit(benchmark::kMicrosecond);

void BM_GetRecipeWithChildren_SqliteFloor(benchmark::State& state)
{
    const int recipes = int(state.range(0));
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(daoLibraryFile(recipes)).constData(), &db);
    sqlite3_stmt* recipe = nullptr;
    sqlite3_stmt* ingredients = nullptr;
    sqlite3_stmt* steps = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM recipes WHERE id = ? AND deleted_at IS NULL", -1, &recipe, nullptr);
    sqlite3_prepare_v2(db, "SELECT * FROM ingredients WHERE recipe_id = ? ORDER BY sort_order ASC", -1, &ingredients,
        nullptr);
    sqlite3_prepare_v2(db, "SELECT * FROM steps WHERE recipe_id = ? ORDER BY sort_order ASC", -1, &steps, nullptr);
    // Warmed like the layer's connection, which has read the schema and a first recipe.
    bench::bindText(recipe, 1, recipeId(0));
    benchmark::DoNotOptimize(bench::plainRows(recipe, &bench::plainRecipe).size());
    int i = 0;
    {
        const bench::CallgrindSection counted(state, QStringLiteral("GetRecipe_SqliteFloor/%1").arg(recipes));
        for (auto _ : state) {
            const QString id = recipeId((i++ * 37) % recipes);
            for (sqlite3_stmt* s : {recipe, ingredients, steps})
                bench::bindText(s, 1, id);
            const qsizetype rows = bench::plainRows(recipe, &bench::plainRecipe).size()
                + bench::plainRows(ingredients, &bench::plainIngredient).size()
                + bench::plainRows(steps, &bench::plainStep).size();
            if (rows != 21)
                state.SkipWithError("a recipe came back incomplete");
        }
    }
    sqlite3_finalize(recipe);
    sqlite3_finalize(ingredients);
    sqlite3_finalize(steps);
    sqlite3_close(db);
}
BENCHMARK(BM_GetRecipeWithChildren_SqliteFloor)->Apply(openSizes);

// The floor of the whole read: the same five statements on the calling thread.
void BM_OpenRecipeWhole_SqliteFloor(benchmark::State& state)
{
    const int recipes = int(state.range(0));
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(daoLibraryFile(recipes)).constData(), &db);
    const char* const sql[] = {
        "SELECT * FROM recipes WHERE id = ? AND deleted_at IS NULL",
        "SELECT * FROM ingredients WHERE recipe_id = ? ORDER BY sort_order ASC",
        "SELECT * FROM steps WHERE recipe_id = ? ORDER BY sort_order ASC",
        "SELECT tags.* FROM tags INNER JOIN recipe_tags ON recipe_tags.tag_id = tags.id WHERE recipe_tags.recipe_id = ?",
        "SELECT recipes.*, recipe_links.ingredient_id AS link_ingredient_id, recipe_links.scale AS link_scale "
        "FROM recipe_links INNER JOIN recipes ON recipes.id = recipe_links.linked_recipe_id "
        "WHERE recipe_links.source_recipe_id = ? AND recipes.deleted_at IS NULL ORDER BY recipe_links.sort_order ASC",
    };
    sqlite3_stmt* s[5] = {};
    for (int k = 0; k < 5; ++k)
        sqlite3_prepare_v2(db, sql[k], -1, &s[k], nullptr);
    bench::bindText(s[0], 1, recipeId(0));
    benchmark::DoNotOptimize(bench::plainRows(s[0], &bench::plainRecipe).size());
    int i = 0;
    {
        const bench::CallgrindSection counted(state, QStringLiteral("OpenWhole_SqliteFloor/%1").arg(recipes));
        for (auto _ : state) {
            const QString id = recipeId((i++ * 37) % recipes);
            for (sqlite3_stmt* statement : s)
                bench::bindText(statement, 1, id);
            const qsizetype rows = bench::plainRows(s[0], &bench::plainRecipe).size()
                + bench::plainRows(s[1], &bench::plainIngredient).size()
                + bench::plainRows(s[2], &bench::plainStep).size() + bench::plainRows(s[3], &bench::plainTag).size()
                + bench::plainRows(s[4], &bench::plainRecipe).size();
            if (rows != 23)
                state.SkipWithError("a recipe came back incomplete");
        }
    }
    for (sqlite3_stmt* statement : s)
        sqlite3_finalize(statement);
    sqlite3_close(db);
}
BENCHMARK(BM_OpenRecipeWhole_SqliteFloor)->Apply(openSizes);

} // namespace
