// The planner's multi-selection over a real library: the header and bar it brings, the moments
// that end it, Back and Esc, and the three bulk actions with Undo, each one transaction that a
// refusal leaves undone.
#include "planner_fixture.h"

#include "ui/screens/planner/day_timeline.h"
#include "ui/screens/planner/meal_block.h"
#include "ui/screens/planner/meal_type_picker_sheet.h"
#include "ui/screens/planner/planner_header.h"
#include "ui/screens/shopping/shopping_selection_header.h"
#include "ui/widgets/accent_fab.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/date_time_pickers/date_picker_sheet.h"
#include "ui/widgets/recipe_image.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "support/journal_rows.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace planner_selection_test {

// Drives the planner's multi-selection through the shared planner state and checks the outcome in
// the database, the toast and the screen. A test plans meals on 15 December, opens the day view,
// adds ids to the selection and awaits a bulk action; an action that asks for a type or date is
// started first, its sheet is then answered, and only after that is it awaited. Rows are read back
// in id order, so positions 0, 1 and 2 stand for a, b and c throughout. The selection lives in the
// state and not in the screen, which is why it can outlast a visit elsewhere.
QDateTime at(int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

class PlannerSelectionTest : public PlannerTest {
protected:
    // Stores the day mode before opening, then waits until the timeline has loaded. Returns null
    // when no planner came up, so callers assert on the result.
    PlannerScreen* openDay(int width = 1280)
    {
        storeMode(QStringLiteral("day"));
        PlannerScreen* screen = openPlanner(width);
        if (screen)
            EXPECT_TRUE(waitUntil([&] { return !screen->timeline()->isLoading(); }));
        settle();
        return screen;
    }

    // Three meals that differ in what a bulk action could lose: a and b have a time, c has none,
    // and b also carries a card colour that Undo must bring back.
    void planThree()
    {
        plan(QStringLiteral("a"), day(2025, 12, 15), std::nullopt, QStringLiteral("Breakfast"), at(2025, 12, 15, 8, 0));
        plan(QStringLiteral("b"), day(2025, 12, 15), std::nullopt, QStringLiteral("Dinner"), at(2025, 12, 15, 18, 30));
        plan(QStringLiteral("c"), day(2025, 12, 15), std::nullopt, QStringLiteral("Lunch"));
        await(dao().updateMealPlanCardColor(QStringLiteral("b"), QStringLiteral("rot:40")));
    }

    // Whole rows ordered by id, so two calls can be compared position by position even after rows
    // were deleted and inserted again.
    QList<MealPlan> rows()
    {
        return await(m_context->database().database().select<MealPlan>(QStringLiteral("SELECT * FROM meal_plans ORDER BY id")));
    }

    QStringList selected() { return state().selection().value(); }
    // The ids of deleted meals that are recorded for sync. An empty list after Undo shows that the
    // deletion will not be passed on for a meal that exists again.
    QList<QVariantList> tombstones()
    {
        QList<QVariantList> out;
        const ResultSet set = await(m_context->database().database().customSelect(
            QStringLiteral("SELECT entity_id FROM sync_tombstones WHERE entity = 'mealPlans' ORDER BY entity_id")));
        for (const ResultRow& row : set)
            out.append({sqlconv::readText(row.at(0)).value_or(QString())});
        return out;
    }
};

TEST_F(PlannerSelectionTest, ASelectionSwapsTheHeaderHidesTheAddButtonAndPublishesTheBar)
{
    planThree();
    // The phone width, where the planner has an add button that the selection can take away.
    PlannerScreen* screen = openDay(390);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->addButton(), nullptr);
    EXPECT_EQ(screen->selectionHeader(), nullptr);
    state().addToSelection(QStringLiteral("a"));
    state().addToSelection(QStringLiteral("b"));
    settle();
    ASSERT_NE(screen->selectionHeader(), nullptr);
    EXPECT_EQ(screen->selectionHeader()->countText(), u"2 selected");
    EXPECT_TRUE(screen->header()->isHidden());
    EXPECT_EQ(screen->addButton(), nullptr);
    EXPECT_NE(screen->publishedBar(), nullptr);
    // Closing the header is the same as ending the selection: the state empties, and the bar and
    // the normal header follow from that.
    screen->selectionHeader()->closeButton()->click();
    settle();
    EXPECT_TRUE(selected().isEmpty());
    EXPECT_EQ(screen->publishedBar(), nullptr);
    EXPECT_FALSE(screen->header()->isHidden());
}

