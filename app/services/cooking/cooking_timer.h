#pragma once

#include <QObject>
#include <QString>

namespace quillmere {

class Clock;
class TickSource;

// The countdown of cooking mode. It ticks once a second but reads the time from the clock on
// every tick, so a countdown keeps running while the machine sleeps: remaining = total − whole
// seconds elapsed. With punctual ticks a countdown of N seconds shows 00:00 for one tick and
// finishes at tick N + 1. Owned by the cooking view; UI thread.
class CookingTimer final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookingTimer)

public:
    CookingTimer(TickSource& ticks, const Clock& clock, QObject* parent = nullptr);
    ~CookingTimer() override;

    // Starts afresh, replacing a running countdown and its total.
    void start(int seconds);
    // Cancels the countdown and clears it (the timer strip goes away).
    void stop();

    int remainingSeconds() const { return m_remaining; }
    int totalSeconds() const { return m_total; }
    bool isRunning() const { return m_running; }
    // The timer strip shows while the countdown runs or has time left.
    bool isShown() const { return m_running || m_remaining > 0; }

signals:
    void changed();
    // The countdown reached or passed 10 seconds left: a medium haptic.
    void urgencyReached();
    // The countdown is over: a heavy haptic and the timer-done dialog.
    void finished();

private:
    void onTick();

    TickSource& m_ticks;
    const Clock& m_clock;
    qint64 m_startedAtMs = 0;
    int m_total = 0;
    int m_remaining = 0;
    bool m_running = false;
};

// "01:15" for 75 seconds, "120:00" for two hours: whole minutes, at least two digits.
QString formatCountdown(int seconds);
// The part of the countdown left, 0 when it has no total.
double countdownProgress(int remainingSeconds, int totalSeconds);
// At 10 seconds or less the strip turns urgent.
bool isCountdownUrgent(int remainingSeconds);

} // namespace quillmere
