// Quick access loading again after a one-row edit, over a library of 100,000 recipes with 3
// meals planned today and 20 pinned recipes: the meals of the day, one read per planned recipe,
// the cookbook's pinned recipes and the first value of its 20 most recently viewed, each as the
// screen's controller runs them. Beside it, the same statements in plain sqlite3 calls with
// rows read into Recipe: the floor the reload is held to (at most 1.5x). The edit before each
// reload is not timed in either.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include "database/app_database.h"
#include "database/meal_plan_dao.h"
#include "database/recipe_dao.h"
#include "library_file.h"
#include "plain_sqlite_rows.h"
#include "ui/screens/library/quick_access_controller.h"
#include "utils/calendar_range.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

// The library is built from these two counts and both benchmarks check against them, so changing
// one here changes the data and the expected total together.
constexpr int k_meals = 3;
constexpr int k_pinned = 20;

// The range is half open: a meal at the very start of the day counts, and one at the following
// midnight belongs to the next day.
const char* const k_mealsSql = "SELECT * FROM meal_plans WHERE date >= ? AND date < ?";
const char* const k_byIdSql = "SELECT * FROM recipes WHERE id = ? AND deleted_at IS NULL";
const char* const k_pinnedSql = "SELECT * FROM recipes WHERE cookbook_id = ? AND is_pinned = 1 AND deleted_at IS NULL";
// Recipes that were never viewed have no time to sort by and are left out, so the library needs at
// least 20 viewed ones to fill the limit.
const char* const k_recentSql = "SELECT * FROM recipes WHERE cookbook_id = ? AND deleted_at IS NULL "
                                "AND last_viewed_at IS NOT NULL ORDER BY last_viewed_at DESC LIMIT ?";
const char* const k_editSql = "UPDATE recipes SET title = ?, updated_at = ? WHERE id = ?";

// A copy of the rich library with today's meals and the pins, made once per size.
QString quickAccessLibrary(int recipes)
{
    // Static, so the files stay on disk for as long as a returned path may be used.
    static QTemporaryDir dir;
    static QHash<int, QString> made;
    if (made.contains(recipes))
        return made.value(recipes);
    const QString path = dir.filePath(QStringLiteral("quick_access_%1.sqlite").arg(recipes));
    // Pins, meals and edits go into this copy, so the shared bench library stays as other
    // benchmarks expect it.
    QFile::copy(bench::libraryFile({recipes, 0, 0, true, 0}), path);
    SystemClock clock;
    {
        AppDatabase db(path, clock);
        MealPlanDao meals(db);
        // The meals are dated on the day the file is built, and the reads ask for the day on which
        // they run, so both must fall on the same local day.
        const LocalRange today = localDayOf(clock.nowLocal());
        for (int i = 0; i < k_meals; ++i) {
            // The meals lie 8, 12 and 16 hours after the start of the day, all inside the range
            // that is read back.
            MealPlansCompanion meal = MealPlansCompanion::insert(QStringLiteral("meal_%1").arg(i),
                today.start.addSecs(3600 * (8 + 4 * i)));
            meal.mealType = QStringLiteral("Dinner");
            // Gives recipe_500, recipe_1500 and recipe_2500, so the library must reach at least
            // that far. Three different recipes mean three separate reads by id.
            meal.recipeId = std::optional(QStringLiteral("recipe_%1").arg(i * 1000 + 500));
            QCoro::waitFor(meals.insertMealPlan(meal));
        }
        QCoro::waitFor(db.customSelect(QStringLiteral("SELECT 1")));
    }
    sqlite3* raw = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &raw);
    // Picks the first 20 recipes of the cookbook in rowid order, so each build pins the same ones.
    // It runs after the scope above has closed the layer's connection.
    const QByteArray pins = "UPDATE recipes SET is_pinned = 1 WHERE id IN (SELECT id FROM recipes WHERE cookbook_id = "
                            "'starter' ORDER BY rowid LIMIT " + QByteArray::number(k_pinned) + ")";
    sqlite3_exec(raw, pins.constData(), nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    made.insert(recipes, path);
    return path;
}

