// The day timeline over a real library: start minutes and the hour range, the order of blocks,
// the clock texts in every language, titles, meta lines, the reveal scroll, the day heading and
// the gestures of a block with and without a selection.
#include "planner_fixture.h"

#include "ui/screens/planner/add_meal_sheet.h"
#include "ui/screens/planner/day_heading.h"
#include "ui/screens/planner/day_timeline.h"
#include "ui/screens/planner/edit_meal_sheet.h"
#include "ui/screens/planner/hour_row.h"
#include "ui/screens/planner/meal_block.h"
#include "ui/screens/planner/planner_texts.h"
#include "ui/widgets/adaptive_sheet.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace day_timeline_test {

QDateTime at(int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

// The id repeats the type, so that a failing case can be told from its trace. No time is set,
// which leaves the type to decide the start.
MealPlanWithRecipe untimed(const QString& type)
{
    MealPlanWithRecipe meal;
    meal.mealPlan.id = type;
    meal.mealPlan.mealType = type;
    return meal;
}

// Starts from an untimed dinner, which alone would begin at 18:00. A result of 18:30 therefore
// shows that the time wins over the type.
MealPlanWithRecipe timed(const QString& id, int hour, int minute)
{
    MealPlanWithRecipe meal = untimed(QStringLiteral("Dinner"));
    meal.mealPlan.id = id;
    meal.mealPlan.time = at(2025, 3, 3, hour, minute);
    return meal;
}

TEST(DayTimeline, StartMinutesComeFromTheTimeElseTheTypeInAnyCase)
{
    // Minutes are counted from midnight: 480 is 8:00, 900 is 15:00, 1020 is 17:00, 1080 is 18:00
    // and 1170 is 19:30. A type that is unknown or empty falls to noon, 720.
    const std::pair<MealPlanWithRecipe, int> cases[] = {
        {timed(QStringLiteral("t"), 18, 30), 18 * 60 + 30},
        {untimed(QStringLiteral("DINNER")), 1080},
        {untimed(QStringLiteral("breakfast")), 480},
        {untimed(QStringLiteral("Snack")), 900},
        {untimed(QStringLiteral("Appetizer")), 1020},
        {untimed(QStringLiteral("Dessert")), 1170},
        {untimed(QStringLiteral("Brunch")), 720},
        {untimed(QString()), 720},
    };
    for (const auto& [meal, minutes] : cases) {
        SCOPED_TRACE(meal.mealPlan.id.toStdString());
        EXPECT_EQ(DayTimeline::startMinutes(meal.mealPlan), minutes);
    }
}

TEST(DayTimeline, TheHoursRunSixToTwentyTwoWidenedToEveryMeal)
{
    struct Case {
        const char* name;
        QList<MealPlanWithRecipe> meals;
        DayTimeline::HourRange range;
    };
    // Both ends are hours that get a row. A meal at 5:30 pulls the start down to 5 and one at
    // 23:15 pushes the end to 23, while meals inside 6 to 22 never make the range smaller.
    const Case cases[] = {
        {"no meals", {}, {6, 22}},
        {"05:30", {timed(QStringLiteral("a"), 5, 30)}, {5, 22}},
        {"23:15", {timed(QStringLiteral("a"), 23, 15)}, {6, 23}},
        {"00:10", {timed(QStringLiteral("a"), 0, 10)}, {0, 22}},
        {"both ends", {timed(QStringLiteral("a"), 23, 59), timed(QStringLiteral("b"), 0, 0)}, {0, 23}},
        {"inside", {timed(QStringLiteral("a"), 9, 0), untimed(QStringLiteral("Dessert"))}, {6, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DayTimeline::hourRange(c.meals), c.range);
    }
}

TEST(DayTimeline, ClockTextsAreUsEnglishAndTheMoveToastTheSameInEveryLanguage)
{
    const QDateTime day = QDate(2025, 3, 5).startOfDay();
    EXPECT_EQ(plannerClock(day, 18 * 60), u"6:00 PM");
    // The second argument is minutes into the day. Half past midnight and five past noon are the
    // two places where the hour has to read 12, once with AM and once with PM.
    EXPECT_EQ(plannerClock(day, 30), u"12:30 AM");
    EXPECT_EQ(plannerClock(day, 12 * 60 + 5), u"12:05 PM");
    EXPECT_EQ(plannerMovedTo(day), u"Moved to Mar 5");
}

class DayTimelineTest : public PlannerTest {
protected:
    // The mode is stored before the planner opens, so that it is in place when the screen is
    // built. Null means that there is no planner or that it shows no timeline. Otherwise the meals
    // have been loaded and laid out on return.
    DayTimeline* openTimeline(int width, const char* mode = "day")
    {
        storeMode(QString::fromLatin1(mode));
        PlannerScreen* screen = openPlanner(width);
        if (!screen || !screen->timeline())
            return nullptr;
        DayTimeline* timeline = screen->timeline();
        EXPECT_TRUE(waitUntil([&] { return !timeline->isLoading(); }));
        settle();
        return timeline;
    }

    // Lists the meals in the order of the timeline's blocks, which is what the sorting test
    // compares.
    static QStringList blockIds(const DayTimeline* timeline)
    {
        QStringList ids;
        for (const MealBlock* block : timeline->blocks())
            ids.append(block->meal().mealPlan.id);
        return ids;
    }

    // Null when the meal has no block. Look a block up again after opening the timeline anew,
    // since the earlier pointer belongs to the earlier view.
    MealBlock* block(const DayTimeline* timeline, const QString& id)
    {
        for (MealBlock* b : timeline->blocks()) {
            if (b->meal().mealPlan.id == id)
                return b;
        }
        return nullptr;
    }

    // Takes a guarded pointer because an event in the middle of a gesture can destroy the widget;
    // the rest of the gesture is then dropped. The buttons are those still held after the event,
    // so a release passes none.
    static void mouse(const QPointer<QWidget>& widget, QEvent::Type type, QPointF pos, Qt::MouseButtons buttons)
    {
        if (!widget)
            return;
        QMouseEvent event(type, pos, widget->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    // Drags left from 20 pixels inside the right edge. At a width of 600 and a share of 0.6 the
    // moves run from 580 down to 220 in steps of 10, and the release comes at 220. The sizes are
    // read up front, since the block may be gone before the drag ends.
    void swipe(QPointer<QWidget> widget, double share)
    {
        const double y = widget->height() / 2.0;
        const double width = widget->width();
        const double start = width - 20;
        mouse(widget, QEvent::MouseButtonPress, {start, y}, Qt::LeftButton);
        for (double x = start; x >= start - width * share; x -= 10)
            mouse(widget, QEvent::MouseMove, {x, y}, Qt::LeftButton);
        mouse(widget, QEvent::MouseButtonRelease, {start - width * share, y}, Qt::NoButton);
        settle();
    }

    // Holds the button 150 ms longer than the limit. qWait() keeps the event loop running, without
    // which the timer behind a long press could not fire.
    void longPress(QPointer<QWidget> widget)
    {
        const QPointF middle(widget->width() / 3.0, widget->height() / 2.0);
        mouse(widget, QEvent::MouseButtonPress, middle, Qt::LeftButton);
        QTest::qWait(MealBlock::kLongPressMs + 150);
        mouse(widget, QEvent::MouseButtonRelease, middle, Qt::NoButton);
        settle();
    }

    // Servings are free text, so a number such as "4" and a phrase such as "2 loaves" can both be
    // stored.
    void setServings(const QString& recipeId, const QString& servings)
    {
        await(m_context->database().database().customStatement(
            QStringLiteral("UPDATE recipes SET servings = '%1' WHERE id = '%2'").arg(servings, recipeId)));
    }
};

TEST_F(DayTimelineTest, ADayWithoutMealsShowsSeventeenRowsAndNoShoppingButton)
{
    DayTimeline* timeline = openTimeline(1280);
    ASSERT_NE(timeline, nullptr);
    const QList<HourRow*> rows = timeline->hourRows();
    // From 6 to 22 with both ends counted: 22 - 6 + 1 = 17.
    ASSERT_EQ(rows.size(), 17);
    EXPECT_EQ(rows.front()->label(), u"6:00 AM");
    EXPECT_EQ(rows.back()->label(), u"10:00 PM");
    // Without meals the button does not exist at all, as opposed to being hidden.
    EXPECT_EQ(timeline->shoppingButton(), nullptr);
    EXPECT_TRUE(timeline->blocks().isEmpty());
}

TEST_F(DayTimelineTest, BlocksFollowTheirStartMinuteAndEqualStartsKeepTheStreamsOrder)
{
    const QDateTime today = day(2025, 12, 15);
    // Planned out of order on purpose. The starts are 1185, 1170, 1150, 720, 720 and 1080 minutes,
    // so the list has to be sorted and the two at 720 have to keep the order they arrived in.
    plan(QStringLiteral("late"), today, std::nullopt, QStringLiteral("Dinner"), at(2025, 12, 15, 19, 45));
    plan(QStringLiteral("dessert"), today, std::nullopt, QStringLiteral("Dessert"));
    plan(QStringLiteral("early"), today, std::nullopt, QStringLiteral("Dinner"), at(2025, 12, 15, 19, 10));
    plan(QStringLiteral("brunch"), today, std::nullopt, QStringLiteral("Brunch"));
    plan(QStringLiteral("noon"), today, std::nullopt, QStringLiteral("Lunch"), at(2025, 12, 15, 12, 0));
    plan(QStringLiteral("dinner"), today, std::nullopt, QStringLiteral("DINNER"));
    DayTimeline* timeline = openTimeline(1280);
    ASSERT_NE(timeline, nullptr);
    // Untimed first in the stream: brunch (12:00) before the 12:00 lunch; DINNER at 18:00.
    EXPECT_EQ(blockIds(timeline), (QStringList{QStringLiteral("brunch"), QStringLiteral("noon"), QStringLiteral("dinner"),
                                      QStringLiteral("early"), QStringLiteral("dessert"), QStringLiteral("late")}));
    // The dessert sits under 7:00 PM: the row right before the first 19:xx block.
    QWidget* body = timeline->scroller()->widget();
    // The layout holds the widget around each block and not the block itself, so the parent is
    // what gets looked up. The index is that of the 19:10 meal, the first one in its hour.
    const int dessertAt = body->layout()->indexOf(block(timeline, QStringLiteral("early"))->parentWidget());
    auto* row = qobject_cast<HourRow*>(body->layout()->itemAt(dessertAt - 1)->widget());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->label(), u"7:00 PM");
}

TEST_F(DayTimelineTest, TitlesFallBackAndTheMetaLineShowsTimeAndServings)
{
    const QDateTime today = day(2025, 12, 15);
    addRecipe(QStringLiteral("r4"), QStringLiteral("Lasagne"));
    addRecipe(QStringLiteral("rl"), QStringLiteral("Bread"));
    // A bare number gets the word "servings" after it, while a text that already names its unit is
    // shown as it stands.
    setServings(QStringLiteral("r4"), QStringLiteral("4"));
    setServings(QStringLiteral("rl"), QStringLiteral("2 loaves"));
    plan(QStringLiteral("a"), today, QStringLiteral("r4"), QStringLiteral("Dinner"), at(2025, 12, 15, 18, 0));
    plan(QStringLiteral("b"), today, QStringLiteral("rl"), QStringLiteral("Snack"));
    plan(QStringLiteral("c"), today, std::nullopt, QStringLiteral("Lunch"), {}, QStringLiteral("Leftovers"), QStringLiteral("Named"));
    plan(QStringLiteral("d"), today, std::nullopt, QStringLiteral("Lunch"), {}, QStringLiteral("Leftovers"));
    plan(QStringLiteral("e"), today, std::nullopt, QStringLiteral("Breakfast"));
    DayTimeline* timeline = openTimeline(1280);
    ASSERT_NE(timeline, nullptr);
    struct Case {
        const char* id;
        const char* title;
        const char* meta;
        bool openButton;
    };
    // A recipe's title is shown where there is one. Of the two texts given to "c" the last one
    // wins, "d" has just the first, and "e" has neither and reads "Meal". Untimed meals show no
    // clock time even though they are sorted by one, and the open button needs a recipe to open.
    const Case cases[] = {
        {"a", "Lasagne", "6:00 PM  \u00B7  4 servings", true},
        {"b", "Bread", "2 loaves", true},
        {"c", "Named", "", false},
        {"d", "Leftovers", "", false},
        {"e", "Meal", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MealBlock* b = block(timeline, QString::fromLatin1(c.id));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->shownTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(b->metaText(), QString::fromUtf8(c.meta));
        EXPECT_EQ(!b->openButtonRect().isEmpty(), c.openButton);
    }
    EXPECT_EQ(block(timeline, QStringLiteral("a"))->typeText(), u"DINNER");
    ASSERT_NE(timeline->shoppingButton(), nullptr);
    EXPECT_EQ(timeline->shoppingButton()->text(), u"Add day to shopping list");
}

TEST_F(DayTimelineTest, TappingAnHourRowOpensTheAddSheetAtThatHour)
{
    DayTimeline* timeline = openTimeline(1280);
    ASSERT_NE(timeline, nullptr);
    HourRow* two = nullptr;
    for (HourRow* row : timeline->hourRows()) {
        if (row->hour() == 14)
            two = row;
    }
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->label(), u"2:00 PM");
    EXPECT_TRUE(two->isDesktop());
    // Two in the afternoon may lie below the visible part, so the row is scrolled into view before
    // the click.
    timeline->scroller()->ensureWidgetVisible(two);
    QTest::mouseClick(two, Qt::LeftButton);
    settle();
    auto* sheet = m_window->findChild<AddMealSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->chosenTime(), QTime(14, 0));
    // The type follows from the hour: 14 is the last hour that still suggests lunch.
    EXPECT_EQ(sheet->selectedMealType(), u"Lunch");
}

TEST_F(DayTimelineTest, TheNarrowLayoutRevealsTheEarliestMealAQuarterDownAndTheWideDayDoesNot)
{
    const QDateTime today = day(2025, 12, 15);
    // The later meal is planned first, so revealing "noon" shows that the earliest start counts
    // and not the first row written.
    plan(QStringLiteral("later"), today, std::nullopt, QStringLiteral("Lunch"), at(2025, 12, 15, 13, 0));
    plan(QStringLiteral("noon"), today, std::nullopt, QStringLiteral("Lunch"), at(2025, 12, 15, 12, 0));
    for (const auto& [width, reveals] : {std::pair{390, true}, {1280, false}}) {
        SCOPED_TRACE(width);
        DayTimeline* timeline = openTimeline(width, "day");
        ASSERT_NE(timeline, nullptr);
        settle();
        QScrollBar* bar = timeline->scroller()->verticalScrollBar();
        if (!reveals) {
            EXPECT_EQ(bar->value(), 0);
            EXPECT_FALSE(timeline->revealedId().has_value());
            continue;
        }
        EXPECT_EQ(timeline->revealedId(), QStringLiteral("noon"));
        MealBlock* first = block(timeline, QStringLiteral("noon"));
        QWidget* holder = first->parentWidget();
        // The place of the block in the scrolled content less the scroll value gives its distance
        // from the top of the viewport.
        const int top = holder->mapTo(timeline->scroller()->widget(), QPoint(0, 0)).y() - bar->value();
        const int free = timeline->scroller()->viewport()->height() - holder->height();
        // A quarter of the space left over, not of the whole height: with a viewport of 600 and a
        // block of 80, 520 are free and the block sits at 130. The 2 pixels allow for rounding.
        EXPECT_NEAR(top, 0.25 * free, 2);
        EXPECT_FALSE(timeline->hourRows().front()->isDesktop());
    }
}

TEST_F(DayTimelineTest, TheDayHeadingSaysTodayAndOffersGroceriesForRecipes)
{
    addRecipe(QStringLiteral("r1"), QStringLiteral("Soup"));
    PlannerScreen* screen = openPlanner(390);
    ASSERT_NE(screen, nullptr);
    DayHeading* heading = screen->dayHeading();
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(screen->timeline()->shoppingButton(), nullptr) << "the heading has its own button";
    EXPECT_FALSE(heading->todayLabel()->isHidden());
    EXPECT_EQ(heading->todayLabel()->text(), u"TODAY");
    EXPECT_EQ(heading->dateLabel()->text(), u"Monday, December 15");
    // An empty day has no groceries button, just as the wide timeline has no shopping button then.
    EXPECT_EQ(heading->groceriesButton(), nullptr);
    // Planned while the screen is already open, so the button has to arrive through the live
    // update of the meals, hence the wait.
    plan(QStringLiteral("m"), day(2025, 12, 15), QStringLiteral("r1"));
    ASSERT_TRUE(waitUntil([&] { return heading->groceriesButton() != nullptr; }));
    EXPECT_EQ(heading->groceriesButton()->text(), u"Groceries");
    // The next day is neither today nor does it have a meal, so the same heading must drop both
    // the label and the button.
    screen->goNext();
    settle();
    EXPECT_TRUE(heading->todayLabel()->isHidden());
    EXPECT_EQ(heading->groceriesButton(), nullptr);
}

// One row of the table below: whether a selection is already under way, what the hand does to the
// target meal, and the one result that may follow.
struct GestureCase {
    const char* name;
    bool selecting; // another meal is selected first
    enum Gesture { tapBody, tapRecipeArea, tapOpenButton, press, drag } gesture;
    enum Outcome { edits, opensRecipe, selects, deletes, nothing } outcome;
};

TEST_F(DayTimelineTest, EveryGestureDoesWhatTheSelectionModeSays)
{
    // There is no row for the open button during a selection, because its rectangle is empty then
    // and there would be nothing to hit.
    const GestureCase cases[] = {
        {"tap, no selection", false, GestureCase::tapBody, GestureCase::edits},
        {"tap on the picture, no selection", false, GestureCase::tapRecipeArea, GestureCase::opensRecipe},
        {"open button, no selection", false, GestureCase::tapOpenButton, GestureCase::opensRecipe},
        {"long press, no selection", false, GestureCase::press, GestureCase::selects},
        {"swipe, no selection", false, GestureCase::drag, GestureCase::deletes},
        {"tap, selecting", true, GestureCase::tapBody, GestureCase::selects},
        {"tap on the picture, selecting", true, GestureCase::tapRecipeArea, GestureCase::selects},
        {"long press, selecting", true, GestureCase::press, GestureCase::selects},
        {"swipe, selecting", true, GestureCase::drag, GestureCase::nothing},
    };
    addRecipe(QStringLiteral("r1"), QStringLiteral("Soup"));
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one window and one library, so toast, selection and meals are cleared
        // before each. The target is also needed afresh, as one of the cases deletes it.
        AppSnackbar::dismiss();
        state().clearSelection();
        await(m_context->database().database().customStatement(QStringLiteral("DELETE FROM meal_plans")));
        plan(QStringLiteral("target"), day(2025, 12, 15), QStringLiteral("r1"), QStringLiteral("Lunch"), at(2025, 12, 15, 12, 0));
        plan(QStringLiteral("other"), day(2025, 12, 15), std::nullopt, QStringLiteral("Dinner"), at(2025, 12, 15, 18, 0));
        DayTimeline* timeline = openTimeline(1280);
        ASSERT_NE(timeline, nullptr);
        ASSERT_TRUE(waitUntil([&] { return timeline->blocks().size() == 2; }));
        // Another meal is selected, not the target, so that a tap which selects the target makes a
        // visible difference. The settle below gives the blocks time to take on the selection
        // mode.
        if (c.selecting)
            state().addToSelection(QStringLiteral("other"));
        settle();
        MealBlock* target = block(timeline, QStringLiteral("target"));
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->openButtonRect().isEmpty(), c.selecting) << "the open button only outside selection mode";
        switch (c.gesture) {
        case GestureCase::tapBody: QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(30, target->height() / 2)); break;
        case GestureCase::tapRecipeArea:
            // Near the lower right corner, 30 pixels from the side and 10 from the bottom, as
            // opposed to the body tap 30 pixels from the left.
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() - 30, target->height() - 10));
            break;
        case GestureCase::tapOpenButton: QTest::mouseClick(target, Qt::LeftButton, {}, target->openButtonRect().center()); break;
        case GestureCase::press: longPress(target); break;
        case GestureCase::drag: swipe(target, 0.6); break;
        }
        settle();
        const bool editing = m_window->findChild<EditMealSheet*>() != nullptr;
        // Each check compares with the expected outcome in both directions, so a swipe that
        // deletes must also open no sheet, leave the route alone and select nothing.
        EXPECT_EQ(editing, c.outcome == GestureCase::edits);
        EXPECT_EQ(m_router.currentLocation() == u"/recipe/r1", c.outcome == GestureCase::opensRecipe);
        EXPECT_EQ(state().selection().value().contains(QStringLiteral("target")), c.outcome == GestureCase::selects);
        // Deleting runs through the database and takes a moment, so its result is waited for; the
        // other gestures must leave both meals in place.
        if (c.outcome == GestureCase::deletes)
            EXPECT_TRUE(waitUntil([&] { return mealCount() == 1; }));
        else
            EXPECT_EQ(mealCount(), 2);
        // A sheet left open would be found again by the next case and be taken for its result.
        if (editing)
            AdaptiveSheet::of(m_window->findChild<EditMealSheet*>())->finish();
        settle();
    }
}

