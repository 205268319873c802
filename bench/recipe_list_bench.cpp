// The recipe list over a rich library of 100,000 recipes (three cookbooks, accented titles,
// descriptions, 10 ingredients each, tags, favourites, last-viewed times, 300 distinct JPEGs),
// beside floors in plain sqlite3 calls in the same run: opening the screen until the first
// painted frame of the grid (a first page, the rest read after it) against reading the same
// projection into the same rows; a
// favourite toggle until the view's dataChanged against the same update and re-read; and the
// peak memory after scrolling the whole grid once (run that one alone).
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QElapsedTimer>
#include <QScrollBar>

#include <algorithm>
#include <vector>

#include "peak_rss.h"
#include "plain_sqlite_rows.h"
#include "recipe_list_window.h"
#include "database/recipe_dao.h"
#include "providers/database_providers.h"
#include "ui/screens/library/recipe_list_body.h"
#include "ui/screens/library/recipe_list_screen.h"
#include "ui/widgets/recipe_cards/recipe_card_grid.h"

using namespace quillmere;

namespace {

void BM_RecipeListOpen(benchmark::State& state)
{
    bench::RecipeListLibrary list(int(state.range(0)));
    // The first open also makes the file's caches warm, as the floor's first read does.
    {
        const bench::RecipeListWindow warm(*list.context);
        warm.waitForWholeList();
    }
    qsizetype rows = 0;
    qsizetype firstRows = 0;
    for (auto _ : state) {
        auto open = std::make_unique<bench::RecipeListWindow>(*list.context);
        firstRows = open->screen->controller().shown().size();
        state.PauseTiming();
        // The rest of the list is read before the next open queues behind it.
        open->waitForWholeList();
        rows = open->screen->controller().shown().size();
        open.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
    state.counters["first_rows"] = double(firstRows);
}
BENCHMARK(BM_RecipeListOpen)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    bench::RecipeListLibrary list(int(state.range(0)));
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
    bench::RecipeListLibrary list(int(state.range(0)));
    const bench::RecipeListWindow open(*list.context);
    open.waitForWholeList();
    RecipeDao& dao = list.context->database().recipeDao();
    int edits = 0;
    QObject::connect(&open.screen->controller().model(), &QAbstractItemModel::dataChanged, [&edits] { ++edits; });
    bool favorite = false;
    for (auto _ : state) {
        favorite = !favorite;
        const int before = edits;
        auto write = dao.toggleFavorite(QStringLiteral("recipe_7"), favorite);
        bench::spinUntil([&] { return edits > before; });
    }
}
BENCHMARK(BM_RecipeListEditRerun)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RecipeListEditRerunFloor(benchmark::State& state)
{
    bench::RecipeListLibrary list(int(state.range(0)));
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

// One page step down the grid until it is painted, page after page over the whole grid: the
// time of each frame, with the median and the worst as counters (budget: 16 ms each).
void BM_RecipeListScrollFrame(benchmark::State& state)
{
    bench::RecipeListLibrary list(int(state.range(0)));
    const bench::RecipeListWindow open(*list.context);
    open.waitForWholeList();
    QAbstractScrollArea* grid = open.screen->body()->grid();
    QScrollBar* bar = grid->verticalScrollBar();
    const int page = std::max(1, bar->pageStep());
    std::vector<double> frames;
    int offset = 0;
    for (auto _ : state) {
        offset = offset + page > bar->maximum() ? 0 : offset + page;
        QElapsedTimer frame;
        frame.start();
        bar->setValue(offset);
        grid->viewport()->repaint();
        frames.push_back(double(frame.nsecsElapsed()) / 1e6);
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["worst_ms"] = frames.back();
    state.counters["over_16ms"] = double(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 16; }));
}
BENCHMARK(BM_RecipeListScrollFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    bench::RecipeListLibrary list(int(state.range(0)));
    const bench::PeakRss peak;
    const double before = peakResidentMb();
    for (auto _ : state) {
        const bench::RecipeListWindow open(*list.context);
        open.waitForWholeList();
        // What the open alone took, before any card was painted below the first screen.
        state.counters["open_growth_mb"] = peakResidentMb() - before;
        QScrollBar* bar = open.screen->body()->grid()->verticalScrollBar();
        const int page = std::max(1, bar->pageStep());
        for (int offset = 0; offset <= bar->maximum(); offset += page) {
            bar->setValue(offset);
            QCoreApplication::processEvents();
        }
    }
    peak.report(state);
    state.counters["max_rss_mb"] = peakResidentMb();
}
BENCHMARK(BM_RecipeListScrollRss)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
