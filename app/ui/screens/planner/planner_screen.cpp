/*
 * Runs the planner page: it picks one of five layouts, fills it with the selected day, week or
 * month, and carries out the actions on the shown week and on selected meals. Navigation changes
 * the week and month anchors or the view mode here, and the selected day in the shared planner
 * state; rebuild then chooses the layout and refreshViews hands the current values to the views
 * that exist. A change of m_weekStart must be followed by watchWeekCounts before the views are
 * refreshed, or they would show another week's counts. Database work runs in coroutines that may
 * outlive the page, so they hold it through a QPointer and test that after waiting.
 */
#include "ui/screens/planner/planner_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "ui/screens/planner/add_meal_sheet.h"
#include "ui/screens/planner/day_heading.h"
#include "ui/screens/planner/day_timeline.h"
#include "ui/screens/planner/edit_meal_sheet.h"
#include "ui/screens/planner/meal_type_picker_sheet.h"
#include "ui/screens/planner/month_view.h"
#include "ui/screens/planner/planner_calendar_sheet.h"
#include "ui/screens/planner/planner_card.h"
#include "ui/screens/planner/planner_header.h"
#include "ui/screens/planner/planner_more_options_sheet.h"
#include "ui/screens/planner/planner_texts.h"
#include "ui/screens/planner/week_grid_view.h"
#include "ui/screens/planner/week_rail.h"
#include "ui/screens/planner/week_strip.h"
#include "ui/screens/shopping/shopping_list_generator_launch.h"
#include "ui/screens/shopping/shopping_selection_header.h"
#include "ui/shell/app_shell.h"
#include "ui/widgets/accent_fab.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/date_time_pickers/date_picker_sheet.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/selection_bar/selection_action_bar.h"
#include "ui/widgets/selection_bar/selection_bar_publisher.h"
#include "ui/widgets/sheet_chrome.h"
#include "utils/calendar_range.h"
#include "utils/clock.h"
#include "utils/responsive.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Caps the month, grid and day layouts. The rail layout takes the full width, and the strip has
// its own narrower cap.
constexpr int kPlannerMaxWidth = 1500;
constexpr int kPlannerGap = 12;

// The views go after the current event: one of them may be the sender of what changes them.
void clearPlannerContent(QLayout* layout)
{
    // takeAt hands the item over to the caller, and deleting a layout item does not delete its
    // widget, so the two are disposed of separately. The loop ends when takeAt(0) returns null on
    // an empty layout.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Until the deferred delete runs the old view is still a child of the content widget;
            // hidden, it cannot show through or take input beside its replacement.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

} // namespace

// The order matters: the header, the content widget, the add button and the week counts must all
// exist before the first rebuild, because refreshViews uses them without a null check.
PlannerScreen::PlannerScreen(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_state(context.planner())
{
    setObjectName(QStringLiteral("plannerScreen"));
    const QDateTime selected = m_state.selectedDate().value();
    m_weekStart = PlannerState::weekStart(selected);
    m_monthAnchor = PlannerState::monthStart(selected);
    // The preference store answers at once, so the stored mode is in force from the first build.
    m_viewMode = m_state.storedViewMode();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    PlannerHeader::Actions actions;
    actions.back = [this] { back(); };
    actions.titleTap = [this] { showFullCalendar(); };
    actions.previous = [this] { goPrev(); };
    actions.next = [this] { goNext(); };
    actions.today = [this] { goToToday(); };
    actions.more = [this] { showMoreOptions(); };
    actions.viewMode = [this](PlannerViewMode mode) { setViewMode(mode); };
    // Starts with an empty input; the rebuild at the end of the constructor supplies the real one.
    m_header = new PlannerHeader({}, std::move(actions), this);
    column->addWidget(m_header);
    m_selectionHeader = new ShoppingSelectionHeader([this] { m_state.clearSelection(); }, this);
    m_selectionHeader->setObjectName(QStringLiteral("plannerSelectionHeader"));
    m_selectionHeader->hide();
    column->addWidget(m_selectionHeader);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("plannerContent"));
    auto* contentLayout = new QVBoxLayout(m_content);
    contentLayout->setContentsMargins(kPlannerGap, 0, kPlannerGap, kPlannerGap);
    column->addWidget(m_content, 1);
    const auto l10n = contextCatalogue(parent ? static_cast<const QObject*>(parent) : this);
    // A child of the page but in no layout, so it floats over the content and placeAddButton has
    // to position it by hand.
    m_addButton = new AccentFab(QStringLiteral(":/icons/add.svg"), l10n->addMeal(), true,
        [this] { showAddMeal(selectedDate(), std::nullopt); }, this);
    watch(m_state.selectedDate(), this, [this](const QDateTime&) { rebuild(); });
    watch(m_state.selection(), this, [this](const QStringList&) { selectionChanged(); });
    // Must come before the first rebuild: it sets m_weekCounts, which refreshViews dereferences.
    watchWeekCounts();
    rebuild();
    // Back and Esc clear a selection before the shell's Back shortcut sees them.
    qApp->installEventFilter(this);
    selectionChanged();
    // The shell is known once the page is in it: a selection held from an earlier visit
    // publishes its bar then.
    QTimer::singleShot(0, this, &PlannerScreen::selectionChanged);
}

