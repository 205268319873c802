#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

namespace quillmere {

namespace detail {

// Shared by the waiting coroutine and the one that delivers, so whichever ends last frees it.
template <typename T>
struct WithinState {
    std::optional<T> result;
    std::coroutine_handle<> waiter;
    QTimer timer;

    void wake()
    {
        if (std::coroutine_handle<> handle = std::exchange(waiter, {}))
            handle.resume();
    }
};

template <typename T>
QCoro::Task<void> deliverWithin(QCoro::Task<T> task, std::shared_ptr<WithinState<T>> state)
{
    T value = co_await std::move(task);
    state->result = std::move(value);
    state->timer.stop();
    state->wake();
}

template <typename T>
struct WithinAwaiter {
    WithinState<T>* state = nullptr;
    bool await_ready() const noexcept { return state->result.has_value(); }
    void await_suspend(std::coroutine_handle<> handle) noexcept { state->waiter = handle; }
    void await_resume() const noexcept {}
};

} // namespace detail

// The result of `task`, or none when `limit` passes first. The task is not cancelled: it runs
// to its end on its own and a late result is dropped, so it must hold everything it uses by
// value (or by reference to something that outlives it) and must not throw. UI thread, with
// its event loop running.
template <typename T>
QCoro::Task<std::optional<T>> awaitWithin(QCoro::Task<T> task, std::chrono::milliseconds limit)
{
    auto state = std::make_shared<detail::WithinState<T>>();
    // Detached on purpose: a QCoro task whose handle is dropped runs on and frees itself.
    [[maybe_unused]] auto running = detail::deliverWithin(std::move(task), state);
    if (!state->result) {
        state->timer.setSingleShot(true);
        detail::WithinState<T>* raw = state.get(); // the timer dies with the state
        QObject::connect(&state->timer, &QTimer::timeout, [raw] { raw->wake(); });
        state->timer.start(limit);
        co_await detail::WithinAwaiter<T>{raw};
    }
    co_return std::exchange(state->result, std::nullopt);
}

} // namespace quillmere
