/*
 * Shows the dismissed allergy warnings and lets the user bring them back. Data flows one way:
 * restoring changes the record, the watch on the record calls showRecord, and that updates the
 * model, picks the empty or the list page and starts a read of the recipes. Each record shown gets
 * a new generation number, and a read carries its own number, so an answer that arrives after a
 * newer record is dropped. Nothing here removes a row directly.
 */
#include "ui/screens/settings/disabled_warnings_tab.h"

#include "database/recipe_dao.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "services/ingredients/allergen_names.h"
#include "theme/app_icons.h"
#include "theme/theme_applier.h"
#include "theme/theme_context.h"
#include "ui/screens/settings/allergy_info_box.h"
#include "ui/screens/settings/disabled_recipe_delegate.h"
#include "ui/screens/settings/disabled_recipes_model.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/error_report.h"

#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quillmere {

namespace {

PlaceholderArt placeholderFor(AppContext& context, const QWidget* widget)
{
    const AppSettings& settings = context.settings().value();
    const std::optional<ThemeData> theme = themeOf(widget);
    // Without a theme on the widget, light is assumed.
    const Brightness brightness = theme ? theme->colorScheme.brightness : Brightness::light;
    return PlaceholderArt::choose(settings.recipePlaceholderMode, settings.appTheme, true, brightness);
}

} // namespace

