// The month grid: its 42-day range, the chip capacity by cell height and text scale, the chips
// and "+k" of a full day, what a chip says, and the cells in the running planner.
#include "planner_fixture.h"

#include "ui/screens/planner/month_view.h"
#include "ui/screens/planner/planner_header.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace month_view_test {

// A month given by its first day, with the first and last days its grid must show, both inclusive.
struct RangeCase {
    const char* name;
    QDate month;
    QDate first;
    QDate last;
};

TEST(MonthView, TheGridRunsSixWeeksFromTheMondayOnOrBeforeTheFirst)
{
    // Berlin moves its clocks forward on 30 March 2025, inside the first case's grid. That range
    // is an hour short of 42 times 24 hours, so an end computed in hours would miss midnight.
    const ScopedLocalZone zone("Europe/Berlin");
    const RangeCase cases[] = {
        {"March 2025 starts on a Saturday", {2025, 3, 1}, {2025, 2, 24}, {2025, 4, 6}},
        {"February 2021 fills four rows", {2021, 2, 1}, {2021, 2, 1}, {2021, 3, 14}},
        {"September 2024 starts on a Sunday", {2024, 9, 1}, {2024, 8, 26}, {2024, 10, 6}},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The tenth at 15:00 is passed instead of the first at midnight, so gridRange() has to
        // find the start of the month itself.
        const LocalRange range = MonthView::gridRange(QDateTime(c.month.addDays(9), QTime(15, 0)));
        EXPECT_EQ(range.start, c.first.startOfDay());
        // The end is exclusive: for March 2025 the last day shown is 6 April and the range ends as
        // 7 April begins.
        EXPECT_EQ(range.end, c.last.addDays(1).startOfDay());
        EXPECT_EQ(range.start.date().daysTo(range.end.date()), 42);
    }
}

// The height available inside a cell, the text scale, and the number of chip lines that must fit
// below the day number.
struct SlotCase {
    double height;
    double scale;
    int lines;
};

TEST(MonthView, ChipSlotsFollowTheCellHeightAndTheTextScale)
{
    // Day line 1.4 x 12 + 9 = 25.8; chip line 1.4 x 10.5 + 6 = 20.7 (at scale 1).
    const SlotCase cases[] = {
        {25.7, 1.0, 0}, {46.4, 1.0, 0}, {46.6, 1.0, 1}, {88, 1.0, 3}, {109, 1.0, 4}, {400, 1.0, 4},
        {88, 1.3, 2}, {0, 1.0, 0}, {-5, 0.8, 0}, {60, 0.8, 2},
    };
    // At scale 1 one chip needs 25.8 + 20.7 = 46.5, so 46.4 gives none and 46.6 gives one. For 88
    // the sum is (88 - 25.8) / 20.7, just over 3. A height of 400 is capped at 4, and zero or
    // negative heights give 0. Larger text at 88 leaves room for only 2.
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " at " << c.scale);
        EXPECT_EQ(MonthView::chipSlots(c.height, c.scale), c.lines);
    }
}

// Builds a meal in memory, without a database. A recipe is attached only when a title is given,
// which lets a test choose between the sources a chip's label can come from.
MealPlanWithRecipe meal(const QString& id, std::optional<QString> custom = {}, std::optional<QString> title = {},
    const QString& type = QStringLiteral("Dinner"))
{
    MealPlanWithRecipe m;
    m.mealPlan.id = id;
    m.mealPlan.mealType = type;
    m.mealPlan.customMeal = custom;
    if (title) {
        Recipe recipe;
        recipe.id = id + QStringLiteral("_r");
        recipe.title = *title;
        m.recipe = recipe;
    }
    return m;
}

