/*
 * Turns a series of scroll offsets into the label flag, asking MobileHomeRules only when the
 * direction differs from the last one.
 */
#include "ui/screens/home/mobile/fab_scroll_tracker.h"

#include "ui/screens/home/mobile/mobile_home_rules.h"

namespace quillmere {

bool FabScrollTracker::moveTo(double offset)
{
    if (offset == m_offset)
        return false;
    const Direction direction = offset < m_offset ? Direction::TowardTop : Direction::TowardBottom;
    // The offset before this move, which is where the new direction began; the rule judges that
    // point, not the offset just reached.
    const double start = m_offset;
    m_offset = offset;
    if (direction == m_direction)
        return false;
    m_direction = direction;
    const bool extended = MobileHomeRules::fabExtended(direction == Direction::TowardTop, start);
    if (extended == m_extended)
        return false;
    m_extended = extended;
    return true;
}

void FabScrollTracker::reset(double offset)
{
    m_offset = offset;
    m_direction = Direction::Idle;
    m_extended = true;
}

} // namespace quillmere
