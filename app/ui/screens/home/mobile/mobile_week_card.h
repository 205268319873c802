#pragma once

#include "services/planner/week_glance.h"

#include <QDate>
#include <QList>
#include <QRectF>
#include <QWidget>

#include <array>
#include <memory>

class QVariantAnimation;

namespace quillmere {

class AppContext;
class HomePanel;
class RecipeThumbnailCache;
struct RecipeCardLook;
template <typename T>
class LiveQuery;

// The body of the mobile home's "Next 7 days" panel: a strip of the seven days from today
// with a dot per planned meal (three at most), and under it the chosen day's meals, or
// "Nothing planned" with "Plan a meal". A day is chosen by tapping its cell; the choice lasts
// as long as the card. The days are calendar dates, so a daylight-saving change never merges
// two. Painted in one widget; the card's height follows the chosen day's rows over 180 ms, and a
// cell's fill fades over 120 ms when the choice moves. A meal's recipe shows its own picture,
// from the page's thumbnail cache. Until the planner exists, what would open it on a day is
// shown disabled with the reason. Owned by its panel; GUI thread.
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
    static constexpr int kHeightMs = 180;
    static constexpr int kFillMs = 120;

    MobileWeekCard(AppContext& context, RecipeThumbnailCache& thumbnails, bool plannerBuilt,
        QWidget* parent = nullptr);
    ~MobileWeekCard() override;

    // plannerBuilt: whether the window's navigation has a planner page (Navigator::hasPage).
    static HomePanel* makePanel(AppContext& context, RecipeThumbnailCache& thumbnails, bool plannerBuilt,
        QWidget* parent);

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
    // What the tooltip says over a point: why an entry that would open the planner is disabled.
    QString tooltipAt(const QPointF& at) const;
    // The height of the block under the caption as drawn now, and where it is heading.
    double blockHeight() const { return m_blockHeight; }
    double blockTargetHeight() const;
    // How far the selected fill of a cell is shown, 0 to 1.
    double cellFill(int index) const;
    QVariantAnimation* heightMotion() const { return m_heightMotion; }
    QVariantAnimation* fillMotion(int index) const;
    QSize sizeHint() const override;

signals:
    // The planner should open on this date (the meal had no recipe, or "Plan a meal").
    void plannerRequested(QDate date);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void refresh();
    void followBlockHeight();
    void applyHeight();
    void fadeCell(int index, double target);
    bool opensPlanner(const QPointF& at) const;
    void watchWeek(QDate today);
    const QList<MealPlanWithRecipe>& selectedMeals() const;
    void paintCell(QPainter& painter, int index) const;
    void paintMeal(QPainter& painter, int index, const MealPlanWithRecipe& meal, const RecipeCardLook& look) const;

    AppContext& m_context;
    RecipeThumbnailCache& m_thumbnails;
    bool m_plannerBuilt = false;
    std::unique_ptr<LiveQuery<QList<MealPlanWithRecipe>>> m_meals;
    QDate m_today;
    QList<WeekGlanceDay> m_days;
    int m_selected = 0;
    double m_blockHeight = kNothingHeight;
    QVariantAnimation* m_heightMotion = nullptr;
    std::array<double, kDays> m_fill{1, 0, 0, 0, 0, 0, 0};
    std::array<QVariantAnimation*, kDays> m_fillMotion{};
};

} // namespace quillmere
