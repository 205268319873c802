/*
 * Shows one day's meals as cards in a scroll area and replaces the whole body whenever they
 * change. watchDay subscribes to the day's meals, and rebuild turns their current state into an
 * error, a progress ring or the cards with the add row. m_shown and m_hasShown record what the
 * cards were built from, so that rebuild can skip equal meals; code that needs a redraw all the
 * same clears m_hasShown before calling it.
 */
#include "ui/screens/planner/day_meal_list.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "services/planner/meal_types.h"
#include "ui/screens/planner/add_meal_row.h"
#include "ui/screens/planner/compact_meal_card.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/progress_ring.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

namespace {

// Has to stay above the index of the last known type, or unknown types would sort in among the
// known ones.
constexpr int kUnknownTypeRank = 999;

int typeRank(const QString& type)
{
    const QList<MealTypeInfo>& known = MealTypes::known();
    for (int i = 0; i < known.size(); ++i) {
        if (known[i].word == type)
            return i;
    }
    return kUnknownTypeRank;
}

} // namespace

DayMealList::DayMealList(AppContext& context, QDateTime day, ErrorForm errorForm, QWidget* parent)
    : QWidget(parent), m_context(context), m_day(PlannerState::dayOf(day)), m_errorForm(errorForm)
{
    setObjectName(QStringLiteral("plannerDayMealList"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroller = new QScrollArea(this);
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setWidgetResizable(true);
    m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroller->viewport()->setAutoFillBackground(false);
    layout->addWidget(m_scroller);
    watchDay();
}

DayMealList::~DayMealList() = default;

QList<MealPlanWithRecipe> DayMealList::orderedByType(const QList<MealPlanWithRecipe>& meals)
{
    // Types first seen, in order, so unknown types keep their order of appearance.
    QStringList types;
    for (const MealPlanWithRecipe& meal : meals) {
        if (!types.contains(meal.mealPlan.mealType))
            types.append(meal.mealPlan.mealType);
    }
    // Unknown types share one rank, so it takes a stable sort to keep them as first seen: with A
    // known ahead of B, the types B, x, A, y become A, B, x, y.
    std::stable_sort(types.begin(), types.end(),
        [](const QString& a, const QString& b) { return typeRank(a) < typeRank(b); });
    QList<MealPlanWithRecipe> ordered;
    ordered.reserve(meals.size());
    // One pass over the meals per distinct type, so each meal is appended exactly once and in its
    // original order within the type.
    for (const QString& type : types) {
        for (const MealPlanWithRecipe& meal : meals) {
            if (meal.mealPlan.mealType == type)
                ordered.append(meal);
        }
    }
    return ordered;
}

void DayMealList::setDay(const QDateTime& day)
{
    const QDateTime next = PlannerState::dayOf(day);
    if (next == m_day)
        return;
    m_day = next;
    watchDay();
}

// Whether the add row has an action is settled when the row is built, so a new callback needs a
// new body. Clearing m_hasShown gets rebuild past its check for equal meals.
void DayMealList::setOnAdd(std::function<void(const QDateTime&)> onAdd)
{
    m_onAdd = std::move(onAdd);
    m_hasShown = false;
    rebuild();
}

// Clearing m_hasShown matters when the new day's meals equal the old ones, for instance when both
// days are empty: the rebuild then still happens instead of being skipped.
void DayMealList::watchDay()
{
    if (m_meals)
        disconnect(m_meals.get(), nullptr, this, nullptr);
    m_meals = m_context.planner().mealsForDate(m_day);
    m_hasShown = false;
    connect(m_meals.get(), &ChangeNotifier::changed, this, &DayMealList::rebuild);
    rebuild();
}

// A reload that still has its earlier value does not count as loading here; rebuild likewise shows
// the ring only when there is no value.
bool DayMealList::isLoading() const
{
    return m_meals->value().isLoading() && !m_meals->value().hasValue();
}

// Stays empty for ErrorForm::icon even during an error, because that form creates no label.
QString DayMealList::errorText() const
{
    return m_error ? m_error->text() : QString();
}

QList<CompactMealCard*> DayMealList::cards() const
{
    return m_body ? m_body->findChildren<CompactMealCard*>() : QList<CompactMealCard*>();
}

void DayMealList::rebuild()
{
    const AsyncValue<QList<MealPlanWithRecipe>>& value = m_meals->value();
    const QList<MealPlanWithRecipe>* meals = value.valueOrNull();
    if (meals && !value.hasError() && m_hasShown && *meals == m_shown)
        return;
    const auto l10n = contextCatalogue(this);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("plannerDayMealBody"));
    body->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(6);
    // Both point into the old body, which is deleted when the new one is set below; a branch that
    // creates no such widget has to leave null behind.
    m_addRow = nullptr;
    m_error = nullptr;
    if (value.hasError()) {
        if (m_errorForm == ErrorForm::icon) {
            auto* icon = new IconView(QStringLiteral(":/icons/error_outlined.svg"), 20, [](const AppColors& c) { return c.error; }, body);
            column->addStretch();
            column->addWidget(icon, 0, Qt::AlignCenter);
            column->addStretch();
        } else {
            m_error = new QLabel(l10n->errorWithMessage(error_report::userText(*l10n, value.errorCause())), body);
            m_error->setWordWrap(true);
            m_error->setAlignment(Qt::AlignCenter);
            column->addStretch();
            column->addWidget(m_error);
            column->addStretch();
        }
        // Without this, the same meals arriving after the error would pass as already shown and
        // the error would stay on screen.
        m_hasShown = false;
    } else if (!meals) {
        column->addStretch();
        column->addWidget(new ProgressRing(18, [](const AppColors& c) { return c.accent; }, body), 0, Qt::AlignCenter);
        column->addStretch();
    } else {
        for (const MealPlanWithRecipe& meal : orderedByType(*meals))
            column->addWidget(new CompactMealCard(m_context, meal, body));
        std::function<void()> add;
        if (m_onAdd)
            add = [this] { m_onAdd(m_day); };
        m_addRow = new AddMealRow(l10n->plannerAddMeal(), std::move(add), l10n->shellNotAvailableYet(), body);
        column->addWidget(m_addRow);
        column->addStretch();
        m_shown = *meals;
        m_hasShown = true;
    }
    m_body = body;
    // The scroll area takes ownership of the new body and deletes the previous one with its cards,
    // so pointers to cards must not be kept across a rebuild.
    m_scroller->setWidget(body);
}

} // namespace quillmere

#include "moc_day_meal_list.cpp"
