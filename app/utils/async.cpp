/*
 * Suspends the caller on a single-shot timer kept in the coroutine's frame; negative waits count
 * as zero.
 */
#include "utils/async.h"

#include <QCoroTimer>
#include <QTimer>

namespace quillmere {

QCoro::Task<> delay(int ms)
{
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(qMax(0, ms));
    co_await timer;
}

} // namespace quillmere
