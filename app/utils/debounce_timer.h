#pragma once

#include <QTimer>

#include <functional>

namespace quillmere {

// A restartable one-shot wait, behind an interface so code that debounces can be tested without
// waiting: the app uses QtDebounceTimer, tests fire a timer of their own by hand. Owned by the
// object that debounces; lives on its thread.
class DebounceTimer {
public:
    virtual ~DebounceTimer() = default;
    // Runs once the interval passes with no other start in between.
    virtual void setCallback(std::function<void()> callback) = 0;
    // Starts the wait, or starts it over when it is already running.
    virtual void start() = 0;
    virtual bool isActive() const = 0;
};

// The real one, on the event loop of the thread that made it.
class QtDebounceTimer final : public DebounceTimer {
public:
    explicit QtDebounceTimer(int intervalMs);

    void setCallback(std::function<void()> callback) override;
    void start() override { m_timer.start(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
    std::function<void()> m_callback;
};

} // namespace quillmere
