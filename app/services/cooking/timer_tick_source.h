#pragma once

#include "services/cooking/tick_source.h"

#include <QTimer>

namespace quillmere {

// The app's tick source: a precise QTimer on the thread that makes it (the UI thread).
// Owned by the view that counts down.
class TimerTickSource final : public TickSource {
public:
    TimerTickSource();
    TimerTickSource(const TimerTickSource&) = delete;
    TimerTickSource& operator=(const TimerTickSource&) = delete;

    void start(std::chrono::milliseconds interval, std::function<void()> onTick) override;
    void stop() override;
    bool isActive() const override;

private:
    QTimer m_timer;
    std::function<void()> m_onTick;
};

} // namespace quillmere
