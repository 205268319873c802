// The planner's shared state over a real library file and preference file: week starts and day
// steps on the calendar in zones with clock changes, the selection's notifications, the selected
// day's first value, the stored view mode, and the week counts that reach the next Monday.
#include <gtest/gtest.h>

#include "platform/preference_store.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "providers/planner_state.h"
#include "support/scoped_local_zone.h"
#include "support/test_context.h"
#include "support/test_database.h"
#include "utils/clock.h"

#include <QSignalSpy>

using namespace quillmere;
using namespace quillmere::test;

namespace planner_state_test {

constexpr qint64 kMidDecember = 1'765'800'000'000; // 15 Dec 2025, 12:00 UTC

// Midnight, or the first valid time, in whatever local zone is in force at the call, so a test
// that depends on the zone has to set it first.
QDateTime day(int y, int m, int d)
{
    return QDate(y, m, d).startOfDay();
}

// Gives each test its own context over a temporary folder, with the clock standing at midday UTC
// on 15 December 2025.
class PlannerStateTest : public ::testing::Test {
protected:
    void SetUp() override { m_context = makeTestContext(m_dir, kMidDecember); }
    PlannerState& state() { return m_context->planner(); }

    // Waits for the insert to finish, so a stream opened afterwards can count on the row being
    // there.
    void plan(const QString& id, const QDateTime& at)
    {
        await(m_context->database().mealPlanDao().insertMealPlan(MealPlansCompanion::insert(id, at)));
    }

