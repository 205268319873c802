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
    co_return co_await QtConcurrent::run(pool, std::move(fn));
}

// Resumes the awaiting coroutine on its own thread after at least `ms` milliseconds (a precise
// timer, so never early). Needs the thread's event loop.
QCoro::Task<> delay(int ms);

} // namespace quillmere
