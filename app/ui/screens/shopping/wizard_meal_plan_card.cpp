/*
 * Offers to plan the chosen meals as well, with a day and a meal type. The model holds the switch
 * state, date and type; each handler writes to it, calls refresh() to redraw, and emits changed()
 * for the owner. The two buttons open pickers as coroutines, which may finish long after the click
 * and so check that the card still exists. showEvent() finds out whether the window has a planner
 * page, and without one the option is turned off and disabled.
 */
#include "ui/screens/shopping/wizard_meal_plan_card.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "router/navigator_scope.h"
#include "router/route.h"
#include "services/shopping/shopping_list_wizard_model.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/date_time_pickers/date_picker_sheet.h"
#include "ui/widgets/sheet_answer.h"
#include "ui/widgets/toggle_switch.h"
#include "utils/locale_dates.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// These are the values stored in the model, not the text shown; mealTypeText() translates them.
// Their order is the order of the options in the sheet.
const QStringList& mealTypes()
{
    static const QStringList types{QStringLiteral("Breakfast"), QStringLiteral("Lunch"), QStringLiteral("Dinner"),
        QStringLiteral("Snack")};
    return types;
}

QPushButton* inlineButton(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(40);
    return button;
}

} // namespace

WizardMealPlanCard::WizardMealPlanCard(ShoppingListWizardModel& model, QDate today, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_today(today)
{
    setObjectName(QStringLiteral("wizardMealPlanCard"));
    setCursor(Qt::PointingHandCursor);
    const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    m_icon = new QLabel(this);
    head->addWidget(m_icon);
    auto* label = new QLabel(l10n->shoppingAlsoAddToMealPlan(), this);
    label->setStyleSheet(QStringLiteral("font-weight: 600;"));
    head->addWidget(label, 1);
    m_switch = new ToggleSwitch(this);
    m_switch->setObjectName(QStringLiteral("wizardMealPlanSwitch"));
    head->addWidget(m_switch);
    column->addLayout(head);
    m_buttons = new QWidget(this);
    auto* row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    m_date = inlineButton(m_buttons);
    m_date->setObjectName(QStringLiteral("wizardMealDate"));
    m_mealType = inlineButton(m_buttons);
    m_mealType->setObjectName(QStringLiteral("wizardMealType"));
    row->addWidget(m_date, 1);
    row->addWidget(m_mealType, 1);
    column->addWidget(m_buttons);

    // The new state comes from the model, not from the switch, and refresh() then sets the switch
    // to match, so the two cannot drift apart.
    connect(m_switch, &ToggleSwitch::clicked, this, [this] {
        m_model.setAlsoAddToMealPlan(!m_model.alsoAddToMealPlan());
        refresh();
        emit changed();
    });
    connect(m_date, &QPushButton::clicked, this, [this] { pickDay(QPointer<WizardMealPlanCard>(this)); });
    connect(m_mealType, &QPushButton::clicked, this, [this] { pickMealType(QPointer<WizardMealPlanCard>(this)); });
    refresh();
}

QString WizardMealPlanCard::dateText() const
{
    const auto l10n = contextCatalogue(this);
    if (m_model.mealPlanDate() == m_today)
        return l10n->today();
    // Only the date is shown, but the formatter takes a time too. Noon keeps clear of midnight,
    // which a clock change skips in some time zones.
    return formatSkeleton(QDateTime(m_model.mealPlanDate(), QTime(12, 0)), u"MMMEd", l10n->catalogueLocale());
}

// Compares with the stored English values, so a type added to mealTypes() needs a branch here too,
// or its stored text is shown in each language.
QString WizardMealPlanCard::mealTypeText(const QString& type) const
{
    const auto l10n = contextCatalogue(this);
    if (type == QLatin1String("Breakfast"))
        return l10n->mealTypeBreakfast();
    if (type == QLatin1String("Lunch"))
        return l10n->mealTypeLunch();
    if (type == QLatin1String("Dinner"))
        return l10n->mealTypeDinner();
    if (type == QLatin1String("Snack"))
        return l10n->mealTypeSnack();
    return type;
}

void WizardMealPlanCard::refresh()
{
    const AppColors colors = appColors(this);
    const bool on = m_model.alsoAddToMealPlan();
    m_switch->setChecked(on);
    m_switch->setEnabled(m_plannerBuilt);
    setToolTip(m_plannerBuilt ? QString() : contextCatalogue(this)->shellNotAvailableYet());
    setCursor(m_plannerBuilt ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_icon->setPixmap(AppIcons::pixmap(on ? QStringLiteral(":/icons/calendar_month.svg")
                                          : QStringLiteral(":/icons/calendar_month_outlined.svg"),
        20, on ? colors.accent : colors.inkMuted, devicePixelRatioF()));
    m_buttons->setVisible(on);
    const QString style = QStringLiteral(
        "QPushButton { text-align: left; padding: 0 12px; border: 1px solid %1; border-radius: 10px; background: %2; color: %3; min-height: 40px; }")
                              .arg(colors.border.name(), colors.surface.name(), colors.ink.name());
    // Both buttons share one style and differ in icon and text. The tooltip repeats the text
    // without the arrow, for when the button is too narrow to show it whole.
    for (auto [button, icon, text] : {std::tuple{m_date, QStringLiteral(":/icons/calendar_month_outlined.svg"), dateText()},
             std::tuple{m_mealType, QStringLiteral(":/icons/restaurant_outlined.svg"), mealTypeText(m_model.mealType())}}) {
        button->setStyleSheet(style);
        button->setIcon(AppIcons::icon(icon, colors.inkSecondary));
        button->setText(text + QStringLiteral("  ▾"));
        button->setToolTip(text);
    }
    // paintEvent() picks its fill from the model's switch state, so the card itself has to be
    // repainted, not just its children.
    update();
}

// Qt passes a click on a disabled child on to its parent, so disabling the switch is not enough:
// m_plannerBuilt is tested here as well, or the option could be turned on with no planner page.
void WizardMealPlanCard::mouseReleaseEvent(QMouseEvent* event)
{
    // The header row flips the switch as the switch itself does.
    if (m_plannerBuilt && event->button() == Qt::LeftButton && event->position().y() < m_buttons->y()) {
        m_model.setAlsoAddToMealPlan(!m_model.alsoAddToMealPlan());
        refresh();
        emit changed();
    }
    event->accept();
}

void WizardMealPlanCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Asked once shown, when the card stands in its window.
    const std::optional<Navigator> navigator = Navigator::of(this);
    // A card outside any navigator counts as having a planner, so the option stays usable there.
    const bool built = !navigator || navigator->hasPage(Route::Planner);
    if (built == m_plannerBuilt)
        return;
    // Set before refresh(), which reads it for the switch, the tooltip and the cursor.
    m_plannerBuilt = built;
    // An option that was on is withdrawn from the model, not just hidden, and the owner is told.
    // It does not come back on by itself if a later show finds the planner page.
    if (!built && m_model.alsoAddToMealPlan()) {
        m_model.setAlsoAddToMealPlan(false);
        emit changed();
    }
    refresh();
}

void WizardMealPlanCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors colors = appColors(this);
    QColor fill = colors.surface;
    // The tint replaces the surface colour and is only 8% opaque, so what lies behind the card
    // shows through while the option is on.
    if (m_model.alsoAddToMealPlan()) {
        QColor tint = colors.accent;
        tint.setAlphaF(0.08);
        fill = tint;
    }
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

// Static, with a QPointer in place of this, because the card may be deleted while the picker is
// open. Up to the co_await the card is alive, as its own click started the call; after it, self
// must be tested before use. An empty result means no day was picked, and the model is left alone.
QCoro::Task<> WizardMealPlanCard::pickDay(QPointer<WizardMealPlanCard> self)
{
    const auto [first, last] = ShoppingListWizardModel::mealPlanDateRange(self->m_today);
    QCoro::Task<std::optional<QDate>> picking = pickDate(self, self->m_model.mealPlanDate(), first, last);
    const std::optional<QDate> picked = co_await std::move(picking);
    if (!self || !picked)
        co_return;
    self->m_model.setMealPlanDate(*picked);
    self->refresh();
    emit self->changed();
}

QCoro::Task<> WizardMealPlanCard::pickMealType(QPointer<WizardMealPlanCard> self)
{
    // Copied before the sheet opens, so the marked option is the type that was set at the time of
    // the click.
    const QString current = self->m_model.mealType();
    QPointer<WizardMealPlanCard> card = self;
    AdaptiveSheet* sheet = showAdaptiveSheet(self, [card, current](QWidget* host) -> QWidget* {
        auto* list = new QWidget(host);
        auto* column = new QVBoxLayout(list);
        column->setContentsMargins(8, 16, 8, 16);
        for (const QString& type : mealTypes()) {
            const QString mark = type == current ? QStringLiteral("◉  ") : QStringLiteral("○  ");
            auto* option = new QPushButton(mark + (card ? card->mealTypeText(type) : type), list);
            option->setObjectName(QStringLiteral("mealTypeOption"));
            option->setFlat(true);
            option->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 10px 16px; border: none; font-size: 15px; }"));
            column->addWidget(option);
            // The sheet is finished with the stored type, not the button's text, which carries the
            // mark and the translation. For "Lunch" the model thus gets "Lunch" in any language.
            QObject::connect(option, &QPushButton::clicked, list, [list, type] {
                if (AdaptiveSheet* owner = AdaptiveSheet::of(list))
                    owner->finish(type);
            });
        }
        return list;
    });
    // Without a sheet there is no answer to wait for, so the stored type stays.
    if (!sheet)
        co_return;
    QCoro::Task<QVariant> answering = sheetResult(sheet);
    const QVariant chosen = co_await std::move(answering);
    // An invalid QVariant means the sheet ended without a choice. Picking the type already set
    // still counts as an answer, so changed() is emitted for it too.
    if (!self || !chosen.isValid())
        co_return;
    self->m_model.setMealType(chosen.toString());
    self->refresh();
    emit self->changed();
}

} // namespace quillmere

#include "moc_wizard_meal_plan_card.cpp"
