// The week grid, its day columns and compact cards, the week rail and the week strip in the
// running planner: column widths, the order of a day's meals, what a card shows and does, and
// how the rail and strip mark days and count meals.
#include "planner_fixture.h"

#include "ui/screens/planner/add_meal_row.h"
#include "ui/screens/planner/add_meal_sheet.h"
#include "ui/screens/planner/compact_meal_card.h"
#include "ui/screens/planner/day_column.h"
#include "ui/screens/planner/day_meal_list.h"
#include "ui/screens/planner/day_timeline.h"
#include "ui/screens/planner/week_grid_view.h"
#include "ui/screens/planner/week_rail.h"
#include "ui/screens/planner/week_strip.h"
#include "ui/widgets/recipe_image.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace week_views_test {

// Runs the planner in week mode, where the window width decides the view: the grid at 1280, the
// rail with a timeline at 700, the strip at 390. A test plans meals straight into the database,
// opens the planner and waits until the cards or dots have arrived, as they load after the screen
// is up. Columns, rows and cells are indexed from Monday, so in the week of 15 December index 1 is
// the 16th. Clicks then check where a view leads: a recipe, the add-meal sheet, the remove
// question or another day.
class WeekViewsTest : public PlannerTest {
protected:
    // The mode is stored first because the planner picks it up when it opens.
    PlannerScreen* openWeek(int width = 1280)
    {
        storeMode(QStringLiteral("week"));
        return openPlanner(width);
    }

    // The meal ids in the order the cards are held, for checking the sort in one comparison.
    static QStringList ids(const DayMealList* list)
    {
        QStringList out;
        for (const CompactMealCard* card : list->cards())
            out.append(card->meal().mealPlan.id);
        return out;
    }
};

TEST_F(WeekViewsTest, ColumnsStretchFrom840AndAre120WideAndScrollBelowIt)
{
    PlannerScreen* screen = openWeek(1280);
    ASSERT_NE(screen, nullptr);
    WeekGridView* grid = screen->weekGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->columns().size(), 7);
    // The cases sit on both sides of the limit: 839 still scrolls and 840 no longer does.
    const struct {
        int width;
        bool scrolls;
    } cases[] = {{700, true}, {839, true}, {840, false}, {1000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // Resizes the grid alone and not the window, so the planner keeps its desktop layout while
        // the grid gets narrower.
        grid->setFixedWidth(c.width);
        settle();
        if (c.scrolls) {
            // Seven columns of 120 make 840, and the row holds 6 more besides them. At 839 that is
            // wider than the view, so the scroll bar has a range.
            EXPECT_EQ(grid->row()->width(), 846);
            for (const DayColumn* column : grid->columns())
                EXPECT_EQ(column->width(), 120);
            EXPECT_GT(grid->scroller()->horizontalScrollBar()->maximum(), 0);
        } else {
            EXPECT_EQ(grid->row()->width(), c.width);
            const int first = grid->columns().front()->width();
            // A width such as 1000 does not divide evenly by seven, so columns may differ by one
            // pixel.
            for (const DayColumn* column : grid->columns())
                EXPECT_NEAR(column->width(), first, 1);
            EXPECT_EQ(grid->scroller()->horizontalScrollBar()->maximum(), 0);
        }
    }
}

// The meals are planned in an order unlike the expected one, and their times disagree with it too:
// the 21:00 snack must come before the 9:00 dinner2, since type outranks time.
TEST_F(WeekViewsTest, ADayListsItsMealsByTypeThenTheAddRow)
{
    plan(QStringLiteral("dinner"), day(2025, 12, 16), std::nullopt, QStringLiteral("Dinner"), QDateTime(QDate(2025, 12, 16), QTime(19, 0)));
    plan(QStringLiteral("brunch"), day(2025, 12, 16), std::nullopt, QStringLiteral("Brunch"), QDateTime(QDate(2025, 12, 16), QTime(10, 0)));
    plan(QStringLiteral("breakfast"), day(2025, 12, 16), std::nullopt, QStringLiteral("Breakfast"), QDateTime(QDate(2025, 12, 16), QTime(8, 0)));
    plan(QStringLiteral("lunch"), day(2025, 12, 16), std::nullopt, QStringLiteral("Lunch"));
    plan(QStringLiteral("snack"), day(2025, 12, 16), std::nullopt, QStringLiteral("Snack"), QDateTime(QDate(2025, 12, 16), QTime(21, 0)));
    // The lower-case name does not count as the known type Dinner. At 9:00 it comes ahead of the
    // 10:00 brunch, although brunch was planned first.
    plan(QStringLiteral("dinner2"), day(2025, 12, 16), std::nullopt, QStringLiteral("dinner"), QDateTime(QDate(2025, 12, 16), QTime(9, 0)));
    PlannerScreen* screen = openWeek();
    ASSERT_NE(screen, nullptr);
    DayMealList* tuesday = screen->weekGrid()->columns()[1]->meals();
    ASSERT_TRUE(waitUntil([&] { return tuesday->cards().size() == 6; }));
    // Known types in picker order; "dinner" and "Brunch" after them, by first appearance.
    EXPECT_EQ(ids(tuesday), (QStringList{QStringLiteral("breakfast"), QStringLiteral("lunch"), QStringLiteral("dinner"),
                                QStringLiteral("snack"), QStringLiteral("dinner2"), QStringLiteral("brunch")}));
    ASSERT_NE(tuesday->addRow(), nullptr);
    // The six cards take positions 0 to 5 in the layout, so 6 puts the add row right after them.
    EXPECT_EQ(tuesday->addRow()->parentWidget()->layout()->indexOf(tuesday->addRow()), 6) << "the last entry";

    DayMealList* monday = screen->weekGrid()->columns()[0]->meals();
    // A list that is still loading has no cards either, so the test waits for loading to end
    // before it takes the emptiness as a result.
    ASSERT_TRUE(waitUntil([&] { return !monday->isLoading(); }));
    EXPECT_TRUE(monday->cards().isEmpty());
    ASSERT_NE(monday->addRow(), nullptr) << "an empty day has only the add row";
    EXPECT_TRUE(monday->addRow()->isActive());
    // The add row opens the add-meal sheet for its own day, untimed.
    QTest::mouseClick(monday->addRow(), Qt::LeftButton);
    settle();
    auto* sheet = m_window->findChild<AddMealSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->titleLabel()->text(), u"Add to Monday");
    EXPECT_FALSE(sheet->chosenTime().has_value());
}

