/*
 * Runs the shopping-list wizard: a conflict page, a selection page and a review page that all work
 * on one shared model, from which the screen refreshes them. Lists, pantry matches, conflict
 * resolving and the final write run as coroutines that take the screen as a QPointer and, after
 * waiting, drop their result if the screen is gone or closed. The close button, Escape and the
 * navigation guard all ask onWillPop, which first tries to go one step back. close() then ends the
 * wizard once, through the closer set from outside.
 */
#include "ui/screens/shopping/shopping_list_generator_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/preference_store.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "router/route_table.h"
#include "services/shopping/pantry_service.h"
#include "services/shopping/shopping_wizard_writer.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "theme/widget_theme.h"
#include "ui/screens/shopping/wizard_conflict_page.h"
#include "ui/screens/shopping/wizard_review_page.h"
#include "ui/screens/shopping/wizard_selection_page.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/recipe_image.h"
#include "utils/clock.h"
#include "utils/responsive.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// The app's clock is used rather than the system's, and the date is in local time: 23:30 UTC is
// already the next day in a zone two hours ahead.
QDate todayOf(AppContext& context)
{
    return QDateTime::fromMSecsSinceEpoch(context.clock().nowMs()).date();
}

} // namespace

ShoppingListGeneratorScreen::ShoppingListGeneratorScreen(Services services, RecipeResolutionResult result, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_model(std::move(result), todayOf(services.context))
{
    setObjectName(QStringLiteral("shoppingListGeneratorScreen"));
    if (const auto theme = themeOf(parent)) {
        setPalette(WidgetTheme::palette(*theme));
        setAutoFillBackground(true);
        setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(theme->colorScheme.onSurface.name()));
    }
    const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
    const AppColors colors = appColors(parent);
    AppContext& context = m_services.context;
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto* appBar = new QWidget(this);
    appBar->setFixedHeight(56);
    auto* barRow = new QHBoxLayout(appBar);
    barRow->setContentsMargins(8, 0, 8, 0);
    m_close = new QToolButton(appBar);
    m_close->setObjectName(QStringLiteral("wizardClose"));
    m_close->setIconSize({22, 22});
    m_close->setAutoRaise(true);
    m_close->setAccessibleName(l10n->closeLabel());
    m_close->setToolTip(l10n->closeLabel());
    tintCloseButton();
    auto* title = new QLabel(l10n->shoppingListGenerator(), appBar);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    title->setAlignment(Qt::AlignCenter);
    barRow->addWidget(m_close);
    barRow->addWidget(title, 1);
    // Mirrors the close button's width on the right, so that the centred title sits near the
    // middle of the bar instead of being pushed aside by the button.
    barRow->addSpacing(m_close->sizeHint().width());
    page->addWidget(appBar);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("wizardProgress"));
    // The bar counts in thousandths, so refresh() turns a progress of 0.25 into 250 and small
    // steps stay visible.
    m_progress->setRange(0, 1000);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(4);
    m_progress->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; } QProgressBar::chunk { background: %2; }")
                                  .arg(colors.surfaceHigh.name(), colors.accent.name()));
    page->addWidget(m_progress);

    m_images = std::make_unique<RecipeImageServices>(RecipeImageServices::of(context));
    m_pages = new QStackedWidget(this);
    m_conflictPage = new WizardConflictPage(m_model, *m_images, m_pages);
    // Read once, so a layout changed in the settings while the wizard is open does not reach this
    // page.
    const IngredientLayout layout = context.settings().value().ingredientLayout;
    m_selectionPage = new WizardSelectionPage(m_model, *m_images, layout, m_pages);
    m_reviewPage = new WizardReviewPage(m_model, m_model.mealPlanDate(), m_pages);
    // The order of these three calls is a rule: the index in the stack is the model's step number,
    // 0 for conflicts, 1 for selection and 2 for review. goToStep passes the same number to both.
    m_pages->addWidget(m_conflictPage);
    m_pages->addWidget(m_selectionPage);
    m_pages->addWidget(m_reviewPage);
    page->addWidget(m_pages, 1);

    connect(m_close, &QToolButton::clicked, this, [this] { askToClose(QPointer<ShoppingListGeneratorScreen>(this)); });
    connect(m_conflictPage, &WizardConflictPage::continueRequested, this, &ShoppingListGeneratorScreen::resolveConflicts);
    connect(m_selectionPage, &WizardSelectionPage::reviewRequested, this, [this] { goToStep(2); });
    connect(m_selectionPage, &WizardSelectionPage::changed, this, [this] { m_reviewPage->refresh(); });
    connect(m_reviewPage, &WizardReviewPage::changed, this, [this] { m_reviewPage->refresh(); });
    connect(m_reviewPage, &WizardReviewPage::addRequested, this, &ShoppingListGeneratorScreen::add);

    LiveQuery<QHash<QString, QString>>& mappings = context.database().userIngredientMappings();
    // While the query has no value, the review page works with empty mappings. The signal only
    // tells of later changes, so the lambda is also called once by hand below.
    auto applyMappings = [this, &mappings] {
        const QHash<QString, QString>* value = mappings.value().valueOrNull();
        m_reviewPage->setUserMappings(value ? *value : IngredientCategoryMappings());
    };
    connect(&mappings, &ChangeNotifier::changed, this, applyMappings);
    applyMappings();

    // The guard can outlive the screen, so it gets a weak pointer and not this. The token is kept
    // so that only this screen's question is removed later.
    if (m_services.guard)
        m_guardToken = m_services.guard->set(
            [self = QPointer<ShoppingListGeneratorScreen>(this)] { return leaveQuestion(self); });
    m_pages->setCurrentIndex(m_model.currentStep());
    refresh();
    // Both loads start here and may finish in either order, so neither relies on the other's
    // result.
    loadLists(QPointer<ShoppingListGeneratorScreen>(this), context);
    loadPantry(QPointer<ShoppingListGeneratorScreen>(this), context);
}