// Nothing is undone by hand: when a QObject is destroyed, Qt drops its event filter on the
// application and its signal connections, and deletes its child widgets.
PlannerScreen::~PlannerScreen() = default;

QStringList PlannerScreen::recipeIdsOf(const QList<MealPlan>& meals)
{
    QStringList ids;
    for (const MealPlan& meal : meals) {
        // A missing id and an empty one are treated alike. Meals with the ids a, none, b, a give
        // the list a, b.
        const QString id = meal.recipeId.value_or(QString());
        if (!id.isEmpty() && !ids.contains(id))
            ids.append(id);
    }
    return ids;
}

// The compact test comes first, so a narrow window gets the strip whatever the mode. Only in a
// wider window does the mode count, and week mode splits once more: rail at medium width, grid
// above it.
PlannerScreen::Layout PlannerScreen::layoutFor(double windowWidth, PlannerViewMode mode)
{
    const ResponsiveContext at{windowWidth, 0, std::nullopt};
    if (Responsive::isCompact(at))
        return Layout::strip;
    if (mode == PlannerViewMode::month)
        return Layout::month;
    if (mode == PlannerViewMode::day)
        return Layout::day;
    return Responsive::isMedium(at) ? Layout::rail : Layout::grid;
}

// The breakpoints go by the whole window, not by the part of it the page gets beside the shell's
// own parts.
double PlannerScreen::windowWidth() const
{
    const QWidget* top = window();
    return double(top ? top->width() : width());
}

PlannerViewMode PlannerScreen::effectiveMode() const
{
    // Without a stored or chosen mode the default is worked out afresh on each call, so it can
    // change as the window is resized. Once m_viewMode is set, the width no longer decides the
    // mode.
    return m_viewMode.value_or(PlannerState::widthDefault(windowWidth()));
}

QDateTime PlannerScreen::selectedDate() const
{
    return m_state.selectedDate().value();
}

QList<MealPlanWithRecipe> PlannerScreen::dayMeals() const
{
    // m_dayMeals is null until the first rebuild, and its value is null while nothing has been
    // delivered. The error test below also drops an older list that is still held beside an error.
    const QList<MealPlanWithRecipe>* meals = m_dayMeals ? m_dayMeals->value().valueOrNull() : nullptr;
    return meals && !m_dayMeals->value().hasError() ? *meals : QList<MealPlanWithRecipe>();
}

AccentFab* PlannerScreen::addButton() const
{
    // isVisible also asks about the ancestors, so this gives null while the page itself is not on
    // screen.
    return m_addButton->isVisible() ? m_addButton : nullptr;
}

void PlannerScreen::setSelectedDate(const QDateTime& date)
{
    // The selected ids belong to the day being left. They go before the date changes, so the
    // rebuild that the new date brings does not find them still selected.
    m_state.clearSelection();
    m_state.selectedDate().set(PlannerState::dayOf(date));
}

// The anchor of the chosen mode is taken from the selected day again, because the shown week can
// have moved without it. With the 10th selected and the strip swiped one week on, choosing week
// mode returns to the week that holds the 10th.
void PlannerScreen::setViewMode(PlannerViewMode mode)
{
    const QDateTime day = selectedDate();
    m_viewMode = mode;
    if (mode == PlannerViewMode::week) {
        m_weekStart = PlannerState::weekStart(day);
        watchWeekCounts();
    } else if (mode == PlannerViewMode::month) {
        m_monthAnchor = PlannerState::monthStart(day);
    }
    rebuild();
    m_state.storeViewMode(mode);
}

// Passed to the month and grid views as their callback, so the sender is often a view that the
// rebuild below removes. That works because clearPlannerContent defers the deletion until the
// callback has returned.
void PlannerScreen::openDay(const QDateTime& date)
{
    const QDateTime day = PlannerState::dayOf(date);
    setSelectedDate(day);
    // Both anchors follow the day, so leaving day mode later lands on the month and week around
    // it.
    m_monthAnchor = PlannerState::monthStart(day);
    m_weekStart = PlannerState::weekStart(day);
    m_viewMode = PlannerViewMode::day;
    watchWeekCounts();
    rebuild();
    m_state.storeViewMode(PlannerViewMode::day);
}

