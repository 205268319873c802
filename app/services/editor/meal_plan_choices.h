#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

#include "database/schema_rows.h"

namespace quillmere {

class IdStamps;

// The add-to-meal-plan sheet's choices apart from its view: the day, the meal type (pre-chosen
// from the recipe's course), the time (the type's default until the user picks one) and the row
// that adding writes. Days are calendar dates, so "tomorrow" is the next date even across a
// daylight-saving change. Plain value, UI thread.
class MealPlanChoices {
public:
    MealPlanChoices(const std::optional<QString>& courseId, const QDateTime& nowLocal);

    // The stored meal type for a built-in course id, compared exactly; Dinner otherwise.
    static QString mealTypeForCourse(const std::optional<QString>& courseId);
    // The six stored words in the order the sheet's chips show them.
    static const QStringList& offeredMealTypes();
    // The weekend button: from a chosen Saturday its Sunday, from a chosen Sunday the Saturday a
    // week after the coming one, else the first Saturday after today.
    static QDate nextWeekend(QDate chosen, QDate today);

    QDate chosenDate() const { return m_date; }
    const QString& mealType() const { return m_mealType; }
    QTime time() const { return m_time; }
    bool timeChosenByUser() const { return m_timeChosenByUser; }

    void chooseDate(QDate date) { m_date = date; }
    void chooseToday(const QDateTime& nowLocal) { m_date = nowLocal.date(); }
    void chooseTomorrow(const QDateTime& nowLocal) { m_date = nowLocal.date().addDays(1); }
    void chooseWeekend(const QDateTime& nowLocal) { m_date = nextWeekend(m_date, nowLocal.date()); }
    // Moves the time to the type's default unless the user picked a time.
    void selectMealType(const QString& type);
    void pickTime(QTime time);

    // Which quick button is marked.
    bool isToday(const QDateTime& nowLocal) const { return m_date == nowLocal.date(); }
    bool isTomorrow(const QDateTime& nowLocal) const { return m_date == nowLocal.date().addDays(1); }
    bool isWeekend() const { return m_date.dayOfWeek() >= 6; }
    // The date picker's range: 30 days back to 365 days ahead.
    static QDate firstPickableDate(const QDateTime& nowLocal) { return nowLocal.date().addDays(-30); }
    static QDate lastPickableDate(const QDateTime& nowLocal) { return nowLocal.date().addDays(365); }

    // "meal_<ms>", the day at local midnight, the day at the chosen time, the type, the recipe.
    MealPlansCompanion newMealRow(const QString& recipeId, IdStamps& ids) const;

private:
    QDate m_date;
    QString m_mealType;
    QTime m_time;
    bool m_timeChosenByUser = false;
};

} // namespace quillmere
