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

} // namespace quillmere
