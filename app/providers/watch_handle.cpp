/*
 * Holds a cancel function and runs it on cancel, destruction or replacement by a move.
 */
#include "providers/watch_handle.h"

#include <utility>

namespace quillmere {

WatchHandle::WatchHandle(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}

WatchHandle::~WatchHandle()
{
    cancel();
}

WatchHandle::WatchHandle(WatchHandle&& other) noexcept : m_cancel(std::exchange(other.m_cancel, {}))
{
}

WatchHandle& WatchHandle::operator=(WatchHandle&& other) noexcept
{
    if (this != &other) {
        cancel();
        m_cancel = std::exchange(other.m_cancel, {});
    }
    return *this;
}

void WatchHandle::cancel()
{
    // The member is emptied before the call, so a cancel function that reaches this handle again
    // finds nothing to run.
    if (auto cancel = std::exchange(m_cancel, {}))
        cancel();
}

} // namespace quillmere
