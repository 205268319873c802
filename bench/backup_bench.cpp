// The full ZIP backup of a large library as the settings screen starts it: 10,000 recipes with 12
// ingredients and 8 steps each, and 2,000 distinct pictures of about 250 kB under the images
// folder beside the library file, one on each of the first 2,000 recipes. Time of one backup and
// the growth of peak memory: the pictures are streamed from disk into the archive and never held.
#include <benchmark/benchmark.h>

#include "library_file.h"
#include "peak_rss.h"

#include "database/app_database.h"
#include "platform/plugin_registry.h"
#include "platform/preference_store.h"
#include "services/backup/export_import_service.h"
#include "utils/clock.h"

#include <QCoroTask>
#include <QFileInfo>
#include <QTemporaryDir>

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

} // namespace
