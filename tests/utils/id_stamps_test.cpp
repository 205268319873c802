#include <gtest/gtest.h>

#include "utils/clock.h"
#include "utils/id_stamps.h"

using quillmere::IdStamps;
using quillmere::ManualClock;

TEST(IdStamps, ARunOfStampsIsWhatAsManySingleStampsWouldBe)
{
    // Clock standing still, clock moved past the run, clock moved back: a run and the stamps
    // one at a time must agree in each, and nothing after a run may reuse one of its stamps.
    const struct {
        const char* name;
        qint64 moveAfterFirst;
    } cases[] = {{"StillClock", 0}, {"ClockAhead", 10'000}, {"ClockBack", -10'000}};
    for (const auto& [name, move] : cases) {
        SCOPED_TRACE(name);
        ManualClock oneClock(1'700'000'000'000);
        ManualClock runClock(1'700'000'000'000);
        IdStamps single(oneClock);
        IdStamps run(runClock);
        EXPECT_EQ(single.next(), run.next());
        oneClock.advanceMs(move);
        runClock.advanceMs(move);
        qint64 firstSingle = single.next();
        for (int i = 1; i < 200; ++i)
            single.next();
        EXPECT_EQ(run.nextRun(200), firstSingle);
        EXPECT_EQ(run.next(), single.next());
    }
}
