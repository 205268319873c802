// The nutrition estimate against the same work by plain sqlite3 (the floor), in one run:
// a 40-line recipe whose lines reach the food service through saved choices, and a food search
// typed letter by letter over the seed asset plus 20,000 cached foods (the local half only; the
// server is never asked because the search base is refused).
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QLoggingCategory>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include "callgrind_section.h"
#include "database/app_database.h"
#include "database/usda_dao.h"
#include "plain_sqlite_rows.h"
#include "services/net/http_client.h"
#include "services/nutrition/nutrition_calculator.h"
#include "services/nutrition/usda_service.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

constexpr int k_lines = 40;
constexpr int k_cachedFoods = 20000;

template <typename T>
T block(QCoro::Task<T>&& task)
{
    return QCoro::waitFor(std::move(task));
}

QString assetPath()
{
    return QStringLiteral(QUILLMERE_SOURCE_DIR "/assets/data/common_ingredients.json");
}

QString lineName(int i)
{
    return QStringLiteral("xq%1 blend").arg(i, 4, 10, QLatin1Char('0'));
}

// One library file: the seed asset, 20,000 cached server foods and a saved choice for each of
// the 40 line names. Made once per run.
struct FoodLibrary {
    QTemporaryDir dir;
    QString path;
    SystemClock clock;
    std::unique_ptr<AppDatabase> db;
    HttpClient http;
    std::unique_ptr<UsdaService> usda;

    FoodLibrary()
        : path(dir.filePath(QStringLiteral("food.sqlite")))
        , db(std::make_unique<AppDatabase>(path, clock))
        // A plain-http address is refused, so every search is the local half alone.
        , usda(std::make_unique<UsdaService>(UsdaDao(*db), http, QStringLiteral("http://food.invalid"), assetPath()))
    {
        block(usda->initialize());
        QList<UsdaFoodsCompanion> cached;
        cached.reserve(k_cachedFoods);
        static const QStringList kinds = {"Chicken", "Beef", "Soup", "Cheese", "Bread", "Snacks", "Pasta", "Fish"};
        static const QStringList parts = {"breast", "thigh", "wing", "ground", "sliced", "roasted", "fried", "raw"};
        for (int i = 0; i < k_cachedFoods; ++i) {
            UsdaFoodsCompanion food;
            food.fdcId = 2'000'000 + i;
            food.description = QStringLiteral("%1, %2, brand %3").arg(kinds[i % kinds.size()], parts[(i / 8) % parts.size()]).arg(i);
            food.dataType = std::optional(QStringLiteral("Branded"));
            food.nutrientsJson = QStringLiteral(R"({"1008":%1,"1003":12.5,"1004":8.25})").arg(100 + i % 300);
            food.isBundled = false;
            cached.append(std::move(food));
        }
        block(UsdaDao(*db).insertBundledFoods(std::move(cached)));
        // insertBundledFoods writes the rows as given, so these stay server foods.
        for (int i = 0; i < k_lines; ++i)
            block(usda->saveIngredientMapping(2'000'000 + i * 97, lineName(i)));
    }
};

FoodLibrary& library()
{
    // The refused server address is logged on every short search; the log is not the work.
    QLoggingCategory::setFilterRules(QStringLiteral("quillmere.diagnostics=false"));
    static FoodLibrary* shared = new FoodLibrary;
    return *shared;
}

QList<Ingredient> recipeLines()
{
    QList<Ingredient> lines;
    for (int i = 0; i < k_lines; ++i) {
        Ingredient line;
        line.name = lineName(i);
        line.amount = std::optional(QStringLiteral("100"));
        line.unit = std::optional(QStringLiteral("g"));
        lines.append(line);
    }
    return lines;
}