// The anchor moves before the date, so the rebuild set off by the new date already sees the new
// period.
void PlannerScreen::goNext()
{
    switch (effectiveMode()) {
    case PlannerViewMode::day: setSelectedDate(PlannerState::addDays(selectedDate(), 1)); break;
    case PlannerViewMode::week:
        // Week and selected day move together, which keeps the weekday: with Wednesday the 10th
        // selected, one step selects Wednesday the 17th.
        m_weekStart = PlannerState::addDays(m_weekStart, 7);
        watchWeekCounts();
        rebuild();
        setSelectedDate(PlannerState::addDays(selectedDate(), 7));
        break;
    case PlannerViewMode::month:
        // The step starts from the anchor, not from the selected day, and then selects the first
        // of the new month. From a March anchor with the 20th selected it gives 1 April.
        m_monthAnchor = PlannerState::monthStart(m_monthAnchor, 1);
        rebuild();
        setSelectedDate(m_monthAnchor);
        break;
    }
}

// Mirrors goNext with negative steps and the same order: anchor, counts, rebuild, then the date.
void PlannerScreen::goPrev()
{
    switch (effectiveMode()) {
    case PlannerViewMode::day: setSelectedDate(PlannerState::addDays(selectedDate(), -1)); break;
    case PlannerViewMode::week:
        m_weekStart = PlannerState::addDays(m_weekStart, -7);
        watchWeekCounts();
        rebuild();
        setSelectedDate(PlannerState::addDays(selectedDate(), -7));
        break;
    case PlannerViewMode::month:
        m_monthAnchor = PlannerState::monthStart(m_monthAnchor, -1);
        rebuild();
        setSelectedDate(m_monthAnchor);
        break;
    }
}

// Moves both anchors whatever the mode, and leaves the mode as it is. Now comes from the context's
// clock, the same source refreshViews uses to mark today.
void PlannerScreen::goToToday()
{
    const QDateTime now = m_context.clock().nowLocal();
    m_weekStart = PlannerState::weekStart(now);
    m_monthAnchor = PlannerState::monthStart(now);
    watchWeekCounts();
    rebuild();
    setSelectedDate(PlannerState::dayOf(now));
}

// Moves only the shown week, for a swipe on the strip. Unlike goNext it leaves the selected day
// and the selection alone, so the timeline below stays on its day while another week is browsed.
void PlannerScreen::goToNextWeek()
{
    m_weekStart = PlannerState::addDays(m_weekStart, 7);
    watchWeekCounts();
    rebuild();
}

void PlannerScreen::goToPreviousWeek()
{
    m_weekStart = PlannerState::addDays(m_weekStart, -7);
    watchWeekCounts();
    rebuild();
}

// Swaps the counts stream for that of m_weekStart. The shared pointer held here keeps the stream
// alive for as long as it is shown.
void PlannerScreen::watchWeekCounts()
{
    std::shared_ptr<PlannerState::Counts> next = m_state.mealCountsForWeek(m_weekStart);
    // The same stream again means its connection is already in place; connecting twice would run
    // refreshViews twice for one change.
    if (next == m_weekCounts)
        return;
    // Someone else may hold the old stream too, so dropping our pointer need not end it; still
    // connected, it would go on refreshing the page for a week no longer shown. This has to
    // precede the move below, which overwrites the pointer.
    if (m_weekCounts)
        disconnect(m_weekCounts.get(), nullptr, this, nullptr);
    m_weekCounts = std::move(next);
    connect(m_weekCounts.get(), &ChangeNotifier::changed, this, &PlannerScreen::refreshViews);
}

void PlannerScreen::back()
{
    if (!m_state.selection().value().isEmpty()) {
        m_state.clearSelection();
        return;
    }
    // With no selection to clear, this goes back through the history, or to the home page when
    // there is none. Outside a navigator it does nothing.
    const std::optional<Navigator> navigator = Navigator::of(this);
    if (!navigator || !navigator->router)
        return;
    if (navigator->router->canGoBack())
        navigator->router->back();
    else
        navigator->router->go(routeLocation(Route::Home));
}

// A resize can cross a breakpoint, so the layout is chosen again. When it stays the same the views
// are kept and only refreshed, which also moves the add button to the new corner.
void PlannerScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    rebuild();
}