TEST_F(PlannerSelectionTest, DeleteRemovesTheSelectedAndUndoBringsThemBackWithoutTombstones)
{
    // Mended: the undo's plain insert left the deletions waiting for sync.
    planThree();
    const QList<MealPlan> before = rows();
    PlannerScreen* screen = openDay();
    ASSERT_NE(screen, nullptr);
    state().addToSelection(QStringLiteral("b"));
    state().addToSelection(QStringLiteral("a"));
    // An id with no meal behind it. The toast and the tombstones must count the two meals really
    // removed, not the three ids selected.
    state().addToSelection(QStringLiteral("elsewhere"));
    await(screen->bulkDeleteMeals());
    settle();
    EXPECT_EQ(mealCount(), 1);
    EXPECT_TRUE(selected().isEmpty());
    EXPECT_EQ(toastText(), u"2 meals removed");
    ASSERT_NE(AppSnackbar::current(), nullptr);
    EXPECT_EQ(tombstones().size(), 2);
    ASSERT_NE(AppSnackbar::current()->actionButton(), nullptr);
    EXPECT_EQ(AppSnackbar::current()->actionButton()->text(), u"Undo");
    AppSnackbar::current()->actionButton()->click();
    // The click only starts the undo, so the test waits until the third row is back before
    // comparing.
    ASSERT_TRUE(waitUntil([&] { return mealCount() == 3; }));
    const QList<MealPlan> after = rows();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(before[i].id.toStdString());
        MealPlan expected = before[i];
        // The undo may stamp a new time of change, so that one field is taken from the restored
        // row; the rest, such as b's colour and c's missing time, must match exactly.
        expected.updatedAt = after[i].updatedAt;
        EXPECT_EQ(after[i], expected);
    }
    EXPECT_TRUE(tombstones().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return screen->timeline()->blocks().size() == 3; }));
}

// The mark sits in the block's top corner; a recipe's picture is a child widget painted above the
// block, so it must step aside while selecting or the mark is hidden under it.
TEST_F(PlannerSelectionTest, TheMarkIsNeverUnderTheRecipePicture)
{
    addRecipe(QStringLiteral("r1"), QStringLiteral("Green Curry"));
    plan(QStringLiteral("p"), day(2025, 12, 15), QStringLiteral("r1"), QStringLiteral("Dinner"), at(2025, 12, 15, 18, 0));
    PlannerScreen* screen = openDay(390);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->timeline()->blocks().size() == 1; }));
    MealBlock* block = screen->timeline()->blocks()[0];
    auto* picture = block->findChild<RecipeImage*>();
    ASSERT_NE(picture, nullptr);
    state().addToSelection(QStringLiteral("p"));
    settle();
    // The mark's place measured from the block's right edge: 22 wide and starting 30 in, which
    // leaves 8 free on the right as on top. In a block 300 wide it spans 270 to 292.
    const QRect mark(block->width() - 30, 8, 22, 22);
    EXPECT_FALSE(picture->geometry().intersects(mark)) << picture->geometry().x() << " " << mark.x();
    state().clearSelection();
    settle();
    // With the selection gone the picture reaches into the mark's columns again. This shows that
    // it really moved aside before, and was not merely too small to touch the mark.
    EXPECT_GT(picture->geometry().right(), mark.left());
}

// Covers the singular text of the toast, with the meal that has no time.
TEST_F(PlannerSelectionTest, DeletingOneSaysOneMeal)
{
    planThree();
    PlannerScreen* screen = openDay();
    ASSERT_NE(screen, nullptr);
    state().addToSelection(QStringLiteral("c"));
    await(screen->bulkDeleteMeals());
    settle();
    EXPECT_EQ(toastText(), u"1 meal removed");
}

