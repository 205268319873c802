/*
 * Checks two pieces of mobile home logic without a window: the page's side inset, and the tracker
 * that decides whether the floating button shows its label. The tracker cases replay scroll
 * offsets and stops in order, because the answer depends on where the current gesture began.
 */
#include "ui/screens/home/mobile/fab_scroll_tracker.h"
#include "ui/screens/home/mobile/mobile_home_rules.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quillmere;

namespace mobile_home_rules_test {

TEST(MobileHomeRules, PageInsetIsSixteenWhenNarrowAndCentresAtMost1040WhenWide)
{
    struct Case {
        bool wide;
        double width;
        double inset;
    };
    // At 1240 the content is capped at 1040, leaving (1240 - 1040) / 2 = 100 a side, plus the
    // usual 24 makes 124. A narrow page keeps 16 even at 1400.
    for (const Case& c : {Case{false, 390, 16}, Case{false, 1400, 16}, Case{true, 700, 24}, Case{true, 1040, 24},
             Case{true, 1240, 124}}) {
        SCOPED_TRACE(testing::Message() << c.wide << " " << c.width);
        EXPECT_EQ(MobileHomeRules::pageInset(c.wide, c.width), c.inset);
    }
}

// Each step: a new offset (or a stop, as -1) and the flag expected after it.
struct Gesture {
    // Becomes the last part of the test's name, so it must hold no spaces or punctuation.
    const char* name;
    std::vector<std::pair<double, bool>> steps;
};

class FabScrollRule : public ::testing::TestWithParam<Gesture> {};

TEST_P(FabScrollRule, FoldsTheLabelOnlyForDownwardGesturesStartingFortyOrMoreFromTheTop)
{
    // Each gesture list gets a new tracker, which starts at the top with the label shown.
    FabScrollTracker tracker;
    for (const auto& [offset, extended] : GetParam().steps) {
        SCOPED_TRACE(offset);
        if (offset < 0)
            tracker.stop();
        else
            tracker.moveTo(offset);
        EXPECT_EQ(tracker.extended(), extended);
    }
}

// A stop makes the last offset the start of the next gesture. After 300 and a stop, moving to 320
// starts at 300 and folds the label; after 39 and a stop, moving to 80 starts at 39 and keeps it.
// Moving from 400 back to 399 is enough to bring it back.
INSTANTIATE_TEST_SUITE_P(MobileHome, FabScrollRule,
    ::testing::Values(
        Gesture{"DownFromTheTopKeepsTheLabelAllTheWay", {{10, true}, {200, true}, {900, true}}},
        Gesture{"DownAfterAStopFarFromTheTopFolds", {{300, true}, {-1, true}, {320, false}, {600, false}}},
        Gesture{"StartingAtThirtyNineKeepsIt", {{39, true}, {-1, true}, {80, true}}},
        Gesture{"StartingAtFortyFolds", {{40, true}, {-1, true}, {60, false}}},
        Gesture{"AnyUpwardMoveExtendsAtOnce", {{300, true}, {-1, true}, {400, false}, {399, true}, {100, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace mobile_home_rules_test