// The layout offers all its width but the content stops at maxWidth, and Qt shares out the rest on
// both sides. In a holder 1800 wide, a maximum of 1500 leaves 150 left and right.
QWidget* PlannerScreen::centred(QWidget* content, int maxWidth)
{
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    content->setMaximumWidth(maxWidth);
    row->addWidget(content, 1);
    return holder;
}

void PlannerScreen::rebuild()
{
    const QDateTime selected = selectedDate();
    // Held for the bulk actions, which read the selected day's meals.
    m_dayMeals = m_state.mealsForDate(selected);
    const Layout layout = layoutFor(windowWidth(), effectiveMode());
    // m_layout starts as month, which is also a real layout. Without m_built, a page that opens in
    // month layout would look already built and stay empty.
    if (!m_built || layout != m_layout)
        buildLayout(layout);
    refreshViews();
}

void PlannerScreen::buildLayout(Layout layout)
{
    m_built = true;
    m_layout = layout;
    QLayout* column = m_content->layout();
    clearPlannerContent(column);
    // The old views are about to be deleted. refreshViews updates whichever pointers are not null,
    // so one left set here would soon dangle.
    m_month = nullptr;
    m_grid = nullptr;
    m_rail = nullptr;
    m_strip = nullptr;
    m_timeline = nullptr;
    m_dayHeading = nullptr;
    // A pick in the month view or the grid switches to day mode, while one in the rail or strip
    // changes the selected day and keeps the mode.
    const auto openDay = [this](const QDateTime& date) { this->openDay(date); };
    const auto selectDay = [this](const QDateTime& date) { setSelectedDate(date); };
    switch (layout) {
    case Layout::month:
        m_month = new MonthView(m_context, openDay);
        column->addWidget(centred(m_month, kPlannerMaxWidth));
        break;
    // The week is reset because refreshViews makes the grid only when m_gridWeek differs from
    // m_weekStart. Coming back to the grid in an unchanged week would otherwise leave the content
    // empty.
    case Layout::grid:
        // Made in refreshViews, for the week shown.
        m_gridWeek = {};
        break;
    case Layout::day:
        m_timeline = makeTimeline(true, false);
        column->addWidget(centred(new PlannerCard(m_timeline, 0), kPlannerMaxWidth));
        break;
    case Layout::rail: {
        auto* holder = new QWidget;
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(kPlannerGap);
        m_rail = new WeekRail(selectDay);
        auto* scroller = new QScrollArea;
        scroller->setFrameShape(QFrame::NoFrame);
        // The rail fills the viewport and scrolls vertically when the window is too low for it.
        // Sideways scrolling is off, as the card around it is fixed at the rail's own width.
        scroller->setWidgetResizable(true);
        scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->viewport()->setAutoFillBackground(false);
        scroller->setWidget(m_rail);
        auto* railCard = new PlannerCard(scroller, 0);
        railCard->setFixedWidth(WeekRail::kWidth);
        row->addWidget(railCard);
        m_timeline = makeTimeline(true, true);
        // The stretch gives the timeline all the width that the fixed rail card leaves.
        row->addWidget(new PlannerCard(m_timeline, 0), 1);
        column->addWidget(holder);
        break;
    }
    case Layout::strip: {
        auto* holder = new QWidget;
        auto* stack = new QVBoxLayout(holder);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(kPlannerGap);
        WeekStrip::Actions actions;
        actions.select = selectDay;
        // A positive direction goes forward; zero or a negative one goes back.
        actions.swipe = [this](int direction) {
            if (direction > 0)
                goToNextWeek();
            else
                goToPreviousWeek();
        };
        m_strip = new WeekStrip(m_context.haptics(), std::move(actions));
        stack->addWidget(new PlannerCard(m_strip, 4));
        m_dayHeading = new DayHeading(m_context, selectedDate());
        stack->addWidget(m_dayHeading);
        m_timeline = makeTimeline(false, true);
        // Only the timeline stretches, so the strip and the heading keep their own height and it
        // gets the rest.
        stack->addWidget(new PlannerCard(m_timeline, 0), 1);
        column->addWidget(centred(holder, int(Responsive::kMaxContentWidth)));
        break;
    }
    }
}

