/*
 * Keeps a heading in step with the meals of one day. The constructor builds the widgets once;
 * watchDay then subscribes to the day's meals and calls refresh, which sets the texts, the
 * visibility and m_recipeIds again on each change. setDay only swaps the subscription. The
 * Groceries button is shown exactly while m_recipeIds has entries, and a click hands over the ids
 * held at that moment.
 */
#include "ui/screens/planner/day_heading.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/planner/day_timeline.h"
#include "ui/screens/shopping/shopping_list_generator_launch.h"
#include "ui/widgets/control_paint.h"
#include "utils/clock.h"
#include "utils/locale_dates.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

DayHeading::DayHeading(AppContext& context, QDateTime day, QWidget* parent)
    : QWidget(parent), m_context(context), m_day(PlannerState::dayOf(day))
{
    setObjectName(QStringLiteral("plannerDayHeading"));
    const AppColors colors = appColors(parent ? parent : this);
    const auto l10n = contextCatalogue(parent ? static_cast<const QObject*>(parent) : this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 0, 2);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    m_today = new QLabel(l10n->today().toUpper(), this);
    m_today->setFont(controlFont(this, {11, 700}));
    m_today->setStyleSheet(QStringLiteral("color: %1;").arg(colors.accent.name()));
    texts->addWidget(m_today);
    m_date = new QLabel(this);
    m_date->setFont(controlFont(this, {17, 700}));
    m_date->setStyleSheet(QStringLiteral("color: %1;").arg(colors.ink.name()));
    m_date->setMinimumWidth(40);
    // Ignored keeps the text's own width out of the layout's sizing, so a long date cannot force
    // the heading wider; the label takes the space left beside the button, down to the 40 px
    // minimum.
    m_date->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(m_date);
    row->addLayout(texts, 1);
    m_groceries = new QPushButton(l10n->groceriesButton(), this);
    m_groceries->setObjectName(QStringLiteral("plannerDayGroceries"));
    m_groceries->setFlat(true);
    m_groceries->setCursor(Qt::PointingHandCursor);
    m_groceries->setIcon(AppIcons::icon(QStringLiteral(":/icons/add_shopping_cart.svg"), colors.accent, 18));
    m_groceries->setStyleSheet(QStringLiteral("#plannerDayGroceries { color: %1; border: none; background: transparent; padding: 6px 10px;"
                                                " font-weight: 600; }")
                                   .arg(colors.accent.name()));
    QPointer<DayHeading> self(this);
    // Reads m_recipeIds on the click instead of capturing a copy, so this one connection stays
    // right after the day or its meals change.
    connect(m_groceries, &QPushButton::clicked, this, [self] {
        if (self && !self->m_recipeIds.isEmpty())
            launchShoppingListGeneratorFromMealPlan(self, self->m_context, self->m_recipeIds);
    });
    row->addWidget(m_groceries, 0, Qt::AlignVCenter);
    watchDay();
}

DayHeading::~DayHeading() = default;

// isHidden() reports the button's own state, so the result does not turn null just because a
// parent is not on screen yet, as it would with isVisible().
QPushButton* DayHeading::groceriesButton() const
{
    return m_groceries->isHidden() ? nullptr : m_groceries;
}

void DayHeading::setDay(const QDateTime& day)
{
    const QDateTime next = PlannerState::dayOf(day);
    if (next == m_day)
        return;
    m_day = next;
    watchDay();
}

// The old notifier is shared and may outlive this subscription, so it is disconnected first;
// otherwise it would go on triggering refresh. The direct refresh() shows what the new one already
// holds without waiting for its next signal.
void DayHeading::watchDay()
{
    if (m_meals)
        disconnect(m_meals.get(), nullptr, this, nullptr);
    m_meals = m_context.planner().mealsForDate(m_day);
    connect(m_meals.get(), &ChangeNotifier::changed, this, &DayHeading::refresh);
    refresh();
}

void DayHeading::refresh()
{
    const auto l10n = contextCatalogue(this);
    const QDate today = m_context.clock().nowLocal().date();
    m_today->setVisible(m_day.date() == today);
    const QString date = formatSkeleton(m_day, u"MMMMEEEEd", l10n->catalogueLocale());
    m_date->setText(date);
    m_date->setToolTip(date);
    const AsyncValue<QList<MealPlanWithRecipe>>& value = m_meals->value();
    const QList<MealPlanWithRecipe>* meals = value.valueOrNull();
    // An error empties the ids even if a value is still at hand, which hides the button as well.
    m_recipeIds = meals && !value.hasError() ? DayTimeline::recipeIdsOf(*meals) : QStringList();
    m_groceries->setVisible(!m_recipeIds.isEmpty());
}

} // namespace quillmere

#include "moc_day_heading.cpp"
