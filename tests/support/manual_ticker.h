#pragma once

#include "services/cooking/tick_source.h"

namespace quillmere::test {

// A tick source driven by the test: tick() calls back at once when started, nothing when not.
class ManualTicker final : public TickSource {
public:
    void start(std::chrono::milliseconds interval, std::function<void()> onTick) override
    {
        m_interval = interval;
        m_onTick = std::move(onTick);
        m_active = true;
        ++m_starts;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    void tick()
    {
        if (m_active && m_onTick)
            m_onTick();
    }

    std::chrono::milliseconds interval() const { return m_interval; }
    int starts() const { return m_starts; }

private:
    std::function<void()> m_onTick;
    std::chrono::milliseconds m_interval {0};
    bool m_active = false;
    int m_starts = 0;
};

// Hands the screen a ticker the test keeps driving.
class BorrowedTicker final : public TickSource {
public:
    explicit BorrowedTicker(ManualTicker& ticker) : m_ticker(ticker) {}
    void start(std::chrono::milliseconds interval, std::function<void()> onTick) override
    {
        m_ticker.start(interval, std::move(onTick));
    }
    void stop() override { m_ticker.stop(); }
    bool isActive() const override { return m_ticker.isActive(); }

private:
    ManualTicker& m_ticker;
};

} // namespace quillmere::test
