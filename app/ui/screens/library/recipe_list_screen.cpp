/*
 * Shows a recipe list in a desktop or a touch view and carries out what the user asks of it there.
 * The feed fills the controller from the database, and the controller's changed signal leads to
 * rebuild, which refreshes the current view or swaps it for one of another form. User actions go
 * to the controller, or as coroutines to the RecipeDao. Menu and selection bar callbacks may
 * outlive the screen, so they hold a QPointer to it and test it first. A change of cookbook goes
 * through sync, which has to tell the controller before the feed.
 */
#include "ui/screens/library/recipe_list_screen.h"

#include "l10n/app_localizations.h"
#include "platform/haptics.h"
#include "providers/app_context.h"
#include "providers/collab_revision_provider.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "providers/search_providers.h"
#include "router/navigator_scope.h"
#include "ui/screens/settings/trash_screen.h"
#include "router/route_arguments.h"
#include "router/route_table.h"
#include "services/account/auth_service.h"
#include "services/collab/collab_service.h"
#include "services/sync/sync_service.h"
#include "ui/screens/import/import_recipe_sheet.h"
#include "ui/screens/library/bulk_action_prompts.h"
#include "ui/screens/library/recipe_list_body.h"
#include "ui/screens/library/recipe_list_desktop_view.h"
#include "ui/screens/library/recipe_list_feed.h"
#include "ui/screens/library/recipe_list_touch_view.h"
#include "ui/screens/library/recipe_tag_sheet.h"
#include "ui/shell/app_shell.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/new_recipe_dialog/new_recipe_chooser.h"
#include "ui/widgets/recipe_cards/recipe_thumbnail_cache.h"
#include "ui/widgets/recipe_image.h"
#include "ui/widgets/selection_bar/selection_bar_publisher.h"
#include "utils/responsive.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// The label is a pointer to the localization method, not a text, so it is translated only when a
// menu is built, in the language of that moment.
struct SortLook {
    const char* icon;
    QString (AppLocalizations::*label)() const;
};

// The two title orders share one icon and differ only in their label. The return after the switch
// serves a value outside the enum.
SortLook sortLook(RecipeSortMode mode)
{
    switch (mode) {
    case RecipeSortMode::aToZ: return {"sort", &AppLocalizations::sortAToZ};
    case RecipeSortMode::zToA: return {"sort", &AppLocalizations::sortZToA};
    case RecipeSortMode::newest: return {"schedule", &AppLocalizations::sortNewest};
    case RecipeSortMode::oldest: return {"history", &AppLocalizations::sortOldest};
    case RecipeSortMode::rating: return {"star", &AppLocalizations::sortRating};
    case RecipeSortMode::quickest: return {"timer", &AppLocalizations::sortQuickest};
    case RecipeSortMode::favorites: return {"favorite", &AppLocalizations::favoritesTitle};
    }
    return {"sort", &AppLocalizations::sortAToZ};
}

// Takes the bare file name: "star" gives ":/icons/star.svg".
QString icon(const char* name)
{
    return QStringLiteral(":/icons/") + QString::fromLatin1(name) + QStringLiteral(".svg");
}

// A free coroutine: a capturing lambda's captures would die before the run ends.
QCoro::Task<void> runSync(SyncService* syncs)
{
    co_await syncs->sync();
}

// A bar's tap does not wait for the action it starts; the action reports in its own toasts.
QCoro::Task<void> runDetached(QCoro::Task<BulkActionOutcome> running)
{
    (void)co_await running;
}

} // namespace

// A literal title wins over a key. Of the keys only the two tested here have their own text;
// another one, or none, gives the general recipes title, so the list is not left without a heading
// through an unknown key.
RecipeListParams recipeListParams(const RecipeListArguments& args, const AppLocalizations& l10n)
{
    RecipeListParams params{args.cookbookId, args.courseId, args.categoryId, {}};
    if (args.title.literal)
        params.title = *args.title.literal;
    else if (args.title.key == QLatin1String("browseViewAll"))
        params.title = l10n.browseViewAll();
    else if (args.title.key == QLatin1String("sidebarAllRecipes"))
        params.title = l10n.sidebarAllRecipes();
    else
        params.title = l10n.recipesTitle();
    return params;
}