// Three meals on one Wednesday cover the sources of a title: the recipe's name without its
// bracketed tag, the meal's own name, and a plain fallback when there is neither.
TEST_F(WeekViewsTest, ACardShowsItsTitleColourAndThumbnailAndOpensItsRecipe)
{
    addRecipe(QStringLiteral("lasagna"), QStringLiteral("[Family] Lasagna"));
    await(m_context->database().database().customStatement(
        QStringLiteral("UPDATE recipes SET image_path = 'images/lasagna.jpg' WHERE id = 'lasagna'")));
    plan(QStringLiteral("withRecipe"), day(2025, 12, 17), QStringLiteral("lasagna"));
    plan(QStringLiteral("custom"), day(2025, 12, 17), std::nullopt, QStringLiteral("Lunch"), std::nullopt,
        QStringLiteral("Takeout"));
    plan(QStringLiteral("named"), day(2025, 12, 17), std::nullopt, QStringLiteral("Breakfast"), std::nullopt, std::nullopt,
        QStringLiteral("Porridge"));
    // Eight hex digits with alpha first, so FF102030 is an opaque colour. It must win over the
    // colour of the meal's type.
    await(dao().updateMealPlanCardColor(QStringLiteral("named"), QStringLiteral("custom:FF102030")));
    PlannerScreen* screen = openWeek();
    ASSERT_NE(screen, nullptr);
    DayMealList* wednesday = screen->weekGrid()->columns()[2]->meals();
    ASSERT_TRUE(waitUntil([&] { return wednesday->cards().size() == 3; }));
    // Keyed by id, so the checks below do not depend on the order of the cards.
    QHash<QString, CompactMealCard*> cards;
    for (CompactMealCard* card : wednesday->cards())
        cards.insert(card->meal().mealPlan.id, card);
    EXPECT_EQ(cards[QStringLiteral("withRecipe")]->shownTitle(), u"Lasagna");
    EXPECT_NE(cards[QStringLiteral("withRecipe")]->thumbnail(), nullptr);
    EXPECT_EQ(cards[QStringLiteral("withRecipe")]->barColor(), QColor::fromRgba(0xFFB8532C)) << "Dinner's colour";
    // Takeout, given to the same plan() call, is not used as a title.
    EXPECT_EQ(cards[QStringLiteral("custom")]->shownTitle(), u"Meal") << "a custom meal without a name";
    EXPECT_EQ(cards[QStringLiteral("custom")]->thumbnail(), nullptr);
    EXPECT_EQ(cards[QStringLiteral("named")]->shownTitle(), u"Porridge");
    EXPECT_EQ(cards[QStringLiteral("named")]->barColor(), QColor::fromRgba(0xFF102030));

    const QString before = m_router.currentLocation();
    // Clicked before the recipe card, because that click leaves the planner.
    QTest::mouseClick(cards[QStringLiteral("custom")], Qt::LeftButton);
    settle();
    EXPECT_EQ(m_router.currentLocation(), before) << "a meal without a recipe opens nothing";
    QTest::mouseClick(cards[QStringLiteral("withRecipe")], Qt::LeftButton);
    settle();
    EXPECT_EQ(m_router.currentLocation(), u"/recipe/lasagna");
}

