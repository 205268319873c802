#pragma once

// Instruction counts of one benchmark's timed loop under callgrind, where wall times are too
// noisy to compare a layer with its floor. Run the benchmarks with bench/callgrind_counts.sh:
// valgrind starts with instrumentation off, a section turns it on for the loop and dumps the
// counts of every thread (the database worker's included) under its label and its iteration
// count. Outside valgrind a section does nothing.
#include <benchmark/benchmark.h>

#include <QString>

namespace quillmere::bench {

// Under valgrind a benchmark runs exactly `iterations` times: the first run after instrumentation
// starts is slow (valgrind translates the code again), which would leave Google Benchmark's
// estimate at one iteration. Applied to a benchmark with ->Apply(...); elsewhere it does nothing.
void fixIterationsUnderValgrind(benchmark::internal::Benchmark* benchmark, benchmark::IterationCount iterations);

class CallgrindSection {
public:
    CallgrindSection(const benchmark::State& state, QString label);
    ~CallgrindSection();
    // Leaves out what runs between the two, like State::PauseTiming and ResumeTiming.
    void pause();
    void resume();
    CallgrindSection(const CallgrindSection&) = delete;
    CallgrindSection& operator=(const CallgrindSection&) = delete;

private:
    const benchmark::State& m_state;
    QString m_label;
};

} // namespace quillmere::bench