TEST_F(DayTimelineTest, AShortDragSnapsBackAndDeletesNothing)
{
    plan(QStringLiteral("m"), day(2025, 12, 15), std::nullopt, QStringLiteral("Lunch"));
    DayTimeline* timeline = openTimeline(1280);
    ASSERT_NE(timeline, nullptr);
    MealBlock* b = block(timeline, QStringLiteral("m"));
    ASSERT_NE(b, nullptr);
    // A fifth of the width is too little to delete, whereas the 0.6 used above is enough.
    swipe(b, 0.2);
    EXPECT_EQ(b->swipeOffset(), 0);
    EXPECT_FALSE(b->isHidden());
    EXPECT_EQ(mealCount(), 1);
    EXPECT_EQ(m_window->findChild<EditMealSheet*>(), nullptr) << "a drag is no tap";
}

// Runs the timeline helpers with the app in German.
class DayTimelineGermanTest : public DayTimelineTest {
protected:
    QString language() const override { return QStringLiteral("de"); }
};

TEST_F(DayTimelineGermanTest, HourRowsStayUsEnglishWhileTheHeadingIsGerman)
{
    plan(QStringLiteral("m"), day(2025, 12, 15), std::nullopt, QStringLiteral("Dinner"), at(2025, 12, 15, 18, 0));
    // The narrow width is used because the heading under test belongs to that layout.
    PlannerScreen* screen = openPlanner(390);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->timeline()->blocks().size() == 1; }));
    EXPECT_EQ(screen->timeline()->hourRows().front()->label(), u"6:00 AM");
    EXPECT_EQ(screen->timeline()->hourRows().back()->label(), u"10:00 PM");
    // Without a recipe there are no servings, so the line is the clock time alone, and it stays in
    // the US form.
    EXPECT_EQ(screen->timeline()->blocks().front()->metaText(), u"6:00 PM");
    EXPECT_EQ(screen->dayHeading()->dateLabel()->text(), u"Montag, 15. Dezember");
}

} // namespace day_timeline_test
