#include "callgrind_section.h"

#include <valgrind/callgrind.h>

namespace quillmere::bench {

void fixIterationsUnderValgrind(benchmark::internal::Benchmark* benchmark, benchmark::IterationCount iterations)
{
    if (RUNNING_ON_VALGRIND)
        benchmark->Iterations(iterations);
}

CallgrindSection::CallgrindSection(const benchmark::State& state, QString label)
    : m_state(state)
    , m_label(std::move(label))
{
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
}

// Instrumentation, not collection: collection is switched per thread, and the database
// worker's work in a pause (opening a file, closing it) must be left out too.
void CallgrindSection::pause()
{
    CALLGRIND_STOP_INSTRUMENTATION;
}

void CallgrindSection::resume()
{
    CALLGRIND_START_INSTRUMENTATION;
}

CallgrindSection::~CallgrindSection()
{
    // The label carries the iteration count, so the script can give a count per iteration.
    const QByteArray name = QStringLiteral("%1 iterations=%2").arg(m_label).arg(m_state.iterations()).toUtf8();
    CALLGRIND_DUMP_STATS_AT(name.constData());
    CALLGRIND_STOP_INSTRUMENTATION;
}

} // namespace quillmere::bench
