/*
 * Times a request handed whole to ShoppingWizardWriter against plainWrites, which walks the same
 * request through the DAOs and the stacking service. templateFile seeds one database and builds
 * the request on first use, and both benchmarks fetch it before their loops so that this work
 * stays untimed. FreshCopy then opens a numbered copy for each pass while the timer is paused, and
 * owns that file until it is reset. The seeded recipes and the request's recipe ids come from the
 * same numbering and have to stay in step.
 */
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "callgrind_section.h"
#include "database/app_database.h"
#include "database/meal_plan_dao.h"
#include "database/shopping_dao.h"
#include "services/shopping/shopping_categories.h"
#include "services/shopping/shopping_stacking_service.h"
#include "services/shopping/shopping_wizard_writer.h"
#include "utils/clock.h"
#include "utils/id_stamps.h"

#include <qcoro/qcorotask.h>

// The wizard's add: 10 recipes of 12 lines stacked onto a list of 200 items with a planned meal
// each, as one worker job in one transaction, beside the same rows written by the plain DAO
// calls one after another (the list read, ten stacking calls, ten meal inserts). Each run starts
// from a fresh copy of the same file, so every run stacks onto the same 200 items.

namespace {

using namespace quillmere;

// Has to stay above the highest food number a recipe asks for, which is 9 * 13 + 10 = 127, or some
// of the lines meant to meet a listed item would become new ones.
constexpr int k_listItems = 200;
constexpr int k_wizardRecipes = 10;
constexpr int k_lines = 12;
const QString k_listId = QStringLiteral("list_bench");

struct Template {
    QTemporaryDir dir;
    QString path;
    ShoppingWizardAddRequest request;
};

// Half of each recipe's lines meet an item already on the list, half are new.
Template& templateFile()
{
    static Template* t = [] {
        auto* t = new Template;
        t->path = t->dir.filePath(QStringLiteral("template.sqlite"));
        SystemClock clock;
        {
            AppDatabase db(t->path, clock);
            WriteBatch batch;
            batch.insert(ShoppingListsCompanion::insert(k_listId, QStringLiteral("Week")));
            for (int i = 0; i < k_listItems; ++i) {
                auto item = ShoppingListItemsCompanion::insert(QStringLiteral("item_seed_%1").arg(i), k_listId,
                    QStringLiteral("1 cup food%1").arg(i));
                item.sortOrder = i;
                batch.insert(item);
            }
            for (int r = 0; r < k_wizardRecipes; ++r)
                batch.insert(RecipesCompanion::insert(QStringLiteral("recipe_%1").arg(r), QStringLiteral("starter"),
                    QStringLiteral("Dish %1").arg(r)));
            QCoro::waitFor(db.batch(std::move(batch)));
            // Closed before any copy is taken, because FreshCopy copies this one file and not a
            // journal that may lie beside it.
            db.close();
        }
        t->request.listId = k_listId;
        t->request.mealDate = QDate(2026, 12, 16);
        t->request.mealType = QStringLiteral("Dinner");
        for (int r = 0; r < k_wizardRecipes; ++r) {
            WizardStackingStep step{QStringLiteral("recipe_%1").arg(r), QStringLiteral("Dish %1").arg(r), {}};
            for (int l = 0; l < k_lines; ++l) {
                const QString name = l % 2 == 0 ? QStringLiteral("food%1").arg(r * 13 + l) : QStringLiteral("extra%1_%2").arg(r).arg(l);
                step.items.append({name, QStringLiteral("%1").arg(1 + l % 3), QStringLiteral("cup"), getShoppingCategory(name)});
            }
            t->request.steps.append(step);
            t->request.mealRecipeIds.append(step.recipeId);
        }
        return t;
    }();
    return *t;
}

// A fresh copy of the template, opened before the timer runs.
struct FreshCopy {
    explicit FreshCopy(benchmark::State& state, int run)
    {
        Template& t = templateFile();
        path = t.dir.filePath(QStringLiteral("run_%1.sqlite").arg(run));
        // QFile::copy does not overwrite, and run numbers start again at 0 each time a benchmark
        // function is entered, so a leftover of the same name has to go first.
        QFile::remove(path);
        QFile::copy(t.path, path);
        db = std::make_unique<AppDatabase>(path, clock);
        // Waits for one query to come back, so that whatever the first use of the database sets
        // off is over before the timer resumes.
        QCoro::waitFor(db->customSelect(QStringLiteral("SELECT 1")));
        static_cast<void>(state);
    }
    ~FreshCopy()
    {
        // The file is removed last, once the database on it is closed and destroyed.
        db->close();
        db.reset();
        QFile::remove(path);
    }
    QString path;
    // Declared before db, so it is destroyed after the database that was given it.
    SystemClock clock;
    std::unique_ptr<AppDatabase> db;
};

// Takes both arguments by reference across its suspensions, so the caller has to keep them alive
// until the task ends; the benchmark waits for it in the same statement. The request's listId must
// be set, as it is dereferenced unchecked.
QCoro::Task<int> plainWrites(AppDatabase& db, const ShoppingWizardAddRequest& request)
{
    ShoppingDao shopping(db);
    MealPlanDao meals(db);
    ShoppingStackingService stacking(db);
    const std::optional<ShoppingList> list = co_await shopping.getListById(*request.listId);
    // Uses the result of the list read: a missing list starts the count at -1 and shows as one row
    // too few.
    int written = list ? 0 : -1;
    for (const WizardStackingStep& step : request.steps) {
        const StackingResult result = co_await stacking.addItemsFromRecipeWithStacking(step.items, *request.listId,
            step.recipeId, step.recipeTitle);
        written += result.added + result.combined;
    }
    for (qsizetype i = 0; i < request.mealRecipeIds.size(); ++i) {
        MealPlansCompanion meal = MealPlansCompanion::insert(db.idStamps().nextId(QStringLiteral("meal_")),
            request.mealDate.startOfDay());
        meal.mealType = request.mealType;
        meal.recipeId = std::optional(request.mealRecipeIds.at(i));
        co_await meals.insertMealPlan(meal);
    }
    co_return written;
}

void BM_WizardAdd10Recipes(benchmark::State& state)
{
    const ShoppingWizardAddRequest& request = templateFile().request;
    int run = 0;
    bool ok = true;
    const bench::CallgrindSection counted(state, QStringLiteral("WizardAdd10Recipes"));
    std::unique_ptr<FreshCopy> copy;
    for (auto _ : state) {
        // The last run's copy goes and the next one opens outside the timed part.
        state.PauseTiming();
        // Reset first, since the assignment below would otherwise build the new copy while the old
        // one was still open.
        copy.reset();
        copy = std::make_unique<FreshCopy>(state, run++);
        ShoppingWizardWriter writer(*copy->db);
        state.ResumeTiming();
        // After a failed add the && skips the adds of later passes, and the whole benchmark is
        // reported as an error below.
        ok = ok && QCoro::waitFor(writer.add(request)).ok;
    }
    copy.reset();
    if (!ok)
        state.SkipWithError("the add failed");
}

void BM_WizardAddPlainDaoWrites(benchmark::State& state)
{
    const ShoppingWizardAddRequest& request = templateFile().request;
    int run = 0;
    int written = 0;
    const bench::CallgrindSection counted(state, QStringLiteral("WizardAddPlainDaoWrites"));
    std::unique_ptr<FreshCopy> copy;
    for (auto _ : state) {
        state.PauseTiming();
        copy.reset();
        copy = std::make_unique<FreshCopy>(state, run++);
        state.ResumeTiming();
        benchmark::DoNotOptimize(written = QCoro::waitFor(plainWrites(*copy->db, request)));
    }
    copy.reset();
    // The last pass's shopping lines, added and combined together; the ten meals are not in it.
    state.counters["rows"] = double(written);
}

} // namespace

void wizardCounted(benchmark::internal::Benchmark* benchmark)
{
    bench::fixIterationsUnderValgrind(benchmark, 3);
}

BENCHMARK(BM_WizardAdd10Recipes)->Unit(benchmark::kMillisecond)->Apply(wizardCounted);
BENCHMARK(BM_WizardAddPlainDaoWrites)->Unit(benchmark::kMillisecond)->Apply(wizardCounted);
