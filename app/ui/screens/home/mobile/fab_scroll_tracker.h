#pragma once

namespace quillmere {

// Follows the page's vertical scroll offset and decides, each time the direction of the
// scrolling changes, whether the floating button shows its label: toward the top always,
// toward the bottom only while the gesture started less than 40 from the top. Within one
// direction the flag keeps its value, so a gesture that starts near the top keeps the label
// all the way down. Plain value; any thread.
class FabScrollTracker {
public:
    enum class Direction { Idle, TowardTop, TowardBottom };

    bool extended() const { return m_extended; }
    Direction direction() const { return m_direction; }
    // A new offset of the page; answers whether the flag changed.
    bool moveTo(double offset);
    // The scrolling stopped: the next move starts a new direction, the flag stays.
    void stop() { m_direction = Direction::Idle; }
    void reset(double offset);

private:
    double m_offset = 0;
    Direction m_direction = Direction::Idle;
    bool m_extended = true;
};

} // namespace quillmere
