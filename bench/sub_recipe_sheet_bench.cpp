// Gathering the sub-recipe choice for a delete of 500 recipes that each link 2 sub-recipes, from
// a real library file, beside the floor: the same rows read by plain sqlite3 in three statements
// (the chosen recipes, their links, the usage counts) in the same run.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "library_file.h"
#include "plain_sqlite_rows.h"
#include "services/recipes/sub_recipe_gathering.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

// The SQL in linkedLibrary spells this number out as 499 and 500, so the two have to change
// together.
constexpr int k_chosen = 500;

// The plain library of 1,500 recipes; recipe i < 500 links recipes 500 + 2i and 501 + 2i from
// its first two lines. Made once per run.
QString linkedLibrary()
{
    // Static and declared before path, so the directory is there when the file is made and
    // outlives both benchmarks' use of it.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString target = dir.filePath(QStringLiteral("linked.sqlite"));
        QFile::copy(bench::libraryFile({.recipes = k_chosen * 3, .ingredients = 2, .steps = 1}), target);
        // QFile::copy carries the source's permissions over, so the copy is made writable for the
        // insert below whatever the library file allows.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(target).constData(), &db);
        // n counts 0 to 499 and k gives 0 and 1, so their cross join makes 1,000 links. Recipe 499
        // links 1498 and 1499, the last two of the 1,500, and no recipe is linked twice. The
        // ingredient ids end in _ing_0 and _ing_1, which is why the library is asked for two
        // ingredients a recipe.
        const QByteArray sql = QByteArrayLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 499), k(j) AS (VALUES (0), (1)) "
            "INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id, scale, sort_order, created_at) "
            "SELECT 'recipe_' || i, 'recipe_' || i || '_ing_' || j, 'recipe_' || (500 + 2 * i + j), 1.0, j, 0 FROM n, k");
        sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return target;
    }();
    return path;
}

QStringList chosenIds()
{
    QStringList ids;
    for (int i = 0; i < k_chosen; ++i)
        ids << QStringLiteral("recipe_%1").arg(i);
    return ids;
}

void BM_GatherSubRecipes500(benchmark::State& state)
{
    SystemClock clock;
    AppDatabase db(linkedLibrary(), clock);
    const QStringList ids = chosenIds();
    for (auto _ : state) {
        const SubRecipeGathering gathered = QCoro::waitFor(gatherSubRecipes(db.recipeDao(), SubRecipeAction::remove, ids));
        // 500 chosen recipes and their 1,000 sub-recipes; any other number means the links were
        // not made or not read.
        if (gathered.items.size() != k_chosen * 3)
            state.SkipWithError("rows went missing");
        benchmark::DoNotOptimize(gathered.items.size());
    }
}
// Wall time, as for the floor, because this thread's CPU time would leave out work done on another
// thread.
BENCHMARK(BM_GatherSubRecipes500)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same three reads and the same rows, each statement prepared once and stepped by hand.
void BM_GatherSubRecipesFloor(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(linkedLibrary()).constData(), &db);
    sqlite3_stmt* chosen = nullptr;
    sqlite3_stmt* links = nullptr;
    sqlite3_stmt* counts = nullptr;
    // The ids go in as one JSON array, so a single parameter serves for all 500; json_each's key
    // is the place in the array, and ordering by it returns the recipes in the order they were
    // chosen.
    sqlite3_prepare_v2(db,
        "SELECT recipes.* FROM json_each(?) AS wanted JOIN recipes ON recipes.id = wanted.value "
        "WHERE recipes.deleted_at IS NULL ORDER BY wanted.key",
        -1, &chosen, nullptr);
    // The source id is selected after recipes.*, so a row reads as a plain recipe with one more
    // column at index Recipe::columnCount.
    sqlite3_prepare_v2(db,
        "SELECT recipes.*, recipe_links.source_recipe_id FROM recipe_links "
        "INNER JOIN recipes ON recipes.id = recipe_links.linked_recipe_id "
        "WHERE recipe_links.source_recipe_id IN (SELECT value FROM json_each(?)) AND recipes.deleted_at IS NULL "
        "ORDER BY recipe_links.source_recipe_id, recipe_links.sort_order ASC",
        -1, &links, nullptr);
    // For each sub-recipe, how many live recipes outside the chosen ones use it. The first
    // parameter is the sub-recipes, the second the chosen ids. One that nobody else uses gives no
    // row at all, so it is absent from used and not stored as zero.
    sqlite3_prepare_v2(db,
        "SELECT recipe_links.linked_recipe_id, COUNT(DISTINCT recipes.id) FROM recipe_links "
        "INNER JOIN recipes ON recipes.id = recipe_links.source_recipe_id "
        "WHERE recipe_links.linked_recipe_id IN (SELECT value FROM json_each(?)) AND recipes.deleted_at IS NULL "
        "AND recipes.id NOT IN (SELECT value FROM json_each(?)) GROUP BY recipe_links.linked_recipe_id",
        -1, &counts, nullptr);
    const QStringList ids = chosenIds();
    // Joined by hand without escaping, which holds because ids such as recipe_12 contain no quote
    // or backslash.
    QString idArray = QStringLiteral("[\"") + ids.join(QStringLiteral("\",\"")) + QStringLiteral("\"]");
    for (auto _ : state) {
        bench::bindText(chosen, 1, idArray);
        const QList<Recipe> mains = bench::plainRows(chosen, &bench::plainRecipe);
        QStringList found;
        for (const Recipe& recipe : mains)
            found << recipe.id;
        bench::bindText(links, 1, QStringLiteral("[\"") + found.join(QStringLiteral("\",\"")) + QStringLiteral("\"]"));
        QHash<QString, QList<Recipe>> linked;
        while (sqlite3_step(links) == SQLITE_ROW) {
            Recipe recipe = bench::plainRecipe(links);
            linked[QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(links, Recipe::columnCount)))]
                .append(std::move(recipe));
        }
        // A statement has to be reset before it can take new bindings, and the next pass binds
        // this one again.
        sqlite3_reset(links);
        QStringList offered;
        // Walks the chosen recipes and not the hash, so the sub-recipes come out in the chosen
        // order; value() gives an empty list for a recipe without links.
        for (const Recipe& main : mains) {
            for (const Recipe& sub : linked.value(main.id))
                offered << sub.id;
        }
        bench::bindText(counts, 1, QStringLiteral("[\"") + offered.join(QStringLiteral("\",\"")) + QStringLiteral("\"]"));
        bench::bindText(counts, 2, idArray);
        QHash<QString, qint64> used;
        while (sqlite3_step(counts) == SQLITE_ROW)
            used.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(counts, 0))),
                sqlite3_column_int64(counts, 1));
        sqlite3_reset(counts);
        if (mains.size() + offered.size() != k_chosen * 3)
            state.SkipWithError("rows went missing");
        benchmark::DoNotOptimize(used.size());
    }
    // Statements go before the connection, as sqlite3_close refuses to close one that still has
    // any.
    sqlite3_finalize(chosen);
    sqlite3_finalize(links);
    sqlite3_finalize(counts);
    sqlite3_close(db);
}
BENCHMARK(BM_GatherSubRecipesFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
