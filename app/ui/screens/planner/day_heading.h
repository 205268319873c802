#pragma once

#include "providers/planner_state.h"

#include <QDateTime>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;

namespace quillmere {

class AppContext;

// Above the day timeline in the narrow layout: "TODAY" on today, the day's full date in the
// app's language, and Groceries, which hands the day's recipes to the shopping-list generator
// while at least one meal has a recipe. Watches the day's stream (shared with the timeline).
// Owned by the planner's content; GUI thread.
class DayHeading final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DayHeading)

public:
    DayHeading(AppContext& context, QDateTime day, QWidget* parent = nullptr);
    ~DayHeading() override;

    void setDay(const QDateTime& day);
    QLabel* todayLabel() const { return m_today; }
    QLabel* dateLabel() const { return m_date; }
    // Null while no meal of the day has a recipe.
    QPushButton* groceriesButton() const;

private:
    void watchDay();
    void refresh();

    AppContext& m_context;
    QDateTime m_day;
    std::shared_ptr<PlannerState::Meals> m_meals;
    QLabel* m_today = nullptr;
    QLabel* m_date = nullptr;
    QPushButton* m_groceries = nullptr;
    QStringList m_recipeIds;
};

} // namespace quillmere
