#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <type_traits>

namespace quillmere {

// The one way to move work off the calling thread: `co_await runOnWorker(fn)` runs fn on a
// worker of `pool` (the global pool by default) and resumes the awaiting coroutine on its own
// thread with fn's result, so the result is used where the caller lives. The calling thread
// needs a running event loop. fn is moved to the worker: give it values, not references to
// objects of the caller, and let it return one result value rather than throw.
template<typename Fn>
auto runOnWorker(Fn fn, QThreadPool* pool = QThreadPool::globalInstance())
    -> QCoro::Task<std::invoke_result_t<Fn>>
{
    using Result = std::invoke_result_t<Fn>;
    QFuture<Result> work = QtConcurrent::run(pool, std::move(fn));
    if constexpr (std::is_void_v<Result>) {
        co_await work;
    } else {
        // Awaited as a plain future and then taken: awaiting the typed one copies the result on
        // this thread, which for a decoded page costs as much as decoding it.
        QFuture<void> finished(work);
        co_await finished;
        co_return work.takeResult();
    }
}

// Resumes the awaiting coroutine on its own thread after at least `ms` milliseconds (a precise
// timer, so never early). Needs the thread's event loop.
QCoro::Task<> delay(int ms);

} // namespace quillmere
