#pragma once

#include "providers/planner_state.h"

#include <QDateTime>
#include <QPointer>
#include <QTime>
#include <QWidget>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class QKeyEvent;

namespace quillmere {

class AccentFab;
class AdaptiveSheet;
class AppContext;
class DayHeading;
class DayTimeline;
class MonthView;
class PlannerHeader;
class SelectionBarPublisher;
class ShoppingSelectionHeader;
class WeekGridView;
class WeekRail;
class WeekStrip;

// The meal planner at "/planner": the header over a month grid, a week grid, a week rail or
// strip beside the day's meals, or one day, chosen by the window width and the view mode. It
// moves by day, week or month on the calendar, keeps the chosen mode in the preferences and
// offers the calendar and the week's two actions. The selected day, the selection and the
// streams are the planner state's, so they outlast the screen. Made anew at every visit by the
// page factory; GUI thread.
class PlannerScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlannerScreen)

public:
    enum class Layout { month, day, rail, strip, grid };

    explicit PlannerScreen(AppContext& context, QWidget* parent = nullptr);
    ~PlannerScreen() override;

    // The recipe ids of the meals that have one, each once, in the order given.
    static QStringList recipeIdsOf(const QList<MealPlan>& meals);
    // Which layout a window width and mode give.
    static Layout layoutFor(double windowWidth, PlannerViewMode mode);

    std::optional<PlannerViewMode> viewMode() const { return m_viewMode; }
    PlannerViewMode effectiveMode() const;
    Layout layoutShown() const { return m_layout; }
    const QDateTime& weekStart() const { return m_weekStart; }
    const QDateTime& monthAnchor() const { return m_monthAnchor; }
    QDateTime selectedDate() const;
    // The selected day's meals as last delivered; empty while loading or after a failure.
    QList<MealPlanWithRecipe> dayMeals() const;

    PlannerHeader* header() const { return m_header; }
    MonthView* monthView() const { return m_month; }
    WeekGridView* weekGrid() const { return m_grid; }
    WeekRail* weekRail() const { return m_rail; }
    WeekStrip* weekStrip() const { return m_strip; }
    DayTimeline* timeline() const { return m_timeline; }
    // The narrow layout's day heading; null in the others.
    DayHeading* dayHeading() const { return m_dayHeading; }
    // Shown instead of the header while meals are selected; null otherwise.
    ShoppingSelectionHeader* selectionHeader() const;
    // The bar published to the shell, while there is one.
    QWidget* publishedBar() const;
    // The compact layout's add button; null at rail width or while meals are selected.
    AccentFab* addButton() const;

    void setViewMode(PlannerViewMode mode);
    void openDay(const QDateTime& date);
    void goPrev();
    void goNext();
    void goToToday();
    void goToPreviousWeek();
    void goToNextWeek();
    AdaptiveSheet* showFullCalendar();
    AdaptiveSheet* showMoreOptions();
    // The add-meal sheet for `day`, at `time` when given.
    AdaptiveSheet* showAddMeal(const QDateTime& day, std::optional<QTime> time);
    AdaptiveSheet* showEditMeal(const MealPlanWithRecipe& meal);
    // The selection's bulk actions, also for tests: each ends when its work has. A failed write
    // leaves every meal as it was, keeps the selection and says so.
    QCoro::Task<void> bulkDeleteMeals();
    QCoro::Task<void> bulkChangeMealType();
    QCoro::Task<void> bulkMoveMealsToDate();
    // Back, as the header's button and the Back keys ask: with meals selected it only clears them.
    void back();
    // The more-options entries, also for tests: each ends when its work has.
    QCoro::Task<void> addWeekToShoppingList();
    QCoro::Task<void> confirmClearWeek();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double windowWidth() const;
    // Every setting of the selected day ends a selection, even when the day stays.
    void setSelectedDate(const QDateTime& date);
    void watchWeekCounts();
    void rebuild();
    void buildLayout(Layout layout);
    void refreshViews();
    void placeAddButton();
    QWidget* centred(QWidget* content, int maxWidth);
    void selectionChanged();
    bool takesBackKey(const QObject* watched, const QKeyEvent& key) const;
    DayTimeline* makeTimeline(bool shopping, bool reveal);
    static QCoro::Task<void> undoRemoval(QPointer<PlannerScreen> self, QList<MealPlan> rows);

    AppContext& m_context;
    PlannerState& m_state;
    QDateTime m_weekStart;
    QDateTime m_monthAnchor;
    std::optional<PlannerViewMode> m_viewMode;
    std::shared_ptr<PlannerState::Meals> m_dayMeals;
    std::shared_ptr<PlannerState::Counts> m_weekCounts;
    Layout m_layout = Layout::month;
    bool m_built = false;
    PlannerHeader* m_header = nullptr;
    QWidget* m_content = nullptr;
    MonthView* m_month = nullptr;
    WeekGridView* m_grid = nullptr;
    QDateTime m_gridWeek;
    WeekRail* m_rail = nullptr;
    WeekStrip* m_strip = nullptr;
    DayTimeline* m_timeline = nullptr;
    DayHeading* m_dayHeading = nullptr;
    ShoppingSelectionHeader* m_selectionHeader = nullptr;
    SelectionBarPublisher* m_publisher = nullptr;
    AccentFab* m_addButton = nullptr;
};

} // namespace quillmere