ShoppingListGeneratorScreen::~ShoppingListGeneratorScreen()
{
    // Covers a screen destroyed without close(). After close() the token is already 0, so the
    // released one is not handed in again.
    if (m_services.guard)
        m_services.guard->clear(m_guardToken);
}

void ShoppingListGeneratorScreen::refresh()
{
    m_progress->setValue(int(std::lround(m_model.progress() * 1000)));
    m_conflictPage->refresh();
    m_selectionPage->refresh();
    m_reviewPage->refresh();
}

// The model moves first, because refresh() draws the progress and the pages from it.
void ShoppingListGeneratorScreen::goToStep(int step)
{
    m_model.goToStep(step);
    m_pages->setCurrentIndex(step);
    refresh();
}

void ShoppingListGeneratorScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        askToClose(QPointer<ShoppingListGeneratorScreen>(this));
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Answers whether the wizard may be left. While the model can still go back, the request is spent
// on that: moving from step 2 to 1 shows the selection page and answers false. Only when there is
// no step back does the exit question appear, and dismissing it without a choice counts as
// staying.
QCoro::Task<bool> ShoppingListGeneratorScreen::onWillPop()
{
    QPointer<ShoppingListGeneratorScreen> self(this);
    if (m_model.back() == ShoppingListWizardModel::BackAnswer::wentBack) {
        // back() has already moved the model, so this brings the visible page and the progress bar
        // in line with it.
        goToStep(m_model.currentStep());
        co_return false;
    }
    const auto l10n = contextCatalogue(this);
    ChoiceDialogParts parts{l10n->exitShoppingListGenerator(),
        l10n->exitShoppingListGeneratorQuestion(),
        l10n->actionCancel(), l10n->actionExit()};
    QCoro::Task<std::optional<bool>> asking = askChoice(this, std::move(parts));
    const std::optional<bool> answer = co_await std::move(asking);
    // The screen may be destroyed while the dialog is open; the answer is then false, whatever was
    // chosen.
    co_return self && answer.value_or(false);
}

