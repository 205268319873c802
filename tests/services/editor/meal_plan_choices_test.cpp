/*
 * Checks the choices made when a recipe is added to the meal plan: the meal and time at the start,
 * the date buttons and the row written at the end. MealPlanChoices starts from a course id and a
 * moment, the calls after that change its meal, time or date, and newMealRow turns the state into
 * a row. The current moment is passed in, so the tests run on fixed dates; the two tests around a
 * clock change fix the local zone as well.
 */
#include "services/editor/meal_plan_choices.h"

#include "support/param_name.h"
#include "support/scoped_local_zone.h"
#include "utils/clock.h"
#include "utils/id_stamps.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace meal_plan_test {

struct CourseCase {
    const char* name;
    std::optional<QString> courseId;
    const char16_t* mealType;
    QTime time;
};

class MealPlanChoicesCourse : public testing::TestWithParam<CourseCase> {};

TEST_P(MealPlanChoicesCourse, OpensOnTheCoursesMealAtItsTime)
{
    // Nine o'clock is none of the expected times, so a time taken from this moment would show.
    const MealPlanChoices choices(GetParam().courseId, QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    EXPECT_EQ(choices.mealType(), QString::fromUtf16(GetParam().mealType));
    EXPECT_EQ(choices.time(), GetParam().time);
}

// The case of an id matters: "Dessert" is not recognised and opens on Dinner at 18:00, like a
// custom course or none. Brunch and beverage are not offered as meals themselves, so they open on
// Lunch and Snack.
INSTANTIATE_TEST_SUITE_P(MealPlanChoices, MealPlanChoicesCourse,
    testing::Values(CourseCase {"Breakfast", u"breakfast"_qs, u"Breakfast", QTime(8, 0)},
        CourseCase {"Brunch", u"brunch"_qs, u"Lunch", QTime(12, 0)},
        CourseCase {"Appetizer", u"appetizer"_qs, u"Appetizer", QTime(17, 0)},
        CourseCase {"Dessert", u"dessert"_qs, u"Dessert", QTime(19, 30)},
        CourseCase {"Snack", u"snack"_qs, u"Snack", QTime(15, 0)},
        CourseCase {"Beverage", u"beverage"_qs, u"Snack", QTime(15, 0)},
        CourseCase {"CapitalisedIdIsNotBuiltIn", u"Dessert"_qs, u"Dinner", QTime(18, 0)},
        CourseCase {"CustomCourse", u"custom_course_1"_qs, u"Dinner", QTime(18, 0)},
        CourseCase {"NoCourse", std::nullopt, u"Dinner", QTime(18, 0)}),
    test::ParamName());

TEST(MealPlanChoices, MealTypeMovesTheTimeUntilTheUserPicksOne)
{
    MealPlanChoices choices(std::nullopt, QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    choices.selectMealType(u"Dessert"_qs);
    EXPECT_EQ(choices.time(), QTime(19, 30));
    // From this call on the time belongs to the user: choosing Breakfast leaves 20:15 and does not
    // set 8:00.
    choices.pickTime(QTime(20, 15));
    choices.selectMealType(u"Breakfast"_qs);
    EXPECT_EQ(choices.time(), QTime(20, 15));
    EXPECT_EQ(MealPlanChoices::offeredMealTypes(),
        QStringList({u"Breakfast"_qs, u"Lunch"_qs, u"Dinner"_qs, u"Snack"_qs, u"Appetizer"_qs, u"Dessert"_qs}));
}

TEST(MealPlanChoices, WeekendButtonWalksSaturdaySundayAndTheNextSaturday)
{
    struct Walk {
        QDate today;
        QDate chosen;
        QList<QDate> presses;
    };
    const QDate wednesday(2026, 12, 16);
    const QDate saturday(2026, 12, 19);
    const QDate sunday(2026, 12, 20);
    // From Wednesday the 16th the presses give the 19th, 20th, 26th and 27th, then the 26th again,
    // so the button ends up switching between the two days of the second weekend. With a weekday
    // chosen, the press goes to the first Saturday after today, which is a full week away when
    // today is a Saturday.
    const QList<Walk> walks = {
        {wednesday, wednesday, {saturday, sunday, wednesday.addDays(10), wednesday.addDays(11), wednesday.addDays(10)}},
        {saturday, saturday, {sunday, saturday.addDays(7)}},
        {saturday, QDate(2026, 12, 22), {saturday.addDays(7)}},
        {sunday, QDate(2026, 12, 23), {sunday.addDays(6)}},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.today.toString(Qt::ISODate).toStdString());
        const QDateTime now(walk.today, QTime(10, 0));
        MealPlanChoices choices(std::nullopt, now);
        choices.chooseDate(walk.chosen);
        for (const QDate& expected : walk.presses) {
            choices.chooseWeekend(now);
            EXPECT_EQ(choices.chosenDate(), expected);
            EXPECT_TRUE(choices.isWeekend());
        }
    }
}

TEST(MealPlanChoices, TomorrowIsTheNextDateAcrossADaylightSavingChange)
{
    // Has to come before the date-times below, which are read in the local zone.
    test::ScopedLocalZone zone("Europe/Berlin");
    // The night before clocks go forward: 24 hours later is already the day after tomorrow.
    const QDateTime lateEvening(QDate(2026, 3, 28), QTime(23, 30));
    MealPlanChoices choices(std::nullopt, lateEvening);
    choices.chooseTomorrow(lateEvening);
    EXPECT_EQ(choices.chosenDate(), QDate(2026, 3, 29));
    EXPECT_TRUE(choices.isTomorrow(lateEvening));
    EXPECT_FALSE(choices.isToday(lateEvening));
    // 30 days before 28 March is 26 February, and the last date is one year ahead.
    EXPECT_EQ(MealPlanChoices::firstPickableDate(lateEvening), QDate(2026, 2, 26));
    EXPECT_EQ(MealPlanChoices::lastPickableDate(lateEvening), QDate(2027, 3, 28));
}

TEST(MealPlanChoices, AddWritesMidnightOfTheDayAndTheChosenTime)
{
    test::ScopedLocalZone zone("Europe/Berlin");
    ManualClock clock(1'765'800'000'000);
    IdStamps ids(clock);
    // On this day the hour from 2:00 to 3:00 is left out in Berlin, so midnight plus eight hours
    // would be 9:00 and not the expected 8:00.
    const QDateTime now(QDate(2026, 3, 29), QTime(15, 45));
    MealPlanChoices choices(u"breakfast"_qs, now);
    const MealPlansCompanion row = choices.newMealRow(u"recipe_1"_qs, ids);
    EXPECT_EQ(row.id, ColumnValue<QString>(u"meal_1765800000000"_qs));
    EXPECT_EQ(row.date.value(), QDateTime(QDate(2026, 3, 29), QTime(0, 0)));
    EXPECT_EQ(row.time.value(), std::optional<QDateTime>(QDateTime(QDate(2026, 3, 29), QTime(8, 0))));
    EXPECT_EQ(row.mealType, ColumnValue<QString>(u"Breakfast"_qs));
    EXPECT_EQ(row.recipeId, ColumnValue<std::optional<QString>>(u"recipe_1"_qs));
    EXPECT_FALSE(row.name.isPresent());
    EXPECT_FALSE(row.cardColor.isPresent());
    // Nothing moves the manual clock between the two calls, so IdStamps itself has to keep the ids
    // apart.
    EXPECT_NE(choices.newMealRow(u"recipe_1"_qs, ids).id, row.id);
}

} // namespace meal_plan_test
} // namespace quillmere
