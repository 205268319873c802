// The planner screen in the shell over a real library and preference file: the layout by width
// and mode, the restored view mode, navigation on the calendar across month ends and clock
// changes, the calendar sheet, the add button, the two week actions, and the streams a long
// visit leaves behind.
#include "planner_fixture.h"

#include "ui/screens/planner/add_meal_sheet.h"
#include "ui/screens/planner/day_timeline.h"
#include "ui/screens/planner/meal_block.h"
#include "ui/screens/planner/month_view.h"
#include "ui/screens/planner/planner_calendar_sheet.h"
#include "ui/screens/planner/planner_header.h"
#include "ui/screens/planner/planner_more_options_sheet.h"
#include "ui/screens/planner/week_strip.h"
#include "ui/screens/shopping/shopping_list_generator_screen.h"
#include "ui/widgets/accent_fab.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/clickable.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QCalendarWidget>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace planner_screen_test {

using Layout = PlannerScreen::Layout;

class PlannerScreenTest : public PlannerTest {};

// Mode and layout are separate expectations because they need not match: the day mode at 390
// pixels is shown as the strip.
struct RestoreCase {
    const char* stored; // none when null
    int width;
    PlannerViewMode mode;
    Layout layout;
};

// A known stored name decides the mode at any width; nothing stored, or a name such as "agenda"
// that is no mode, falls back to the width: month at 1280, week at 700 and 390. The width then
// picks the layout for that mode, so the week is a grid, a rail or a strip.
TEST_F(PlannerScreenTest, TheStoredModeOrTheWidthRuleChoosesTheLayout)
{
    const RestoreCase cases[] = {
        {nullptr, 1280, PlannerViewMode::month, Layout::month},
        {nullptr, 700, PlannerViewMode::week, Layout::rail},
        {nullptr, 390, PlannerViewMode::week, Layout::strip},
        {"agenda", 1280, PlannerViewMode::month, Layout::month},
        {"agenda", 700, PlannerViewMode::week, Layout::rail},
        {"agenda", 390, PlannerViewMode::week, Layout::strip},
        {"day", 1280, PlannerViewMode::day, Layout::day},
        {"day", 700, PlannerViewMode::day, Layout::day},
        {"day", 390, PlannerViewMode::day, Layout::strip},
        {"week", 1280, PlannerViewMode::week, Layout::grid},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(QString::fromLatin1(c.stored ? c.stored : "nothing")).arg(c.width).toStdString());
        // The preference outlives a round of the loop, so a row without a stored mode removes it
        // explicitly. That keeps the rows independent of their order.
        if (c.stored)
            storeMode(QString::fromLatin1(c.stored));
        else
            ASSERT_TRUE(m_context->preferences().write(PreferenceChange::remove(QStringLiteral("plannerViewMode"))).ok);
        PlannerScreen* screen = openPlanner(c.width);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->effectiveMode(), c.mode);
        EXPECT_EQ(screen->layoutShown(), c.layout);
    }
}

// One screen is resized throughout while its mode stays week. The last step goes from 500 up to
// 1000, so the wide layout must also come back after the narrow one.
TEST_F(PlannerScreenTest, TheLayoutFollowsTheWindowAcrossTheBreakpoints)
{
    PlannerScreen* screen = openPlanner(1280);
    ASSERT_NE(screen, nullptr);
    screen->setViewMode(PlannerViewMode::week);
    EXPECT_EQ(screen->layoutShown(), Layout::grid);
    for (const auto& [width, layout] : {std::pair{800, Layout::rail}, {500, Layout::strip}, {1000, Layout::grid}}) {
        SCOPED_TRACE(width);
        m_window->resize(width, 800);
        settle();
        EXPECT_EQ(screen->layoutShown(), layout);
    }
}

// One click on a chevron and the three dates it must leave behind. The selected day is compared as
// a date with a time because a day may not begin at midnight.
struct StepCase {
    const char* name;
    const char* zone;
    PlannerViewMode mode;
    QDate selected;
    // Only the sign counts: above zero clicks next, anything else previous.
    int direction;
    QDateTime selectedAfter; // local wall time
    QDate weekStartAfter;
    QDate monthAfter;
};