// The guard's side of the question: it only answers and leaves the closing to whoever asked,
// unlike askToClose. A screen that no longer exists has nothing to protect, so it answers true.
QCoro::Task<bool> ShoppingListGeneratorScreen::leaveQuestion(QPointer<ShoppingListGeneratorScreen> self)
{
    if (!self)
        co_return true;
    QCoro::Task<bool> asking = self->onWillPop();
    co_return co_await std::move(asking);
}

QCoro::Task<> ShoppingListGeneratorScreen::askToClose(QPointer<ShoppingListGeneratorScreen> self)
{
    QCoro::Task<bool> asking = self->onWillPop();
    const bool leave = co_await std::move(asking);
    if (self && leave)
        self->close();
}

// Closing takes effect once. The closer may delete the page only later, so m_closed tells the
// coroutines still waiting that the wizard is over while their QPointer is still valid.
void ShoppingListGeneratorScreen::close()
{
    if (m_closed)
        return;
    m_closed = true;
    // The guard is released before the closer runs, so removing the page does not meet this
    // screen's exit question again.
    if (m_services.guard) {
        m_services.guard->clear(m_guardToken);
        m_guardToken = 0;
    }
    if (m_closer)
        m_closer();
}

// A failed read is only logged: the wizard goes on without the lists, and listsLoaded is not
// emitted.
QCoro::Task<> ShoppingListGeneratorScreen::loadLists(QPointer<ShoppingListGeneratorScreen> self, AppContext& context)
{
    QList<ShoppingList> lists;
    try {
        QCoro::Task<QList<ShoppingList>> reading = context.database().shoppingDao().getAllLists();
        lists = co_await std::move(reading);
    } catch (...) {
        error_report::log(u"ShoppingWizard", u"Loading lists failed", std::current_exception());
        co_return;
    }
    if (!self || self->m_closed)
        co_return;
    // The last used list is only a hint for the model; a preference that cannot be read counts as
    // none.
    const PreferenceRead<QString> last = context.preferences().readString(QStringLiteral("shoppingLastListId"));
    self->m_model.applyLists(std::move(lists), last.ok() ? last.value : std::nullopt);
    self->m_reviewPage->refresh();
    emit self->listsLoaded();
}

QCoro::Task<> ShoppingListGeneratorScreen::loadPantry(QPointer<ShoppingListGeneratorScreen> self, AppContext& context)
{
    // The queries are taken from the model before the first wait, so they describe the ingredients
    // as they stood when the wizard opened.
    QList<QPair<QString, QString>> queries = self->m_model.pantryQueries();
    QCoro::Task<QStringList> asking = context.pantry().filterPantryMatches(std::move(queries));
    const QStringList matched = co_await std::move(asking);
    // Applied to the selection of this moment, which may follow resolved conflicts by now.
    if (!self || self->m_closed)
        co_return;
    self->m_model.applyPantryMatches(matched);
    self->refresh();
    emit self->pantryApplied();
}

void ShoppingListGeneratorScreen::resolveConflicts()
{
    // m_resolving stops a second click from starting another run while one is waiting; runResolve
    // clears it again.
    if (m_resolving || !m_model.everyConflictChosen())
        return;
    m_resolving = true;
    runResolve(QPointer<ShoppingListGeneratorScreen>(this), m_services.context);
}

