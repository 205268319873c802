#pragma once

#include "utils/debounce_timer.h"

namespace quillmere::test {

// A debounce timer that waits until the test says the interval has passed.
class ManualDebounceTimer final : public DebounceTimer {
public:
    void setCallback(std::function<void()> callback) override { m_callback = std::move(callback); }
    void start() override
    {
        m_active = true;
        ++m_starts;
    }
    bool isActive() const override { return m_active; }

    int starts() const { return m_starts; }
    // The interval passes: a waiting timer runs its callback; an idle one does nothing.
    void elapse()
    {
        if (!m_active)
            return;
        m_active = false;
        if (m_callback)
            m_callback();
    }

private:
    std::function<void()> m_callback;
    bool m_active = false;
    int m_starts = 0;
};

} // namespace quillmere::test
