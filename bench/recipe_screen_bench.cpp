// The recipe screen, offscreen. One press of the servings stepper on a list of 40 ingredients
// (3 of them linked to sub-recipes): every line scaled, converted and localised again and the
// list repainted, beside a floor that paints the same 40 final lines as plain text into an
// image of the same size.
//
// Opening a recipe of 40 ingredients (three of them linked to sub-recipes) and 20 steps: from
// making the recipe screen in an offscreen window to its first painted frame, the same recipe
// each time. Beside it, the screen's four reads through the recipe DAO alone, in the same run:
// the floor the page is held to (at most 1.5x). And the way a user opens recipes: a different
// recipe of 40 ingredients and 15 steps each time, from a library of 10,000 and of 100,000
// recipes (budget: the first frame within 16 ms).
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include "callgrind_section.h"
#include "library_file.h"
#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "platform/memory_secure_store.h"
#include "platform/preference_store.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "ui/screens/recipe/ingredients_view.h"
#include "ui/screens/recipe/recipe_screen.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

// Under callgrind a fixed number of runs, enough to spread the first run's translation cost.
void fewRunsUnderValgrind(benchmark::internal::Benchmark* benchmark)
{
    bench::fixIterationsUnderValgrind(benchmark, 20);
}

} // namespace

namespace {

constexpr int k_ingredients = 40;
constexpr int k_width = 640;

// The last entry, an empty string, makes a line without a unit: the row's field is then left
// unset.
const char* const k_units[] = {"cup", "tbsp", "tsp", "g", "oz", "ml", "lb", ""};
const char* const k_names[] = {"flour", "butter", "sugar", "eggs", "milk", "onion", "garlic", "olive oil", "salt",
    "black pepper", "tomatoes", "basil", "parmesan", "cream", "chicken stock", "carrots", "celery", "thyme", "lemon juice",
    "honey"};

// The recipe lives in memory only and is handed to the view through its inputs; it is not written
// to the context's database.
struct ScreenRecipe {
    // Declared before the context, so it is destroyed after it and the folder outlasts the files
    // the context uses.
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    RecipeWithChildren recipe;

