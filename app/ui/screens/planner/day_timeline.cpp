/*
 * Builds a scrollable day of hour rows, with each meal's block below the hour it starts in.
 * watchDay subscribes to the day's meals, and rebuild replaces the whole body with an error, a
 * progress ring or the rows. The helpers derive start minutes, order, hour range and recipe ids
 * from the meals; DayHeading uses the ids too. Equal meals are skipped by means of m_shown and
 * m_hasShown, so a forced redraw clears m_hasShown first. Scrolling waits for the event loop: the
 * position is restored first, then a block may be revealed.
 */
#include "ui/screens/planner/day_timeline.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "services/planner/meal_types.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/planner/hour_row.h"
#include "ui/screens/planner/meal_block.h"
#include "ui/screens/shopping/shopping_list_generator_launch.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/progress_ring.h"
#include "utils/responsive.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

namespace {

// A start of 18:45 is 1125 minutes and gives hour 18. The clamp also catches an invalid QTime,
// whose hour and minute are both -1: -61 / 60 is -1, which becomes hour 0, so the meal still gets
// a row.
int hourOfMeal(const MealPlan& meal)
{
    return std::clamp(DayTimeline::startMinutes(meal) / 60, 0, 23);
}

// Judged by the width of the whole window, not of the timeline, so the look can change without the
// timeline having changed its day or meals.
bool desktopLook(const QWidget* widget)
{
    const QWidget* top = widget->window();
    return Responsive::useExpandedSidebar({double(top ? top->width() : widget->width()), 0, std::nullopt});
}

} // namespace

