#pragma once

#include <QElapsedTimer>
#include <QTimer>

namespace quillmere::test {

// How long the calling thread's event loop went without turning while an operation ran: a
// precise timer ticks every few milliseconds from construction, and the longest time between two
// ticks, or between the last tick and stop(), is how long the window would have stood frozen.
// In a test program the UI thread is the test's own, so the operation is awaited with a running
// event loop (test::await, waitUntil). Time the thread spent ready but waiting for a core is left
// out (the kernel's scheduler statistics give it): a busy machine running other tests alongside
// delays every thread, and that is not work this program put on its UI thread. Made by one test
// on its stack; its thread.
class EventLoopGapMeter final {
public:
    static constexpr int kTickMs = 2;

    EventLoopGapMeter();
    ~EventLoopGapMeter();
    EventLoopGapMeter(const EventLoopGapMeter&) = delete;
    EventLoopGapMeter& operator=(const EventLoopGapMeter&) = delete;

    // Ends the measurement (later calls give the same) and returns the longest gap in ms.
    double stop();

private:
    void tick();

    // Nanoseconds this thread has waited for a core so far; 0 where the kernel does not say.
    qint64 waitedForCpuNs() const;

    QTimer m_timer;
    QElapsedTimer m_clock;
    int m_schedstat = -1;
    qint64 m_lastTickNs = 0;
    qint64 m_lastWaitedNs = 0;
    qint64 m_longestNs = 0;
};

} // namespace quillmere::test
