#pragma once

#include <chrono>
#include <functional>

namespace quillmere {

// Something that calls back at a steady interval: a QTimer in the app (TimerTickSource), a
// hand-driven ticker in tests. Starting again replaces the interval and the callback.
class TickSource {
public:
    virtual ~TickSource() = default;
    virtual void start(std::chrono::milliseconds interval, std::function<void()> onTick) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

} // namespace quillmere
