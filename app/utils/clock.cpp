/*
 * Reads the system's wall clock, so values can jump when it is adjusted.
 */
#include "utils/clock.h"

namespace quillmere {

qint64 SystemClock::nowMs() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace quillmere