// Triggers refuse any delete or update of b, the middle one of the three selected meals, so an
// action that wrote meal by meal without a transaction would leave a changed. The three bulk
// actions run in turn against the same library, and the comparison at the end covers them
// together.
TEST_F(PlannerSelectionTest, ARefusedBulkWriteChangesNothingKeepsTheSelectionAndSaysSo)
{
    // Mended: a refusal half-way used to leave the first meals written without a word.
    planThree();
    await(m_context->database().database().customStatement(QStringLiteral(
        "CREATE TRIGGER refuse_b_delete BEFORE DELETE ON meal_plans WHEN OLD.id = 'b' BEGIN SELECT RAISE(ABORT, 'no'); END")));
    await(m_context->database().database().customStatement(QStringLiteral(
        "CREATE TRIGGER refuse_b_update BEFORE UPDATE ON meal_plans WHEN OLD.id = 'b' BEGIN SELECT RAISE(ABORT, 'no'); END")));
    // Taken before the first attempt, as the reference for what must still be there after the
    // third.
    const QList<MealPlan> before = rows();
    PlannerScreen* screen = openDay();
    ASSERT_NE(screen, nullptr);
    for (const char* id : {"a", "b", "c"})
        state().addToSelection(QString::fromLatin1(id));

    await(screen->bulkDeleteMeals());
    settle();
    EXPECT_EQ(toastText(), u"Something went wrong");
    // Clears the message, or the next check could pass on the text left by this action.
    AppSnackbar::dismiss();

    auto typing = screen->bulkChangeMealType();
    settle();
    auto* types = m_window->findChild<MealTypePickerSheet*>();
    ASSERT_NE(types, nullptr);
    // The sixth row is Snack, a type none of the three meals has, so a write that slipped through
    // would show in the rows.
    types->rows()[5]->click();
    await(std::move(typing));
    settle();
    EXPECT_EQ(toastText(), u"Something went wrong");
    AppSnackbar::dismiss();

    auto moving = screen->bulkMoveMealsToDate();
    settle();
    auto* picker = m_window->findChild<DatePickerSheet*>();
    ASSERT_NE(picker, nullptr);
    picker->calendar()->setSelectedDate(QDate(2026, 3, 5));
    picker->okButton()->click();
    await(std::move(moving));
    settle();
    EXPECT_EQ(toastText(), u"Something went wrong");

    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(tombstones().isEmpty());
    // The selection survives a refusal, so the user can try again without picking the meals anew.
    EXPECT_EQ(selected().size(), 3);
}

// Runs the action twice on the same selection: first closing the sheet without an answer, then
// choosing. The second run depends on the first having kept the three ids.
TEST_F(PlannerSelectionTest, ChangingTheTypeSetsEveryMealAndEndsTheSelectionSilently)
{
    planThree();
    PlannerScreen* screen = openDay();
    ASSERT_NE(screen, nullptr);
    for (const char* id : {"a", "b", "c"})
        state().addToSelection(QString::fromLatin1(id));
    // Dismissed without a choice: nothing changes and the three stay selected.
    auto dismissed = screen->bulkChangeMealType();
    settle();
    auto* types = m_window->findChild<MealTypePickerSheet*>();
    ASSERT_NE(types, nullptr);
    AdaptiveSheet::of(types)->finish();
    // Awaited after the sheet is closed; before that the action is still waiting for an answer.
    await(std::move(dismissed));
    settle();
    EXPECT_EQ(selected().size(), 3);

    auto typing = screen->bulkChangeMealType();
    settle();
    // Looked up afresh, because the second run opens its own sheet.
    types = m_window->findChild<MealTypePickerSheet*>();
    ASSERT_NE(types, nullptr);
    types->rows()[5]->click();
    await(std::move(typing));
    settle();
    for (const MealPlan& meal : rows())
        EXPECT_EQ(meal.mealType, u"Snack") << meal.id.toStdString();
    EXPECT_TRUE(selected().isEmpty());
    EXPECT_EQ(toastText(), QString());
}

