/*
 * Holds what the planner screens share: the selected day, the selected ids, the stored view mode
 * and the live meal queries. Callers pass date-times, which are reduced to local calendar dates
 * and used as family keys, so requests for the same dates share one database watch. The date
 * helpers at the end yield starts of local days, for moving between days, weeks and months.
 */
#include "providers/planner_state.h"

#include "platform/preference_store.h"
#include "providers/database_providers.h"
#include "utils/calendar_range.h"
#include "utils/clock.h"
#include "utils/responsive.h"

#include <QDebug>

namespace quillmere {

namespace {

const QString kViewModeKey = QStringLiteral("plannerViewMode");

} // namespace

// The factories capture the DAO's address and run only when a key is first watched, so the DAO
// must outlive this object's queries. The families use the default lifetime: a query is disposed
// once its last holder lets go.
PlannerState::PlannerState(MealPlanDao& dao, Clock& clock, PreferenceStore& preferences)
    : m_dao(dao),
      m_clock(clock),
      m_preferences(preferences),
      m_dayMeals([dao = &dao](const QDate& day) {
          const QDateTime start = day.startOfDay();
          return std::make_unique<Meals>(streamStart<QList<MealPlanWithRecipe>>(
              [dao, start] { return dao->watchMealPlansWithRecipesForDate(start); }));
      }),
      m_rangeMeals([dao = &dao](const std::pair<QDate, QDate>& range) {
          const QDateTime start = range.first.startOfDay();
          const QDateTime end = range.second.startOfDay();
          return std::make_unique<Meals>(streamStart<QList<MealPlanWithRecipe>>(
              [dao, start, end] { return dao->watchMealPlansWithRecipesForRange(start, end); }));
      }),
      m_weekCounts([dao = &dao](const QDate& weekStart) {
          const LocalRange week = localWeekFrom(weekStart.startOfDay());
          return std::make_unique<Counts>(streamStart<QMap<QDateTime, int>>(
              [dao, week] { return dao->watchMealCountsForDateRangeAlt(week.start, week.end); }));
      })
{
}

Observable<QDateTime>& PlannerState::selectedDate()
{
    // The clock is read at the first call only; later calls return the same observable, which does
    // not move by itself when the day changes.
    if (!m_selectedDate)
        m_selectedDate = std::make_unique<Observable<QDateTime>>(dayOf(m_clock.nowLocal()));
    return *m_selectedDate;
}

void PlannerState::addToSelection(const QString& id)
{
    if (m_selection.value().contains(id))
        return;
    QStringList next = m_selection.value();
    next.append(id);
    m_selection.set(std::move(next));
}

void PlannerState::toggleSelection(const QString& id)
{
    QStringList next = m_selection.value();
    // removeOne reports whether the id was there. An id switched off and on again goes last:
    // toggling a twice in [a, b] gives [b], then [b, a].
    if (!next.removeOne(id))
        next.append(id);
    m_selection.set(std::move(next));
}

void PlannerState::clearSelection()
{
    m_selection.set({});
}

std::shared_ptr<PlannerState::Meals> PlannerState::mealsForDate(const QDateTime& day)
{
    // Two times on the same local day give the same key. The caller must keep the returned pointer
    // for as long as it wants results.
    return m_dayMeals.watch(day.toLocalTime().date());
}

std::shared_ptr<PlannerState::Meals> PlannerState::mealsForRange(const QDateTime& start, const QDateTime& end)
{
    return m_rangeMeals.watch({start.toLocalTime().date(), end.toLocalTime().date()});
}

std::shared_ptr<PlannerState::Counts> PlannerState::mealCountsForWeek(const QDateTime& weekStart)
{
    // The date is used as given, not moved to a Monday, so two days of one week would start two
    // separate queries.
    return m_weekCounts.watch(weekStart.toLocalTime().date());
}

qsizetype PlannerState::liveStreamCount() const
{
    return m_dayMeals.size() + m_rangeMeals.size() + m_weekCounts.size();
}

std::optional<PlannerViewMode> PlannerState::storedViewMode() const
{
    const PreferenceRead<QString> read = m_preferences.readString(kViewModeKey);
    if (!read.ok()) {
        qDebug().noquote() << "[Planner] View mode not read:" << read.error;
        return std::nullopt;
    }
    // Both a missing value and an unknown name give no mode, leaving the choice to the caller.
    return read.value ? viewModeNamed(*read.value) : std::nullopt;
}

void PlannerState::storeViewMode(PlannerViewMode mode)
{
    const PreferenceWriteResult result = m_preferences.write(PreferenceChange::set(kViewModeKey, viewModeName(mode)));
    if (!result.ok)
        qDebug().noquote() << "[Planner] View mode not saved:" << result.error;
}

PlannerViewMode PlannerState::widthDefault(double windowWidth)
{
    // Only the width is supplied; the height is passed as 0.
    return Responsive::useExpandedSidebar({windowWidth, 0, std::nullopt}) ? PlannerViewMode::month
                                                                          : PlannerViewMode::week;
}

QString PlannerState::viewModeName(PlannerViewMode mode)
{
    switch (mode) {
    case PlannerViewMode::month: return QStringLiteral("month");
    case PlannerViewMode::week: return QStringLiteral("week");
    case PlannerViewMode::day: return QStringLiteral("day");
    }
    return {};
}

std::optional<PlannerViewMode> PlannerState::viewModeNamed(const QString& name)
{
    // Names are compared with viewModeName's output, so the spelling is kept in one place. A new
    // mode must be added to this list as well, or its stored name would read as none.
    for (const PlannerViewMode mode : {PlannerViewMode::month, PlannerViewMode::week, PlannerViewMode::day}) {
        if (viewModeName(mode) == name)
            return mode;
    }
    return std::nullopt;
}

QDateTime PlannerState::dayOf(const QDateTime& instant)
{
    return startOfLocalDay(instant);
}

QDateTime PlannerState::addDays(const QDateTime& day, int days)
{
    // From a day whose midnight was skipped the wall time is later than 00:00; the day's start
    // brings it back to the first valid time.
    return startOfLocalDay(addLocalDays(startOfLocalDay(day), days));
}

QDateTime PlannerState::weekStart(const QDateTime& day)
{
    const QDate date = day.toLocalTime().date();
    // Qt numbers Monday 1 to Sunday 7, so a Wednesday goes back 3 - 1 = 2 days, a Sunday 6 and a
    // Monday none.
    return addDays(day, -(date.dayOfWeek() - 1));
}

QDateTime PlannerState::monthStart(const QDateTime& day, int months)
{
    const QDate date = day.toLocalTime().date();
    // Going to the 1st before adding months avoids the clamping of short months: 31 March with
    // months = -1 becomes 1 March, then 1 February.
    return QDate(date.year(), date.month(), 1).addMonths(months).startOfDay();
}

} // namespace quillmere