// The first round holds the mouse down for real and answers no; the second calls the question
// directly and answers yes. The row must survive the first answer, otherwise the second round
// would have nothing to remove.
TEST_F(WeekViewsTest, ALongPressAsksAndRemovesTheMealAtOnceOnYes)
{
    plan(QStringLiteral("custom"), day(2025, 12, 18), std::nullopt, QStringLiteral("Lunch"), std::nullopt,
        QStringLiteral("Takeout"), QStringLiteral("Sushi night"));
    PlannerScreen* screen = openWeek();
    ASSERT_NE(screen, nullptr);
    DayMealList* thursday = screen->weekGrid()->columns()[3]->meals();
    ASSERT_TRUE(waitUntil([&] { return thursday->cards().size() == 1; }));
    CompactMealCard* card = thursday->cards().front();
    QTest::mousePress(card, Qt::LeftButton);
    // Holds past the long-press time with a margin of 150 ms. The question must appear while the
    // button is still down, as the release comes only after the message is checked.
    QTest::qWait(CompactMealCard::kLongPressMs + 150);
    ASSERT_TRUE(waitUntil([&] { return m_window->findChild<QWidget*>(QStringLiteral("choiceDialogMessage")) != nullptr; }));
    auto* message = m_window->findChild<QLabel*>(QStringLiteral("choiceDialogMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), u"Remove Sushi night from this day?");
    QTest::mouseRelease(card, Qt::LeftButton);
    ASSERT_TRUE(answer(false));
    EXPECT_EQ(mealCount(), 1) << "Cancel";
    // Takes the card from the list again instead of trusting the earlier pointer after the dialog.
    thursday->cards().front()->askToRemove();
    ASSERT_TRUE(answer(true));
    EXPECT_TRUE(waitUntil([&] { return toastText() == u"Meal removed"; }));
    EXPECT_TRUE(waitUntil([&] { return mealCount() == 0; }));
    EXPECT_TRUE(waitUntil([&] { return thursday->cards().isEmpty(); }));
}

// The two views are opened one after the other on the same state, so the Friday picked in the rail
// is the day the strip must show as selected.
TEST_F(WeekViewsTest, TheRailAndStripMarkTodayAndTheSelectedDayAndCountUpToThreeDots)
{
    // Ten meals on Tuesday, far over the limit, must still give three dots.
    for (int i = 0; i < 10; ++i)
        plan(QStringLiteral("tue%1").arg(i), day(2025, 12, 16));
    plan(QStringLiteral("wed"), day(2025, 12, 17));
    plan(QStringLiteral("nextMonday"), day(2025, 12, 22));
    state().selectedDate().set(day(2025, 12, 17));
    {
        SCOPED_TRACE("rail");
        PlannerScreen* screen = openWeek(700);
        ASSERT_NE(screen, nullptr);
        WeekRail* rail = screen->weekRail();
        ASSERT_NE(rail, nullptr);
        ASSERT_TRUE(waitUntil([&] { return rail->dotCount(1) == 3; }));
        EXPECT_EQ(rail->dotCount(2), 1);
        EXPECT_EQ(rail->dotCount(0), 0) << "the next Monday is in the counts, not in this week";
        EXPECT_TRUE(rail->isSelected(2));
        // The frame is for today, Monday the 15th, as long as another day is selected; the
        // selected Wednesday has the fill and no frame.
        EXPECT_TRUE(rail->isFramed(0)) << "today, not selected";
        EXPECT_FALSE(rail->isFramed(2));
        EXPECT_EQ(rail->weekdayText(0), u"Mon");
        // Row 4 is Friday the 19th. The click must move both the selection and the timeline beside
        // the rail.
        QTest::mouseClick(rail, Qt::LeftButton, {}, rail->rowRect(4).center().toPoint());
        settle();
        EXPECT_EQ(screen->selectedDate(), day(2025, 12, 19));
        EXPECT_EQ(screen->timeline()->day(), day(2025, 12, 19));
    }
    {
        SCOPED_TRACE("strip");
        PlannerScreen* screen = openWeek(390);
        ASSERT_NE(screen, nullptr);
        WeekStrip* strip = screen->weekStrip();
        ASSERT_NE(strip, nullptr);
        ASSERT_TRUE(waitUntil([&] { return strip->dotCount(1) == 3; }));
        EXPECT_TRUE(strip->isSelected(4));
        // Index 6 is Sunday the 21st, the neighbour of the planned Monday the 22nd, whose meal
        // must not show up here.
        EXPECT_EQ(strip->dotCount(6), 0);
    }
}

// The same fixture with the planner in French, whose short weekday names end in a dot and so show
// whether a view cuts them.
class FrenchWeekViewsTest : public WeekViewsTest {
protected:
    QString language() const override { return QStringLiteral("fr"); }
};

TEST_F(FrenchWeekViewsTest, TheStripCutsTheWeekdayToThreeLettersAndTheRailDoesNot)
{
    PlannerScreen* screen = openWeek(390);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->weekStrip(), nullptr);
    // The fourth character of "lun." is its dot, so cutting to three letters leaves "lun".
    EXPECT_EQ(screen->weekStrip()->weekdayText(0), u"lun");
    screen = openWeek(700);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->weekRail(), nullptr);
    EXPECT_EQ(screen->weekRail()->weekdayText(0), u"lun.");
}

} // namespace week_views_test