// A step moves the selected day and the anchor of its own mode and leaves the other anchor alone.
// Next month from 17 January selects 1 February but keeps the week of 12 January; next week from
// 26 March selects 2 April and starts the week on 31 March, but keeps the month at March.
TEST_F(PlannerScreenTest, PreviousAndNextStepByTheModeOnTheCalendar)
{
    // The clock changes catch steps counted in hours. Berlin's 30 March 2025 has 23 hours, so 24
    // hours back from midnight on the 31st lands at 23:00 on the 29th, a day too far. In Santiago
    // 7 September starts at 01:00, and a week counted as 168 hours from the 2nd would end at 01:00
    // on the 9th, not at midnight.
    const StepCase cases[] = {
        {"next month from January", "Europe/Berlin", PlannerViewMode::month, {2026, 1, 17}, 1,
            {{2026, 2, 1}, {0, 0}}, {2026, 1, 12}, {2026, 2, 1}},
        {"previous month from January", "Europe/Berlin", PlannerViewMode::month, {2026, 1, 17}, -1,
            {{2025, 12, 1}, {0, 0}}, {2026, 1, 12}, {2025, 12, 1}},
        {"next week keeps the weekday", "Europe/Berlin", PlannerViewMode::week, {2025, 3, 26}, 1,
            {{2025, 4, 2}, {0, 0}}, {2025, 3, 31}, {2025, 3, 1}},
        {"previous week across summer time", "Europe/Berlin", PlannerViewMode::week, {2025, 3, 31}, -1,
            {{2025, 3, 24}, {0, 0}}, {2025, 3, 24}, {2025, 3, 1}},
        {"previous day onto the change", "Europe/Berlin", PlannerViewMode::day, {2025, 3, 31}, -1,
            {{2025, 3, 30}, {0, 0}}, {2025, 3, 31}, {2025, 3, 1}},
        {"next day onto a skipped midnight", "America/Santiago", PlannerViewMode::day, {2025, 9, 6}, 1,
            {{2025, 9, 7}, {1, 0}}, {2025, 9, 1}, {2025, 9, 1}},
        {"next week over a skipped midnight", "America/Santiago", PlannerViewMode::week, {2025, 9, 2}, 1,
            {{2025, 9, 9}, {0, 0}}, {2025, 9, 8}, {2025, 9, 1}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the fixture's Berlin zone for this round only, and has to stand before the
        // first startOfDay below.
        const ScopedLocalZone zone(c.zone);
        // Set before the page opens, since the week and month it starts on come from the selected
        // day.
        state().selectedDate().set(c.selected.startOfDay());
        storeMode(PlannerState::viewModeName(c.mode));
        PlannerScreen* screen = openPlanner(1280);
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->effectiveMode(), c.mode);
        // Through the header's chevrons, as the user steps.
        ToolbarIconButton* chevron = c.direction > 0 ? screen->header()->nextButton() : screen->header()->previousButton();
        QTest::mouseClick(chevron, Qt::LeftButton);
        settle();
        EXPECT_EQ(screen->selectedDate(), c.selectedAfter);
        EXPECT_EQ(screen->weekStart(), c.weekStartAfter.startOfDay());
        EXPECT_EQ(screen->weekStart().time(), QTime(0, 0));
        EXPECT_EQ(screen->monthAnchor(), c.monthAfter.startOfDay());
    }
}

