#pragma once

#include "database/meal_plan_dao.h"
#include "providers/family.h"
#include "providers/live_query.h"
#include "providers/observable.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

namespace quillmere {

class Clock;
class PreferenceStore;

enum class PlannerViewMode { month, week, day };

// What the meal planner keeps between its visits and shares with the home's week panels: the
// selected day, the multi-selection of meals, the meal streams its views watch and the stored
// view mode. The day, range and week streams live while a view holds them and end with their
// last holder, so a planner that has shown many days leaves no queries running behind it.
// Owned by the application context, made at the first read; UI thread.
class PlannerState final {
public:
    using Meals = LiveQuery<QList<MealPlanWithRecipe>>;
    using Counts = LiveQuery<QMap<QDateTime, int>>;

    PlannerState(MealPlanDao& dao, Clock& clock, PreferenceStore& preferences);
    PlannerState(const PlannerState&) = delete;
    PlannerState& operator=(const PlannerState&) = delete;

    // Local midnight of the day the planner shows; today at the first read, then kept for the run.
    Observable<QDateTime>& selectedDate();

    // Meal-plan ids in the order they were picked; watchers hear only of real changes.
    const ValueSource<QStringList>& selection() const { return m_selection; }
    void addToSelection(const QString& id);
    void toggleSelection(const QString& id);
    void clearSelection();

    // The meals of the local day that holds `day`, in time order.
    std::shared_ptr<Meals> mealsForDate(const QDateTime& day);
    // The meals from the local day of `start` up to, not including, the local day of `end`.
    std::shared_ptr<Meals> mealsForRange(const QDateTime& start, const QDateTime& end);
    // Local midnight to meal count over the week from `weekStart`; the next Monday may be in it.
    std::shared_ptr<Counts> mealCountsForWeek(const QDateTime& weekStart);
    // How many of the three kinds of stream are alive now.
    qsizetype liveStreamCount() const;

    // The mode stored under "plannerViewMode"; none when absent or naming no mode.
    std::optional<PlannerViewMode> storedViewMode() const;
    // Saved at once; a failed write is only logged.
    void storeViewMode(PlannerViewMode mode);
    // Month from the expanded-sidebar width up, else week.
    static PlannerViewMode widthDefault(double windowWidth);
    static QString viewModeName(PlannerViewMode mode);
    static std::optional<PlannerViewMode> viewModeNamed(const QString& name);

    // Planner dates are local midnights (a day's first valid time where a clock change skips
    // midnight), moved on the calendar, never by hours.
    static QDateTime dayOf(const QDateTime& instant);
    static QDateTime addDays(const QDateTime& day, int days);
    // Monday of the week that holds `day`.
    static QDateTime weekStart(const QDateTime& day);
    // Day 1 of the month that holds `day`, `months` months on (or back).
    static QDateTime monthStart(const QDateTime& day, int months = 0);

private:
    MealPlanDao& m_dao;
    Clock& m_clock;
    PreferenceStore& m_preferences;
    std::unique_ptr<Observable<QDateTime>> m_selectedDate;
    Observable<QStringList> m_selection;
    Family<QDate, Meals> m_dayMeals;
    Family<std::pair<QDate, QDate>, Meals> m_rangeMeals;
    Family<QDate, Counts> m_weekCounts;
};

} // namespace quillmere
