// The recipe list over a rich library of 100,000 recipes (three cookbooks, accented titles,
// descriptions, 10 ingredients each, tags, favourites, last-viewed times, 300 distinct JPEGs),
// beside floors in plain sqlite3 calls in the same run: opening the screen until the first
// painted frame of the grid against reading the same projection into the same rows; a
// favourite toggle until the view's dataChanged against the same update and re-read; and the
// peak memory after scrolling the whole grid once (run that one alone).
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "library_file.h"
#include "peak_rss.h"
#include "plain_sqlite_rows.h"
#include "database/recipe_dao.h"
#include "platform/memory_secure_store.h"
#include "platform/preference_store.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "theme/app_theme.h"
#include "theme/theme_context.h"
#include "ui/screens/library/recipe_list_body.h"
#include "ui/screens/library/recipe_list_screen.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

bench::LibraryShape listShape(int recipes)
{
    return {.recipes = recipes, .ingredients = 10, .steps = 8, .rich = true, .pictures = 300};
}

// An app context over a copy of the library file, so the writes of one benchmark stay its own.
struct ListContext {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;

    explicit ListContext(int recipes)
    {
        const QString path = dir.filePath(QStringLiteral("quillmere.sqlite"));
        QFile::copy(bench::libraryFile(listShape(recipes)), path);
        context = std::make_unique<AppContext>(AppContext::Platform{std::make_unique<SystemClock>(),
            std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
            std::make_unique<MemorySecureStore>(), path});
    }
};

void spin(const std::function<bool()>& until)
{
    while (!until())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A shown screen of the cookbook in a themed desktop window; returns once its grid painted.
std::unique_ptr<QWidget> openScreen(AppContext& context, RecipeListScreen** out)
{
    auto window = std::make_unique<QWidget>();
    attachTheme(window.get(), AppTheme::lightTheme(AppColorTheme::quillmere));
    window->resize(1280, 860);
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* screen = new RecipeListScreen(context, {QStringLiteral("starter"), {}, {}, QStringLiteral("Recipes")});
    layout->addWidget(screen);
    window->show();
    spin([&] {
        RecipeListBody* body = screen->body();
        return body && body->currentPage() == body->grid() && !body->grid()->paintedIds().isEmpty();
    });
    *out = screen;
    return window;
}

void BM_RecipeListOpen(benchmark::State& state)
{
    ListContext list(int(state.range(0)));
    // The first open also makes the file's caches warm, as the floor's first read does.
    {
        RecipeListScreen* screen = nullptr;
        openScreen(*list.context, &screen);
    }
    qsizetype rows = 0;
    for (auto _ : state) {
        RecipeListScreen* screen = nullptr;
        auto window = openScreen(*list.context, &screen);
        rows = screen->controller().shown().size();
        state.PauseTiming();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_RecipeListOpen)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The list's projection in the summary's column order, read by hand.
QList<RecipeSummary> plainSummaries(sqlite3_stmt* list)
{
    QList<RecipeSummary> rows;
    sqlite3_reset(list);
    while (sqlite3_step(list) == SQLITE_ROW)
        rows.append(bench::plainSummary(list));
    return rows;
}

struct Floor {
    sqlite3* db = nullptr;
    sqlite3_stmt* list = nullptr;
    sqlite3_stmt* update = nullptr;

    explicit Floor(const QString& path)
    {
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        const QByteArray sql = "SELECT " + RecipeSummary::selectList().toUtf8()
            + " FROM recipes WHERE cookbook_id = 'starter' AND deleted_at IS NULL ORDER BY title ASC";
        sqlite3_prepare_v2(db, sql.constData(), -1, &list, nullptr);
        sqlite3_prepare_v2(db, "UPDATE recipes SET is_favorite = ?, updated_at = ? WHERE id = 'recipe_7'", -1, &update,
            nullptr);
    }
    ~Floor()
    {
        sqlite3_finalize(list);
        sqlite3_finalize(update);
        sqlite3_close(db);
    }
};

void BM_RecipeListOpenFloor(benchmark::State& state)
{
    ListContext list(int(state.range(0)));
    Floor floor(list.context->databasePath());
    plainSummaries(floor.list);
    qsizetype rows = 0;
    for (auto _ : state) {
        QList<RecipeSummary> read = plainSummaries(floor.list);
        rows = read.size();
        benchmark::DoNotOptimize(read);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_RecipeListOpenFloor)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RecipeListEditRerun(benchmark::State& state)
{
    ListContext list(int(state.range(0)));
    RecipeListScreen* screen = nullptr;
    auto window = openScreen(*list.context, &screen);
    RecipeDao& dao = list.context->database().recipeDao();
    int edits = 0;
    QObject::connect(&screen->controller().model(), &QAbstractItemModel::dataChanged, [&edits] { ++edits; });
    bool favorite = false;
    for (auto _ : state) {
        favorite = !favorite;
        const int before = edits;
        auto write = dao.toggleFavorite(QStringLiteral("recipe_7"), favorite);
        spin([&] { return edits > before; });
    }
}
BENCHMARK(BM_RecipeListEditRerun)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RecipeListEditRerunFloor(benchmark::State& state)
{
    ListContext list(int(state.range(0)));
    Floor floor(list.context->databasePath());
    QList<RecipeSummary> shown = plainSummaries(floor.list);
    int favorite = 0;
    for (auto _ : state) {
        favorite = 1 - favorite;
        sqlite3_reset(floor.update);
        sqlite3_bind_int(floor.update, 1, favorite);
        sqlite3_bind_int64(floor.update, 2, 2000 + favorite);
        sqlite3_step(floor.update);
        shown = plainSummaries(floor.list);
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_RecipeListEditRerunFloor)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The process's peak resident size (VmHWM), in MB.
double peakResidentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// Run alone (--benchmark_filter=RecipeListScrollRss): the counter is the process's peak.
void BM_RecipeListScrollRss(benchmark::State& state)
{
    ListContext list(int(state.range(0)));
    const bench::PeakRss peak;
    for (auto _ : state) {
        RecipeListScreen* screen = nullptr;
        auto window = openScreen(*list.context, &screen);
        QScrollBar* bar = screen->body()->grid()->verticalScrollBar();
        const int page = std::max(1, bar->pageStep());
        for (int offset = 0; offset <= bar->maximum(); offset += page) {
            bar->setValue(offset);
            QCoreApplication::processEvents();
        }
    }
    peak.report(state);
    state.counters["max_rss_mb"] = peakResidentMb();
}
BENCHMARK(BM_RecipeListScrollRss)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
