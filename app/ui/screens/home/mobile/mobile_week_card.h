#pragma once

#include "services/planner/week_glance.h"

#include <QDate>
#include <QList>
#include <QRectF>
#include <QWidget>

#include <memory>

namespace quillmere {

class AppContext;
class HomePanel;
template <typename T>
class LiveQuery;

// The body of the mobile home's "Next 7 days" panel: a strip of the seven days from today
// with a dot per planned meal (three at most), and under it the chosen day's meals, or
// "Nothing planned" with "Plan a meal". A day is chosen by tapping its cell; the choice lasts
// as long as the card. The days are calendar dates, so a daylight-saving change never merges
// two. Painted in one widget; the card grows with the chosen day's rows. Owned by its panel;
// GUI thread.
class MobileWeekCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MobileWeekCard)

public:
    static constexpr int kDays = 7;
    static constexpr int kMostDots = 3;
    static constexpr int kStripHeight = 64;
    static constexpr int kCaptionHeight = 30;
    static constexpr int kMealRowHeight = 56;
    static constexpr int kNothingHeight = 44;

    explicit MobileWeekCard(AppContext& context, QWidget* parent = nullptr);
    ~MobileWeekCard() override;

    static HomePanel* makePanel(AppContext& context, QWidget* parent);

    const QList<WeekGlanceDay>& days() const { return m_days; }
    int selectedIndex() const { return m_selected; }
    void select(int index);
    QDate selectedDate() const;
    // "TODAY", or the chosen day as abbreviated weekday, month and day, in capitals.
    QString caption() const;
    int dotCount(int index) const;
    QRectF cellRect(int index) const;
    QRectF mealRect(int index) const;
    // The "Plan a meal" button while the chosen day has no meal.
    QRectF planButtonRect() const;
    QSize sizeHint() const override;

signals:
    // The planner should open on this date (the meal had no recipe, or "Plan a meal").
    void plannerRequested(QDate date);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void refresh();
    void watchWeek(QDate today);
    const QList<MealPlanWithRecipe>& selectedMeals() const;
    void paintCell(QPainter& painter, int index) const;
    void paintMeal(QPainter& painter, int index, const MealPlanWithRecipe& meal) const;

    AppContext& m_context;
    std::unique_ptr<LiveQuery<QList<MealPlanWithRecipe>>> m_meals;
    QDate m_today;
    QList<WeekGlanceDay> m_days;
    int m_selected = 0;
};

} // namespace quillmere
