#include "database/worker_call.h"

#include <QThread>

namespace quillmere {

QObject* callerThreadResumer()
{
    // One per thread, made on that thread so queued calls run in its event loop.
    thread_local std::unique_ptr<QObject> resumer = std::make_unique<QObject>();
    return resumer.get();
}

} // namespace quillmere