// The controller is made in the initializer list because the feed takes a reference to it. No view
// is made directly here: rebuild creates the first one when it finds none. The signals are
// connected before the closing sync, so that changes it causes already reach the screen.
RecipeListScreen::RecipeListScreen(AppContext& context, RecipeListParams params, QWidget* parent)
    : QWidget(parent), m_context(context), m_controller(std::make_unique<RecipeListController>(std::move(params)))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_thumbnails = std::make_unique<RecipeThumbnailCache>(RecipeImageServices::of(context),
        RecipeThumbnailCache::ownFoldersOf(context));
    DatabaseProviders& db = context.database();
    m_feed = std::make_unique<RecipeListFeed>(db.database(), db.tagsDao(), context.search().corpora(), *m_controller);
    m_collabRevision = new CollabRevisionProvider(context.collab(), this);
    AuthService* auth = &context.authService();
    // These defaults capture the services and not the screen; setAccount can put others in their
    // place.
    m_account.isSignedIn = [auth] { return auth->isSignedIn(); };
    SyncService* syncs = &context.syncService();
    m_account.sync = [syncs] { return runSync(syncs); };

    connect(m_controller.get(), &RecipeListController::changed, this, &RecipeListScreen::rebuild);
    connect(m_controller.get(), &RecipeListController::navigateRequested, this, &RecipeListScreen::navigateTo);
    connect(m_controller.get(), &RecipeListController::trashRequested, this, &RecipeListScreen::trashActive);
    // Trashing a selection asked for through the controller takes the same path as the selection
    // bar's delete action.
    connect(m_controller.get(), &RecipeListController::selectionTrashRequested, this,
        [this] { runDetached(runBulkAction(BulkAction::remove)); });
    connect(m_controller.get(), &RecipeListController::selectionChanged, this, &RecipeListScreen::publishSelection);
    // A new selected cookbook may change which recipes are listed, so it needs a full sync. New
    // cookbook data only needs a redraw, as the name under the title may have changed, and a new
    // collaboration revision only the right to add.
    watch(context.cookbooks().selectedCookbookId(), this, [this](const auto&) { sync(); });
    watch(context.cookbooks().cookbooks(), this, [this](const auto&) { rebuild(); });
    watch(*m_collabRevision, this, [this](int) { updateCanAdd(); });
    sync();
}