// Moves b, which has a time, and c, which has none, and leaves a out as the control. The date part
// changes in both the day and the time field: b goes from 15 December 18:30 to 5 March 18:30,
// while c must not gain a time.
TEST_F(PlannerSelectionTest, MovingKeepsEachTimeOfDayOnTheNewDay)
{
    planThree();
    PlannerScreen* screen = openDay();
    ASSERT_NE(screen, nullptr);
    state().addToSelection(QStringLiteral("b"));
    state().addToSelection(QStringLiteral("c"));
    auto moving = screen->bulkMoveMealsToDate();
    settle();
    auto* picker = m_window->findChild<DatePickerSheet*>();
    ASSERT_NE(picker, nullptr);
    // The picker starts on the day the planner shows, and its limits run from the start of 2024 to
    // the start of 2028.
    EXPECT_EQ(picker->calendar()->selectedDate(), QDate(2025, 12, 15));
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2024, 1, 1));
    EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2028, 1, 1));
    picker->calendar()->setSelectedDate(QDate(2026, 3, 5));
    picker->okButton()->click();
    await(std::move(moving));
    settle();
    const QList<MealPlan> moved = rows();
    EXPECT_EQ(moved[1].date, day(2026, 3, 5));
    EXPECT_EQ(moved[1].time, at(2026, 3, 5, 18, 30));
    EXPECT_EQ(moved[2].date, day(2026, 3, 5));
    EXPECT_EQ(moved[2].time, std::nullopt);
    EXPECT_EQ(moved[0].date, day(2025, 12, 15)) << "not selected";
    EXPECT_TRUE(selected().isEmpty());
    EXPECT_EQ(toastText(), u"Moved to Mar 5");
}

// Selected meals belong to the day in view, so stepping on to the next day drops them and the bar
// with them.
TEST_F(PlannerSelectionTest, AnotherDayEndsTheSelectionAndRemovesTheBar)
{
    planThree();
    PlannerScreen* screen = openDay();
    ASSERT_NE(screen, nullptr);
    state().addToSelection(QStringLiteral("a"));
    settle();
    ASSERT_NE(screen->publishedBar(), nullptr);
    screen->goNext();
    settle();
    EXPECT_TRUE(selected().isEmpty());
    EXPECT_EQ(screen->publishedBar(), nullptr);
}

// While something is selected, the first Back is spent on clearing it and the route stays; a Back
// with nothing selected leaves the planner.
TEST_F(PlannerSelectionTest, BackAndEscClearTheSelectionFirstAndThenLeave)
{
    planThree();
    PlannerScreen* screen = openDay();
    ASSERT_NE(screen, nullptr);
    state().addToSelection(QStringLiteral("a"));
    settle();
    screen->back();
    settle();
    EXPECT_TRUE(selected().isEmpty());
    EXPECT_EQ(m_router.currentLocation(), u"/planner");
    for (const QKeyCombination key : {QKeyCombination(Qt::NoModifier, Qt::Key_Escape),
             QKeyCombination(Qt::ControlModifier, Qt::Key_BracketLeft)}) {
        // Selected again on every turn, since the key before it has just cleared the selection.
        state().addToSelection(QStringLiteral("a"));
        settle();
        QTest::keyClick(m_window.get(), key.key(), key.keyboardModifiers());
        settle();
        EXPECT_TRUE(selected().isEmpty());
        EXPECT_EQ(m_router.currentLocation(), u"/planner");
    }
    screen->back();
    settle();
    EXPECT_NE(m_router.currentLocation(), u"/planner");
}

// A change of route does not end the selection, unlike a change of day. The returning screen must
// build its header and bar from state that was set before it was shown.
TEST_F(PlannerSelectionTest, LeavingKeepsTheSelectionAndComingBackShowsItAgain)
{
    planThree();
    PlannerScreen* screen = openDay();
    ASSERT_NE(screen, nullptr);
    state().addToSelection(QStringLiteral("a"));
    settle();
    go(QStringLiteral("/more"));
    settle();
    EXPECT_EQ(selected(), QStringList{QStringLiteral("a")});
    go(QStringLiteral("/planner"));
    settle();
    // Asks for the current screen instead of reusing the pointer from before the route changed.
    screen = planner();
    ASSERT_NE(screen, nullptr);
    settle();
    ASSERT_NE(screen->selectionHeader(), nullptr);
    EXPECT_EQ(screen->selectionHeader()->countText(), u"1 selected");
    EXPECT_NE(screen->publishedBar(), nullptr);
}

} // namespace planner_selection_test
