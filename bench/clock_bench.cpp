#include <benchmark/benchmark.h>

#include "utils/clock.h"

// Keeps the benchmark target alive from day one; the system clock sits on every hot stamp path.
static void BM_SystemClockNow(benchmark::State& state)
{
    quillmere::SystemClock clock;
    for (auto _ : state)
        benchmark::DoNotOptimize(clock.nowMs());
}
BENCHMARK(BM_SystemClockNow);
