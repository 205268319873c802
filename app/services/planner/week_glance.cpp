/*
 * Sorts planned meals into consecutive local days and picks the text that stands for one meal.
 */
#include "services/planner/week_glance.h"

#include "utils/display_title.h"

namespace quillmere {

QList<WeekGlanceDay> bucketWeekMeals(QDate today, const QList<MealPlanWithRecipe>& meals, int days)
{
    QList<WeekGlanceDay> week;
    week.reserve(days);
    for (int i = 0; i < days; ++i)
        week.append({today.addDays(i), {}});
    for (const MealPlanWithRecipe& meal : meals) {
        // With today the 3rd, a meal on the 5th lands in week[2], while one on the 2nd gives -1
        // and is dropped.
        const qint64 index = today.daysTo(meal.mealPlan.date.toLocalTime().date());
        if (index >= 0 && index < days)
            week[int(index)].meals.append(meal);
    }
    return week;
}

QString mealChipText(const MealPlanWithRecipe& meal)
{
    if (meal.recipe)
        return normalizeTitle(meal.recipe->title).title;
    // An empty text counts as missing, so the next candidate is tried.
    for (const std::optional<QString>& text : {meal.mealPlan.customMeal, meal.mealPlan.name}) {
        if (text && !text->isEmpty())
            return *text;
    }
    return meal.mealPlan.mealType;
}

} // namespace quillmere