// Hands the current values to the views without changing the planner state. It runs at the end of
// a rebuild and also on its own when the week's counts change, so it must cope with any of the
// layouts.
void PlannerScreen::refreshViews()
{
    const QDateTime selected = selectedDate();
    const QDate today = m_context.clock().nowLocal().date();
    const double width = windowWidth();
    const PlannerViewMode mode = effectiveMode();
    PlannerHeader::Input input;
    input.selected = selected;
    input.weekStart = m_weekStart;
    input.monthAnchor = m_monthAnchor;
    input.mode = mode;
    input.wide = Responsive::useNavRail({width, 0, std::nullopt});
    const std::optional<Navigator> navigator = Navigator::of(this);
    // The header offers Back only in windows without the navigation rail, and only if there is
    // history to go back to.
    input.showBack = !input.wide && navigator && navigator->router && navigator->router->canGoBack();
    input.today = today;
    m_header->setInput(input);

    if (m_month)
        m_month->setMonth(m_monthAnchor, selected, today);
    // The grid is touched only when the week has changed, so a new count or selected day does not
    // lay it out again. An existing grid is given the new week; a fresh one is made only after
    // buildLayout has cleared it.
    if (m_layout == Layout::grid && m_gridWeek != m_weekStart) {
        QList<QDateTime> days;
        for (int i = 0; i < 7; ++i)
            days.append(PlannerState::addDays(m_weekStart, i));
        if (m_grid) {
            m_grid->setWeek(days, today);
        } else {
            m_grid = new WeekGridView(m_context, days, today, [this](const QDateTime& day) { openDay(day); });
            m_grid->setOnAdd([this](const QDateTime& day) { showAddMeal(day, std::nullopt); });
            m_content->layout()->addWidget(centred(m_grid, kPlannerMaxWidth));
        }
        m_gridWeek = m_weekStart;
    }
    const QMap<QDateTime, int>* counts = m_weekCounts->value().valueOrNull();
    // While loading or after an error the rail and strip get an empty map, not counts left over
    // from before.
    const QMap<QDateTime, int> shownCounts = counts && !m_weekCounts->value().hasError() ? *counts : QMap<QDateTime, int>();
    if (m_rail)
        m_rail->setWeek(m_weekStart, selected, today, shownCounts);
    if (m_strip)
        m_strip->setWeek(m_weekStart, selected, today, shownCounts);
    if (m_timeline)
        m_timeline->setDay(selected);
    if (m_dayHeading)
        m_dayHeading->setDay(selected);
    placeAddButton();
}

// The button belongs to the strip layout and gives way while meals are selected. It depends on the
// layout, the selection and the page size, so it is called after a change to any of them.
void PlannerScreen::placeAddButton()
{
    const bool shown = m_layout == Layout::strip && m_state.selection().value().isEmpty();
    m_addButton->setVisible(shown);
    if (shown) {
        // Keeps 16 pixels from the right and bottom edges: on a page 400 wide, a button 100 wide
        // starts at 284.
        m_addButton->move(width() - m_addButton->width() - 16, height() - m_addButton->height() - 16);
        m_addButton->raise();
    }
}

AdaptiveSheet* PlannerScreen::showFullCalendar()
{
    const QDate shown = selectedDate().date();
    // The sheet's callbacks run later, when the page may be gone, so they hold it weakly.
    QPointer<PlannerScreen> self(this);
    AdaptiveSheetOptions options;
    options.desktopMaxWidth = 400;
    options.desktopMaxHeight = 500;
    options.isScrollControlled = false;
    // Used for a bottom sheet only: 65 percent of the window height, so 520 in a window 800 high.
    // The desktop form goes by the limits in the options.
    const int bottomHeight = int((window() ? window()->height() : height()) * 0.65);
    return showAdaptiveSheet(this, [self, shown, bottomHeight](QWidget* host) {
        auto* sheet = new PlannerCalendarSheet(shown,
            [self, host](QDate day) {
                // The sheet is closed before the page is tested, so it closes even when the page
                // no longer exists.
                if (AdaptiveSheet* open = AdaptiveSheet::of(host))
                    open->finish();
                if (!self)
                    return;
                const QDateTime picked = day.startOfDay();
                self->setSelectedDate(picked);
                // Selecting a date does not move the shown week or month. Both anchors are set
                // here, and the rebuild below draws them even if the day picked was already
                // selected.
                self->m_weekStart = PlannerState::weekStart(picked);
                self->m_monthAnchor = PlannerState::monthStart(picked);
                self->watchWeekCounts();
                self->rebuild();
            },
            [self, host] {
                if (AdaptiveSheet* open = AdaptiveSheet::of(host))
                    open->finish();
                if (self)
                    self->goToToday();
            },
            host);
        if (SheetPresentation::isBottomSheetOf(host))
            sheet->setFixedHeight(bottomHeight);
        return sheet;
    }, options);
}

