/*
 * Measures the longest stretch between timer ticks on one thread, less the time the kernel says
 * the thread waited for a core. The constructor starts the timer, tick() keeps the maximum, and
 * stop() adds the last stretch.
 */
#include "support/event_loop_gap_meter.h"

#include <algorithm>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace quillmere::test {

// The path names the opening thread, so the meter must be made on the thread it measures.
EventLoopGapMeter::EventLoopGapMeter() : m_schedstat(::open("/proc/thread-self/schedstat", O_RDONLY))
{
    m_lastWaitedNs = waitedForCpuNs();
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kTickMs);
    m_timer.callOnTimeout([this] { tick(); });
    m_clock.start();
    m_timer.start();
}

EventLoopGapMeter::~EventLoopGapMeter()
{
    if (m_schedstat >= 0)
        ::close(m_schedstat);
}

qint64 EventLoopGapMeter::waitedForCpuNs() const
{
    // "<ns on a core> <ns waiting for one> <time slices>"
    char text[96] = {};
    // Reading at offset 0 fetches fresh figures from the same descriptor each time.
    if (m_schedstat < 0 || ::pread(m_schedstat, text, sizeof text - 1, 0) <= 0)
        return 0;
    char* end = nullptr;
    // Called just to move `end` past the first number; the second one is the wait.
    std::strtoll(text, &end, 10);
    return std::strtoll(end, nullptr, 10);
}

void EventLoopGapMeter::tick()
{
    const qint64 now = m_clock.nsecsElapsed();
    const qint64 waited = waitedForCpuNs();
    // A stretch of 50 ms with 30 ms spent waiting for a core counts as 20 ms.
    m_longestNs = std::max(m_longestNs, (now - m_lastTickNs) - (waited - m_lastWaitedNs));
    m_lastTickNs = now;
    m_lastWaitedNs = waited;
}

double EventLoopGapMeter::stop()
{
    if (m_timer.isActive()) {
        tick();
        m_timer.stop();
    }
    return double(m_longestNs) / 1e6;
}

} // namespace quillmere::test
