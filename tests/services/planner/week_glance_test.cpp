/*
 * Checks how planned meals are sorted into the seven day columns of the week glance, and which
 * text a meal's chip shows. Meals are built in local time, bucketed from a first day, and compared
 * by id, so both a misplaced meal and a changed order show up. The daylight saving case runs under
 * several time zones, because the length of a local day is what it depends on.
 */
#include <gtest/gtest.h>

#include "services/planner/week_glance.h"
#include "support/scoped_local_zone.h"

using namespace quillmere;

namespace week_glance_test {

MealPlanWithRecipe mealAt(const QDateTime& when, const QString& id)
{
    MealPlanWithRecipe meal;
    meal.mealPlan.id = id;
    meal.mealPlan.date = when;
    meal.mealPlan.mealType = QStringLiteral("Dinner");
    return meal;
}

QStringList idsOf(const WeekGlanceDay& day)
{
    QStringList ids;
    for (const MealPlanWithRecipe& meal : day.meals)
        ids.append(meal.mealPlan.id);
    return ids;
}

struct Zone {
    const char* zone;
    QDate firstDay; // a week that crosses the zone's change of clocks
};

// Scenario: the week glance opens on the Saturday before the clocks change. Counting days as
// "today + i x 24 h" puts the week's later midnights an hour off, so two columns share a date
// and a late-evening meal lands a column early.
TEST(WeekGlance, AWeekAcrossADaylightSavingChangeKeepsSevenDistinctDaysAndEveryMealInItsDay)
{
    // Both directions are covered in each zone: in spring the second day has 23 hours, in autumn
    // 25.
    for (const Zone& zone : {Zone{"Europe/Berlin", QDate(2026, 3, 28)}, Zone{"Europe/Berlin", QDate(2026, 10, 24)},
             Zone{"America/New_York", QDate(2026, 3, 7)}, Zone{"America/New_York", QDate(2026, 10, 31)}}) {
        SCOPED_TRACE(std::string(zone.zone) + " " + zone.firstDay.toString(Qt::ISODate).toStdString());
        // Has to come before the meals are built, since QDateTime reads a date and time without a
        // zone as local time.
        const test::ScopedLocalZone local(zone.zone);
        QList<MealPlanWithRecipe> meals;
        for (int i = 0; i < 7; ++i) {
            const QDate day = zone.firstDay.addDays(i);
            // Half an hour from midnight on either side, so a day boundary that is one hour off
            // moves one of them: a boundary at 01:00 misses the 00:30 meal, and one at 23:00 takes
            // in the 23:30 meal of the day before.
            meals.append(mealAt(QDateTime(day, QTime(0, 30)), QStringLiteral("early%1").arg(i)));
            meals.append(mealAt(QDateTime(day, QTime(23, 30)), QStringLiteral("late%1").arg(i)));
        }
        // These two lie just outside the week and must land in no column; the exact id lists below
        // would show them.
        meals.append(mealAt(QDateTime(zone.firstDay.addDays(7), QTime(0, 10)), QStringLiteral("nextWeek")));
        meals.append(mealAt(QDateTime(zone.firstDay.addDays(-1), QTime(23, 50)), QStringLiteral("yesterday")));

        const QList<WeekGlanceDay> week = bucketWeekMeals(zone.firstDay, meals);

        ASSERT_EQ(week.size(), 7);
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(week[i].date, zone.firstDay.addDays(i));
            EXPECT_EQ(idsOf(week[i]), (QStringList{QStringLiteral("early%1").arg(i), QStringLiteral("late%1").arg(i)}));
        }
    }
}

TEST(WeekGlance, MealsKeepTheStreamOrderWithinADay)
{
    const QDate today(2026, 6, 1);
    // The later meal is put first on purpose: sorting by time would give a, b.
    const QList<MealPlanWithRecipe> meals{mealAt(QDateTime(today, QTime(19, 0)), QStringLiteral("b")),
        mealAt(QDateTime(today, QTime(8, 0)), QStringLiteral("a"))};
    EXPECT_EQ(idsOf(bucketWeekMeals(today, meals).first()), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
}

TEST(WeekGlance, ChipTextFallsBackFromRecipeToCustomTextToNameToMealType)
{
    // Each step sets a source of higher rank and leaves the lower ones filled, so the result shows
    // precedence and not just which field is set.
    MealPlanWithRecipe meal = mealAt(QDateTime(QDate(2026, 6, 1), QTime(12, 0)), QStringLiteral("m"));
    meal.mealPlan.mealType = QStringLiteral("Lunch");
    EXPECT_EQ(mealChipText(meal), QStringLiteral("Lunch"));
    meal.mealPlan.name = QString();
    EXPECT_EQ(mealChipText(meal), QStringLiteral("Lunch")) << "an empty name is no name";
    meal.mealPlan.name = QStringLiteral("Leftovers");
    EXPECT_EQ(mealChipText(meal), QStringLiteral("Leftovers"));
    meal.mealPlan.customMeal = QStringLiteral("Pizza night");
    EXPECT_EQ(mealChipText(meal), QStringLiteral("Pizza night"));
    Recipe recipe;
    recipe.title = QStringLiteral("[Quick] Pad Thai");
    meal.recipe = recipe;
    // The bracketed tag at the front of the title is left off the chip.
    EXPECT_EQ(mealChipText(meal), QStringLiteral("Pad Thai"));
}

} // namespace week_glance_test