AdaptiveSheet* PlannerScreen::showMoreOptions()
{
    QPointer<PlannerScreen> self(this);
    AdaptiveSheetOptions options;
    options.desktopMaxWidth = 360;
    options.desktopMaxHeight = 300;
    options.isScrollControlled = false;
    return showAdaptiveSheet(this, [self](QWidget* host) {
        // Both entries close the sheet first, so the message or question that follows is not
        // opened over it. Nothing awaits the tasks they start, which therefore report database
        // failures themselves.
        const auto close = [host] {
            if (AdaptiveSheet* open = AdaptiveSheet::of(host))
                open->finish();
        };
        return new PlannerMoreOptionsSheet(
            [self, close] {
                close();
                if (self)
                    self->addWeekToShoppingList();
            },
            [self, close] {
                close();
                if (self)
                    self->confirmClearWeek();
            },
            host);
    }, options);
}

QCoro::Task<void> PlannerScreen::addWeekToShoppingList()
{
    QPointer<PlannerScreen> self(this);
    AppContext* context = &m_context;
    // Fixed before the first wait, so moving to another week meanwhile does not change which one
    // is read.
    const LocalRange week = localWeekFrom(m_weekStart);
    QList<MealPlan> meals;
    try {
        meals = co_await context->database().mealPlanDao().getMealPlansInRange(week.start, week.end);
    } catch (...) {
        const QString cause = error_report::logged(self, u"Planner", u"Reading the week failed", std::current_exception());
        if (self)
            AppSnackbar::error(self, cause);
        co_return;
    }
    // The page can be destroyed during the wait, and from here on it is needed as the parent of
    // what is shown.
    if (!self)
        co_return;
    const QStringList ids = recipeIdsOf(meals);
    // Also the case when the week has meals but none of them carries a recipe id.
    if (ids.isEmpty()) {
        AppSnackbar::info(self, contextCatalogue(self)->noRecipesPlannedThisWeek());
        co_return;
    }
    co_await launchShoppingListGeneratorFromMealPlan(self, *context, ids);
}

QCoro::Task<void> PlannerScreen::confirmClearWeek()
{
    QPointer<PlannerScreen> self(this);
    AppContext* context = &m_context;
    // Taken before the question is asked, so the week cleared is the one that was shown then, even
    // if the page has moved on by the time of the answer.
    const LocalRange week = localWeekFrom(m_weekStart);
    const auto l10n = contextCatalogue(this);
    ChoiceDialogParts question{l10n->clearThisWeek(), l10n->clearWeekWarning(), l10n->actionCancel(),
        l10n->actionClear(), true};
    auto asking = askChoice(this, std::move(question));
    const std::optional<bool> answer = co_await std::move(asking);
    // Dismissing the dialog gives no value and cancelling gives false; neither equals true, so
    // both leave the week untouched.
    if (!self || answer != true)
        co_return;
    bool cleared = false;
    try {
        // One transaction: a week is cleared whole or not at all.
        co_await context->database().mealPlanDao().deleteMealPlansInRange(week.start, week.end);
        cleared = true;
    } catch (...) {
        error_report::logged(self, u"Planner", u"Clearing the week failed", std::current_exception());
    }
    if (!self)
        co_return;
    if (cleared)
        AppSnackbar::info(self, l10n->plannerWeekCleared());
    else
        AppSnackbar::error(self, l10n->errorGeneric());
}


// The timeline is kept while the selected day changes, so its add action reads the day when it is
// used. A day captured here would go stale after the next setDay.
DayTimeline* PlannerScreen::makeTimeline(bool shopping, bool reveal)
{
    DayTimeline::Actions actions;
    actions.addAt = [this](QTime time) { showAddMeal(selectedDate(), time); };
    actions.edit = [this](const MealPlanWithRecipe& meal) { showEditMeal(meal); };
    return new DayTimeline(m_context, selectedDate(), std::move(actions), DayTimeline::Flags{shopping, reveal});
}

ShoppingSelectionHeader* PlannerScreen::selectionHeader() const
{
    // isHidden asks only whether the header itself was hidden, so the answer holds even when the
    // page is not on screen.
    return m_selectionHeader->isHidden() ? nullptr : m_selectionHeader;
}

QWidget* PlannerScreen::publishedBar() const
{
    return m_publisher ? m_publisher->published() : nullptr;
}

