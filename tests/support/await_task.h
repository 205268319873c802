#pragma once

#include <QEventLoop>

#include <exception>
#include <optional>
#include <type_traits>
#include <variant>

#include <qcoro/qcorotask.h>

namespace quillmere::test {

// Blocks on a task, running a nested event loop, and returns its result or rethrows its error.
// QCoro::waitFor (0.8) never returns when the task throws, so tests of failures use this.
template <typename T>
T await(QCoro::Task<T>&& task)
{
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    QEventLoop loop;
    std::optional<Value> result;
    std::exception_ptr error;
    bool done = false;
    auto runner = [&]() -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                result.emplace();
            } else {
                result.emplace(co_await std::move(task));
            }
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = runner();
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

} // namespace quillmere::test