// The start lies in another year, so the day, the week and the month all have to move. The fixed
// today is a Monday, which is why the selected day and the week start come out equal.
TEST_F(PlannerScreenTest, TodayMovesWeekMonthAndDayBackAndKeepsTheMode)
{
    state().selectedDate().set(day(2024, 7, 3));
    storeMode(QStringLiteral("week"));
    PlannerScreen* screen = openPlanner(1280);
    ASSERT_NE(screen, nullptr);
    QTest::mouseClick(screen->header()->todayButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(screen->selectedDate(), day(2025, 12, 15));
    EXPECT_EQ(screen->weekStart(), day(2025, 12, 15));
    EXPECT_EQ(screen->monthAnchor(), day(2025, 12, 1));
    EXPECT_EQ(screen->effectiveMode(), PlannerViewMode::week);
}

TEST_F(PlannerScreenTest, OpeningADayStoresDaySoTheNextVisitOpensOnIt)
{
    PlannerScreen* screen = openPlanner(1280);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->layoutShown(), Layout::month);
    // A day of the month before, from the grid's first row.
    QTest::mouseClick(screen->monthView(), Qt::LeftButton, {}, screen->monthView()->cellRect(0).center().toPoint());
    settle();
    // 1 December 2025 is a Monday, so the grid's first cell is the 1st itself.
    EXPECT_EQ(screen->selectedDate(), day(2025, 12, 1));
    EXPECT_EQ(screen->layoutShown(), Layout::day);
    EXPECT_EQ(storedMode(), QStringLiteral("day"));
    // The second visit starts from a different day, so the week and month it shows must be worked
    // out from the selected day and not left over from the first visit.
    state().selectedDate().set(day(2025, 11, 24));
    screen = openPlanner(1280);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->layoutShown(), Layout::day);
    EXPECT_EQ(screen->monthAnchor(), day(2025, 11, 1));
    EXPECT_EQ(screen->weekStart(), day(2025, 11, 24));
}

TEST_F(PlannerScreenTest, TheSwitcherSetsTheWeekOrMonthOfTheSelectedDayAndStoresTheMode)
{
    state().selectedDate().set(day(2025, 12, 18));
    PlannerScreen* screen = openPlanner(1280);
    ASSERT_NE(screen, nullptr);
    screen->goNext(); // month: January 2026, the 1st selected
    settle();
    ASSERT_EQ(screen->selectedDate(), day(2026, 1, 1));
    screen->setViewMode(PlannerViewMode::week);
    settle();
    // 1 January 2026 is a Thursday, and the Monday of its week is 29 December 2025, so the week
    // starts in the old year.
    EXPECT_EQ(screen->weekStart(), day(2025, 12, 29));
    EXPECT_EQ(storedMode(), QStringLiteral("week"));
    screen->setViewMode(PlannerViewMode::day);
    EXPECT_EQ(screen->weekStart(), day(2025, 12, 29)) << "day changes nothing else";
    // Read without settling, so the mode has to be stored by the time setViewMode returns.
    EXPECT_EQ(storedMode(), QStringLiteral("day"));
}

// The strip's first cell is Monday 15 December, which is already selected. The date does not
// change, so the selection must be cleared by the act of setting the day; clearing it only when
// the date differs would fail here.
TEST_F(PlannerScreenTest, SettingTheDayEndsASelectionEvenWhenTheDayStays)
{
    PlannerScreen* screen = openPlanner(390, 800);
    ASSERT_NE(screen, nullptr);
    state().addToSelection(QStringLiteral("m1"));
    QTest::mouseClick(screen->weekStrip(), Qt::LeftButton, {}, screen->weekStrip()->cellRect(0).center().toPoint());
    settle();
    EXPECT_EQ(screen->selectedDate(), day(2025, 12, 15));
    EXPECT_TRUE(state().selection().value().isEmpty());
}

TEST_F(PlannerScreenTest, TheCalendarPicksADayAndOpensInsideItsRange)
{
    state().selectedDate().set(day(2025, 3, 10));
    PlannerScreen* screen = openPlanner(1280);
    ASSERT_NE(screen, nullptr);
    AdaptiveSheet* sheet = screen->showFullCalendar();
    ASSERT_NE(sheet, nullptr);
    settle();
    auto* calendar = sheet->findChild<PlannerCalendarSheet*>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->calendar()->selectedDate(), QDate(2025, 3, 10));
    EXPECT_EQ(calendar->calendar()->minimumDate(), QDate(2020, 1, 1));
    EXPECT_EQ(calendar->calendar()->maximumDate(), QDate(2030, 1, 1));
    // The signal is sent directly, which spares the test from paging the calendar to June and
    // finding the cell.
    emit calendar->calendar()->clicked(QDate(2025, 6, 15));
    settle();
    EXPECT_EQ(screen->selectedDate(), day(2025, 6, 15));
    EXPECT_EQ(screen->monthAnchor(), day(2025, 6, 1));
    // 15 June 2025 is a Sunday and still belongs to the week that began on Monday the 9th.
    EXPECT_EQ(screen->weekStart(), day(2025, 6, 9));
    EXPECT_EQ(screen->monthView()->monthAnchor(), day(2025, 6, 1));

    // A selected day outside the calendar's range opens on the nearest end: 2035 on 1 January
    // 2030, 2012 on 1 January 2020.
    for (const auto& [outside, opened] : {std::pair{QDate(2035, 5, 1), QDate(2030, 1, 1)}, {QDate(2012, 5, 1), QDate(2020, 1, 1)}}) {
        SCOPED_TRACE(outside.toString(Qt::ISODate).toStdString());
        state().selectedDate().set(outside.startOfDay());
        AdaptiveSheet* far = screen->showFullCalendar();
        ASSERT_NE(far, nullptr);
        settle();
        EXPECT_EQ(far->findChild<PlannerCalendarSheet*>()->calendar()->selectedDate(), opened);
        far->finish();
        settle();
    }
}