// The views read the controller's model and the thumbnail cache: they go first, those after.
RecipeListScreen::~RecipeListScreen()
{
    // Takes the direct child widgets, which includes a replaced view still waiting for its
    // deleteLater.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void RecipeListScreen::setAccount(AppRefreshIndicator::Account account)
{
    m_account = std::move(account);
    // With no stored form the comparison in rebuild fails, so a new view is made rather than the
    // old one refreshed.
    m_form.reset();
    rebuild();
}

void RecipeListScreen::setWindowWidthOverride(std::optional<double> width)
{
    m_windowWidthOverride = width;
    rebuild();
}

// The order matters: the feed follows the controller's effective cookbook, and updateCanAdd asks
// for the same id, so both would work with the previous cookbook if the controller were told last.
void RecipeListScreen::sync()
{
    m_controller->setSelectedCookbookId(m_context.cookbooks().selectedCookbookId().value());
    m_feed->sync();
    updateCanAdd();
}

// A cookbook that is not shared can be added to without asking further; a shared one needs the
// right to edit it. It is asked again on each sync and on each new collaboration revision, since
// that right can change while the list is open.
void RecipeListScreen::updateCanAdd()
{
    const QString cookbook = m_controller->effectiveCookbookId();
    const CollabService& collab = m_context.collab();
    m_controller->setCanAdd(!collab.isCollabCookbook(cookbook) || collab.canEditCookbook(cookbook));
}

// Judged by the width of the whole window, not of this widget, so that the layout does not depend
// on how much room the shell leaves the list. An override replaces the window's width.
bool RecipeListScreen::isDesktop() const
{
    const QWidget* win = window();
    const double width = m_windowWidthOverride.value_or(win ? win->width() : this->width());
    return Responsive::useExpandedSidebar(ResponsiveContext{width, 0, std::nullopt});
}

double RecipeListScreen::contentWidth() const
{
    const QWidget* win = window();
    const double width = m_windowWidthOverride.value_or(win ? win->width() : this->width());
    std::optional<double> shell;
    // Under an override the shell's measured width is left out, since it belongs to the real
    // window and would not fit the width that was set.
    if (const auto metrics = ShellMetrics::of(this); metrics && !m_windowWidthOverride)
        shell = metrics->contentWidth;
    return Responsive::contentWidth(ResponsiveContext{width, 0, shell});
}

// Null before the first view is made, so callers that can run that early have to test it.
RecipeListBody* RecipeListScreen::body() const
{
    if (auto* desktop = qobject_cast<RecipeListDesktopView*>(m_view))
        return desktop->body();
    if (auto* touch = qobject_cast<RecipeListTouchView*>(m_view))
        return touch->body();
    return nullptr;
}

// Mended: the subtitle names the cookbook this list shows, which is the selected one only when
// the route gave none.
QString RecipeListScreen::cookbookName() const
{
    // The pointer is null while there is no list of cookbooks to read; the name is then empty, as
    // it is for an id the list does not contain. The watch on the cookbooks redraws once they
    // arrive.
    const auto* cookbooks = m_context.cookbooks().cookbooks().value().valueOrNull();
    if (!cookbooks)
        return {};
    const QString id = m_controller->effectiveCookbookId();
    for (const Cookbook& cookbook : *cookbooks) {
        if (cookbook.id == id)
            return cookbook.name;
    }
    return {};
}

void RecipeListScreen::setSearchText(const QString& text)
{
    m_searchText = text;
    m_controller->setQuery(text);
}

AppRefreshIndicator::Account RecipeListScreen::refreshAccount() const
{
    return m_account;
}

// Describes what a view is built for; rebuild makes a new one only when this differs. The pane
// counts on the desktop alone and the selection on touch alone: starting a selection on the
// desktop leaves the form equal and merely refreshes the view.
RecipeListScreen::Form RecipeListScreen::currentForm() const
{
    Form form;
    form.desktop = isDesktop();
    form.paneOpen = form.desktop && m_controller->isPaneOpen();
    form.selecting = !form.desktop && m_controller->isSelecting();
    return form;
}

// Serves each change, from new rows to a resize. With an equal form the current view is only
// refreshed, which keeps the widget itself; otherwise the new view takes the old one's place in
// the layout.
void RecipeListScreen::rebuild()
{
    // The controller learns of the width before currentForm asks whether its pane is open, so the
    // form is not worked out from an outdated layout.
    m_controller->setTwoPane(isDesktop() && Responsive::useTwoPane(ResponsiveContext{
        m_windowWidthOverride.value_or(window() ? window()->width() : width()), 0,
        m_windowWidthOverride ? std::nullopt : std::optional(contentWidth())}));
    const Form form = currentForm();
    if (m_view && m_form == form) {
        if (auto* desktop = qobject_cast<RecipeListDesktopView*>(m_view))
            desktop->refresh();
        else if (auto* touch = qobject_cast<RecipeListTouchView*>(m_view))
            touch->refresh();
        return;
    }
    // Read before the old view is hidden, because hiding it takes the focus away from the widgets
    // inside.
    const bool hadFocus = m_view && m_view->isAncestorOf(QApplication::focusWidget());
    m_form = form;
    QWidget* next = form.desktop ? static_cast<QWidget*>(new RecipeListDesktopView(*this, form.paneOpen, this))
                                 : new RecipeListTouchView(*this, this);
    if (m_view) {
        layout()->replaceWidget(m_view, next);
        m_view->hide();
        // Not deleted at once: the change may come from an event handler inside the old view, such
        // as a long press that starts a selection, and that handler still has to return.
        m_view->deleteLater();
    } else {
        layout()->addWidget(next);
    }
    m_view = next;
    m_view->show();
    // Without this the keyboard focus would be lost with the old view. body looks at m_view, so
    // the new view has to be stored there first.
    if (form.desktop && (hadFocus || isVisible()))
        body()->setFocus();
}

// Runs on each step of a drag, but a new view is made only when the width crosses a limit that
// changes the form.
void RecipeListScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    rebuild();
}

void RecipeListScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    rebuild();
    if (isDesktop() && body())
        body()->setFocus();
}

// On the desktop the list takes the focus first, so that keys pressed next go to it, and the held
// modifier keys are passed along for the controller to judge the click. Touch has no modifiers and
// uses the plain tap.
void RecipeListScreen::pick(const QString& recipeId)
{
    if (isDesktop()) {
        if (RecipeListBody* holder = body())
            holder->setFocus();
        m_controller->click(recipeId, QGuiApplication::keyboardModifiers());
    } else {
        m_controller->tap(recipeId);
    }
}

void RecipeListScreen::longPress(const QString& recipeId)
{
    if (isDesktop())
        return;
    // Asked before the controller hears of the press, since the press may itself start the
    // selection; the haptic tick is given only when none was running.
    if (!m_controller->isSelecting())
        m_context.haptics().selectionClick();
    m_controller->longPress(recipeId);
}

