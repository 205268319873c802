#include "services/cooking/timer_tick_source.h"

namespace quillmere {

TimerTickSource::TimerTickSource()
{
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
        if (m_onTick)
            m_onTick();
    });
}

void TimerTickSource::start(std::chrono::milliseconds interval, std::function<void()> onTick)
{
    m_onTick = std::move(onTick);
    m_timer.start(interval);
}

// The callback is kept: stop() is often called from inside it.
void TimerTickSource::stop()
{
    m_timer.stop();
}

bool TimerTickSource::isActive() const
{
    return m_timer.isActive();
}

} // namespace quillmere