DisabledWarningsTab::DisabledWarningsTab(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("disabledWarningsTab"));
    const auto l10n = contextCatalogue(parent);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    outer->addWidget(m_stack);

    m_empty = new EmptyState(QStringLiteral(":/icons/check_circle_outlined.svg"), l10n->allergyNoDisabledTitle(),
        l10n->allergyNoDisabledSubtitle(), {}, {}, m_stack);
    m_empty->setObjectName(QStringLiteral("disabledWarningsEmpty"));
    m_stack->addWidget(m_empty);

    m_listPage = new QWidget(m_stack);
    auto* column = new QVBoxLayout(m_listPage);
    column->setContentsMargins(16, 16, 16, 0);
    column->setSpacing(12);
    column->addWidget(new AllergyInfoBox(l10n->allergyDisabledInfo(), m_listPage));
    m_restoreAll = new QPushButton(l10n->restoreAllWarnings(), m_listPage);
    m_restoreAll->setObjectName(QStringLiteral("restoreAllWarnings"));
    m_restoreAll->setProperty("variant", QStringLiteral("outlined"));
    m_restoreAll->setCursor(Qt::PointingHandCursor);
    m_restoreAll->setIcon(AppIcons::icon(QStringLiteral(":/icons/history.svg"), appColors(parent).accent));
    // The returned task is not kept; the coroutine runs on by itself while its question is open.
    connect(m_restoreAll, &QPushButton::clicked, this, [this] { restoreAllAfterAsking(); });
    column->addWidget(m_restoreAll);

    m_model = new DisabledRecipesModel(this);
    // Names are looked up once, keyed by the allergen's integer value, and the table is copied
    // into the callback, so painting needs no catalogue. A value not in the table gives an empty
    // name.
    QHash<int, QString> names;
    for (Allergen allergen : allAllergens())
        names.insert(int(allergen), localizedAllergenName(allergen, *l10n));
    DisabledRecipeDelegate::Look look;
    look.placeholder = placeholderFor(m_context, parent);
    look.allergenName = [names](int allergen) { return names.value(allergen); };
    look.restoreTooltip = l10n->restoreAllWarnings();
    m_delegate = new DisabledRecipeDelegate(std::move(look), this);
    connect(m_delegate, &DisabledRecipeDelegate::restoreClicked, this, &DisabledWarningsTab::restoreRecipe);
    m_list = new QListView(m_listPage);
    m_list->setObjectName(QStringLiteral("disabledRecipes"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setUniformItemSizes(true);
    m_list->setMouseTracking(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Rows cannot be selected, yet the keyboard still moves the current row, which the focus ring
    // and the activated handler work with.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    // Enter on a row restores it, as the button does.
    connect(m_list, &QListView::activated, this, [this](const QModelIndex& index) {
        restoreRecipe(index.data(DisabledRecipesModel::RecipeIdRole).toString());
    });
    column->addWidget(m_list, 1);
    m_stack->addWidget(m_listPage);

    const DismissedAllergyWarningsNotifier& record = m_context.dismissedAllergyWarnings();
    // Subscribing comes after the stack, model and list exist, as showRecord uses them all. The
    // explicit call then fills the page from the record as it stands, without waiting for a
    // change.
    watch(record.state(), this, [this](const DismissedAllergyWarningsMap& next) { showRecord(next); });
    showRecord(record.value());
}

bool DisabledWarningsTab::showsEmptyState() const
{
    return m_stack->currentWidget() == m_empty;
}

bool DisabledWarningsTab::event(QEvent* event)
{
    // The event still goes on to QWidget, so the base handling is kept.
    if (event->type() == ThemeApplier::themeChangeEventType())
        updatePlaceholder();
    return QWidget::event(event);
}

void DisabledWarningsTab::updatePlaceholder()
{
    // The placeholder and the icon's colour are values fixed when they were made, so a theme
    // change has to build both anew. The rows are painted on the viewport and the model has not
    // changed, so the viewport needs its own repaint request.
    m_delegate->setPlaceholder(placeholderFor(m_context, this));
    m_restoreAll->setIcon(AppIcons::icon(QStringLiteral(":/icons/history.svg"), appColors(this).accent));
    m_list->viewport()->update();
}

void DisabledWarningsTab::showRecord(const DismissedAllergyWarningsMap& record)
{
    m_model->setEntries(record);
    m_stack->setCurrentWidget(record.isEmpty() ? static_cast<QWidget*>(m_empty) : m_listPage);
    // Counted up for an empty record too, which makes a read still running out of date. Example:
    // record A starts read 1, record B raises the number to 2; when read 1 answers, 1 differs from
    // 2 and it is ignored.
    const quint64 generation = ++m_shownGeneration;
    if (record.isEmpty()) {
        // With nothing to read, the record counts as read at once, and recipesReady is not
        // emitted.
        m_readGeneration = generation;
        return;
    }
    QStringList ids;
    ids.reserve(record.size());
    for (const DismissedAllergyEntry& entry : record)
        ids.append(entry.recipeId);
    readRecipes(generation, std::move(ids));
}

QCoro::Task<> DisabledWarningsTab::readRecipes(quint64 generation, QStringList ids)
{
    ++m_readsStarted;
    // The tab can be destroyed while the query runs. After the wait its members are reached
    // through this pointer, and only once it has been tested.
    QPointer<DisabledWarningsTab> alive(this);
    QList<Recipe> recipes;
    bool failed = false;
    try {
        recipes = co_await m_context.database().recipeDao().getRecipesByIds(std::move(ids));
    } catch (...) {
        // The rows keep their ids and placeholder pictures; nothing is lost.
        error_report::log(u"AllergySettings", u"recipes not read", std::current_exception());
        failed = true;
    }
    // A newer record has started its own read; this answer is for rows no longer shown.
    if (!alive || generation != alive->m_shownGeneration)
        co_return;
    // After a failure the model keeps the recipes of an earlier read; passing on the empty list
    // would clear them.
    if (!failed)
        alive->m_model->setRecipes(recipes);
    // Set before the signal, so recipesRead() is already true for its receivers. A failed read
    // counts as finished too, so that nobody waiting for the signal is left hanging.
    alive->m_readGeneration = generation;
    emit alive->recipesReady();
}

void DisabledWarningsTab::restoreRecipe(const QString& recipeId)
{
    // The row goes when the changed record comes back through showRecord.
    m_context.dismissedAllergyWarnings().restoreForRecipe(recipeId);
    AppSnackbar::info(this, contextCatalogue(this)->warningsRestoredForRecipe());
}

QCoro::Task<> DisabledWarningsTab::restoreAllAfterAsking()
{
    const auto l10n = contextCatalogue(this);
    QPointer<DisabledWarningsTab> alive(this);
    // Taken before the wait, because reading m_context afterwards would touch a tab that may be
    // gone. A confirmed restore is thus carried out even without the tab.
    AppContext& context = m_context;
    ChoiceDialogParts question{l10n->restoreAllWarningsQuestion(), l10n->restoreAllWarningsDesc(), l10n->actionCancel(),
        l10n->restoreAll()}; // named: see AllergySettingsScreen::confirmLeaving
    const std::optional<bool> answer = co_await askChoice(this, std::move(question));
    if (answer != true)
        co_return;
    context.dismissedAllergyWarnings().restoreAll();
    // The tab may also still exist but be hidden, for instance behind another page; then no toast
    // is shown.
    if (alive && alive->isVisible())
        AppSnackbar::info(alive, l10n->allWarningsRestored());
}

} // namespace quillmere

#include "moc_disabled_warnings_tab.cpp"