TEST_F(PlannerScreenTest, TheCalendarsTodayClosesItAndGoesToToday)
{
    state().selectedDate().set(day(2025, 3, 10));
    PlannerScreen* screen = openPlanner(390, 800);
    ASSERT_NE(screen, nullptr);
    // On the narrow form a click on the title opens the calendar.
    QTest::mouseClick(screen->header(), Qt::LeftButton, {}, screen->header()->titleArea().center().toPoint());
    settle();
    auto* calendar = m_window->findChild<PlannerCalendarSheet*>();
    ASSERT_NE(calendar, nullptr);
    // The sheet may be deleted once it has closed, so it is held by a guarded pointer, and the
    // closing is counted by a spy that outlives it. The spy must be in place before the click.
    const QPointer<AdaptiveSheet> sheet = AdaptiveSheet::of(calendar);
    EXPECT_EQ(sheet->form(), SheetForm::BottomSheet);
    QSignalSpy finished(sheet.data(), &AdaptiveSheet::finished);
    QTest::mouseClick(calendar->todayButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(screen->selectedDate(), day(2025, 12, 15));
    EXPECT_EQ(finished.count(), 1);
}

// Where there is no add button the accessor returns null, not a hidden button. A width of 600
// already counts as wide enough to do without it.
TEST_F(PlannerScreenTest, TheAddButtonIsOnlyOnNarrowWindowsAndGoesWithASelection)
{
    for (const int width : {600, 700, 1280}) {
        SCOPED_TRACE(width);
        PlannerScreen* screen = openPlanner(width);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->addButton(), nullptr);
    }
    PlannerScreen* screen = openPlanner(390, 800);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->addButton(), nullptr);
    QTest::mouseClick(screen->addButton(), Qt::LeftButton);
    settle();
    auto* sheet = m_window->findChild<AddMealSheet*>();
    ASSERT_NE(sheet, nullptr);
    // Opened from the button and not from a place on the timeline, the sheet starts without a time
    // and with Dinner chosen.
    EXPECT_FALSE(sheet->chosenTime().has_value());
    EXPECT_EQ(sheet->selectedMealType(), u"Dinner");
    AdaptiveSheet::of(sheet)->finish();
    settle();
    // The selection takes a bare id, and no such meal needs to be stored. The button must go and
    // return with the change itself, as nothing settles in between.
    state().addToSelection(QStringLiteral("m1"));
    EXPECT_EQ(screen->addButton(), nullptr);
    state().clearSelection();
    EXPECT_NE(screen->addButton(), nullptr);
}

