#pragma once

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QTimer>

#include <memory>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

namespace quillmere::test {

// Resumes at the timer's next timeout, or once the timer is gone. Not qCoro(timer,
// &QTimer::timeout): that signal carries QPrivateSignal, which the coroutine library's signal
// awaiter binds as a null reference when the signal fires.
inline QCoro::Task<void> nextTimeout(QPointer<QTimer> timer)
{
    if (!timer)
        co_return;
    // The connection holds the promise; a timer deleted first cancels it, which ends the wait too.
    auto fired = std::make_shared<QPromise<void>>();
    fired->start();
    QFuture<void> done = fired->future();
    QObject::connect(timer, &QTimer::timeout, timer, [fired] { fired->finish(); }, Qt::SingleShotConnection);
    fired.reset();
    co_await done;
}

} // namespace quillmere::test
