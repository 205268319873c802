#pragma once

#include <QtGlobal>

#include <optional>

namespace quillmere {

// Turns the mouse wheel at a tab body's end or start into a change of tab: the first 130
// pixels of wheel movement past an edge are absorbed, the next event moves one tab, and every
// event of the following 500 ms is dropped. A turn of direction starts the count again; wheel
// movement inside the content clears it. One per tab body; the body feeds it its wheel events
// with its scroll position. Plain value, UI thread.
class WheelTabSwitch {
public:
    struct ScrollPosition {
        double offset = 0.0;
        double minExtent = 0.0;
        double maxExtent = 0.0;
    };

    static constexpr double threshold = 130.0;
    static constexpr qint64 quietMs = 500;

    // `deltaY` is the wheel's movement in logical pixels, positive downwards. Returns the tab to
    // move to, or none.
    std::optional<int> onWheel(double deltaY, const ScrollPosition& position, int currentTab, int tabCount,
        qint64 nowMs);

    double accumulated() const { return m_accumulated; }

private:
    std::optional<int> advance(int direction, int currentTab, int tabCount, qint64 nowMs);

    double m_accumulated = 0.0;
    std::optional<qint64> m_switchedAtMs;
};

} // namespace quillmere
