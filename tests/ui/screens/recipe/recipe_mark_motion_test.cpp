// Ticks and section arrows ease into their state on a clock of their own; a mark seen for the
// first time stands in place.
#include <gtest/gtest.h>

#include "ui/screens/recipe/recipe_mark_motion.h"

#include <functional>
#include <vector>

using namespace quillmere;

namespace recipe_mark_motion_test {

// Drives RecipeMarkMotion with a hand-set clock, so no test waits for real time. The motion object
// reads `now` through the lambda it was built with. Each call to value() names a mark, the state
// it should have and a duration, and returns where the mark stands at that moment, from 0 (off) to
// 1 (on). isMoving() then tells whether some mark is still under way.
TEST(RecipeMarkMotion, AChangeMovesFromWhereTheMarkStandsToItsStateWithinItsTime)
{
    struct Step {
        qint64 at;
        bool on;
        // Where the mark stands then: exactly, or strictly between the two bounds.
        double low;
        double high;
        bool moving;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Turned on at 10 with a time of 120, the mark arrives at 130. At 70 half the time has passed
    // and the value must already be above 0.5, so the movement is faster at the start. Turning
    // back at 60 takes another full 120 and ends at 180.
    const Case cases[] = {
        {"firstSeenOnStandsOn", {{0, true, 1, 1, false}, {50, true, 1, 1, false}}},
        {"firstSeenOffStandsOff", {{0, false, 0, 0, false}}},
        {"turnsOnOverItsTime", {{0, false, 0, 0, false}, {10, true, 0, 0, true}, {70, true, 0.5, 1, true},
                                   {130, true, 1, 1, false}}},
        {"turnsBackFromHalfWay", {{0, false, 0, 0, false}, {0, true, 0, 0, true}, {60, true, 0.5, 1, true},
                                     {60, false, 0.5, 1, true}, {120, false, 0.01, 0.5, true}, {180, false, 0, 0, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qint64 now = 0;
        RecipeMarkMotion motion([&now] { return now; });
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.at);
            now = step.at;
            const double value = motion.value(QStringLiteral("tick:a"), step.on, 120);
            if (step.low == step.high) {
                EXPECT_DOUBLE_EQ(value, step.low);
            } else {
                EXPECT_GT(value, step.low);
                EXPECT_LT(value, step.high);
            }
            EXPECT_EQ(motion.isMoving(), step.moving);
        }
    }
}

TEST(RecipeMarkMotion, MarksMoveEachOnTheirOwn)
{
    qint64 now = 0;
    RecipeMarkMotion motion([&now] { return now; });
    motion.value(QStringLiteral("tick:a"), false, 120);
    motion.value(QStringLiteral("arrow:h"), false, 150);
    now = 10;
    motion.value(QStringLiteral("arrow:h"), true, 150);
    EXPECT_DOUBLE_EQ(motion.value(QStringLiteral("tick:a"), false, 120), 0);
    now = 140;
    // The arrow started at 10 and takes 150, so it still moves at 140 and stands at 160.
    EXPECT_TRUE(motion.isMoving());
    EXPECT_LT(motion.value(QStringLiteral("arrow:h"), true, 150), 1);
    now = 160;
    EXPECT_FALSE(motion.isMoving());
    EXPECT_DOUBLE_EQ(motion.value(QStringLiteral("arrow:h"), true, 150), 1);
}

} // namespace recipe_mark_motion_test