// Swaps the two headers, so that one of them shows at a time, and passes the count on to the
// shell's bar. It is safe to call repeatedly: the publisher is made once, on the first call that
// finds a shell.
void PlannerScreen::selectionChanged()
{
    const int count = int(m_state.selection().value().size());
    m_selectionHeader->setCount(count);
    m_selectionHeader->setVisible(count > 0);
    m_header->setVisible(count == 0);
    placeAddButton();
    if (!m_publisher) {
        AppShell* shell = AppShell::of(this);
        // The headers and the add button are already right at this point; only publishing waits
        // for a later call.
        if (!shell)
            return;
        QPointer<PlannerScreen> self(this);
        m_publisher = new SelectionBarPublisher(this, shell->state().selectionBar, [self](int) {
            SelectionActionBar bar;
            if (!self)
                return bar;
            const auto l10n = contextCatalogue(self);
            // Builds one bar entry from an icon name, a label and the coroutine to run;
            // "restaurant" becomes :/icons/restaurant.svg. The page is tested again on use, since
            // the shell may hold the bar longer than the page lives.
            const auto action = [self](const char* icon, const QString& label, QCoro::Task<void> (PlannerScreen::*run)()) {
                return SelectionAction{QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon)), label, [self, run] {
                    if (self)
                        ((*self).*run)();
                }, false};
            };
            bar.primaryActions = {action("calendar_today", l10n->plannerMoveToDate(), &PlannerScreen::bulkMoveMealsToDate),
                action("restaurant", l10n->plannerChangeMealType(), &PlannerScreen::bulkChangeMealType)};
            bar.destructiveAction = action("delete_outlined", l10n->actionDelete(), &PlannerScreen::bulkDeleteMeals);
            bar.destructiveAction.destructive = true;
            return bar;
        }, false);
    }
    // Called for zero as well, so the publisher learns that the selection has ended.
    m_publisher->selectionChanged(count > 0, count);
}

// The filter sits on the application and sees the keys of every window, so this narrows them down:
// meals must be selected, the page visible, and the target a widget in the same window but outside
// an adaptive sheet, whose keys are left to it. Modifiers must match exactly, so Shift+Esc is not
// taken.
bool PlannerScreen::takesBackKey(const QObject* watched, const QKeyEvent& key) const
{
    if (m_state.selection().value().isEmpty() || !isVisible())
        return false;
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (!widget || widget->window() != window() || AdaptiveSheet::of(widget))
        return false;
    const QKeyCombination combo = key.keyCombination();
    return combo == QKeyCombination(Qt::ControlModifier, Qt::Key_BracketLeft)
        || combo == QKeyCombination(Qt::NoModifier, Qt::Key_Escape);
}

