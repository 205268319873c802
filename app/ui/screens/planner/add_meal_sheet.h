#pragma once

#include "database/schema_rows.h"

#include <QDateTime>
#include <QPointer>
#include <QTime>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;
class QToolButton;

namespace quillmere {

class AppContext;
class MealTypeChip;
class RecipeSearchList;

// Puts a recipe on one day of the planner: the six meal types as chips, an optional time of day
// (a pill that opens the time picker), and the library to search; a tap on a recipe writes one
// planned meal, closes the sheet and says so. Opened from an hour row it starts at that hour with
// the type the hour suggests; otherwise untimed, as a dinner. A tap while the insert still runs
// is ignored, and a failed insert keeps the sheet open. Content of an adaptive sheet, which owns
// it; GUI thread.
class AddMealSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddMealSheet)

public:
    AddMealSheet(AppContext& context, QDateTime day, std::optional<QTime> initialTime, QWidget* parent = nullptr);

    // The meal type an hour suggests: breakfast to 10, lunch 11-14, snack 15-16, dinner 17-20,
    // dessert from 21.
    static QString mealTypeForHour(int hour);
    // Where the time picker starts for a type without a chosen time.
    static QTime defaultTimeForMeal(const QString& mealType);

    const QString& selectedMealType() const { return m_mealType; }
    const std::optional<QTime>& chosenTime() const { return m_time; }
    void selectMealType(const QString& word);
    void chooseTime(std::optional<QTime> time);
    bool isAdding() const { return m_adding; }
    // False from the moment the sheet was dismissed or closed, while it still animates out.
    bool isOpen() const { return m_open; }

    QLabel* titleLabel() const { return m_title; }
    MealTypeChip* chip(const QString& word) const;
    QPushButton* timePill() const { return m_timePill; }
    QToolButton* clearTimeButton() const { return m_clearTime; }
    QString timeText() const;
    RecipeSearchList* recipes() const { return m_recipes; }

    // Writes the meal for the recipe; completes when the insert has (or has failed).
    static QCoro::Task<void> addRecipeToMealPlan(QPointer<AddMealSheet> self, Recipe recipe);

protected:
    void showEvent(QShowEvent* event) override;

private:
    static QCoro::Task<void> pickTimeOfDay(QPointer<AddMealSheet> self);
    void showTime();

    AppContext& m_context;
    QDateTime m_day;
    QString m_mealType;
    std::optional<QTime> m_time;
    bool m_adding = false;
    bool m_open = true;
    bool m_watchingSheet = false;
    QLabel* m_title = nullptr;
    QList<MealTypeChip*> m_chips;
    QPushButton* m_timePill = nullptr;
    QLabel* m_timeIcon = nullptr;
    QLabel* m_timeLabel = nullptr;
    QToolButton* m_clearTime = nullptr;
    RecipeSearchList* m_recipes = nullptr;
};

} // namespace quillmere