    ScreenRecipe()
    {
        context = std::make_unique<AppContext>(AppContext::Platform {std::make_unique<SystemClock>(),
            std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
            std::make_unique<MemorySecureStore>(), dir.filePath(QStringLiteral("quillmere.sqlite"))});
        recipe.recipe.id = QStringLiteral("recipe_bench");
        recipe.recipe.title = QStringLiteral("Sunday roast");
        for (int i = 0; i < k_ingredients; ++i) {
            Ingredient row;
            row.id = QStringLiteral("recipe_bench_ing_%1").arg(i);
            row.recipeId = recipe.recipe.id;
            row.sortOrder = i;
            // Rows 0, 10, 20 and 30 become the headings "Part 1" to "Part 4", which leaves 36 of
            // the 40 rows with an amount to scale.
            if (i % 10 == 0) {
                row.name = QStringLiteral("Part %1").arg(i / 10 + 1);
                row.notes = QStringLiteral("__header__");
            } else {
                // Mixes whole and mixed numbers: row 3 gets "4 1/2" (1 + 3, and 3 divides by 3),
                // row 5 gets "2" (1 + 1, no fraction).
                row.amount = QString::number(1 + i % 4) + (i % 3 == 0 ? QStringLiteral(" 1/2") : QString());
                const QString unit = QString::fromUtf8(k_units[i % 8]);
                if (!unit.isEmpty())
                    row.unit = unit;
                row.name = QString::fromUtf8(k_names[i % 20]);
            }
            recipe.ingredients.append(row);
        }
        for (int i = 0; i < 3; ++i) {
            Recipe linked;
            linked.id = QStringLiteral("recipe_sub_%1").arg(i);
            linked.title = QStringLiteral("Sub-recipe number %1").arg(i + 1);
            // Links are keyed by ingredient id. Rows 1, 11 and 21 are taken, each directly after a
            // heading, so no heading is linked.
            recipe.links.append(recipe.ingredients.at(1 + i * 10).id, {linked, 1.0});
        }
    }
};

void BM_RescaleIngredientList(benchmark::State& state)
{
    ScreenRecipe fixture;
    IngredientsViewInputs inputs;
    inputs.recipe = fixture.recipe;
    inputs.conversion = UnitConversion::toMetric;
    IngredientsView view(*fixture.context, inputs);
    view.resize(k_width, view.heightForWidth(k_width));
    QImage canvas(view.size(), QImage::Format_ARGB32_Premultiplied);
    // One render before the loop keeps the work of the first paint out of the measured presses.
    view.render(&canvas);
    double scale = 1.0;
    // Made after the set-up and the first render, so its scope covers little beyond the loop.
    const bench::CallgrindSection counted(state, QStringLiteral("RescaleIngredientList"));
    for (auto _ : state) {
        // Alternates between 1.5 and 1.0, so each iteration gives the view a scale it does not
        // have yet; repeating one value would not stand for a press.
        scale = scale == 1.0 ? 1.5 : 1.0;
        view.setScale(scale);
        view.render(&canvas);
        benchmark::DoNotOptimize(canvas.constBits());
    }
    state.counters["lines"] = static_cast<double>(view.shownLines().size());
}
BENCHMARK(BM_RescaleIngredientList)->Unit(benchmark::kMicrosecond)->Apply(fewRunsUnderValgrind);

// The view is used only before the loop, to produce the final texts and the image size. Scaling,
// converting and localising are therefore already done, and the loop is left with filling the
// image and drawing strings.
void BM_PaintFormattedLinesFloor(benchmark::State& state)
{
    ScreenRecipe fixture;
    IngredientsViewInputs inputs;
    inputs.recipe = fixture.recipe;
    inputs.conversion = UnitConversion::toMetric;
    // The scale is fixed here, so the floor draws the texts of the 1.5 state, one of the two the
    // rescale benchmark alternates between.
    inputs.scale = 1.5;
    IngredientsView view(*fixture.context, inputs);
    const QSize size(k_width, view.heightForWidth(k_width));
    const QStringList lines = view.shownLines();
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    QFont font = view.font();
    font.setPixelSize(15);
    // Spreads the lines evenly over the view's height: 40 lines in an image 1,000 pixels high
    // would get 25 each. The division is done in doubles so that no remainder gathers at the
    // bottom.
    const double step = static_cast<double>(size.height()) / lines.size();
    const bench::CallgrindSection counted(state, QStringLiteral("PaintFormattedLinesFloor"));
    for (auto _ : state) {
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.setPen(Qt::black);
        for (int i = 0; i < lines.size(); ++i)
            painter.drawText(QRectF(64, i * step, k_width - 80, step), Qt::AlignVCenter | Qt::AlignLeft, lines.at(i));
        painter.end();
        benchmark::DoNotOptimize(canvas.constBits());
    }
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_PaintFormattedLinesFloor)->Unit(benchmark::kMicrosecond)->Apply(fewRunsUnderValgrind);

} // namespace