TEST_F(PlannerScreenTest, ASwipeOnTheStripChangesTheWeekButNotTheDay)
{
    PlannerScreen* screen = openPlanner(390, 800);
    ASSERT_NE(screen, nullptr);
    WeekStrip* strip = screen->weekStrip();
    ASSERT_NE(strip, nullptr);
    strip->finishDrag({300, 30}, {100, 30}, 200); // 1,000 px/s leftward
    EXPECT_EQ(screen->weekStart(), day(2025, 12, 22));
    strip->finishDrag({100, 30}, {300, 30}, 2000); // 100 px/s: too slow
    EXPECT_EQ(screen->weekStart(), day(2025, 12, 22));
    // Each of these covers 200 pixels in 100 ms, or 2,000 px/s, and rightward means back: from the
    // 22nd to the 15th and then to the 8th.
    strip->finishDrag({100, 30}, {300, 30}, 100);
    strip->finishDrag({100, 30}, {300, 30}, 100);
    EXPECT_EQ(screen->weekStart(), day(2025, 12, 8));
    // The strip now shows 8 to 14 December while the selected day and the timeline stay on the
    // 15th, outside the visible week.
    EXPECT_EQ(screen->selectedDate(), day(2025, 12, 15));
    EXPECT_EQ(screen->timeline()->day(), day(2025, 12, 15));
}

// Adds the shared steps for the two actions that work on a whole week: a plan with meals on both
// sides of the week's end, and the choice of a row in the options sheet.
class PlannerWeekActionsTest : public PlannerTest {
protected:
    // The week of 15 December: two of A, one of B, one without a recipe; C on the next Monday.
    void planTheWeek()
    {
        addRecipe(QStringLiteral("a"), QStringLiteral("Apple Pie"));
        addRecipe(QStringLiteral("b"), QStringLiteral("Bean Stew"));
        addRecipe(QStringLiteral("c"), QStringLiteral("Carrot Soup"));
        plan(QStringLiteral("m1"), day(2025, 12, 15), QStringLiteral("a"));
        plan(QStringLiteral("m2"), QDateTime(QDate(2025, 12, 17), QTime(19, 0)), QStringLiteral("b"));
        // Sunday at 23:00 is still in the week, while the meal of Monday the 22nd at midnight is
        // the first instant after it. Together they pin the end of the range: a limit at the start
        // of Sunday would lose m3, and one that includes the next midnight would take in "next".
        plan(QStringLiteral("m3"), QDateTime(QDate(2025, 12, 21), QTime(23, 0)), QStringLiteral("a"));
        plan(QStringLiteral("m4"), day(2025, 12, 18), std::nullopt, QStringLiteral("Lunch"), std::nullopt,
            QStringLiteral("Takeout"));
        plan(QStringLiteral("next"), day(2025, 12, 22), QStringLiteral("c"));
    }

    // A failed ASSERT leaves only this helper, so the calling test runs on and fails again at its
    // own next check.
    void choose(PlannerScreen* screen, bool addToShopping)
    {
        AdaptiveSheet* sheet = screen->showMoreOptions();
        ASSERT_NE(sheet, nullptr);
        settle();
        auto* options = sheet->findChild<PlannerMoreOptionsSheet*>();
        ASSERT_NE(options, nullptr);
        QTest::mouseClick(addToShopping ? options->addToShoppingRow() : options->clearRow(), Qt::LeftButton);
        settle();
    }
};

