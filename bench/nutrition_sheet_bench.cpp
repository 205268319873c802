// The nutrition sheet opened on a 40-line recipe, from reading its lines out of the library
// file to the results view painted offscreen (foods from saved choices), beside the floor: the
// calculator's run over the same lines plus one paint of a plain list of 40 labelled rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "database/usda_dao.h"
#include "services/net/http_client.h"
#include "services/nutrition/nutrition_calculator.h"
#include "services/nutrition/usda_service.h"
#include "ui/screens/nutrition/nutrition_calculation_sheet.h"
#include "ui/widgets/nutrition/nutrition_results_view.h"
#include "utils/clock.h"

using namespace quillmere;

namespace nutrition_sheet_bench {

// The seeding loops, the check on matched lines and both items-processed totals share this count,
// so they change together; the two benchmark names still spell out 40.
constexpr int k_lines = 40;

// Turns a coroutine into a plain call: waitFor runs an event loop until the task ends and hands
// back its result, so an application object must exist. The parameter has a name and is therefore
// an lvalue, which is why it has to be moved on.
template <typename T>
T block(QCoro::Task<T>&& task)
{
    return QCoro::waitFor(std::move(task));
}

// Pads the number to four digits, so 7 gives "zq0007 mix". The saved choice and the recipe line
// are both written with this text, which is what ties a line to its food.
QString lineName(int i)
{
    return QStringLiteral("zq%1 mix").arg(i, 4, 10, QLatin1Char('0'));
}

// One library file: the seed asset, a cached food and a saved choice per line name, and the
// recipe "bench" with its 40 lines. Made once per run.
struct SheetLibrary {
    // Members are built in this order and destroyed in reverse: the path comes from the directory,
    // the database from path and clock, the service from database and client, the calculator from
    // the service. Reordering them would use one before it exists.
    QTemporaryDir dir;
    QString path;
    SystemClock clock;
    std::unique_ptr<AppDatabase> db;
    HttpClient http;
    std::unique_ptr<UsdaService> usda;
    std::unique_ptr<NutritionCalculator> calculator;

    // Blocks on each write in turn, so the library is complete when the constructor returns. The
    // recipe row goes in before the lines that name it.
    SheetLibrary()
        : path(dir.filePath(QStringLiteral("sheet.sqlite")))
        , db(std::make_unique<AppDatabase>(path, clock))
        // A plain-http address is refused, so nothing leaves the machine.
        , usda(std::make_unique<UsdaService>(UsdaDao(*db), http, QStringLiteral("http://food.invalid"),
              QStringLiteral(QUILLMERE_SOURCE_DIR "/assets/data/common_ingredients.json")))
        , calculator(std::make_unique<NutritionCalculator>(*usda))
    {
        block(usda->initialize());
        QList<UsdaFoodsCompanion> foods;
        for (int i = 0; i < k_lines; ++i) {
            UsdaFoodsCompanion food;
            // Ids run from 3,000,000 to 3,000,039, and the second loop rebuilds them from the same
            // index to point line i at food i.
            food.fdcId = 3'000'000 + i;
            food.description = QStringLiteral("Zq mix, kind %1").arg(i);
            // Only the value under "1008" differs between foods, from 100 for the first to 139 for
            // the last.
            food.nutrientsJson = QStringLiteral(R"({"1008":%1,"1003":12.5,"1004":8.25,"1005":20})").arg(100 + i);
            food.isBundled = false;
            foods.append(std::move(food));
        }
        block(UsdaDao(*db).insertBundledFoods(std::move(foods)));
        block(db->insert(RecipesCompanion::insert(QStringLiteral("bench"), QStringLiteral("starter"), QStringLiteral("Bench"))));
        for (int i = 0; i < k_lines; ++i) {
            block(usda->saveIngredientMapping(3'000'000 + i, lineName(i)));
            auto line = IngredientsCompanion::insert(QStringLiteral("bench_ing_%1").arg(i), QStringLiteral("bench"), i,
                lineName(i));
            line.amount = std::optional(QStringLiteral("100"));
            line.unit = std::optional(QStringLiteral("g"));
            block(db->insert(line));
        }
    }
};

SheetLibrary& library()
{
    // Set before the library is built, so its seeding is covered by the filter too.
    QLoggingCategory::setFilterRules(QStringLiteral("quillmere.diagnostics=false"));
    // Never deleted, so the database and services are not torn down during static destruction,
    // when the application object may be gone.
    static SheetLibrary* shared = new SheetLibrary;
    return *shared;
}

void BM_NutritionSheetOpen40(benchmark::State& state)
{
    SheetLibrary& lib = library();
    for (auto _ : state) {
        // Reading the rows is inside the timed loop here, while the floor reads them once before
        // its loop.
        const QList<Ingredient> rows = block(RecipeDao(*lib.db).getIngredientsForRecipe(QStringLiteral("bench")));
        NutritionCalculationSheet sheet({*lib.calculator, *lib.usda, RecipeDao(*lib.db)},
            {std::nullopt, rows, QStringLiteral("bench"), QStringLiteral("4")});
        sheet.setAttribute(Qt::WA_DontShowOnScreen);
        sheet.resize(NutritionCalculationSheet::kDialogWidth, NutritionCalculationSheet::kDialogHeight);
        sheet.QWidget::show();
        // WaitForMoreEvents sleeps until an event arrives instead of spinning, so the wait burns
        // no processor time of its own.
        while (sheet.autoView() == NutritionCalculationSheet::AutoView::loading)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The results view is tested first, so the session's result is dereferenced only once that
        // view exists.
        if (!sheet.resultsView() || sheet.session().result()->nutrition.matchedIngredients != k_lines)
            state.SkipWithError("the sheet did not reach its results");
        // Grabbing renders the widget into a pixmap, which forces the paint although no window is
        // on screen.
        benchmark::DoNotOptimize(sheet.grab());
    }
    state.SetItemsProcessed(state.iterations() * k_lines);
}
BENCHMARK(BM_NutritionSheetOpen40)->Unit(benchmark::kMicrosecond);

void BM_NutritionSheetFloor40(benchmark::State& state)
{
    SheetLibrary& lib = library();
    const QList<Ingredient> rows = block(RecipeDao(*lib.db).getIngredientsForRecipe(QStringLiteral("bench")));
    for (auto _ : state) {
        const NutritionCalculationResult result = block(lib.calculator->calculateForRecipe(rows, QStringLiteral("en"),
            std::nullopt, {}, QStringLiteral("4")));
        QWidget list;
        list.setAttribute(Qt::WA_DontShowOnScreen);
        // The layout and the labels are children of the list, so each pass frees them when the
        // list leaves scope.
        auto* column = new QVBoxLayout(&list);
        for (const IngredientNutritionResult& line : result.ingredientResults)
            column->addWidget(new QLabel(line.displayText() + QStringLiteral(" · ")
                    + QString::number(line.nutrition ? line.nutrition->calories.value_or(0) : 0),
                &list));
        // The sheet's own size, so both benchmarks paint the same area.
        list.resize(NutritionCalculationSheet::kDialogWidth, NutritionCalculationSheet::kDialogHeight);
        list.show();
        benchmark::DoNotOptimize(list.grab());
    }
    state.SetItemsProcessed(state.iterations() * k_lines);
}
BENCHMARK(BM_NutritionSheetFloor40)->Unit(benchmark::kMicrosecond);

} // namespace nutrition_sheet_bench
