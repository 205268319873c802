/*
 * Merges a burst of change signals into one queued call of the rebuild function.
 */
#include "providers/rebuild_scheduler.h"

namespace quillmere {

RebuildScheduler::RebuildScheduler(QObject* view, std::function<void()> rebuild)
    : QObject(view), m_rebuild(std::move(rebuild))
{
}

RebuildScheduler::~RebuildScheduler() = default;

void RebuildScheduler::watch(const ChangeNotifier& source)
{
    connect(&source, &ChangeNotifier::changed, this, &RebuildScheduler::schedule);
}

void RebuildScheduler::schedule()
{
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the rebuild runs, so a change signalled during it queues another
            // rebuild instead of being lost.
            m_pending = false;
            m_rebuild();
        },
        Qt::QueuedConnection);
}

} // namespace quillmere

#include "moc_rebuild_scheduler.cpp"
