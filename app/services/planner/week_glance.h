#pragma once

#include "database/meal_plan_dao.h"

#include <QDate>
#include <QList>
#include <QString>

namespace quillmere {

// One day of the home's week glance: its local date and its planned meals in stream order.
struct WeekGlanceDay {
    QDate date;
    QList<MealPlanWithRecipe> meals;

    bool operator==(const WeekGlanceDay&) const = default;
};

// The days from today on, each with the meals whose local calendar date is that day. Days are
// counted in calendar dates (QDate::daysTo), never in 24-hour steps, so a week across a
// daylight-saving change still has distinct days and a meal never slips into its neighbour;
// meals outside the days are dropped. Pure; any thread.
QList<WeekGlanceDay> bucketWeekMeals(QDate today, const QList<MealPlanWithRecipe>& meals, int days = 7);

// What a meal's chip says: the recipe's display title, else the custom meal text, else the
// meal's name, else its meal type as stored.
QString mealChipText(const MealPlanWithRecipe& meal);

} // namespace quillmere
