#pragma once

#include "providers/planner_state.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace quillmere {

class AppContext;
class AddMealRow;
class CompactMealCard;

// One day's planned meals as compact cards grouped by meal type, then the add row: the body of
// a week-grid column. Watches the day's stream
// while it lives, so the planner's other days cost nothing. Owned by its column or card; GUI thread.
class DayMealList final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DayMealList)

public:
    enum class ErrorForm { icon, text };

    DayMealList(AppContext& context, QDateTime day, ErrorForm errorForm, QWidget* parent = nullptr);
    ~DayMealList() override;

    // Groups by the stored type, known types in picker order, others after them by first
    // appearance; the stream's order inside a group.
    static QList<MealPlanWithRecipe> orderedByType(const QList<MealPlanWithRecipe>& meals);

    const QDateTime& day() const { return m_day; }
    void setDay(const QDateTime& day);
    // The add row's action, given the list's day; without one the row says it is not there yet.
    void setOnAdd(std::function<void(const QDateTime&)> onAdd);
    QList<CompactMealCard*> cards() const;
    AddMealRow* addRow() const { return m_addRow; }
    bool isLoading() const;
    // The error shown, or empty.
    QString errorText() const;

private:
    void watchDay();
    void rebuild();

    AppContext& m_context;
    QDateTime m_day;
    ErrorForm m_errorForm;
    std::shared_ptr<PlannerState::Meals> m_meals;
    QScrollArea* m_scroller = nullptr;
    QWidget* m_body = nullptr;
    AddMealRow* m_addRow = nullptr;
    QLabel* m_error = nullptr;
    std::function<void(const QDateTime&)> m_onAdd;
    QList<MealPlanWithRecipe> m_shown;
    bool m_hasShown = false;
};

} // namespace quillmere