DayTimeline::DayTimeline(AppContext& context, QDateTime day, Actions actions, Flags flags, QWidget* parent)
    : QWidget(parent), m_context(context), m_day(PlannerState::dayOf(day)), m_actions(std::move(actions)), m_flags(flags)
{
    setObjectName(QStringLiteral("plannerDayTimeline"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroller = new QScrollArea(this);
    m_scroller->setObjectName(QStringLiteral("plannerTimelineScroller"));
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setWidgetResizable(true);
    m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroller->viewport()->setAutoFillBackground(false);
    layout->addWidget(m_scroller);
    watchDay();
}

DayTimeline::~DayTimeline() = default;

// Minutes since local midnight. A stored time is converted to local time first; a meal without one
// takes the default of its type.
int DayTimeline::startMinutes(const MealPlan& meal)
{
    if (meal.time) {
        const QTime at = meal.time->toLocalTime().time();
        return at.hour() * 60 + at.minute();
    }
    const QTime fallback = MealTypes::defaultTime(meal.mealType);
    return fallback.hour() * 60 + fallback.minute();
}

// Starts from HourRange's defaults and only ever widens them, so an empty day keeps the default
// hours and a meal outside them, early or late, extends the list to its own hour.
DayTimeline::HourRange DayTimeline::hourRange(const QList<MealPlanWithRecipe>& meals)
{
    HourRange range;
    for (const MealPlanWithRecipe& meal : meals) {
        const int hour = hourOfMeal(meal.mealPlan);
        range.first = std::min(range.first, hour);
        range.last = std::max(range.last, hour);
    }
    return range;
}

// Stable, so meals that start in the same minute keep the order in which they came.
QList<MealPlanWithRecipe> DayTimeline::sortedByStart(const QList<MealPlanWithRecipe>& meals)
{
    QList<MealPlanWithRecipe> sorted = meals;
    std::stable_sort(sorted.begin(), sorted.end(), [](const MealPlanWithRecipe& a, const MealPlanWithRecipe& b) {
        return startMinutes(a.mealPlan) < startMinutes(b.mealPlan);
    });
    return sorted;
}

// Meals without a recipe are left out and a recipe planned twice is listed once, at its first
// appearance.
QStringList DayTimeline::recipeIdsOf(const QList<MealPlanWithRecipe>& meals)
{
    QStringList ids;
    for (const MealPlanWithRecipe& meal : meals) {
        if (meal.recipe && !ids.contains(meal.recipe->id))
            ids.append(meal.recipe->id);
    }
    return ids;
}

void DayTimeline::setDay(const QDateTime& day)
{
    const QDateTime next = PlannerState::dayOf(day);
    if (next == m_day)
        return;
    m_day = next;
    watchDay();
}

// The previous day's notifier may live on with other holders, so it is disconnected before being
// replaced. The direct rebuild() shows the state the new one already has, and clearing m_hasShown
// keeps it from being skipped when both days hold equal meals.
void DayTimeline::watchDay()
{
    if (m_meals)
        disconnect(m_meals.get(), nullptr, this, nullptr);
    m_meals = m_context.planner().mealsForDate(m_day);
    m_hasShown = false;
    connect(m_meals.get(), &ChangeNotifier::changed, this, &DayTimeline::rebuild);
    rebuild();
}

bool DayTimeline::isLoading() const
{
    return m_meals->value().isLoading() && !m_meals->value().hasValue();
}

QString DayTimeline::errorText() const
{
    return m_error ? m_error->text() : QString();
}

QList<HourRow*> DayTimeline::hourRows() const
{
    return m_body ? m_body->findChildren<HourRow*>() : QList<HourRow*>();
}

// Leaves out blocks that were hidden themselves. isHidden() ignores the state of parents, so
// blocks still count while the timeline as a whole is off screen.
QList<MealBlock*> DayTimeline::blocks() const
{
    QList<MealBlock*> shown;
    if (m_body) {
        for (MealBlock* block : m_body->findChildren<MealBlock*>()) {
            if (!block->isHidden())
                shown.append(block);
        }
    }
    return shown;
}

void DayTimeline::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The rows' look follows the window, which is known only once the timeline is placed in it.
    // Later, not inside the resize: a block may be handling an event of its own.
    if (m_hasShown && desktopLook(this) != m_desktop) {
        QTimer::singleShot(0, this, [this] {
            // Checked again because several resizes can queue several calls: the first rebuild
            // updates m_desktop and the rest then find nothing to do. m_hasShown is cleared as the
            // meals are unchanged and rebuild would return early.
            if (m_hasShown && desktopLook(this) != m_desktop) {
                m_hasShown = false;
                rebuild();
            }
        });
    }
}

void DayTimeline::rebuild()
{
    const AsyncValue<QList<MealPlanWithRecipe>>& value = m_meals->value();
    const QList<MealPlanWithRecipe>* meals = value.valueOrNull();
    if (meals && !value.hasError() && m_hasShown && *meals == m_shown)
        return;
    const auto l10n = contextCatalogue(this);
    // Read before the body is replaced, because the scroll bar's range and value follow the widget
    // that is set.
    const int keptScroll = m_scroller->verticalScrollBar()->value();
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("plannerTimelineBody"));
    body->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(8, 8, 8, 0);
    column->setSpacing(4);
    m_shopping = nullptr;
    m_error = nullptr;
    QWidget* revealBlock = nullptr;
    QString revealKey;
    if (value.hasError()) {
        m_error = new QLabel(l10n->errorWithMessage(error_report::userText(*l10n, value.errorCause())), body);
        m_error->setWordWrap(true);
        m_error->setAlignment(Qt::AlignCenter);
        column->addStretch();
        column->addWidget(m_error);
        column->addStretch();
        m_hasShown = false;
    } else if (!meals) {
        column->addStretch();
        column->addWidget(new ProgressRing(18, [](const AppColors& c) { return c.accent; }, body), 0, Qt::AlignCenter);
        column->addStretch();
    } else {
        const QList<MealPlanWithRecipe> sorted = sortedByStart(*meals);
        const QStringList recipeIds = recipeIdsOf(*meals);
        if (m_flags.shopping && !recipeIds.isEmpty()) {
            const AppColors colors = appColors(this);
            m_shopping = new QPushButton(l10n->addDayToShoppingList(), body);
            m_shopping->setObjectName(QStringLiteral("plannerAddDayToShopping"));
            m_shopping->setIcon(AppIcons::icon(QStringLiteral(":/icons/shopping_cart_outlined.svg"), colors.accent, 18));
            m_shopping->setCursor(Qt::PointingHandCursor);
            m_shopping->setMinimumHeight(40);
            m_shopping->setStyleSheet(QStringLiteral("#plannerAddDayToShopping { border: 1px solid %1; border-radius: 12px;"
                                                     " color: %2; background: transparent; padding: 0 12px; min-height: 38px; }"
                                                     "#plannerAddDayToShopping:hover { background: %3; }")
                                          .arg(colors.border.name(QColor::HexArgb), colors.accent.name(),
                                              colors.surfaceHigh.name(QColor::HexArgb)));
            QPointer<DayTimeline> self(this);
            // The ids are captured by value and belong to this button; a change of the meals
            // builds a new button with new ids.
            connect(m_shopping, &QPushButton::clicked, this, [self, recipeIds] {
                if (self)
                    launchShoppingListGeneratorFromMealPlan(self, self->m_context, recipeIds);
            });
            column->addWidget(m_shopping);
            column->addSpacing(4);
        }
        const HourRange range = hourRange(sorted);
        const bool desktop = desktopLook(this);
        // Records the look these rows were built with, which resizeEvent compares with the
        // window's present one.
        m_desktop = desktop;
        for (int hour = range.first; hour <= range.last; ++hour) {
            column->addWidget(new HourRow(m_day, hour, desktop, [this, hour] {
                if (m_actions.addAt)
                    m_actions.addAt(QTime(hour, 0));
            }, body));
            // The range covers the clamped hour of each meal, so each one is placed exactly once,
            // and in order of start within its hour.
            for (const MealPlanWithRecipe& meal : sorted) {
                if (hourOfMeal(meal.mealPlan) != hour)
                    continue;
                // The meal is captured by value because the block outlives the sorted list, which
                // is local to this call.
                auto* block = new MealBlock(m_context, meal, m_day, [this, meal] {
                    if (m_actions.edit)
                        m_actions.edit(meal);
                }, body);
                auto* holder = new QWidget(body);
                auto* row = new QHBoxLayout(holder);
                // The column's left margin already contributes 8 px, so the block ends up
                // kBlockIndent from the body's edge.
                row->setContentsMargins(kBlockIndent - 8, 2, 0, 2);
                row->addWidget(block);
                column->addWidget(holder);
                // Meals are visited in order of start, so the first holder seen belongs to the
                // day's earliest meal.
                if (m_flags.reveal && !revealBlock) {
                    revealBlock = holder;
                    revealKey = m_day.toString(Qt::ISODate) + QStringLiteral("|reveal-") + meal.mealPlan.id;
                }
            }
        }
        column->addSpacing(kTrailingSpace);
        column->addStretch();
        m_shown = *meals;
        m_hasShown = true;
    }
    m_body = body;
    m_scroller->setWidget(body);
    // With the reveal flag the list is the day's own and starts at the top; without it the
    // place in the list outlives the day.
    const bool newList = m_flags.reveal && m_revealKey.section(u'|', 0, 0) != m_day.toString(Qt::ISODate);
    QPointer<QScrollArea> scroller(m_scroller);
    const int scrollTo = newList ? 0 : keptScroll;
    QTimer::singleShot(0, this, [scroller, scrollTo] {
        if (!scroller)
            return;
        // The new body's layout is still pending here. Delivering the layout requests first brings
        // the scroll bar's range up to date; otherwise setValue would clamp the position to an
        // outdated one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        scroller->verticalScrollBar()->setValue(scrollTo);
    });
    if (m_flags.reveal && meals && !value.hasError()) {
        // Revealed once per day and first meal, so a change elsewhere in the day does not pull the
        // list back. This call is queued after the scroll above and therefore has the last word on
        // the position.
        if (revealBlock && revealKey != m_revealKey)
            revealLater(revealBlock);
        m_revealKey = revealBlock ? revealKey : m_day.toString(Qt::ISODate) + u'|';
    }
}

