#include "utils/cancel_notifier.h"

namespace quillmere {

void CancelNotifier::cancel()
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    // A callback may remove itself or others while the list runs.
    const std::map<int, std::function<void()>> callbacks = m_callbacks;
    for (const auto& [id, callback] : callbacks) {
        if (m_callbacks.count(id))
            callback();
    }
}

int CancelNotifier::onCancel(std::function<void()> callback)
{
    const int id = m_nextId++;
    m_callbacks.emplace(id, std::move(callback));
    return id;
}

void CancelNotifier::remove(int id)
{
    m_callbacks.erase(id);
}

} // namespace quillmere