// Writes the opposite of the flag in the shown list, so an id that a filter has hidden meanwhile
// does nothing. The new state is not set here but comes back through the feed.
void RecipeListScreen::toggleFavorite(const QString& recipeId)
{
    for (const RecipeSummary& recipe : m_controller->shown()) {
        if (recipe.id == recipeId) {
            // The lambda captures nothing: what it needs after the co_await is passed as
            // parameters, which live in the coroutine's own frame.
            [](QPointer<QWidget> from, RecipeDao& dao, QString id, bool favorite) -> QCoro::Task<void> {
                try {
                    co_await dao.toggleFavorite(id, favorite);
                } catch (...) {
                    error_report::toast(from, u"RecipeList", u"Favourite failed", std::current_exception());
                }
            }(QPointer<QWidget>(this), m_context.database().recipeDao(), recipeId, !recipe.isFavorite);
            return;
        }
    }
}

void RecipeListScreen::navigateTo(const QString& recipeId)
{
    // Opening marks the recipe viewed first; the recipe screen marks it again when it opens.
    [](QPointer<RecipeListScreen> self, RecipeDao& dao, QString id) -> QCoro::Task<void> {
        co_await dao.updateLastViewed(id);
        // The screen may have been closed during the write; then nothing is opened.
        if (!self)
            co_return;
        if (const auto nav = Navigator::of(self); nav && nav->router)
            nav->router->push(routeLocation(Route::Recipe, {id}));
    }(QPointer(this), m_context.database().recipeDao(), recipeId);
}

// The callbacks keep the id rather than the summary, which the feed may replace while the menu is
// open.
std::vector<ContextMenuItem> RecipeListScreen::contextItems(const RecipeSummary& recipe)
{
    const auto l10n = AppLocalizations::of(this);
    QPointer<RecipeListScreen> self(this);
    const QString id = recipe.id;
    std::vector<ContextMenuItem> items;
    items.push_back({icon("open_in_new"), l10n->actionView(), [self, id] {
        if (self)
            self->m_controller->openRecipe(id);
    }});
    items.push_back({icon("edit"), l10n->actionEdit(), [self, id] {
        if (!self)
            return;
        if (const auto nav = Navigator::of(self); nav && nav->router)
            nav->router->push(routeLocation(Route::RecipeEdit, {id}));
    }});
    items.push_back({icon(recipe.isFavorite ? "favorite" : "favorite_outlined"), l10n->bulkFavorite(), [self, id] {
        if (self)
            self->toggleFavorite(id);
    }});
    items.push_back({icon("content_copy"), l10n->copyLabel(), [self, id] {
        if (!self)
            return;
        [](RecipeDao& dao, QString id) -> QCoro::Task<void> {
            (void)co_await dao.duplicateRecipe(id);
        }(self->m_context.database().recipeDao(), id);
    }});
    // Fixed when the menu is built, so the action does what its label said even if the selection
    // changes before the tap.
    const bool selected = m_controller->isSelected(id);
    items.push_back({icon("check_circle"), selected ? l10n->selectionClear() : l10n->selectAction(), [self, id, selected] {
        if (!self)
            return;
        if (selected) {
            self->m_controller->toggleSelection(id);
        } else {
            self->m_controller->enterSelection(id);
            // The recipe also becomes the anchor, set after the selection has been entered with
            // it.
            self->m_controller->setAnchor(id);
        }
    }});
    ContextMenuItem remove{icon("delete_outlined"), l10n->actionDelete(), [self, id] {
        if (self)
            self->trashWithUndo(id);
    }};
    remove.destructive = true;
    items.push_back(std::move(remove));
    return items;
}

// Mended: a trash without confirmation is undone from its toast.
void RecipeListScreen::trashWithUndo(const QString& recipeId)
{
    [](QPointer<RecipeListScreen> self, RecipeDao& dao, QString id) -> QCoro::Task<void> {
        co_await dao.moveToTrash(id);
        if (!self)
            co_return;
        const auto l10n = AppLocalizations::of(self);
        // Undo captures the DAO and the id but not the screen, so it still works from a toast that
        // stays after the list is closed. The window is held by a QPointer for the same reason.
        AppSnackbar::successWithAction(self, l10n->countRecipesMovedToTrash(1), l10n->actionUndo(), [&dao, id] {
            [](RecipeDao& dao, QString id) -> QCoro::Task<void> { co_await dao.restoreRecipe(id); }(dao, id);
        }, l10n->actionView(), [window = QPointer<QWidget>(self->window())] { TrashScreen::openFrom(window); });
    }(QPointer(this), m_context.database().recipeDao(), recipeId);
}

