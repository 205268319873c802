/*
 * Takes the larger of the clock and the last stamp plus one under a mutex, so a clock set back
 * cannot repeat a stamp.
 */
#include "utils/id_stamps.h"

#include <algorithm>

#include "utils/clock.h"

namespace quillmere {

qint64 IdStamps::next()
{
    std::lock_guard lock(m_mutex);
    m_last = std::max(m_clock.nowMs(), m_last + 1);
    return m_last;
}

qint64 IdStamps::nextRun(qint64 count)
{
    std::lock_guard lock(m_mutex);
    const qint64 first = std::max(m_clock.nowMs(), m_last + 1);
    // A count below 1 still uses up one stamp.
    m_last = first + std::max<qint64>(count, 1) - 1;
    return first;
}

qint64 IdStamps::nextMicros()
{
    std::lock_guard lock(m_mutex);
    m_lastMicros = std::max(m_clock.nowMs() * 1000, m_lastMicros + 1);
    return m_lastMicros;
}

} // namespace quillmere
