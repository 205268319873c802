/*
 * Runs the stored callback each time a single-shot QTimer runs out, and does nothing on timeout
 * while no callback is set.
 */
#include "utils/debounce_timer.h"

namespace quillmere {

QtDebounceTimer::QtDebounceTimer(int intervalMs)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(intervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
        if (m_callback)
            m_callback();
    });
}

void QtDebounceTimer::setCallback(std::function<void()> callback)
{
    m_callback = std::move(callback);
}

} // namespace quillmere
