#pragma once

#include "utils/await_within.h"
#include "utils/clock.h"

namespace quillmere {

// awaitWithin, with the limit also read on the app's clock: a result that comes back after
// `limit` has passed on `clock` is dropped like one that never came. The clock must outlive
// the call (the context's does). UI thread.
template <typename T>
QCoro::Task<std::optional<T>> awaitBefore(QCoro::Task<T> task, const Clock& clock, std::chrono::milliseconds limit)
{
    const qint64 deadline = clock.nowMs() + limit.count();
    auto waiting = awaitWithin(std::move(task), limit);
    std::optional<T> result = co_await std::move(waiting);
    if (result && clock.nowMs() > deadline)
        co_return std::nullopt;
    co_return result;
}

} // namespace quillmere