void RecipeListScreen::trashActive(RecipeTrashPlan plan)
{
    [](QPointer<RecipeListScreen> self, RecipeDao& dao, RecipeTrashPlan plan) -> QCoro::Task<void> {
        co_await dao.moveToTrash(plan.recipeId);
        if (!self)
            co_return;
        // Told only after the write has succeeded, with the plan as it was when the trash was
        // asked for. If the write throws, neither this nor the toast is reached.
        self->m_controller->trashFinished(plan);
        const auto l10n = AppLocalizations::of(self);
        AppSnackbar::successWithAction(self, l10n->countRecipesMovedToTrash(1), l10n->actionUndo(),
            [&dao, id = plan.recipeId] {
                [](RecipeDao& dao, QString id) -> QCoro::Task<void> { co_await dao.restoreRecipe(id); }(dao, id);
            }, l10n->actionView(), [window = QPointer<QWidget>(self->window())] { TrashScreen::openFrom(window); });
    }(QPointer(this), m_context.database().recipeDao(), std::move(plan));
}

// The host gets callables for reading the selected ids and for leaving selection mode, so the bulk
// code needs no knowledge of this list's controller.
QCoro::Task<BulkActionOutcome> RecipeListScreen::runBulkAction(BulkAction action)
{
    RecipeListController* controller = m_controller.get();
    const BulkRecipeActions actions(BulkScreen::recipeList,
        makeBulkActionHost(this, m_context, [controller] { return controller->selectedIds(); },
            [controller] { controller->exitSelection(); }),
        m_context.database().database(), m_context.collab());
    return actions.run(action);
}

void RecipeListScreen::publishSelection(bool selecting, int count)
{
    // The publisher is made on the first selection change, when the screen stands inside a shell.
    // Outside one nothing is published, and the next change looks for the shell again.
    if (!m_publisher) {
        AppShell* shell = AppShell::of(this);
        if (!shell)
            return;
        QPointer<RecipeListScreen> self(this);
        m_publisher = new SelectionBarPublisher(this, shell->state().selectionBar, [self](int selected) {
            SelectionActionBar bar;
            bar.selectedCount = selected;
            // The count is set before this test, so a bar asked for after the screen is gone still
            // carries its number, but no actions.
            if (!self)
                return bar;
            const auto l10n = AppLocalizations::of(self);
            const auto action = [self](const char* glyph, const QString& label, BulkAction which) {
                return SelectionAction{icon(glyph), label, [self, which] {
                    if (self)
                        runDetached(self->runBulkAction(which));
                }, false};
            };
            bar.primaryActions = {action("category", l10n->bulkCategory(), BulkAction::setCategory),
                action("favorite_outlined", l10n->bulkFavorite(), BulkAction::favorite),
                action("content_copy", l10n->copyLabel(), BulkAction::copy)};
            bar.overflowActions = {action("restaurant", l10n->bulkCourse(), BulkAction::setCourse),
                action("drive_file_move_outlined", l10n->bulkMoveLabel(), BulkAction::move)};
            bar.destructiveAction = action("delete_outlined", l10n->bulkDeleteLabel(), BulkAction::remove);
            bar.destructiveAction.destructive = true;
            bar.onClear = [self] {
                if (self)
                    self->m_controller->exitSelection();
            };
            return bar;
        }, true);
    }
    m_publisher->selectionChanged(selecting, count);
}

void RecipeListScreen::showTagSheet()
{
    const TagsDao& tags = m_context.database().tagsDao();
    RecipeListController* controller = m_controller.get();
    // The sheet works on the screen's own controller, so a tag picked there narrows this list
    // directly.
    showAdaptiveSheet(this, [&tags, controller](QWidget* host) { return new RecipeTagSheet(tags, *controller, host); });
}

void RecipeListScreen::showSortMenu(QWidget* anchor)
{
    const auto l10n = AppLocalizations::of(this);
    std::vector<ContextMenuItem> items;
    QPointer<RecipeListScreen> self(this);
    // The entries follow kRecipeSortModes, so a mode missing from that array would not be offered,
    // even with a look of its own.
    for (RecipeSortMode mode : kRecipeSortModes) {
        const SortLook look = sortLook(mode);
        ContextMenuItem item{icon(look.icon), (l10n.get()->*look.label)(), [self, mode] {
            if (self)
                self->m_controller->setSortMode(mode);
        }};
        item.checked = mode == m_controller->sortMode();
        items.push_back(std::move(item));
    }
    ContextMenuStyle style;
    style.entryHeight = 36;
    showAnchoredMenu(anchor, items, style, 4);
}

void RecipeListScreen::showAddRecipeDialog()
{
    // The cookbook is read when the action runs: a list that follows the selection may have moved.
    showNewRecipeDialog(this, m_controller->effectiveCookbookId(), openImportSheet);
}

} // namespace quillmere

#include "moc_recipe_list_screen.cpp"
