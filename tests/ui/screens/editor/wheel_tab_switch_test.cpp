/*
 * Feeds WheelTabSwitch hand-made wheel events and checks the tab index it returns, or nullopt when
 * nothing switches. The arguments are the movement, the scroll position, the current tab, the
 * number of tabs and the time in milliseconds. Movement past an edge adds up across calls, so the
 * order of events within a test matters.
 */
#include "ui/screens/editor/wheel_tab_switch.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace wheel_test {

constexpr WheelTabSwitch::ScrollPosition kAtBottom {500, 0, 500};
constexpr WheelTabSwitch::ScrollPosition kAtTop {0, 0, 500};
constexpr WheelTabSwitch::ScrollPosition kInside {250, 0, 500};
constexpr WheelTabSwitch::ScrollPosition kShort {0, 0, 0};

TEST(WheelTabSwitch, ThirdMovementPastTheEndSwitchesToTheNextTab)
{
    WheelTabSwitch wheel;
    EXPECT_EQ(wheel.onWheel(60, kAtBottom, 0, 3, 0), std::nullopt);
    EXPECT_EQ(wheel.onWheel(60, kAtBottom, 0, 3, 10), std::nullopt);
    // 60 + 60 = 120 was too little to switch; with 20 more, 140 is enough.
    EXPECT_EQ(wheel.onWheel(20, kAtBottom, 0, 3, 20), 1);
    EXPECT_EQ(wheel.accumulated(), 0.0);
}

TEST(WheelTabSwitch, TurnOfDirectionStartsTheCountAgain)
{
    WheelTabSwitch wheel;
    EXPECT_EQ(wheel.onWheel(60, kAtBottom, 1, 3, 0), std::nullopt);
    // Upward movement at the bottom is not past that edge, so the old 60 goes and nothing replaces
    // it.
    EXPECT_EQ(wheel.onWheel(-80, kAtBottom, 1, 3, 10), std::nullopt);
    EXPECT_EQ(wheel.accumulated(), 0.0);
    // A body shorter than its view is at both edges: the turn keeps only the new movement.
    EXPECT_EQ(wheel.onWheel(100, kShort, 1, 3, 20), std::nullopt);
    EXPECT_EQ(wheel.onWheel(-100, kShort, 1, 3, 30), std::nullopt);
    EXPECT_EQ(wheel.accumulated(), -100.0);
    EXPECT_EQ(wheel.onWheel(-40, kShort, 1, 3, 40), 0);
}

TEST(WheelTabSwitch, EdgeCountsWithinOnePixelAndScrollingInsideClearsIt)
{
    WheelTabSwitch wheel;
    // 499.2 is 0.8 short of the end and counts; 498.5 below is 1.5 short and does not.
    EXPECT_EQ(wheel.onWheel(100, {499.2, 0, 500}, 0, 2, 0), std::nullopt);
    EXPECT_EQ(wheel.accumulated(), 100.0);
    EXPECT_EQ(wheel.onWheel(100, kInside, 0, 2, 10), std::nullopt);
    EXPECT_EQ(wheel.accumulated(), 0.0);
    EXPECT_EQ(wheel.onWheel(100, {498.5, 0, 500}, 0, 2, 20), std::nullopt);
    EXPECT_EQ(wheel.accumulated(), 0.0);
}

TEST(WheelTabSwitch, EventsAreDroppedForHalfASecondAfterASwitch)
{
    WheelTabSwitch wheel;
    EXPECT_EQ(wheel.onWheel(140, kAtBottom, 0, 3, 1000), 1);
    // 499 ms after the switch even 400 is dropped uncounted; at 500 ms counting resumes.
    EXPECT_EQ(wheel.onWheel(400, kAtBottom, 1, 3, 1499), std::nullopt);
    EXPECT_EQ(wheel.accumulated(), 0.0);
    EXPECT_EQ(wheel.onWheel(140, kAtBottom, 1, 3, 1500), 2);
}

TEST(WheelTabSwitch, NoTabPastEitherEnd)
{
    WheelTabSwitch wheel;
    EXPECT_EQ(wheel.onWheel(-200, kAtTop, 0, 3, 0), std::nullopt);
    EXPECT_EQ(wheel.onWheel(200, kAtBottom, 2, 3, 10), std::nullopt);
    EXPECT_EQ(wheel.onWheel(200, kAtBottom, 0, 0, 20), std::nullopt);
    // Nothing switched, so the next event is not dropped.
    EXPECT_EQ(wheel.onWheel(200, kAtBottom, 1, 3, 30), 2);
}

} // namespace wheel_test
} // namespace quillmere