namespace open_recipe {

// Hides the constant of the same name in the unnamed namespace above; here it sets how many rows
// are written and how many the benchmarks expect to read back.
constexpr int k_ingredients = 40;
constexpr int k_steps = 20;
constexpr int k_links = 3;

// One cookbook holding the recipe "open_me" and its three sub-recipes.
const QString& screenLibrary()
{
    // Both statics last for the process: the folder keeps the file alive, and a path that is
    // already set means the library has been built. The benchmarks that call this share one file,
    // so what one writes to it the next one finds.
    static QTemporaryDir dir;
    static QString path;
    if (!path.isEmpty())
        return path;
    path = dir.filePath(QStringLiteral("recipe_screen.sqlite"));
    SystemClock clock;
    {
        // The file is new, and the inserts below need its tables, which only this opening can have
        // made. Waiting for a query makes sure the database has really been opened, and the inner
        // scope closes it before the raw connection writes.
        AppDatabase db(path, clock);
        QCoro::waitFor(db.customSelect(QStringLiteral("SELECT 1")));
    }
    // All rows go in as one transaction, which spares a commit, and its wait for the disk, for
    // each insert.
    QByteArray sql("BEGIN;"
                   "INSERT INTO recipes (id, cookbook_id, title, servings, prep_time_minutes, cook_time_minutes, rating,"
                   " description, updated_at) VALUES ('open_me', 'starter', 'Braised short ribs with polenta', '6', 30,"
                   " 180, 4, 'Slow braised ribs on soft polenta, with a sharp gremolata.', 1000);");
    for (int i = 0; i < k_ingredients; ++i) {
        // Rows 0, 10, 20 and 30 are headings without amount or unit, named "Part 0" to "Part 3";
        // the other 36 carry "1 1/2" cups.
        const bool heading = i % 10 == 0;
        sql += QByteArray("INSERT INTO ingredients (id, recipe_id, sort_order, amount, unit, name, notes) VALUES ('open_me_ing_")
            + QByteArray::number(i) + "', 'open_me', " + QByteArray::number(i) + ", "
            + (heading ? QByteArray("NULL, NULL, 'Part ") + QByteArray::number(i / 10) + "', '__header__'"
                       : QByteArray("'1 1/2', 'cups', 'ingredient number ") + QByteArray::number(i) + "', 'chopped'")
            + ");";
    }
    for (int j = 0; j < k_steps; ++j) {
        sql += "INSERT INTO steps (id, recipe_id, sort_order, instruction) VALUES ('open_me_step_" + QByteArray::number(j)
            + "', 'open_me', " + QByteArray::number(j)
            + ", 'Stir 1 1/2 cups of ingredient number 3 into the pot and simmer for 10 minutes, step "
            + QByteArray::number(j) + ".');";
    }
    // The links go to ingredients 1, 2 and 3; the k + 1 below steps over row 0, which is a
    // heading.
    for (int k = 0; k < k_links; ++k) {
        const QByteArray id = "sub_" + QByteArray::number(k);
        sql += "INSERT INTO recipes (id, cookbook_id, title, updated_at) VALUES ('" + id + "', 'starter', 'Sub recipe "
            + QByteArray::number(k) + "', 1000);";
        sql += "INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id, sort_order) VALUES "
               "('open_me', 'open_me_ing_"
            + QByteArray::number(k + 1) + "', '" + id + "', 0);";
    }
    sql += "COMMIT;";
    sqlite3* raw = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &raw);
    char* error = nullptr;
    // Execution stops at the first statement that fails, so COMMIT is not reached and closing the
    // connection rolls the rows back. The path is returned all the same; the checks in the
    // benchmarks then end the run with an error.
    if (sqlite3_exec(raw, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        qWarning("recipe screen library: %s", error);
        sqlite3_free(error);
    }
    sqlite3_close(raw);
    return path;
}

// Preferences and picks go to the caller's folder, while the database is the shared one. The
// folder must outlive the returned context, so callers declare it first.
std::unique_ptr<AppContext> benchContext(QTemporaryDir& dir)
{
    AppContext::Platform platform{std::make_unique<SystemClock>(),
        std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
        std::make_unique<MemorySecureStore>(), screenLibrary()};
    platform.picksFolder = dir.filePath(QStringLiteral("picks"));
    return std::make_unique<AppContext>(std::move(platform));
}

// Awaits the page's four reads one after another, with no widget involved, so the time is the sum
// of the four.
void BM_RecipeDaoReadFloor(benchmark::State& state)
{
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context = benchContext(dir);
    RecipeDao& dao = context->database().recipeDao();
    // A first read before the loop keeps the cost of opening the database out of the figures.
    QCoro::waitFor(dao.getRecipeById(QStringLiteral("open_me")));
    const bench::CallgrindSection counted(state, QStringLiteral("RecipeDaoReadFloor"));
    for (auto _ : state) {
        const std::optional<Recipe> recipe = QCoro::waitFor(dao.getRecipeById(QStringLiteral("open_me")));
        const QList<Ingredient> ingredients = QCoro::waitFor(dao.getIngredientsForRecipe(QStringLiteral("open_me")));
        const QList<Step> steps = QCoro::waitFor(dao.getStepsForRecipe(QStringLiteral("open_me")));
        const IngredientLinksMap links = QCoro::waitFor(dao.getIngredientLinksMap(QStringLiteral("open_me")));
        // An empty or half-filled library would read faster and give a false floor, so wrong
        // counts end the run with an error instead of a time.
        if (!recipe || ingredients.size() != k_ingredients || steps.size() != k_steps || links.size() != k_links) {
            state.SkipWithError("the floor read the wrong library");
            break;
        }
    }
}
BENCHMARK(BM_RecipeDaoReadFloor)->Unit(benchmark::kMillisecond)->Apply(fewRunsUnderValgrind);

// The window, the context and the image are made once and reused; an iteration times making the
// screen, its load and one render.
void BM_OpenRecipeToFirstPaint(benchmark::State& state)
{
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context = benchContext(dir);
    QCoro::waitFor(context->database().recipeDao().getRecipeById(QStringLiteral("open_me")));
    QWidget window;
    window.resize(1280, 900);
    window.show();
    QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);
    bench::CallgrindSection counted(state, QStringLiteral("OpenRecipeToFirstPaint"));
    for (auto _ : state) {
        auto* screen = new RecipeScreen(*context, QStringLiteral("open_me"), {}, &window);
        screen->resize(window.size());
        screen->show();
        // The counter stays at 0 until the screen's first load is done. The loop sleeps between
        // events, so the wait itself uses little processor time.
        while (screen->loadsFinished() == 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Draws straight into the image, so the frame is complete when the call returns and does
        // not depend on when the platform delivers a paint event.
        screen->render(&frame);
        // The order of the tests matters: content() is followed only once the screen is known to
        // show a recipe.
        if (screen->shown() != RecipeScreen::Shown::recipe || screen->content()->ingredients.size() != k_ingredients) {
            state.SkipWithError("the screen opened the wrong recipe");
            break;
        }
        // The clock and the instruction count are stopped together and started again in reverse
        // order after the clean-up, so neither includes destroying the screen.
        state.PauseTiming();
        counted.pause();
        // The window owns the screen as its parent, and without this delete the screens would pile
        // up in it. On the early break above, the window destroys the last one.
        delete screen;
        // The page marks the recipe as viewed alongside its reads; that write, and whatever reads
        // its change sets off, finish here rather than in front of the next page's reads.
        QCoro::waitFor(context->database().recipeDao().getRecipeById(QStringLiteral("open_me")));
        QCoreApplication::processEvents();
        counted.resume();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenRecipeToFirstPaint)->Unit(benchmark::kMillisecond)->Apply(fewRunsUnderValgrind);

// Opens the recipes of a large library one after another, each a recipe not shown before in
// the run (7919 is prime to the library sizes, so the walk visits them all before repeating).
void BM_OpenDifferentRecipesToFirstPaint(benchmark::State& state)
{
    const int recipes = int(state.range(0));
    // Used both to ask for the library and to check the opened screen, so the two can't drift
    // apart.
    constexpr int k_shownIngredients = 40;
    QTemporaryDir dir;
    AppContext::Platform platform{std::make_unique<SystemClock>(),
        std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
        std::make_unique<MemorySecureStore>(),
        bench::libraryFile({.recipes = recipes, .ingredients = k_shownIngredients, .steps = 15, .rich = true})};
    platform.picksFolder = dir.filePath(QStringLiteral("picks"));
    AppContext context(std::move(platform));
    // Opens the database before timing starts. It reads recipe_0, which the walk reaches last, so
    // no recipe is read ahead of its own turn.
    QCoro::waitFor(context.database().recipeDao().getRecipeById(QStringLiteral("recipe_0")));
    QWidget window;
    window.resize(1280, 900);
    window.show();
    QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);
    qint64 next = 0;
    bench::CallgrindSection counted(state, QStringLiteral("OpenDifferentRecipesToFirstPaint"));
    for (auto _ : state) {
        // With 10,000 recipes the walk goes 7919, 5838, 3757 and so on, and is back at 0 only
        // after 10,000 steps. A library size that is a multiple of 7919 would break this and
        // repeat early.
        next = (next + 7919) % recipes;
        const QString id = QStringLiteral("recipe_%1").arg(next);
        auto* screen = new RecipeScreen(context, id, {}, &window);
        screen->resize(window.size());
        screen->show();
        while (screen->loadsFinished() == 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        screen->render(&frame);
        // Checks the kind of page and the number of ingredients, so a missing recipe or a wrong
        // library can't pass as a fast open.
        if (screen->shown() != RecipeScreen::Shown::recipe
            || screen->content()->ingredients.size() != k_shownIngredients) {
            state.SkipWithError("the screen opened the wrong recipe");
            break;
        }
        state.PauseTiming();
        counted.pause();
        delete screen;
        // Reads the recipe just closed, outside the timing, so that work its page left in the
        // database is finished before the next screen queues its reads.
        QCoro::waitFor(context.database().recipeDao().getRecipeById(id));
        QCoreApplication::processEvents();
        counted.resume();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenDifferentRecipesToFirstPaint)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Apply(fewRunsUnderValgrind);

} // namespace open_recipe
