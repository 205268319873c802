// The recipe list's bulk actions over the rich library with the list open, beside floors in
// plain sqlite3 calls in the same run: a move of the whole selection from the tap until the
// result toast (the open list's re-run reported beside it) against the same UPDATE per id in one
// transaction (counter list_reruns: the lists the open list received per action); and a delete's
// sub-recipe check from the tap until the dialog shows against one plain SELECT of the same check.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include "callgrind_section.h"
#include "recipe_list_window.h"
#include "providers/database_providers.h"
#include "ui/screens/library/bulk_cookbook_picker.h"
#include "ui/screens/library/bulk_delete_dialog.h"
#include "ui/screens/library/recipe_list_screen.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/touch_row.h"

using namespace quillmere;

namespace {

template <typename Content>
Content* waitForSheet(QWidget* window)
{
    Content* found = nullptr;
    bench::spinUntil([&] { return (found = window->findChild<Content*>()) != nullptr; });
    return found;
}

// The whole list selected, moved into its own cookbook: the same writes every time, and the
// list keeps every recipe for the next round. Timed from the tap until the result toast shows;
// the open list's re-run, which arrives after the toast (the change notice follows the job's
// result), is waited for untimed and reported in rerun_ms. list_reruns counts the lists the open
// list received per action, change_notices the announcements of the recipes table.
void BM_BulkMove(benchmark::State& state)
{
    bench::RecipeListLibrary bulk(int(state.range(0)));
    const bench::RecipeListWindow open(*bulk.context);
    RecipeListController& list = open.screen->controller();
    int notices = 0;
    QObject::connect(&bulk.context->database().database(), &AppDatabase::tablesChanged,
        [&notices](const QSet<QString>& tables) {
            if (tables.contains(QStringLiteral("recipes")))
                ++notices;
        });
    const int emissionsBefore = list.sourceEmissions();
    qsizetype moved = 0;
    // Where the time goes: from the tap until the result toast, and from there until the list's re-run.
    double toastMs = 0;
    double rerunMs = 0;
    bench::CallgrindSection counted(state, QStringLiteral("BulkMove/%1").arg(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        counted.pause();
        AppSnackbar::dismiss();
        list.selectAll();
        moved = list.selectedIds().size();
        QCoreApplication::processEvents();
        const int before = list.sourceEmissions();
        counted.resume();
        state.ResumeTiming();

        QElapsedTimer phase;
        phase.start();
        auto running = open.screen->runBulkAction(BulkAction::move);
        BulkCookbookPicker* picker = waitForSheet<BulkCookbookPicker>(open.window.get());
        for (TouchRow* row : picker->rows()) {
            if (row->accessibleName() == QStringLiteral("My Recipes"))
                row->click();
        }
        bench::spinUntil([] { return AppSnackbar::current() && !AppSnackbar::current()->isLoading(); });
        toastMs += double(phase.restart());

        // The span ends at the toast; the open list's re-run is waited for outside it and
        // reported in rerun_ms.
        state.PauseTiming();
        counted.pause();
        bench::spinUntil([&] { return list.sourceEmissions() > before; });
        rerunMs += double(phase.elapsed());
        bench::spinUntil([&] { return !list.isSelecting(); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        counted.resume();
        state.ResumeTiming();
    }
    counted.pause();
    // A second re-run of the last action would still be under way.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    state.counters["recipes"] = double(moved);
    state.counters["list_reruns"] = benchmark::Counter(double(list.sourceEmissions() - emissionsBefore),
        benchmark::Counter::kAvgIterations);
    state.counters["change_notices"] = benchmark::Counter(double(notices), benchmark::Counter::kAvgIterations);
    state.counters["to_toast_ms"] = benchmark::Counter(toastMs, benchmark::Counter::kAvgIterations);
    state.counters["rerun_ms"] = benchmark::Counter(rerunMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BulkMove)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(
    [](benchmark::internal::Benchmark* b) { bench::fixIterationsUnderValgrind(b, 3); });

QStringList starterIds(sqlite3* db)
{
    QStringList ids;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT id FROM recipes WHERE cookbook_id = 'starter' AND deleted_at IS NULL", -1, &s,
        nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        ids << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    return ids;
}

void BM_BulkMoveFloor(benchmark::State& state)
{
    bench::RecipeListLibrary bulk(int(state.range(0)));
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(bulk.context->databasePath()).constData(), &db);
    const QStringList ids = starterIds(db);
    QList<QByteArray> utf8;
    for (const QString& id : ids)
        utf8 << id.toUtf8();
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(db, "UPDATE recipes SET cookbook_id = ?, updated_at = ? WHERE id = ?", -1, &update, nullptr);
    qint64 stamp = 2'000'000'000;
    const bench::CallgrindSection counted(state, QStringLiteral("BulkMoveFloor/%1").arg(state.range(0)));
    for (auto _ : state) {
        ++stamp;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const QByteArray& id : utf8) {
            sqlite3_reset(update);
            sqlite3_bind_text(update, 1, "starter", -1, SQLITE_STATIC);
            sqlite3_bind_int64(update, 2, stamp);
            sqlite3_bind_text(update, 3, id.constData(), int(id.size()), SQLITE_STATIC);
            sqlite3_step(update);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(update);
    sqlite3_close(db);
    state.counters["recipes"] = double(ids.size());
}
BENCHMARK(BM_BulkMoveFloor)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(
    [](benchmark::internal::Benchmark* b) { bench::fixIterationsUnderValgrind(b, 3); });

void BM_BulkDeletePrecheck(benchmark::State& state)
{
    bench::RecipeListLibrary bulk(int(state.range(0)));
    const bench::RecipeListWindow open(*bulk.context);
    QWidget* window = open.window.get();
    open.screen->controller().selectAll();
    QCoreApplication::processEvents();
    bench::CallgrindSection counted(state, QStringLiteral("BulkDeletePrecheck/%1").arg(state.range(0)));
    for (auto _ : state) {
        auto running = open.screen->runBulkAction(BulkAction::remove);
        BulkDeleteDialog* dialog = waitForSheet<BulkDeleteDialog>(window);

        state.PauseTiming();
        counted.pause();
        AdaptiveSheet::of(dialog)->finish(false);
        // The closed sheet goes by deleteLater, which processEvents alone never delivers here.
        bench::spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return window->findChild<BulkDeleteDialog*>() == nullptr;
        });
        counted.resume();
        state.ResumeTiming();
    }
    state.counters["recipes"] = double(open.screen->controller().selectedIds().size());
}
BENCHMARK(BM_BulkDeletePrecheck)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(
    [](benchmark::internal::Benchmark* b) { bench::fixIterationsUnderValgrind(b, 3); });

// The same question as one prepared statement, the ids bound as one JSON array as the app does.
void BM_BulkDeletePrecheckFloor(benchmark::State& state)
{
    bench::RecipeListLibrary bulk(int(state.range(0)));
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(bulk.context->databasePath()).constData(), &db);
    const QStringList ids = starterIds(db);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db,
        "SELECT EXISTS(SELECT 1 FROM recipe_links INNER JOIN recipes ON recipes.id = recipe_links.linked_recipe_id "
        "WHERE recipe_links.source_recipe_id IN (SELECT value FROM json_each(?)) AND recipes.deleted_at IS NULL)",
        -1, &check, nullptr);
    const bench::CallgrindSection counted(state, QStringLiteral("BulkDeletePrecheckFloor/%1").arg(state.range(0)));
    for (auto _ : state) {
        const QByteArray array = QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact);
        sqlite3_reset(check);
        sqlite3_bind_text(check, 1, array.constData(), int(array.size()), SQLITE_STATIC);
        sqlite3_step(check);
        benchmark::DoNotOptimize(sqlite3_column_int(check, 0));
    }
    sqlite3_finalize(check);
    sqlite3_close(db);
    state.counters["recipes"] = double(ids.size());
}
BENCHMARK(BM_BulkDeletePrecheckFloor)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(
    [](benchmark::internal::Benchmark* b) { bench::fixIterationsUnderValgrind(b, 3); });

} // namespace
