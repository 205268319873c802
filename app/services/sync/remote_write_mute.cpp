/*
 * Decides whether notices are muted: by depth during remote writes, then by a deadline set when
 * depth returns to zero.
 */
#include "services/sync/remote_write_mute.h"

#include "utils/clock.h"

namespace quillmere {

void RemoteWriteMute::end()
{
    if (m_depth == 0)
        return;
    if (--m_depth == 0)
        m_quietFromMs = m_clock.nowMs() + tailMs;
}

bool RemoteWriteMute::muted() const
{
    return m_depth > 0 || (m_quietFromMs && m_clock.nowMs() < *m_quietFromMs);
}

} // namespace quillmere