// Qt sends ShortcutOverride before it tries shortcuts; accepting it makes the key arrive as a
// plain KeyPress instead of setting off the shell's shortcut. The selection is cleared only on
// that KeyPress. Cleared on the first event, it would be empty by the second, and takesBackKey
// would let the key through to do something else as well.
bool PlannerScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (takesBackKey(watched, *key)) {
            event->accept();
            if (event->type() == QEvent::KeyPress)
                m_state.clearSelection();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The sheet's builder captures the context and the day, not the page, so it needs no check that
// the page still exists. Without a time, as from the add button or the grid, the sheet is given
// only the day.
AdaptiveSheet* PlannerScreen::showAddMeal(const QDateTime& day, std::optional<QTime> time)
{
    AppContext* context = &m_context;
    const QDateTime shownDay = PlannerState::dayOf(day);
    // For a bottom sheet only, 85 percent of the window height: 680 in a window 800 high.
    // Otherwise the sheet keeps between the minimum of 560 set below and the maximum of 680 in the
    // options.
    const int bottomHeight = int((window() ? window()->height() : height()) * 0.85);
    AdaptiveSheetOptions options;
    options.desktopMaxHeight = 680;
    return showAdaptiveSheet(this, [context, shownDay, time, bottomHeight](QWidget* host) {
        auto* sheet = new AddMealSheet(*context, shownDay, time, host);
        if (SheetPresentation::isBottomSheetOf(host))
            sheet->setFixedHeight(bottomHeight);
        else
            sheet->setMinimumHeight(560);
        return sheet;
    }, options);
}

AdaptiveSheet* PlannerScreen::showEditMeal(const MealPlanWithRecipe& meal)
{
    AppContext* context = &m_context;
    const QDateTime day = selectedDate();
    AdaptiveSheetOptions options;
    options.desktopMaxHeight = 640;
    // Meal and day are captured by value, so the sheet does not depend on the caller's reference
    // or on a later change of the selected day.
    return showAdaptiveSheet(this, [context, meal, day](QWidget* host) {
        return new EditMealSheet(*context, meal, day, host);
    }, options);
}

QCoro::Task<void> PlannerScreen::bulkDeleteMeals()
{
    QPointer<PlannerScreen> self(this);
    AppContext* context = &m_context;
    const QStringList selected = m_state.selection().value();
    // The day's meals in their order; selected ids that are not among them are left out.
    QStringList ids;
    // With a, b, c on the day and c, a, x selected, the ids are a, c.
    for (const MealPlanWithRecipe& meal : dayMeals()) {
        if (selected.contains(meal.mealPlan.id))
            ids.append(meal.mealPlan.id);
    }
    QList<MealPlan> deleted;
    bool ok = false;
    try {
        // The rows come back from the delete, and Undo later restores exactly these.
        deleted = co_await context->database().mealPlanDao().deleteMealPlans(ids);
        ok = true;
    } catch (...) {
        error_report::logged(self, u"Planner", u"Deleting meals failed", std::current_exception());
    }
    if (!self)
        co_return;
    const auto l10n = contextCatalogue(self);
    if (!ok) {
        AppSnackbar::error(self, l10n->errorGeneric());
        co_return;
    }
    // Reached only after a successful write; a failure returns above and keeps the selection for
    // another try.
    self->m_state.clearSelection();
    // Nothing was removed, so there is nothing to report or undo.
    if (deleted.isEmpty())
        co_return;
    AppSnackbar::successWithAction(self, l10n->plannerMealsRemoved(int(deleted.size())), l10n->actionUndo(),
        [self, deleted] { undoRemoval(self, deleted); });
}

// Static, with both arguments by value: they are copied into the coroutine, so it does not depend
// on the snackbar's callback or on the page staying alive. Success is silent, and only a failure
// is reported.
QCoro::Task<void> PlannerScreen::undoRemoval(QPointer<PlannerScreen> self, QList<MealPlan> rows)
{
    AppContext* context = self ? &self->m_context : nullptr;
    if (!context)
        co_return;
    bool ok = false;
    try {
        co_await context->database().mealPlanDao().restoreMealPlans(rows);
        ok = true;
    } catch (...) {
        error_report::logged(self, u"Planner", u"Undoing a delete failed", std::current_exception());
    }
    if (self && !ok)
        AppSnackbar::error(self, contextCatalogue(self)->errorGeneric());
}

QCoro::Task<void> PlannerScreen::bulkChangeMealType()
{
    QPointer<PlannerScreen> self(this);
    AppContext* context = &m_context;
    auto picking = pickMealType(this);
    const std::optional<QString> word = co_await picking;
    if (!self || !word)
        co_return;
    // Read after the picker closes, so the change applies to what is selected at that moment.
    // Dismissing the picker returns above and leaves the selection as it was.
    const QStringList ids = self->m_state.selection().value();
    bool ok = false;
    try {
        co_await context->database().mealPlanDao().updateMealPlansType(ids, *word);
        ok = true;
    } catch (...) {
        error_report::logged(self, u"Planner", u"Changing meal types failed", std::current_exception());
    }
    if (!self)
        co_return;
    if (!ok) {
        AppSnackbar::error(self, contextCatalogue(self)->errorGeneric());
        co_return;
    }
    self->m_state.clearSelection();
}

QCoro::Task<void> PlannerScreen::bulkMoveMealsToDate()
{
    QPointer<PlannerScreen> self(this);
    AppContext* context = &m_context;
    // The same limits as the edit sheet's, counted from today, so a bulk move cannot pick a date
    // that the edit sheet would not offer.
    const std::pair<QDate, QDate> range = EditMealSheet::pickableRange(context->clock().nowLocal().date());
    auto picking = pickDate(this, selectedDate().date(), range.first, range.second);
    const std::optional<QDate> picked = co_await picking;
    if (!self || !picked)
        co_return;
    // The picked calendar day becomes its first local moment, the form the calendar sheet's pick
    // uses too.
    const QDateTime day = picked->startOfDay();
    const QStringList ids = self->m_state.selection().value();
    bool ok = false;
    try {
        co_await context->database().mealPlanDao().moveMealPlansToDate(ids, day);
        ok = true;
    } catch (...) {
        error_report::logged(self, u"Planner", u"Moving meals failed", std::current_exception());
    }
    if (!self)
        co_return;
    if (!ok) {
        AppSnackbar::error(self, contextCatalogue(self)->errorGeneric());
        co_return;
    }
    // Cleared only once the move has succeeded. The page stays on its day, so the message names
    // the day the meals went to.
    self->m_state.clearSelection();
    AppSnackbar::success(self, plannerMovedTo(day));
}

} // namespace quillmere

#include "moc_planner_screen.cpp"
