/*
 * Sums wheel movement past a scroll edge, signed by direction, and asks for the neighbouring tab
 * once the sum goes beyond the threshold.
 */
#include "ui/screens/editor/wheel_tab_switch.h"

#include <algorithm>

namespace quillmere {

std::optional<int> WheelTabSwitch::onWheel(double deltaY, const ScrollPosition& position, int currentTab,
    int tabCount, qint64 nowMs)
{
    if (m_switchedAtMs) {
        // Dropped events do not extend the pause; it runs from the switch itself.
        if (nowMs - *m_switchedAtMs < quietMs)
            return std::nullopt;
        m_switchedAtMs.reset();
    }
    if (deltaY == 0.0)
        return std::nullopt;
    if (deltaY > 0 && position.offset >= position.maxExtent - 1) {
        // Three events of 60 at the end sum to 60, 120 and 180, and the third switches; a sum of
        // exactly 130 does not.
        m_accumulated = m_accumulated >= 0 ? m_accumulated + deltaY : deltaY;
        return m_accumulated > threshold ? advance(1, currentTab, tabCount, nowMs) : std::nullopt;
    }
    if (deltaY < 0 && position.offset <= position.minExtent + 1) {
        m_accumulated = m_accumulated <= 0 ? m_accumulated + deltaY : deltaY;
        return m_accumulated < -threshold ? advance(-1, currentTab, tabCount, nowMs) : std::nullopt;
    }
    m_accumulated = 0.0;
    return std::nullopt;
}

std::optional<int> WheelTabSwitch::advance(int direction, int currentTab, int tabCount, qint64 nowMs)
{
    m_accumulated = 0.0;
    if (tabCount <= 0)
        return std::nullopt;
    // On the first or last tab the clamp can give the current tab back: no switch and no pause,
    // but the count has started over.
    const int target = std::clamp(currentTab + direction, 0, tabCount - 1);
    if (target == currentTab)
        return std::nullopt;
    m_switchedAtMs = nowMs;
    return target;
}

} // namespace quillmere
