#include "support/event_loop_gap_meter.h"

#include <algorithm>

namespace quillmere::test {

EventLoopGapMeter::EventLoopGapMeter()
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kTickMs);
    m_timer.callOnTimeout([this] { tick(); });
    m_clock.start();
    m_timer.start();
}

void EventLoopGapMeter::tick()
{
    const qint64 now = m_clock.nsecsElapsed();
    m_longestNs = std::max(m_longestNs, now - m_lastTickNs);
    m_lastTickNs = now;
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
