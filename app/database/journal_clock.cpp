/*
 * Issues journal times under one mutex, so that a stamp taken after a mark is greater than it and
 * a mark is never below an earlier stamp.
 */
#include "database/journal_clock.h"

#include <algorithm>

#include "utils/clock.h"

namespace quillmere {

qint64 JournalClock::nowMs() const
{
    return m_clock.nowMs();
}

qint64 JournalClock::stamp()
{
    std::lock_guard lock(m_mutex);
    qint64 stamp = m_clock.nowMs();
    // Keeps stamps past the mark when the clock lags: with a mark of 1000 and a clock at 990, the
    // stamp is 1001.
    if (m_mark != std::numeric_limits<qint64>::min())
        stamp = std::max(stamp, m_mark + 1);
    m_lastStamp = std::max(m_lastStamp, stamp);
    return stamp;
}

qint64 JournalClock::mark()
{
    std::lock_guard lock(m_mutex);
    const qint64 mark = std::max({m_clock.nowMs(), m_lastStamp, m_mark});
    m_mark = mark;
    return mark;
}

} // namespace quillmere