    // Declared before the context, so the folder is removed only after the context that uses it
    // has been destroyed.
    TempDir m_dir;
    std::unique_ptr<AppContext> m_context;
};

struct WeekStartCase {
    const char* name;
    const char* zone;
    QDateTime given;
    QDate monday;
};

// The expected Monday is the given day less its distance from Monday: Sunday 30 March 2025 goes
// back six days to the 24th, Wednesday 1 March 2023 goes back two to 27 February, and Thursday 1
// January 2026 goes back three to 29 December.
TEST(PlannerState, WeekStartsOnTheMondayAtItsFirstValidTime)
{
    const WeekStartCase cases[] = {
        {"a Sunday gives the Monday six days before", "Europe/Berlin", day(2025, 3, 30), {2025, 3, 24}},
        {"a Monday gives itself", "Europe/Berlin", day(2025, 3, 24), {2025, 3, 24}},
        {"into the month before", "Europe/Berlin", day(2023, 3, 1), {2023, 2, 27}},
        {"into the year before", "Europe/Berlin", day(2026, 1, 1), {2025, 12, 29}},
        {"the Sunday whose midnight is skipped", "America/Santiago", QDate(2025, 9, 7).startOfDay(), {2025, 9, 1}},
        {"the Monday after it", "America/Santiago", QDate(2025, 9, 8).startOfDay(), {2025, 9, 8}},
    };
    for (const WeekStartCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedLocalZone zone(c.zone);
        // Only the date of the case is used, rebuilt in the zone now in force. The time of 15:30
        // means that `weekStart` has to drop the time of day as well as step back.
        const QDateTime given = QDateTime(c.given.date(), QTime(15, 30));
        const QDateTime start = PlannerState::weekStart(given);
        EXPECT_EQ(start.date(), c.monday);
        EXPECT_EQ(start.time(), QTime(0, 0));
    }
}

TEST(PlannerState, DayStepsKeepMidnightAcrossClockChanges)
{
    {
        SCOPED_TRACE("Berlin: summer time from Sunday 30 March 2025");
        // Each block sets its own zone, and leaving the block ends it before the next one begins.
        const ScopedLocalZone zone("Europe/Berlin");
        const QDateTime monday = day(2025, 3, 24);
        const QDateTime next = PlannerState::addDays(monday, 7);
        EXPECT_EQ(next, QDateTime(QDate(2025, 3, 31), QTime(0, 0)));
        // 7 * 86400 - 3600 = 601200 seconds: adding a fixed seven times 24 hours would land at
        // 01:00 on the 31st, so the step has to count calendar days.
        EXPECT_EQ(monday.secsTo(next), 7 * 86400 - 3600) << "the week is one hour short, and still seven days";
        EXPECT_EQ(PlannerState::addDays(day(2025, 3, 31), -1), QDateTime(QDate(2025, 3, 30), QTime(0, 0)));
        EXPECT_EQ(PlannerState::addDays(day(2025, 3, 31), -7), QDateTime(QDate(2025, 3, 24), QTime(0, 0)));
    }
    {
        SCOPED_TRACE("Santiago: midnight of Sunday 7 September 2025 does not exist");
        const ScopedLocalZone zone("America/Santiago");
        const QDateTime monday = QDate(2025, 9, 1).startOfDay();
        const QDateTime sunday = PlannerState::addDays(monday, 6);
        EXPECT_EQ(sunday.date(), QDate(2025, 9, 7));
        EXPECT_EQ(sunday.time(), QTime(1, 0)) << "the day's first valid time";
        // A step from 01:00 on Sunday must reach Monday at 00:00. The late start belongs to that
        // one day and must not be carried along as a time of day.
        EXPECT_EQ(PlannerState::addDays(sunday, 1), QDateTime(QDate(2025, 9, 8), QTime(0, 0)));
        EXPECT_EQ(PlannerState::addDays(QDate(2025, 9, 8).startOfDay(), -1), sunday);
        // The start of the week is still found from a day that has no midnight.
        EXPECT_EQ(PlannerState::weekStart(sunday), monday);
    }
}

// The day of the month is dropped before the result is formed, so 31 December plus one month gives
// 1 January, and 17 January less one month gives 1 December of the year before.
TEST(PlannerState, MonthStartsRollOverTheYear)
{
    const ScopedLocalZone zone("Europe/Berlin");
    EXPECT_EQ(PlannerState::monthStart(day(2026, 1, 17), 1), day(2026, 2, 1));
    EXPECT_EQ(PlannerState::monthStart(day(2026, 1, 17), -1), day(2025, 12, 1));
    EXPECT_EQ(PlannerState::monthStart(day(2025, 12, 31), 1), day(2026, 1, 1));
}

TEST_F(PlannerStateTest, TheSelectedDayIsTodayAtMidnightFromTheFirstReadOn)
{
    const ScopedLocalZone zone("Europe/Berlin");
    // The cast relies on the test context being built with a manual clock.
    auto& clock = static_cast<ManualClock&>(m_context->clock());
    // Moved two days on before the first read, so the expected 17 December shows that the day is
    // taken at that read and not when the context was made.
    clock.setMs(kMidDecember + 2 * 86'400'000);
    EXPECT_EQ(state().selectedDate().value(), day(2025, 12, 17));
    // By now the clock stands at 24 December, yet the selected day does not follow it.
    clock.setMs(kMidDecember + 9 * 86'400'000);
    EXPECT_EQ(state().selectedDate().value(), day(2025, 12, 17)) << "kept for the run";
}

// The running count follows the real changes: clearing an empty selection gives 0, adding b and a
// gives 2 and the second b nothing, toggling c in and out brings it to 4, and the last clear makes
// 5. The order stays b, a as they were added, not sorted.
TEST_F(PlannerStateTest, TheSelectionKeepsItsOrderAndNotifiesOnlyOnRealChanges)
{
    QSignalSpy changes(&state().selection(), &ChangeNotifier::changed);
    state().clearSelection();
    EXPECT_EQ(changes.count(), 0) << "clearing nothing";
    state().addToSelection(QStringLiteral("b"));
    state().addToSelection(QStringLiteral("a"));
    state().addToSelection(QStringLiteral("b"));
    EXPECT_EQ(changes.count(), 2) << "adding what is there";
    EXPECT_EQ(state().selection().value(), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    state().toggleSelection(QStringLiteral("c"));
    state().toggleSelection(QStringLiteral("c"));
    EXPECT_EQ(changes.count(), 4);
    EXPECT_EQ(state().selection().value(), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    state().clearSelection();
    EXPECT_EQ(changes.count(), 5);
    EXPECT_TRUE(state().selection().value().isEmpty());
}

// With nothing stored there is no mode, and an unknown name or a value of another type gives the
// same answer, so a caller needs just one fallback. Each write is seen by the next read on the
// same state object.
TEST_F(PlannerStateTest, TheStoredViewModeIsReadByNameAndAnythingElseIsNone)
{
    EXPECT_EQ(state().storedViewMode(), std::nullopt);
    ASSERT_TRUE(m_context->preferences().write(PreferenceChange::set(QStringLiteral("plannerViewMode"), QStringLiteral("agenda"))).ok);
    EXPECT_EQ(state().storedViewMode(), std::nullopt);
    ASSERT_TRUE(m_context->preferences().write(PreferenceChange::set(QStringLiteral("plannerViewMode"), qint64(2))).ok);
    EXPECT_EQ(state().storedViewMode(), std::nullopt) << "a number names no mode";
    state().storeViewMode(PlannerViewMode::day);
    EXPECT_EQ(m_context->preferences().readString(QStringLiteral("plannerViewMode")).value, QStringLiteral("day"));
    EXPECT_EQ(state().storedViewMode(), PlannerViewMode::day);
    EXPECT_EQ(PlannerState::widthDefault(1280), PlannerViewMode::month);
    // 900 is the lowest width that gives the month view; one less gives the week.
    EXPECT_EQ(PlannerState::widthDefault(900), PlannerViewMode::month);
    EXPECT_EQ(PlannerState::widthDefault(899), PlannerViewMode::week);
}

// Meals are counted under the midnight of their day: 08:00 and 18:00 on the 15th make 2, and 23:30
// on the 21st makes 1. The meal at midnight on the 22nd falls on the inclusive end and counts,
// while noon on the 23rd is past it. Days without meals have no entry in the map.
TEST_F(PlannerStateTest, TheWeekCountsHoldTheNextMondayToo)
{
    const ScopedLocalZone zone("Europe/Berlin");
    plan(QStringLiteral("monday"), QDateTime(QDate(2025, 12, 15), QTime(18, 0)));
    plan(QStringLiteral("monday2"), QDateTime(QDate(2025, 12, 15), QTime(8, 0)));
    plan(QStringLiteral("sunday"), QDateTime(QDate(2025, 12, 21), QTime(23, 30)));
    // A planned meal's date is its day's midnight, which the inclusive end reaches.
    plan(QStringLiteral("next"), day(2025, 12, 22));
    plan(QStringLiteral("later"), QDateTime(QDate(2025, 12, 23), QTime(12, 0)));
    const auto counts = state().mealCountsForWeek(day(2025, 12, 15));
    // The counts arrive asynchronously from the database, so the test waits for a value before it
    // reads one.
    ASSERT_TRUE(waitUntil([&] { return counts->value().hasValue(); }));
    const QMap<QDateTime, int> expected{{day(2025, 12, 15), 2}, {day(2025, 12, 21), 1}, {day(2025, 12, 22), 1}};
    EXPECT_EQ(*counts->value().valueOrNull(), expected);
}

// The two times on 15 December share one stream, because the key is the day and not the moment.
// With one week and one range that makes three live streams, and dropping the holders brings the
// count back to zero.
TEST_F(PlannerStateTest, StreamsLiveWhileWatchedAndOneKeyIsOneStream)
{
    auto a = state().mealsForDate(QDateTime(QDate(2025, 12, 15), QTime(9, 0)));
    auto b = state().mealsForDate(QDateTime(QDate(2025, 12, 15), QTime(20, 0)));
    EXPECT_EQ(a, b) << "the same local day";
    auto week = state().mealCountsForWeek(day(2025, 12, 15));
    auto range = state().mealsForRange(day(2025, 12, 1), day(2026, 1, 12));
    EXPECT_EQ(state().liveStreamCount(), 3);
    // The day's stream has two holders, so both have to be released before it can end.
    a.reset();
    b.reset();
    week.reset();
    range.reset();
    EXPECT_EQ(state().liveStreamCount(), 0);
}

} // namespace planner_state_test