void BM_QuickAccessReload(benchmark::State& state)
{
    SystemClock clock;
    AppDatabase db(quickAccessLibrary(int(state.range(0))), clock);
    RecipeDao recipes = db.recipeDao();
    MealPlanDao meals(db);
    // The callback names the cookbook whose pinned and recent recipes are loaded. It must be the
    // one the pins were set in, or the count below fails.
    QuickAccessController controller(QuickAccessStore::of(recipes, meals), clock,
        [] { return QStringLiteral("starter"); });
    // Opens the connection before timing starts, so the first reload does not pay for it.
    QCoro::waitFor(db.customSelect(QStringLiteral("SELECT 1")));
    int edit = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RecipesCompanion title;
        // The number grows each round, so the update always writes a title the row did not have.
        title.title = QStringLiteral("Edited %1").arg(++edit);
        QCoro::waitFor(recipes.updateRecipeFields(QStringLiteral("recipe_5"), title));
        state.ResumeTiming();
        QCoro::waitFor(controller.load());
        // 3 meals, 20 pinned and 20 recent make 43. The three groups are counted one by one, so a
        // recipe found in two of them counts twice.
        if (controller.items().size() != k_meals + k_pinned + 20)
            state.SkipWithError("quick access read the wrong library");
    }
}
BENCHMARK(BM_QuickAccessReload)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_QuickAccessReload_SqliteFloor(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(quickAccessLibrary(int(state.range(0)))).constData(), &db);
    sqlite3_stmt* mealsRead = nullptr;
    sqlite3_stmt* byId = nullptr;
    sqlite3_stmt* pinned = nullptr;
    sqlite3_stmt* recent = nullptr;
    sqlite3_stmt* edit = nullptr;
    // Prepared once, outside the loop, so the floor pays for binding and stepping but not for
    // parsing SQL.
    sqlite3_prepare_v2(db, k_mealsSql, -1, &mealsRead, nullptr);
    sqlite3_prepare_v2(db, k_byIdSql, -1, &byId, nullptr);
    sqlite3_prepare_v2(db, k_pinnedSql, -1, &pinned, nullptr);
    sqlite3_prepare_v2(db, k_recentSql, -1, &recent, nullptr);
    sqlite3_prepare_v2(db, k_editSql, -1, &edit, nullptr);
    SystemClock clock;
    const LocalRange today = localDayOf(clock.nowLocal());
    int edits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::bindText(edit, 1, QStringLiteral("Edited %1").arg(++edits));
        // The clock gives milliseconds and the column holds seconds.
        sqlite3_bind_int64(edit, 2, clock.nowMs() / 1000);
        bench::bindText(edit, 3, QStringLiteral("recipe_5"));
        sqlite3_step(edit);
        // Without the reset, the binds of the next round would be refused.
        sqlite3_reset(edit);
        state.ResumeTiming();
        sqlite3_bind_int64(mealsRead, 1, today.start.toSecsSinceEpoch());
        sqlite3_bind_int64(mealsRead, 2, today.end.toSecsSinceEpoch());
        QStringList ids;
        // The meal rows as the floor needs them: their recipe ids.
        const int recipeColumn = [&] {
            for (int i = 0; i < sqlite3_column_count(mealsRead); ++i) {
                if (qstrcmp(sqlite3_column_name(mealsRead, i), "recipe_id") == 0)
                    return i;
            }
            return -1;
        }();
        while (sqlite3_step(mealsRead) == SQLITE_ROW)
            ids.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(mealsRead, recipeColumn))));
        sqlite3_reset(mealsRead);
        qsizetype rows = 0;
        // One read per planned recipe instead of a single joined query, to match the reads the
        // controller makes.
        for (const QString& id : ids) {
            bench::bindText(byId, 1, id);
            rows += bench::plainRows(byId, &bench::plainRecipe).size();
        }
        bench::bindText(pinned, 1, QStringLiteral("starter"));
        rows += bench::plainRows(pinned, &bench::plainRecipe).size();
        bench::bindText(recent, 1, QStringLiteral("starter"));
        sqlite3_bind_int64(recent, 2, 20);
        rows += bench::plainRows(recent, &bench::plainRecipe).size();
        // The same 43 as in the reload, here counted in rows: one for each meal's recipe, then 20
        // and 20.
        if (rows != k_meals + k_pinned + 20)
            state.SkipWithError("the floor read the wrong library");
    }
    // The connection can close only after its statements are finalized.
    for (sqlite3_stmt* s : {mealsRead, byId, pinned, recent, edit})
        sqlite3_finalize(s);
    sqlite3_close(db);
}
BENCHMARK(BM_QuickAccessReload_SqliteFloor)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
