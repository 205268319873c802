/*
 * Checks what the meter reports as the longest gap in a turning event loop. A blocked thread must
 * count, whether it computes or sleeps, but waiting for a core on a crowded machine must not. The
 * first test blocks the loop from a timer, the second surrounds an idle loop with spinning
 * threads.
 */
#include <gtest/gtest.h>

#include "support/event_loop_gap_meter.h"
#include "support/test_database.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <atomic>
#include <ctime>
#include <thread>
#include <vector>

using quillmere::test::EventLoopGapMeter;

namespace {

// Time this thread has spent on a core, in milliseconds: 2 s and 500,000,000 ns give 2500. It
// stands still while the thread sleeps or waits for a core.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Busy for `ms` of this thread's own time on a core, however crowded the machine.
void spinFor(int ms)
{
    const double start = threadCpuMs();
    while (threadCpuMs() - start < ms) {
    }
}

} // namespace

TEST(EventLoopGapMeter, WorkOnTheThreadCountsAndSleepingOnItCountsToo)
{
    for (const bool sleeps : {false, true}) {
        SCOPED_TRACE(sleeps ? "sleeping" : "busy");
        EventLoopGapMeter meter;
        bool done = false;
        // Fired by the loop that waitUntil turns, so the block falls inside the time measured.
        QTimer::singleShot(5, [&] {
            if (sleeps)
                QThread::msleep(80);
            else
                spinFor(80);
            done = true;
        });
        ASSERT_TRUE(quillmere::test::waitUntil([&] { return done; }));
        // 5 ms below the 80 ms block, leaving some slack in the measurement.
        EXPECT_GE(meter.stop(), 75.0);
    }
}

TEST(EventLoopGapMeter, ATurningLoopOnACrowdedMachineIsNoGap)
{
    if (!QFile::exists(QStringLiteral("/proc/thread-self/schedstat")))
        GTEST_SKIP() << "the kernel keeps no scheduler statistics";
    // Other threads keep every core busy; the loop itself does nothing slow.
    std::atomic<bool> stop = false;
    std::vector<std::thread> crowd;
    // Three spinning threads per core, 24 on 8 cores. hardware_concurrency may return 0, so at
    // least one core is assumed.
    for (unsigned i = 0; i < 3 * std::max(1u, std::thread::hardware_concurrency()); ++i)
        crowd.emplace_back([&stop] {
            while (!stop) {
            }
        });
    EventLoopGapMeter meter;
    QElapsedTimer clock;
    clock.start();
    quillmere::test::waitUntil([&] { return clock.elapsed() > 300; });
    // Read while the crowd still spins, so the whole measurement is made under load.
    const double gap = meter.stop();
    // Must precede the joins, since the threads run until they see it. Joining is needed too:
    // destroying a joinable std::thread ends the program.
    stop = true;
    for (std::thread& thread : crowd)
        thread.join();
    EXPECT_LT(gap, 30.0);
}
