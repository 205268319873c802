// The craving search over a rich library of 10,000 recipes: two moods and no category, from the
// library only (the community part is one request of its own). What the wizard waits for between
// "Find recipes" and its first card: every live recipe read and tested, the candidates shuffled,
// the ingredients and steps of the 50 kept read.
#include <benchmark/benchmark.h>

#include <QRandomGenerator>

#include <qcoro/qcorotask.h>

#include "database/app_database.h"
#include "library_file.h"
#include "services/craving/craving_service.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

void BM_CravingFindLocal(benchmark::State& state)
{
    SystemClock clock;
    AppDatabase db(bench::libraryFile({.recipes = int(state.range(0)), .rich = true}), clock);
    QCoro::waitFor(db.customSelect(QStringLiteral("SELECT 1")));
    qsizetype found = 0;
    for (auto _ : state) {
        CravingService service(db, nullptr, QRandomGenerator(42));
        found = QCoro::waitFor(
            service.findRecipes({CravingMood::Quick, CravingMood::Special}, {}, CravingSource::MyRecipes)).size();
    }
    state.counters["results"] = double(found);
}
BENCHMARK(BM_CravingFindLocal)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
