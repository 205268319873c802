#include <benchmark/benchmark.h>

#include "callgrind_section.h"
#include "step_bench_rows.h"
#include "services/editor/bulk_step_text.h"

// One keystroke in the instructions editor's text mode: a 200-step, 20 KB text (headings every
// twenty steps, photos on some) parsed against the rows taken on entering, beside the floor of
// only splitting and trimming the same text. The alignment matches the untouched start and end
// first, so a keystroke should cost little more than the split.

namespace {

using quillmere::BulkStepText;

void BM_BulkStepTextReparse200(benchmark::State& state)
{
    const quillmere::bench::StepBenchSession& s = quillmere::bench::stepBenchSession();
    const BulkStepText bulk(s.rows);
    const quillmere::bench::CallgrindSection counted(state, QStringLiteral("BulkStepTextReparse200"));
    for (auto _ : state)
        benchmark::DoNotOptimize(bulk.parse(s.edited, 1'765'800'000'000));
    state.counters["bytes"] = double(s.edited.size() * 2);
}
BENCHMARK(BM_BulkStepTextReparse200);

void BM_BulkStepTextSplitFloor(benchmark::State& state)
{
    const quillmere::bench::StepBenchSession& s = quillmere::bench::stepBenchSession();
    const quillmere::bench::CallgrindSection counted(state, QStringLiteral("BulkStepTextSplitFloor"));
    for (auto _ : state)
        benchmark::DoNotOptimize(BulkStepText::splitBlocks(s.edited));
}
BENCHMARK(BM_BulkStepTextSplitFloor);

} // namespace