// The target is a holder inside the current body. If another rebuild replaces that body before the
// call runs, the holder is deleted, the QPointer is null and nothing is scrolled.
void DayTimeline::revealLater(QWidget* block)
{
    QPointer<QWidget> target(block);
    QPointer<DayTimeline> self(this);
    QTimer::singleShot(0, this, [self, target] {
        if (!self || !target || !self->isVisible())
            return;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QScrollArea* scroller = self->m_scroller;
        const int viewport = scroller->viewport()->height();
        const int top = target->mapTo(scroller->widget(), QPoint(0, 0)).y();
        // An alignment of 0 puts the block at the top of the viewport and 1 at the bottom. With
        // 0.5, a block 100 px high at 900 in a 600 px viewport gives 900 - 0.5 * 500 = 650. Near
        // either end of the list the clamp below wins.
        const int offset = top - int(kRevealAlignment * (viewport - target->height()));
        QScrollBar* bar = scroller->verticalScrollBar();
        bar->setValue(std::clamp(offset, bar->minimum(), bar->maximum()));
        const auto* block = target->findChild<MealBlock*>();
        self->m_revealedId = block ? std::optional(block->meal().mealPlan.id) : std::nullopt;
    });
}

} // namespace quillmere

#include "moc_day_timeline.cpp"