void BM_NutritionCalculate40(benchmark::State& state)
{
    FoodLibrary& lib = library();
    NutritionCalculator calculator(*lib.usda);
    const QList<Ingredient> lines = recipeLines();
    const bench::CallgrindSection counted(state, QStringLiteral("NutritionCalculate40"));
    for (auto _ : state) {
        auto run = calculator.calculateForRecipe(lines, QStringLiteral("en"), std::nullopt, {}, QStringLiteral("4"));
        const NutritionCalculationResult result = block(std::move(run));
        if (result.nutrition.matchedIngredients != k_lines)
            state.SkipWithError("not every line reached its saved food");
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * k_lines);
}
// Under callgrind a few hundred runs give a steady count per run in a few minutes.
void countedRuns(benchmark::internal::Benchmark* benchmark)
{
    bench::fixIterationsUnderValgrind(benchmark, 200);
}
BENCHMARK(BM_NutritionCalculate40)->Unit(benchmark::kMicrosecond)->Apply(countedRuns);

void BM_NutritionSumFloor40(benchmark::State& state)
{
    FoodLibrary& lib = library();
    sqlite3* db = nullptr;
    sqlite3_open_v2(lib.path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db,
        "SELECT f.fdc_id, f.description, f.nutrients_json FROM ingredient_usda_mappings m"
        " JOIN usda_foods f ON f.fdc_id = m.fdc_id WHERE m.ingredient_name = ?",
        -1, &s, nullptr);
    QStringList names;
    for (int i = 0; i < k_lines; ++i)
        names.append(lineName(i));
    const bench::CallgrindSection counted(state, QStringLiteral("NutritionSumFloor40"));
    for (auto _ : state) {
        NutritionData total;
        for (const QString& name : names) {
            bench::bindText(s, 1, name);
            if (sqlite3_step(s) == SQLITE_ROW) {
                UsdaFood row;
                row.fdcId = sqlite3_column_int64(s, 0);
                row.description = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
                row.nutrientsJson = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
                total = total + UsdaService::calculateNutrition(UsdaFoodResult::fromDatabase(row).nutrients, 100);
            }
            sqlite3_reset(s);
        }
        benchmark::DoNotOptimize(total);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * k_lines);
}
BENCHMARK(BM_NutritionSumFloor40)->Unit(benchmark::kMicrosecond)->Apply(countedRuns);

QStringList keystrokes()
{
    const QString typed = QStringLiteral("chicken breast");
    QStringList out;
    for (qsizetype n = 1; n <= typed.size(); ++n)
        out.append(typed.left(n));
    return out;
}

void BM_FoodSearchKeystrokes(benchmark::State& state)
{
    FoodLibrary& lib = library();
    const QStringList typed = keystrokes();
    for (auto _ : state) {
        for (const QString& query : typed)
            benchmark::DoNotOptimize(block(lib.usda->searchFoods(query, 20)));
    }
    state.SetItemsProcessed(state.iterations() * typed.size());
}
BENCHMARK(BM_FoodSearchKeystrokes)->Unit(benchmark::kMicrosecond);

// The same LIKE candidates (every word in the description or the keywords, seeded rows and
// short descriptions first, at most 200) read by plain sqlite3, without ranking.
void BM_FoodSearchRawScan(benchmark::State& state)
{
    FoodLibrary& lib = library();
    sqlite3* db = nullptr;
    sqlite3_open_v2(lib.path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QStringList typed = keystrokes();
    for (auto _ : state) {
        for (const QString& query : typed) {
            const QStringList words = query.toLower().trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QString sql = QStringLiteral("SELECT * FROM usda_foods WHERE ");
            for (qsizetype i = 0; i < words.size(); ++i) {
                if (i > 0)
                    sql += QStringLiteral(" AND ");
                sql += QStringLiteral("(LOWER(description) LIKE ? OR LOWER(search_keywords) LIKE ?)");
            }
            sql += QStringLiteral(" ORDER BY is_bundled DESC, LENGTH(description) ASC LIMIT 200");
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr);
            int slot = 1;
            for (const QString& word : words) {
                const QString pattern = QLatin1Char('%') + word + QLatin1Char('%');
                bench::bindText(s, slot++, pattern);
                bench::bindText(s, slot++, pattern);
            }
            QList<QString> descriptions;
            while (sqlite3_step(s) == SQLITE_ROW)
                descriptions.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))));
            sqlite3_finalize(s);
            benchmark::DoNotOptimize(descriptions);
        }
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * typed.size());
}
BENCHMARK(BM_FoodSearchRawScan)->Unit(benchmark::kMicrosecond);

} // namespace
