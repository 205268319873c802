// The full ZIP backup of a large library as the settings screen starts it: 10,000 recipes with 12
// ingredients and 8 steps each, and 2,000 distinct pictures of about 250 kB under the images
// folder beside the library file, one on each of the first 2,000 recipes. Time of one backup and
// the growth of peak memory: the pictures are streamed from disk into the archive and never held.
// And the way back: that backup restored into an empty library, with the longest stall of the
// UI thread's event loop while it runs (the rows go in on the database worker in one
// transaction; other reads of the library wait behind it).
#include <benchmark/benchmark.h>

#include "library_file.h"
#include "peak_rss.h"

#include "database/app_database.h"
#include "platform/plugin_registry.h"
#include "platform/preference_store.h"
#include "services/backup/export_import_service.h"
#include "services/backup/import_result.h"
#include "utils/clock.h"

#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

using namespace quillmere;

namespace {

constexpr ExportOptions kEverything{true, true, true, true, true, true};

void BM_FullZipBackup(benchmark::State& state)
{
    bench::LibraryShape shape;
    shape.recipes = int(state.range(0));
    shape.pictures = 2000;
    shape.picturesUnderImages = true;
    shape.pictureKb = 250;
    const QString library = bench::libraryFile(shape);
    QTemporaryDir out;
    SystemClock clock;
    PreferenceStore preferences(out.filePath(QStringLiteral("preferences.ini")));
    const PluginRegistry plugins;
    AppDatabase db(library, clock);
    QCoro::waitFor(db.customSelect(QStringLiteral("SELECT 1")));
    ExportImportService service({db, clock, QFileInfo(library).absolutePath(), preferences, plugins, {}});
    const QString target = out.filePath(QStringLiteral("backup.zip"));
    const bench::PeakRss peak;
    for (auto _ : state) {
        try {
            QCoro::waitFor(service.exportFullZipToPath(target, {}, kEverything));
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
    }
    peak.report(state);
    state.counters["zip_MB"] = double(QFileInfo(target).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_FullZipBackup)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The backup of BM_FullZipBackup's library, made once per run.
QString restoreBackupFile(int recipes)
{
    static QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("restore_%1.zip").arg(recipes));
    if (QFileInfo::exists(target))
        return target;
    bench::LibraryShape shape;
    shape.recipes = recipes;
    shape.pictures = 2000;
    shape.picturesUnderImages = true;
    shape.pictureKb = 250;
    const QString library = bench::libraryFile(shape);
    SystemClock clock;
    PreferenceStore preferences(folder.filePath(QStringLiteral("preferences.ini")));
    const PluginRegistry plugins;
    AppDatabase db(library, clock);
    ExportImportService service({db, clock, QFileInfo(library).absolutePath(), preferences, plugins, {}});
    QCoro::waitFor(service.exportFullZipToPath(target, {}, kEverything));
    return target;
}

void BM_RestoreFullZip(benchmark::State& state)
{
    const QString backup = restoreBackupFile(int(state.range(0)));
    SystemClock clock;
    qint64 longestStallMs = 0;
    qint64 recipes = 0;
    const bench::PeakRss peak;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir documents;
        PreferenceStore preferences(documents.filePath(QStringLiteral("preferences.ini")));
        const PluginRegistry plugins;
        AppDatabase db(documents.filePath(QStringLiteral("quillmere.sqlite")), clock);
        QCoro::waitFor(db.customSelect(QStringLiteral("SELECT 1")));
        ExportImportService service({db, clock, documents.path(), preferences, plugins, {}});
        // The UI thread's loop: a timer that should fire every 5 ms, and how late it came.
        QElapsedTimer sinceTick;
        QTimer tick;
        tick.setInterval(5);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longestStallMs = qMax(longestStallMs, sinceTick.restart() - 5);
        });
        state.ResumeTiming();
        sinceTick.start();
        tick.start();
        const ImportResult result = QCoro::waitFor(service.importFromZipPath(backup, {}));
        tick.stop();
        if (!result.success) {
            state.SkipWithError(result.message.toStdString().c_str());
            return;
        }
        state.PauseTiming();
        const ResultSet rows = QCoro::waitFor(db.customSelect(QStringLiteral("SELECT count(*) FROM recipes")));
        recipes = rows.isEmpty() ? 0 : sqlconv::readInteger(rows.first().at(0)).value_or(0);
        db.close();
        state.ResumeTiming();
    }
    peak.report(state);
    state.counters["ui_stall_ms"] = double(longestStallMs);
    state.counters["recipes"] = double(recipes);
    state.counters["zip_MB"] = double(QFileInfo(backup).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_RestoreFullZip)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
