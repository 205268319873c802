/*
 * Holds the day, meal type and time chosen for adding a recipe to the meal plan and turns them
 * into a row. The course sets the first meal type, and the type sets the time until the user picks
 * one.
 */
#include "services/editor/meal_plan_choices.h"

#include "services/planner/meal_types.h"
#include "utils/id_stamps.h"

namespace quillmere {

// Members are initialised in the order of their declaration, so m_mealType must stay declared
// before m_time, which is worked out from it.
MealPlanChoices::MealPlanChoices(const std::optional<QString>& courseId, const QDateTime& nowLocal)
    : m_date(nowLocal.date()), m_mealType(mealTypeForCourse(courseId)), m_time(MealTypes::defaultTime(m_mealType))
{
}

QString MealPlanChoices::mealTypeForCourse(const std::optional<QString>& courseId)
{
    const QString id = courseId.value_or(QString());
    if (id == u"breakfast")
        return QStringLiteral("Breakfast");
    if (id == u"brunch")
        return QStringLiteral("Lunch");
    if (id == u"appetizer")
        return QStringLiteral("Appetizer");
    if (id == u"dessert")
        return QStringLiteral("Dessert");
    if (id == u"snack" || id == u"beverage")
        return QStringLiteral("Snack");
    return QStringLiteral("Dinner");
}

const QStringList& MealPlanChoices::offeredMealTypes()
{
    static const QStringList types = {QStringLiteral("Breakfast"), QStringLiteral("Lunch"), QStringLiteral("Dinner"),
        QStringLiteral("Snack"), QStringLiteral("Appetizer"), QStringLiteral("Dessert")};
    return types;
}

QDate MealPlanChoices::nextWeekend(QDate chosen, QDate today)
{
    // Qt counts Monday as 1 and Sunday as 7. A Wednesday gives 6 - 3 = 3 days; a Sunday gives -1,
    // which adding 7 turns into 6.
    const int untilSaturday = ((6 - today.dayOfWeek()) % 7 + 7) % 7;
    if (chosen.dayOfWeek() == 6)
        return chosen.addDays(1);
    // Counted from today, not from the chosen Sunday: on a Wednesday this is 3 + 7 = 10 days
    // ahead.
    if (chosen.dayOfWeek() == 7)
        return today.addDays(untilSaturday + 7);
    // On a Saturday the distance is 0, which would choose today, so 7 is used.
    return today.addDays(untilSaturday == 0 ? 7 : untilSaturday);
}

void MealPlanChoices::selectMealType(const QString& type)
{
    m_mealType = type;
    if (!m_timeChosenByUser)
        m_time = MealTypes::defaultTime(type);
}

void MealPlanChoices::pickTime(QTime time)
{
    m_time = time;
    m_timeChosenByUser = true;
}

MealPlansCompanion MealPlanChoices::newMealRow(const QString& recipeId, IdStamps& ids) const
{
    MealPlansCompanion row = MealPlansCompanion::insert(ids.nextId(QStringLiteral("meal_")), m_date.startOfDay());
    row.time = std::optional<QDateTime>(QDateTime(m_date, m_time));
    row.mealType = m_mealType;
    row.recipeId = std::optional<QString>(recipeId);
    return row;
}

} // namespace quillmere
