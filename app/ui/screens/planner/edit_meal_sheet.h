#pragma once

#include "database/meal_plan_dao.h"

#include <QDateTime>
#include <QPointer>
#include <QTime>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;

namespace quillmere {

class AppContext;
class AppLocalizations;
class MealColorRow;

// What the planner offers for one planned meal: the header (picture or emoji in the card colour,
// title and subtitle; with a recipe it opens the recipe), the time and the day, the meal type,
// another recipe, the card colour and removal. Every change but the colour is written, then the
// sheet closes; a colour is written at once and the sheet stays. A picker's answer that arrives
// after the sheet was dismissed is dropped; a failed write keeps the sheet open. Content of an
// adaptive sheet, which owns it; GUI thread.
class EditMealSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditMealSheet)

public:
    EditMealSheet(AppContext& context, MealPlanWithRecipe meal, QDateTime day, QWidget* parent = nullptr);

    // The recipe's title, the meal's name, its custom text, else "Meal".
    static QString title(const MealPlanWithRecipe& meal, const AppLocalizations& l10n);
    // The time shown: the meal's, else its type's default.
    static QTime timeOfDay(const MealPlan& meal);
    // The type, the time and the servings label where there is one, joined with " · ".
    static QString subtitle(const MealPlanWithRecipe& meal, const AppLocalizations& l10n);
    // "Today" on today's date, else the short US English date.
    static QString dateLabel(const QDateTime& day, const QDate& today, const AppLocalizations& l10n);
    // The date picker's range: 1 January of last year to 1 January three years on.
    static std::pair<QDate, QDate> pickableRange(const QDate& today);

    // False from the moment the sheet was dismissed or closed, while it still animates out.
    bool isOpen() const { return m_open; }
    const std::optional<QString>& colorKey() const { return m_colorKey; }
    QColor cardColor() const;

    QPushButton* header() const { return m_header; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* subtitleLabel() const { return m_subtitle; }
    QPushButton* changeTimeRow() const { return m_changeTime; }
    QPushButton* moveRow() const { return m_move; }
    QLabel* dateText() const { return m_date; }
    QPushButton* changeTypeRow() const { return m_changeType; }
    QPushButton* replaceRow() const { return m_replace; }
    QPushButton* removeRow() const { return m_remove; }
    MealColorRow* colorRow() const { return m_colorRow; }

    static QCoro::Task<void> changeTime(QPointer<EditMealSheet> self);
    static QCoro::Task<void> moveToDate(QPointer<EditMealSheet> self);
    static QCoro::Task<void> changeMealType(QPointer<EditMealSheet> self);
    static QCoro::Task<void> replaceMeal(QPointer<EditMealSheet> self);
    static QCoro::Task<void> removeMeal(QPointer<EditMealSheet> self);
    static QCoro::Task<void> pickCustomColor(QPointer<EditMealSheet> self);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Still open after a picker or a write came back.
    static bool stillOpen(const QPointer<EditMealSheet>& self) { return self && self->m_open; }
    void setColorKey(std::optional<QString> key);
    void restyleHeader();
    void close();
    QString id() const { return m_meal.mealPlan.id; }

    AppContext& m_context;
    MealPlanWithRecipe m_meal;
    QDateTime m_day;
    std::optional<QString> m_colorKey;
    bool m_open = true;
    bool m_watchingSheet = false;
    QScrollArea* m_scroller = nullptr;
    QWidget* m_body = nullptr;
    QPushButton* m_header = nullptr;
    QFrame* m_thumb = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QPushButton* m_changeTime = nullptr;
    QPushButton* m_move = nullptr;
    QLabel* m_date = nullptr;
    QPushButton* m_changeType = nullptr;
    QPushButton* m_replace = nullptr;
    QPushButton* m_remove = nullptr;
    MealColorRow* m_colorRow = nullptr;
};

} // namespace quillmere
