// Building the desktop home over a library of 10,000 recipes in one cookbook: the three recipe
// reads its first frame waits for (the cookbook's recipes by title, the ten last opened, the
// favourites), each as the home starts it (a watch stream to its first value), then the course
// counts and the rows' summaries. Beside it, the same three statements in plain sqlite3 calls
// with rows read into Recipe, and nothing else: the floor the home is held to (at most 1.5x).
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include "database/app_database.h"
#include "database/home_overview.h"
#include "database/recipe_dao.h"
#include "database/recipe_summary.h"
#include "plain_sqlite_rows.h"
#include "services/recipes/browse_counts.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

constexpr int k_homeRecipes = 10000;
constexpr int k_rowCards = 5;

const char* const k_cookbookSql =
    "SELECT * FROM recipes WHERE cookbook_id = ? AND deleted_at IS NULL ORDER BY title ASC";
const char* const k_recentSql = "SELECT * FROM recipes WHERE last_viewed_at IS NOT NULL AND deleted_at IS NULL "
                                "ORDER BY last_viewed_at DESC LIMIT 10";
const char* const k_favoritesSql =
    "SELECT * FROM recipes WHERE is_favorite = 1 AND deleted_at IS NULL ORDER BY updated_at DESC";

// Courses spread over built-in ids, English names, an unknown value and none; one recipe in
// seven a favourite, fifty opened.
QString homeLibrary(int recipes = k_homeRecipes)
{
    static QTemporaryDir dir;
    static QHash<int, QString> paths;
    if (paths.contains(recipes))
        return paths.value(recipes);
    const QString path = dir.filePath(QStringLiteral("home_library_%1.sqlite").arg(recipes));
    paths.insert(recipes, path);
    SystemClock clock;
    {
        AppDatabase db(path, clock);
        QCoro::waitFor(db.customSelect(QStringLiteral("SELECT 1")));
    }
    QByteArray sql(R"sql(
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < @N)
INSERT INTO recipes (id, cookbook_id, title, servings, course_id, category_id, is_favorite, last_viewed_at, updated_at)
SELECT 'recipe_' || i, 'starter', 'Recipe ' || printf('%06d', (i * 7919) % @N), '4',
  CASE i % 5 WHEN 0 THEN 'main' WHEN 1 THEN 'Main Dish' WHEN 2 THEN 'dessert' WHEN 3 THEN 'Lunch' ELSE NULL END,
  'soup,salad', i % 7 = 0, CASE WHEN i < 50 THEN 2000 + i ELSE NULL END, 1000 + i
FROM n;
COMMIT;
)sql");
    sql.replace("@N", QByteArray::number(recipes));
    sqlite3* raw = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &raw);
    sqlite3_exec(raw, sql.constData(), nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    return path;
}

// The first value of a watch stream, as a view waiting for it would get it.
QList<Recipe> firstValue(std::unique_ptr<WatchStream<QList<Recipe>>> stream)
{
    std::optional<QList<Recipe>> value;
    stream->listen([&](const QList<Recipe>& recipes) { value = recipes; });
    QEventLoop loop;
    while (!value)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    return *value;
}

void BM_HomeBuild_Layer(benchmark::State& state)
{
    SystemClock clock;
    AppDatabase db(homeLibrary(), clock);
    const RecipeDao dao = db.recipeDao();
    QCoro::waitFor(db.customSelect(QStringLiteral("SELECT 1")));
    for (auto _ : state) {
        const QList<Recipe> cookbook = firstValue(dao.watchRecipesForCookbook(QStringLiteral("starter")));
        const QList<Recipe> recent = firstValue(dao.watchRecentlyViewedRecipes());
        const QList<Recipe> favorites = firstValue(dao.watchFavoriteRecipes());
        const BrowseCounts counts = countBrowseEntries(cookbook);
        benchmark::DoNotOptimize(RecipeSummary::fromRecipes(recent.mid(0, k_rowCards)));
        benchmark::DoNotOptimize(RecipeSummary::fromRecipes(favorites.mid(0, k_rowCards)));
        if (cookbook.size() != k_homeRecipes || counts.courses.size() != 2 || counts.courses.first().count != 4000)
            state.SkipWithError("the home read the wrong library");
    }
}
BENCHMARK(BM_HomeBuild_Layer)->Unit(benchmark::kMillisecond);

void BM_HomeBuild_SqliteFloor(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(homeLibrary()).constData(), &db);
    sqlite3_stmt* cookbook = nullptr;
    sqlite3_stmt* recent = nullptr;
    sqlite3_stmt* favorites = nullptr;
    sqlite3_prepare_v2(db, k_cookbookSql, -1, &cookbook, nullptr);
    sqlite3_prepare_v2(db, k_recentSql, -1, &recent, nullptr);
    sqlite3_prepare_v2(db, k_favoritesSql, -1, &favorites, nullptr);
    bench::bindText(cookbook, 1, QStringLiteral("starter"));
    for (auto _ : state) {
        const qsizetype rows = bench::plainRows(cookbook, &bench::plainRecipe).size()
            + bench::plainRows(recent, &bench::plainRecipe).size()
            + bench::plainRows(favorites, &bench::plainRecipe).size();
        if (rows != k_homeRecipes + 10 + (k_homeRecipes + 6) / 7)
            state.SkipWithError("the floor read the wrong library");
    }
    sqlite3_finalize(cookbook);
    sqlite3_finalize(recent);
    sqlite3_finalize(favorites);
    sqlite3_close(db);
}
BENCHMARK(BM_HomeBuild_SqliteFloor)->Unit(benchmark::kMillisecond);

template <typename T>
T firstOf(std::unique_ptr<WatchStream<T>> stream)
{
    std::optional<T> value;
    stream->listen([&](const T& v) { value = v; });
    QEventLoop loop;
    while (!value)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    return *value;
}

// What the home reads now, over 1,000 to 100,000 recipes: the counts (HomeOverview), the ten
// last opened and the first favourites, each a watch stream to its first value, then the course
// chips. The budget: home content within 300 ms of the splash at 100k; these reads are flat.
void BM_HomeReads(benchmark::State& state)
{
    SystemClock clock;
    const int recipes = int(state.range(0));
    AppDatabase db(homeLibrary(recipes), clock);
    const RecipeDao dao = db.recipeDao();
    QCoro::waitFor(db.customSelect(QStringLiteral("SELECT 1")));
    qint64 rows = 0;
    for (auto _ : state) {
        const HomeOverview overview = firstOf(HomeOverview::watch(db, QStringLiteral("starter")));
        const QList<Recipe> recent = firstValue(dao.watchRecentlyViewedRecipes());
        const QList<Recipe> favorites = firstValue(HomeOverview::watchFavorites(db, 11));
        const QList<BrowseCount> chips = countBrowseCourses(overview.courseTallies);
        benchmark::DoNotOptimize(RecipeSummary::fromRecipes(recent.mid(0, k_rowCards)));
        benchmark::DoNotOptimize(RecipeSummary::fromRecipes(favorites.mid(0, k_rowCards)));
        rows = overview.rowsRead + recent.size() + favorites.size();
        if (overview.recipeCount != recipes || chips.size() != 2 || chips.first().count != recipes / 5 * 2)
            state.SkipWithError("the home read the wrong library");
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_HomeReads)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
