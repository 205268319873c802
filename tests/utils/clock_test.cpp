#include <gtest/gtest.h>

#include "utils/clock.h"

using quillmere::ManualClock;

TEST(ManualClock, StandsStillUntilMovedAndReportsUtc)
{
    ManualClock clock(1'700'000'000'000);
    EXPECT_EQ(clock.nowMs(), 1'700'000'000'000);
    clock.advanceMs(1500);
    EXPECT_EQ(clock.nowMs(), 1'700'000'001'500);
    EXPECT_EQ(clock.nowUtc().toString(Qt::ISODateWithMs), QStringLiteral("2023-11-14T22:13:21.500Z"));
}