// Recipe a is planned on Monday and on Sunday but may appear once; m4 has no recipe and adds
// nothing, and c belongs to the next week. That leaves exactly a and b, in that order.
TEST_F(PlannerWeekActionsTest, AddWeekToShoppingHandsEachRecipeOfTheWeekOnce)
{
    planTheWeek();
    storeMode(QStringLiteral("week"));
    PlannerScreen* screen = openPlanner(1280);
    ASSERT_NE(screen, nullptr);
    choose(screen, true);
    ShoppingListGeneratorScreen* generator = nullptr;
    // The generator opens some time after the click, so the condition looks for it again on each
    // try and keeps the pointer it finds.
    ASSERT_TRUE(waitUntil([&] { return (generator = m_window->findChild<ShoppingListGeneratorScreen*>()) != nullptr; }));
    QStringList roots;
    for (const ResolvedRecipeNode& node : generator->model().result().nodes)
        roots.append(node.recipeId);
    EXPECT_EQ(roots, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(PlannerWeekActionsTest, AWeekWithoutRecipesSaysSo)
{
    plan(QStringLiteral("m4"), day(2025, 12, 18), std::nullopt, QStringLiteral("Lunch"), std::nullopt,
        QStringLiteral("Takeout"));
    // No mode is stored, so this window shows the month; the action still works on the week of the
    // selected day, 15 December.
    PlannerScreen* screen = openPlanner(1280);
    ASSERT_NE(screen, nullptr);
    choose(screen, true);
    EXPECT_TRUE(waitUntil([&] { return toastText() == u"No recipes planned this week"; }));
    EXPECT_EQ(m_window->findChild<ShoppingListGeneratorScreen*>(), nullptr);
}

// Declining must leave all five meals. Agreeing removes the four from 15 to 21 December, the one
// without a recipe included, and keeps only the meal of the 22nd.
TEST_F(PlannerWeekActionsTest, ClearingTheWeekRemovesItsMealsAndNotTheNextMondays)
{
    planTheWeek();
    PlannerScreen* screen = openPlanner(1280);
    ASSERT_NE(screen, nullptr);
    choose(screen, false);
    ASSERT_TRUE(answer(false));
    EXPECT_EQ(mealCount(), 5) << "Cancel";
    choose(screen, false);
    ASSERT_TRUE(answer(true));
    ASSERT_TRUE(waitUntil([&] { return toastText() == u"Week cleared"; }));
    const ResultSet left = await(m_context->database().database().customSelect(QStringLiteral("SELECT id FROM meal_plans")));
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(sqlconv::readText(left.front().at(0)), QStringLiteral("next"));
    // Each of the four removed meals must also leave a tombstone, so the clear has to record its
    // deletions and not just drop the rows.
    EXPECT_EQ(await(m_context->database().database().customSelect(
                  QStringLiteral("SELECT entity_id FROM sync_tombstones WHERE entity = 'mealPlans'"))).size(), 4);
}

TEST_F(PlannerWeekActionsTest, AClearThatFailsHalfWayLeavesEveryMealAndSaysSo)
{
    // Mended: a refusal on the third meal used to leave the first two deleted without a word.
    planTheWeek();
    // RAISE(ABORT) undoes only the statement that fired the trigger. Meals removed by earlier
    // statements come back only if the clear as a whole is rolled back, which the count of five at
    // the end proves.
    await(m_context->database().database().customStatement(QStringLiteral(
        "CREATE TRIGGER refuse_m3 BEFORE DELETE ON meal_plans WHEN OLD.id = 'm3' BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    PlannerScreen* screen = openPlanner(1280);
    ASSERT_NE(screen, nullptr);
    choose(screen, false);
    ASSERT_TRUE(answer(true));
    ASSERT_TRUE(waitUntil([&] { return toastText() == u"Something went wrong"; }));
    EXPECT_EQ(mealCount(), 5);
}

TEST_F(PlannerScreenTest, AVisitOfTwoHundredDaysLeavesOnlyTheWatchedQueriesRunning)
{
    // Mended: every day and week visited used to keep its query for the rest of the run.
    storeMode(QStringLiteral("day"));
    PlannerScreen* screen = openPlanner(1280);
    ASSERT_NE(screen, nullptr);
    for (int i = 0; i < 200; ++i) {
        screen->goNext();
        // Settling only on every twentieth step lets many days pass in quick succession, so
        // streams are also left before they have had time to deliver.
        if (i % 20 == 0)
            settle();
    }
    settle();
    // Objects given to deleteLater can still hold their streams; handling those deletions now
    // keeps them out of the count below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(waitUntil([&] { return !screen->timeline()->isLoading(); }));
    // The day's meals (the screen and its list share one) and the week's counts.
    EXPECT_EQ(state().liveStreamCount(), 2);
    AppDatabase& db = m_context->database().database();
    const qint64 before = db.watchRunCount();
    // Two hundred days on from 15 December 2025 is 3 July 2026. The meal goes on that selected day
    // so that the open timeline shows it.
    plan(QStringLiteral("one"), screen->selectedDate());
    ASSERT_TRUE(waitUntil([&] { return screen->timeline()->blocks().size() == 1; }));
    // Gives any further query set off by the insert time to run, so that the count below would
    // include it.
    settle();
    // One insert may rerun just the two watched queries. Were the queries of visited days still
    // alive, the same insert would rerun those as well.
    EXPECT_EQ(db.watchRunCount() - before, 2);
}

} // namespace planner_screen_test
