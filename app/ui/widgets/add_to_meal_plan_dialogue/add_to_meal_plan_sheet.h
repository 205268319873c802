#pragma once

#include "services/editor/meal_plan_choices.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;

namespace quillmere {

class AdaptiveSheet;
class AppLocalizations;
class Clock;
class IdStamps;
class MealPlanDao;
class ProgressRing;

// Where the sheet writes its planned meal and what it stamps it with; all belong to the
// application context.
struct MealPlanSheetSource {
    MealPlanDao* dao = nullptr;
    IdStamps* ids = nullptr;
    const Clock* clock = nullptr;
};

// Puts one recipe on the meal plan: a day (quick buttons or the date picker), one of the six
// meal types (pre-chosen from the recipe's course) and a time (the type's default until the
// user picks one); Add writes one planned meal, closes the sheet and says so. A failed write
// keeps the sheet and every choice. Content of an adaptive sheet, which owns it; GUI thread.
class AddToMealPlanSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddToMealPlanSheet)

public:
    AddToMealPlanSheet(MealPlanSheetSource source, QString recipeId, QString recipeTitle,
        std::optional<QString> courseId, QWidget* parent = nullptr);
    ~AddToMealPlanSheet() override;

    // "Today", "Tomorrow", else the weekday, the short month and the day in the catalogue's
    // language; days are calendar days.
    static QString dayText(QDate day, QDate today, const AppLocalizations& l10n);

    const MealPlanChoices& choices() const { return m_choices; }
    bool isAdding() const { return m_adding; }

    QLabel* recipeTitleLabel() const { return m_recipeTitle; }
    QPushButton* dateField() const { return m_dateField; }
    QString dateText() const;
    QPushButton* todayButton() const { return m_today; }
    QPushButton* tomorrowButton() const { return m_tomorrow; }
    QPushButton* weekendButton() const { return m_weekend; }
    // The chip of a stored meal type word.
    QPushButton* mealChip(const QString& type) const { return m_mealChips.value(type); }
    QPushButton* timeChip() const { return m_timeChip; }
    QString timeText() const;
    QPushButton* addButton() const { return m_add; }
    QPushButton* closeButton() const { return m_close; }
    ProgressRing* spinner() const { return m_spinner; }

private:
    static QCoro::Task<void> pickDay(QPointer<AddToMealPlanSheet> self);
    static QCoro::Task<void> pickTimeOfDay(QPointer<AddToMealPlanSheet> self);
    static QCoro::Task<void> addToMealPlan(QPointer<AddToMealPlanSheet> self);
    QDateTime now() const;
    void showChoices();

    MealPlanSheetSource m_source;
    QString m_recipeId;
    std::shared_ptr<const AppLocalizations> m_l10n;
    MealPlanChoices m_choices;
    bool m_adding = false;

    QLabel* m_recipeTitle = nullptr;
    QPushButton* m_dateField = nullptr;
    QLabel* m_dateLabel = nullptr;
    QPushButton* m_today = nullptr;
    QPushButton* m_tomorrow = nullptr;
    QPushButton* m_weekend = nullptr;
    QMap<QString, QPushButton*> m_mealChips;
    QPushButton* m_timeChip = nullptr;
    QLabel* m_timeLabel = nullptr;
    QPushButton* m_add = nullptr;
    QLabel* m_addLabel = nullptr;
    QLabel* m_addIcon = nullptr;
    ProgressRing* m_spinner = nullptr;
    QPushButton* m_close = nullptr;
};

// Opens the sheet over context's window and returns at once; the sheet closes itself after a
// successful add. Null when context has no window.
AdaptiveSheet* showAddToMealPlanSheet(QWidget* context, MealPlanSheetSource source, const QString& recipeId,
    const QString& recipeTitle, const std::optional<QString>& courseId);

} // namespace quillmere