QCoro::Task<> ShoppingListGeneratorScreen::runResolve(QPointer<ShoppingListGeneratorScreen> self, AppContext& context)
{
    std::optional<RecipeResolutionResult> resolved;
    try {
        RecipeDao& recipes = context.database().recipeDao();
        // Works on a copy, so the model keeps its result and choices if resolving fails. The
        // conflicts must be copied out before the result is moved into the call.
        RecipeResolutionResult earlier = self->m_model.result();
        QList<MultiLinkConflict> conflicts = earlier.conflicts;
        QCoro::Task<RecipeResolutionResult> resolving =
            IngredientResolverService::resolveWithConflictChoices(std::move(earlier), std::move(conflicts), recipes);
        resolved = co_await std::move(resolving);
    } catch (...) {
        // The wizard stays on the conflicts with the choices made.
        error_report::log(u"ShoppingWizard", u"Resolving the chosen recipes failed", std::current_exception());
    }
    if (!self || self->m_closed)
        co_return;
    // Cleared before the result is looked at, so that after a failure the user can press continue
    // again.
    self->m_resolving = false;
    if (!resolved)
        co_return;
    self->m_model.applyResolvedConflicts(std::move(*resolved));
    // The new result replaces the ingredients these two pages were built from, so a refresh would
    // not be enough. The review page is refreshed by goToStep.
    self->m_conflictPage->rebuild();
    self->m_selectionPage->rebuild();
    self->goToStep(1);
    emit self->conflictsResolved();
}

void ShoppingListGeneratorScreen::add()
{
    if (!m_model.canAdd())
        return;
    // The mark is set and shown before the write begins; runAdd takes it back when the write has
    // ended and the wizard is still open.
    m_model.setAdding(true);
    m_reviewPage->refresh();
    runAdd(QPointer<ShoppingListGeneratorScreen>(this), m_services.context);
}

QCoro::Task<> ShoppingListGeneratorScreen::runAdd(QPointer<ShoppingListGeneratorScreen> self, AppContext& context)
{
    // Counted before the wait, so the message names the number of items that went into the
    // request.
    const qsizetype count = self->m_model.totalSelected();
    ShoppingWizardWriter writer(context.database().database());
    ShoppingWizardAddRequest request = self->m_model.addRequest();
    QCoro::Task<ShoppingWizardAddOutcome> writing = writer.add(std::move(request));
    const ShoppingWizardAddOutcome outcome = co_await std::move(writing);
    // Closing the wizard during the write does not undo it; only the message and the signal are
    // left out.
    if (!self || self->m_closed)
        co_return;
    self->m_model.setAdding(false);
    const auto l10n = contextCatalogue(self);
    QWidget* window = self->window();
    // On failure the wizard stays open with its selection, ready for another try.
    if (!outcome.ok) {
        self->m_reviewPage->refresh();
        AppSnackbar::info(window, l10n->errorGeneric() + QStringLiteral(": ") + error_report::userText(*l10n, outcome.failure));
        emit self->addEnded(false);
        co_return;
    }
    QString text = l10n->addedItemsToList(count);
    // The meal plan part is added only when rows were written there: with 5 items and 2 rows both
    // texts appear, joined by a dot, and with 0 rows only the first.
    if (outcome.mealRows > 0)
        text += QStringLiteral(" · ") + l10n->shoppingMealPlanAddedCount(outcome.mealRows);
    if (self->m_services.canViewList && self->m_services.router) {
        QPointer<AppRouter> router = self->m_services.router;
        // The message is shown on the window and its action holds only the router, because the
        // wizard page is closed right after and the user may tap the action later.
        AppSnackbar::successWithAction(window, text, l10n->viewList(), [router] {
            if (router)
                router->go(routeLocation(Route::Shopping));
        });
    } else {
        AppSnackbar::success(window, text);
    }
    emit self->addEnded(true);
    self->close();
}

// The glyph is drawn in the theme's ink: the bare one is black, lost on a dark bar.
void ShoppingListGeneratorScreen::tintCloseButton()
{
    m_close->setIcon(AppIcons::icon(QStringLiteral(":/icons/close.svg"), appColors(this).ink, 22));
}

void ShoppingListGeneratorScreen::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Setting the palette or style sheet in the constructor can bring such an event before the
    // button has been created, hence the null check.
    if (m_close && (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange))
        tintCloseButton();
}

} // namespace quillmere

#include "moc_shopping_list_generator_screen.cpp"
