#pragma once

#include <functional>

namespace quillmere {

// Keeps a running watch (for example a database live query) alive; dropping or cancelling it
// stops the watch. Move-only; cancels at most once. Used on the thread that started the watch.
class WatchHandle final {
public:
    WatchHandle() = default;
    explicit WatchHandle(std::function<void()> cancel);
    ~WatchHandle();
    WatchHandle(WatchHandle&& other) noexcept;
    WatchHandle& operator=(WatchHandle&& other) noexcept;
    WatchHandle(const WatchHandle&) = delete;
    WatchHandle& operator=(const WatchHandle&) = delete;

    void cancel();
    bool isActive() const { return static_cast<bool>(m_cancel); }

private:
    std::function<void()> m_cancel;
};

} // namespace quillmere