TEST(MonthView, AFullDayShowsOneChipLessAndTheRestAsACount)
{
    QList<MealPlanWithRecipe> five;
    for (int i = 0; i < 5; ++i)
        five.append(meal(QString::number(i)));
    // When the meals do not fit, the last line goes to the count: 4 lines and 5 meals give 3 chips
    // and "+2", while 4 meals fit exactly and need no count. A single line shows only "+5", and
    // with no lines even the count is dropped.
    const struct {
        int lines;
        qsizetype meals;
        qsizetype chips;
        const char* overflow;
    } cases[] = {{4, 5, 3, "+2"}, {4, 4, 4, ""}, {1, 5, 0, "+5"}, {2, 3, 1, "+2"}, {0, 5, 0, ""}, {3, 0, 0, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines, " << c.meals << " meals");
        const MonthView::CellContent content = MonthView::cellContent(c.lines, five.mid(0, c.meals));
        EXPECT_EQ(content.chips.size(), c.chips);
        EXPECT_EQ(content.overflow, QString::fromLatin1(c.overflow));
        if (c.chips > 0)
            EXPECT_EQ(content.chips.front().mealPlan.id, u"0") << "in the bucket's order";
    }
}

TEST(MonthView, AChipSaysTheDisplayTitleElseTheCustomMealElseTheTypesEmoji)
{
    // The recipe's title wins over the custom meal, and its bracketed prefix is left off the chip.
    EXPECT_EQ(MonthView::chipLabel(meal(QStringLiteral("a"), QStringLiteral("Takeout"), QStringLiteral("[Family] Lasagna"))),
        u"Lasagna");
    EXPECT_EQ(MonthView::chipLabel(meal(QStringLiteral("b"), QStringLiteral("Takeout"))), u"Takeout");
    EXPECT_EQ(MonthView::chipLabel(meal(QStringLiteral("c"), QString(), std::nullopt, QStringLiteral("Breakfast"))),
        QString::fromUtf8("\xF0\x9F\x8C\x85")) << "an empty custom meal counts as none";
    EXPECT_EQ(MonthView::chipLabel(meal(QStringLiteral("d"), std::nullopt, std::nullopt, QStringLiteral("Brunch"))),
        QString::fromUtf8("\xF0\x9F\x8D\xBD\xEF\xB8\x8F"));
}

class MonthViewScreenTest : public PlannerTest {};

TEST_F(MonthViewScreenTest, CellsBucketTheMonthsMealsByLocalDayAndShrinkWithTheWindow)
{
    addRecipe(QStringLiteral("r"), QStringLiteral("Risotto"));
    // Six meals from 8:00 to 13:00 on one day are more than the four lines a cell can have, which
    // forces a count.
    for (int i = 0; i < 6; ++i)
        plan(QStringLiteral("m%1").arg(i), QDateTime(QDate(2025, 12, 17), QTime(8 + i, 0)), QStringLiteral("r"));
    // The last quarter of an hour of the month must stay in the cell of the 31st, which it would
    // not if the day were taken from a zone ahead of local time.
    plan(QStringLiteral("late"), QDateTime(QDate(2025, 12, 31), QTime(23, 45)));
    plan(QStringLiteral("outside"), QDateTime(QDate(2026, 1, 12), QTime(9, 0)));
    PlannerScreen* screen = openPlanner(1280, 1000);
    ASSERT_NE(screen, nullptr);
    MonthView* month = screen->monthView();
    ASSERT_NE(month, nullptr);
    ASSERT_TRUE(waitUntil([&] { return month->hasMeals(); }));
    EXPECT_EQ(month->cellDate(0), day(2025, 12, 1));
    EXPECT_EQ(month->weekdayLabel(0), u"MON");
    EXPECT_EQ(month->weekdayLabel(6), u"SUN");
    // 1 December 2025 is a Monday, so the grid starts on it and a cell's index is the day of the
    // month minus one.
    const int wednesday = 16; // 17 December
    ASSERT_EQ(month->cellDate(wednesday), day(2025, 12, 17));
    // Four lines for six meals leave three chips and "+3".
    MonthView::CellContent tall = month->contentOf(wednesday);
    EXPECT_EQ(tall.chips.size(), 3);
    EXPECT_EQ(tall.overflow, u"+3");
    EXPECT_EQ(month->contentOf(30).chips.size(), 1) << "31 December, late in the evening";
    EXPECT_EQ(month->range().end, day(2026, 1, 12)) << "the 12th is past the grid";

    m_window->resize(1280, 430);
    settle();
    // chipSlots() expects the height inside the padding, so it is taken off at the top and the
    // bottom.
    const double inner = month->cellRect(wednesday).height() - 2 * MonthView::kCellPadding;
    // Checks that the resize really cost the cell a line; with four still available, the
    // comparison below could not hold.
    ASSERT_LT(MonthView::chipSlots(inner, 1.0), 4);
    const MonthView::CellContent shortCell = month->contentOf(wednesday);
    EXPECT_LT(shortCell.chips.size(), tall.chips.size());
}

TEST_F(MonthViewScreenTest, AWriteInTheMonthRedrawsTheGridFromTheStream)
{
    PlannerScreen* screen = openPlanner(1280, 1000);
    ASSERT_NE(screen, nullptr);
    MonthView* month = screen->monthView();
    // Nothing has been planned yet, so hasMeals() here reports that the first result has arrived,
    // even though it is empty.
    ASSERT_TRUE(waitUntil([&] { return month->hasMeals(); }));
    EXPECT_TRUE(month->contentOf(19).chips.isEmpty());
    plan(QStringLiteral("new"), QDateTime(QDate(2025, 12, 20), QTime(12, 0)), std::nullopt, QStringLiteral("Lunch"),
        std::nullopt, QStringLiteral("Picnic"));
    // The test does not reload or navigate after the write, so the chip can only appear because
    // the view follows the database. Cell 19 is 20 December.
    ASSERT_TRUE(waitUntil([&] { return month->contentOf(19).chips.size() == 1; }));
    EXPECT_EQ(MonthView::chipLabel(month->contentOf(19).chips.front()), u"Picnic");
}

TEST_F(MonthViewScreenTest, NextShowsTheNextMonthWithItsFirstSelected)
{
    PlannerScreen* screen = openPlanner(1280, 900);
    ASSERT_NE(screen, nullptr);
    screen->goNext();
    settle();
    // Going on from December selects 1 January, not the same day of the next month. That day is a
    // Thursday, so the grid begins on Monday 29 December.
    EXPECT_EQ(screen->monthView()->monthAnchor(), day(2026, 1, 1));
    EXPECT_EQ(screen->monthView()->range().start, day(2025, 12, 29));
    EXPECT_EQ(screen->selectedDate(), day(2026, 1, 1));
    EXPECT_EQ(screen->header()->shownTitle(), u"January 2026");
}

} // namespace month_view_test
