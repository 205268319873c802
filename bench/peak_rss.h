#pragma once

// Peak resident memory of one benchmark's loop over what the process held before it, reported as
// the counter "peak_MB". Linux resets the peak (VmHWM) on writing "5" to /proc/self/clear_refs;
// freed heap is handed back first (malloc_trim), so an earlier benchmark's leftovers do not
// hide this one's growth.
#include <benchmark/benchmark.h>

namespace quillmere::bench {

class PeakRss {
public:
    PeakRss();
    // Sets state.counters["peak_MB"] to the growth of the peak since construction.
    void report(benchmark::State& state) const;

private:
    long m_baseKb = 0;
};

} // namespace quillmere::bench
