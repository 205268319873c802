/*
 * Shows the trash and lets the user restore or permanently delete one recipe, a selection or the
 * whole trash. The constructor builds four stacked pages, then listens to the database's trash
 * watch. showList and showError pick the page and call updateChrome, which derives the title and
 * buttons from the selection, the model and the m_loaded and m_failed flags. eventFilter turns
 * mouse input on the list into taps, long presses and menus. Deletions ask first, then a coroutine
 * awaits the DAO and reports by snackbar; the model changes only when the watch delivers a new
 * list.
 */
#include "ui/screens/settings/trash_screen.h"

#include "database/app_database.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "theme/theme_context.h"
#include "ui/screens/settings/trash_list_model.h"
#include "ui/screens/settings/trash_recipe_delegate.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/recipe_cards/recipe_thumbnail_cache.h"
#include "ui/widgets/recipe_image.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "ui/widgets/wheel_forwarder.h"
#include "utils/clock.h"
#include "utils/responsive.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// The values double as page indexes in m_stack, so they must match the order in which the
// constructor inserts the pages.
enum TrashPage { TrashLoading, TrashFailed, TrashEmpty, TrashList };

// "Something went wrong: " and the error's catalogue text; its own text (SQL, paths) only to
// the log. The loading toast, if any, goes first.
void reportTrashFailure(const QPointer<TrashScreen>& self, QStringView step)
{
    AppSnackbar::dismiss();
    // std::current_exception() finds the error only while a catch block is running, so call this
    // from inside one. The failure is logged even when the screen is gone; only the message needs
    // a living screen.
    const QString text = error_report::logged(self.data(), u"Trash", step, std::current_exception());
    if (self)
        AppSnackbar::error(self, contextCatalogue(self.data())->somethingWentWrong(text));
}

} // namespace

TrashScreen::TrashScreen(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("trashScreen"));
    const auto l10n = contextCatalogue(parent);
    // Made before the delegate, which keeps a reference to it.
    m_thumbnails = std::make_unique<RecipeThumbnailCache>(RecipeImageServices::of(context), RecipeThumbnailCache::ownFoldersOf(context));

    auto* titleView = new QWidget(this);
    auto* titleRow = new QHBoxLayout(titleView);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(8);
    m_close = new ToolbarIconButton(QStringLiteral(":/icons/close.svg"), l10n->closeLabel(), [this] { deselectAll(); }, {}, titleView);
    m_close->setObjectName(QStringLiteral("trashCloseSelection"));
    m_title = new ElidedLabel(l10n->trashTitle(), {20, 700}, [](const AppColors& colors) { return colors.ink; }, 1, titleView);
    m_title->setObjectName(QStringLiteral("trashTitle"));
    titleRow->addWidget(m_close);
    titleRow->addWidget(m_title, 1);

    auto* actions = new QWidget(this);
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(4);
    m_selectAll = new ToolbarIconButton(QStringLiteral(":/icons/select_all.svg"), l10n->selectAll(), [this] { selectAll(); }, {}, actions);
    m_selectAll->setObjectName(QStringLiteral("trashSelectAll"));
    m_deselectAll = new ToolbarIconButton(QStringLiteral(":/icons/deselect.svg"), l10n->deselectAll(), [this] { deselectAll(); }, {}, actions);
    m_deselectAll->setObjectName(QStringLiteral("trashDeselectAll"));
    m_bulkRestore = new ToolbarIconButton(QStringLiteral(":/icons/history.svg"), l10n->trashRestore(), [this] { bulkRestore(); }, {}, actions);
    m_bulkRestore->setObjectName(QStringLiteral("trashBulkRestore"));
    m_bulkDelete = new ToolbarIconButton(QStringLiteral(":/icons/delete_forever_outlined.svg"), l10n->trashDeletePermanently(),
        [this] { confirmBulkDelete(); }, {}, actions);
    m_bulkDelete->setObjectName(QStringLiteral("trashBulkDelete"));
    m_emptyTrash = new QPushButton(l10n->trashEmptyTrash(), actions);
    m_emptyTrash->setObjectName(QStringLiteral("trashEmptyTrash"));
    m_emptyTrash->setProperty("variant", QStringLiteral("text"));
    m_emptyTrash->setCursor(Qt::PointingHandCursor);
    m_emptyTrash->setStyleSheet(QStringLiteral("QPushButton { color: %1; }").arg(appColors(parent).error.name()));
    connect(m_emptyTrash, &QPushButton::clicked, this, &TrashScreen::confirmEmptyTrash);
    for (QWidget* action : {static_cast<QWidget*>(m_selectAll), static_cast<QWidget*>(m_deselectAll),
             static_cast<QWidget*>(m_bulkRestore), static_cast<QWidget*>(m_bulkDelete), static_cast<QWidget*>(m_emptyTrash)})
        actionRow->addWidget(action);

    PageHeader::Parts parts;
    parts.titleView = titleView;
    m_back = new HeaderBackButton(guardedBackFrom, this);
    parts.backButton = m_back;
    parts.actions = {actions};
    auto* header = new PageHeader(std::move(parts), this);

    m_stack = new QStackedWidget(this);
    auto* loading = new QWidget(m_stack);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new ProgressRing(32, [](const AppColors& colors) { return colors.accent; }, loading), 0, Qt::AlignCenter);
    m_error = new QLabel(m_stack);
    m_error->setObjectName(QStringLiteral("trashError"));
    // Keeps QLabel from detecting markup in an error text and rendering it as rich text.
    m_error->setTextFormat(Qt::PlainText);
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    auto* empty = new EmptyState(QStringLiteral(":/icons/delete_outlined.svg"), l10n->trashEmpty(), l10n->trashEmptySubtitle(), {}, {}, m_stack);
    empty->setObjectName(QStringLiteral("trashEmptyState"));

    m_model = new TrashListModel(this);
    m_list = new QListView(m_stack);
    m_list->setObjectName(QStringLiteral("trashList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    // Lets the view measure one row and reuse the result, which holds because the delegate gives
    // every row the same height.
    m_list->setUniformItemSizes(true);
    // Selection lives in m_selection, not in the view's selection model, so the view must not
    // start a second one on clicks.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setModel(m_model);
    // The delegate refers to m_selection, the thumbnail cache and the context's clock without
    // owning them, so they must stay alive for as long as it paints.
    m_delegate = new TrashRecipeDelegate(m_selection, *m_thumbnails, [&clock = context.clock()] { return clock.nowLocal(); }, this);
    m_list->setItemDelegate(m_delegate);
    // Item views receive their mouse events on the viewport, not on the list widget, so the filter
    // has to sit there.
    m_list->viewport()->installEventFilter(this);
    connect(m_delegate, &TrashRecipeDelegate::restoreClicked, this, &TrashScreen::restoreRecipe);
    // A picture that finishes loading changes no model data, so the viewport is repainted by hand
    // and the delegate looks the picture up again.
    connect(m_thumbnails.get(), &RecipeThumbnailCache::pictureReady, m_list->viewport(), qOverload<>(&QWidget::update));

    m_longPress = new QTimer(this);
    m_longPress->setSingleShot(true);
    m_longPress->setInterval(kLongPressMs);
    // Fires only if the press was neither released nor moved to another row in time. Taking the id
    // out of m_pressedId also keeps the release that follows from counting as a tap.
    connect(m_longPress, &QTimer::timeout, this, [this] {
        const QString id = std::exchange(m_pressedId, QString());
        if (!id.isEmpty())
            longPressRecipe(id);
    });

    // Inserted in ascending enum order, because an index past the end would just append. The first
    // page inserted becomes the current one, so the loading ring shows until the first list or
    // error arrives.
    m_stack->insertWidget(TrashLoading, loading);
    m_stack->insertWidget(TrashFailed, m_error);
    m_stack->insertWidget(TrashEmpty, empty);
    m_stack->insertWidget(TrashList, m_list);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(header);
    page->addWidget(constrainWidth({}, m_stack, kMaxContentWidth), 1);

    // Comes after the widgets and the model, since both callbacks use the stack, the model and the
    // chrome.
    m_stream = context.database().recipeDao().watchTrash();
    m_stream->listen([this](const QList<TrashedRecipe>& recipes) { showList(recipes); },
        [this](const std::exception_ptr& error) { showError(error); });
    updateChrome();
}

TrashScreen::~TrashScreen() = default;

// The navigation of the window `from` is in, not of a pane inside it: the carrier is the window
// itself or the first widget in it that carries one (the root view, before any pane).
std::optional<Navigator> TrashScreen::windowNavigator(const QWidget* from)
{
    // A null `from`, for example a QPointer whose widget is gone, gives no navigator, and the
    // callers then do nothing.
    QWidget* window = from ? from->window() : nullptr;
    if (!window)
        return std::nullopt;
    if (std::optional<Navigator> navigator = Navigator::of(window); navigator && navigator->router)
        return navigator;
    // findChildren goes through the whole widget tree below the window. A navigator without a
    // router is passed over, since the callers push routes on it.
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (std::optional<Navigator> navigator = Navigator::of(child); navigator && navigator->router)
            return navigator;
    }
    return std::nullopt;
}

void TrashScreen::openFrom(const QPointer<QWidget>& from)
{
    if (const std::optional<Navigator> navigator = windowNavigator(from))
        navigator->router->push(routeLocation(Route::Trash));
}

QString TrashScreen::title() const
{
    return m_title->text();
}

void TrashScreen::showList(const QList<TrashedRecipe>& recipes)
{
    // Counts every delivery, also one that equals the list already shown.
    ++m_listsReceived;
    m_loaded = true;
    // A good list after an error ends the failed state, so the count and the Empty trash button
    // can return.
    m_failed = false;
    m_model->setRecipes(recipes);
    // Needs the new rows in the model, as it compares with their ids, and has to come before
    // updateChrome, which reads the selection's count.
    if (!recipes.isEmpty())
        m_selection.prune(m_model->ids());
    m_stack->setCurrentIndex(recipes.isEmpty() ? TrashEmpty : TrashList);
    updateChrome();
}

void TrashScreen::showError(const std::exception_ptr& error)
{
    // m_loaded and the old rows stay as they are; m_failed alone makes updateChrome leave out the
    // count and the Empty trash button.
    m_failed = true;
    m_error->setText(error_report::logged(this, u"Trash", u"Reading the trash", error));
    m_stack->setCurrentIndex(TrashFailed);
    updateChrome();
}

// Sets every title and button state from scratch, so it has to be called after each change to the
// selection, the model or the two flags. Calling it more often does no harm.
void TrashScreen::updateChrome()
{
    const auto l10n = contextCatalogue(this);
    const bool selecting = m_selection.selectMode();
    // False before the first list and after an error, when the model's row count says nothing
    // about the trash.
    const bool listed = m_loaded && !m_failed;
    const int count = m_model->rowCount();
    if (selecting)
        m_title->setText(l10n->trashSelectedCount(m_selection.count()));
    else if (listed && count > 0)
        m_title->setText(l10n->trashTitle() + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')'));
    else
        m_title->setText(l10n->trashTitle());
    m_back->setVisible(!selecting);
    m_close->setVisible(selecting);
    // Compares counts only, not ids. While selecting in a shown list, this decides which one of
    // Select all and Deselect all is visible.
    const bool allSelected = m_selection.count() == count;
    m_selectAll->setVisible(selecting && listed && !allSelected);
    m_deselectAll->setVisible(selecting && listed && allSelected);
    m_bulkRestore->setVisible(selecting);
    m_bulkDelete->setVisible(selecting);
    m_bulkRestore->setEnabled(m_selection.count() > 0);
    m_bulkDelete->setEnabled(m_selection.count() > 0);
    m_emptyTrash->setVisible(!selecting && listed && count > 0);
    // The delegate reads the selection while painting and the model sends no signal when it
    // changes, so without this the check circles and tints would stay stale.
    m_list->viewport()->update();
}

// Gives an empty string when the id is no longer listed, so callers take the title before they
// start work that removes the row.
QString TrashScreen::titleOf(const QString& id) const
{
    for (const TrashedRecipe& recipe : m_model->recipes()) {
        if (recipe.id == id)
            return recipe.title;
    }
    return {};
}

bool TrashScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_list->viewport())
        return QWidget::eventFilter(watched, event);
    // Away from any row indexAt gives an invalid index, whose data is empty, so an empty id means
    // that no row was hit.
    const auto idAt = [this](const QPoint& pos) { return m_list->indexAt(pos).data(TrashListModel::IdRole).toString(); };
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a left press on a row starts the long-press timer; other presses leave no id, so
        // their release can't count as a tap.
        m_pressedId = mouse->button() == Qt::LeftButton ? idAt(mouse->position().toPoint()) : QString();
        if (!m_pressedId.isEmpty())
            m_longPress->start();
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Must be read before stop(). The timer is inactive if the long press has fired or the
        // pointer has left the pressed row, and in both cases the release is no tap.
        const bool held = !m_longPress->isActive();
        m_longPress->stop();
        const QString id = std::exchange(m_pressedId, QString());
        // A right click opens the menu on release, at the row under the pointer, and does nothing
        // in select mode. The event ends here in either case.
        if (mouse->button() == Qt::RightButton) {
            if (const QString at = idAt(mouse->position().toPoint()); !at.isEmpty() && !m_selection.selectMode())
                showRecipeActions(at, mouse->globalPosition().toPoint());
            return true;
        }
        // A tap has to start and end on the same row. Anything else goes on to the view.
        if (held || id.isEmpty() || id != idAt(mouse->position().toPoint()))
            break;
        // A release on the restore button must reach the view, which passes it to the delegate's
        // editorEvent. If it were handled here, the menu would open and restoreClicked would never
        // be emitted.
        const QModelIndex index = m_list->indexAt(mouse->position().toPoint());
        if (!m_selection.selectMode() && TrashRecipeDelegate::restoreButtonRect(m_list->visualRect(index)).contains(mouse->position().toPoint()))
            break; // the delegate's restore button
        if (m_selection.selectMode())
            tapRecipe(id);
        else
            showRecipeActions(id, mouse->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseMove:
        // Moving to another row cancels the long press for good: coming back doesn't restart the
        // timer. Small movements within the row are allowed.
        if (m_longPress->isActive() && idAt(static_cast<QMouseEvent*>(event)->position().toPoint()) != m_pressedId)
            m_longPress->stop();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TrashScreen::tapRecipe(const QString& id)
{
    // Taps change the selection only in select mode; outside it eventFilter opens the menu
    // instead.
    if (!m_selection.selectMode())
        return;
    m_selection.toggle(id);
    updateChrome();
}

void TrashScreen::longPressRecipe(const QString& id)
{
    // Starts select mode with this recipe. When the mode is already on, a long press changes
    // nothing, and its release isn't taken as a tap either.
    if (m_selection.selectMode())
        return;
    m_selection.enter(id);
    updateChrome();
}

void TrashScreen::selectAll()
{
    m_selection.selectAll(m_model->ids());
    updateChrome();
}

void TrashScreen::deselectAll()
{
    m_selection.clear();
    updateChrome();
}

void TrashScreen::showRecipeActions(const QString& id, const QPoint& globalPos)
{
    const auto l10n = contextCatalogue(this);
    // The menu's callbacks run later, when the screen may already be gone, so they hold a QPointer
    // and check it.
    QPointer<TrashScreen> self(this);
    ContextMenuItem restore{QStringLiteral(":/icons/history.svg"), l10n->trashRestore(), [self, id] {
        if (self)
            self->restoreRecipe(id);
    }};
    ContextMenuItem remove{QStringLiteral(":/icons/delete_forever_outlined.svg"), l10n->trashDeletePermanently(), [self, id] {
        if (self)
            self->confirmPermanentDelete(id);
    }};
    remove.destructive = true;
    showAppContextMenu(this, globalPos, {std::move(restore), std::move(remove)});
}

void TrashScreen::restoreRecipe(const QString& id)
{
    // The title is looked up now, because a restored recipe leaves the list and the message shown
    // afterwards still needs it.
    restoreOne(QPointer(this), m_context.database().recipeDao(), id, titleOf(id));
}

void TrashScreen::bulkRestore()
{
    // Copied before deselectAll, which empties the selection.
    const QStringList ids = m_selection.ids();
    if (ids.isEmpty())
        return;
    deselectAll();
    restoreMany(QPointer(this), m_context.database().recipeDao(), ids);
}

void TrashScreen::confirmBulkDelete()
{
    const QStringList ids = m_selection.ids();
    if (ids.isEmpty())
        return;
    // The lambda captures nothing on purpose: it is a temporary that dies at the end of this
    // statement, while the coroutine goes on. Parameters are copied into the coroutine's own frame
    // and survive each co_await.
    [](QPointer<TrashScreen> self, QStringList ids) -> QCoro::Task<void> {
        const auto l10n = contextCatalogue(self.data());
        ChoiceDialogParts parts{l10n->trashDeletePermanently(), l10n->trashBulkDeleteConfirm(ids.size()), l10n->actionCancel(),
            l10n->actionDelete(), true, QStringLiteral(":/icons/delete_forever_outlined.svg")};
        const std::optional<bool> answer = co_await askChoice(self, std::move(parts));
        // Both a refusal and an empty answer differ from true, so only a clear yes goes on. The
        // screen can be closed while the dialog is open, hence the check of self before it is used
        // again.
        if (!self || answer != true)
            co_return;
        // What is selected now: a recipe that left the trash meanwhile dropped out.
        const QStringList chosen = self->m_selection.ids();
        self->deselectAll();
        co_await deleteMany(self, self->m_context.database().recipeDao(), chosen);
    }(QPointer(this), ids);
}

void TrashScreen::confirmPermanentDelete(const QString& id)
{
    // id and title are the coroutine's own copies, so they hold even if the recipe leaves the list
    // while the dialog is open.
    [](QPointer<TrashScreen> self, QString id, QString title) -> QCoro::Task<void> {
        const auto l10n = contextCatalogue(self.data());
        ChoiceDialogParts parts{l10n->trashDeletePermanently(), l10n->confirmDeleteMessage() + QStringLiteral("\n\n\"") + title + QLatin1Char('"'),
            l10n->actionCancel(), l10n->actionDelete(), true, QStringLiteral(":/icons/delete_forever_outlined.svg")};
        const std::optional<bool> answer = co_await askChoice(self, std::move(parts));
        if (!self || answer != true)
            co_return;
        co_await deleteOne(self, self->m_context.database().recipeDao(), id, title);
    }(QPointer(this), id, titleOf(id));
}

void TrashScreen::confirmEmptyTrash()
{
    [](QPointer<TrashScreen> self) -> QCoro::Task<void> {
        const auto l10n = contextCatalogue(self.data());
        ChoiceDialogParts parts{l10n->trashEmptyTrash(), l10n->trashEmptyConfirm(), l10n->actionCancel(), l10n->trashEmptyTrash(), true,
            QStringLiteral(":/icons/delete_forever_outlined.svg")};
        const std::optional<bool> answer = co_await askChoice(self, std::move(parts));
        if (!self || answer != true)
            co_return;
        // Takes no ids: what gets deleted is what the DAO finds in the trash at that moment, not
        // the rows seen when the dialog opened.
        co_await emptyAll(self, self->m_context.database().recipeDao());
    }(QPointer(this));
}

// Every coroutine a slot starts catches for itself: a failure dismisses the loading toast and
// says so, and never escapes into the event loop.
QCoro::Task<void> TrashScreen::restoreOne(QPointer<TrashScreen> self, RecipeDao dao, QString id, QString title)
{
    try {
        co_await dao.restoreRecipe(id);
    } catch (...) {
        reportTrashFailure(self, u"Restoring failed");
        co_return;
    }
    // The restore has been done by now; a closed screen only means that there is nowhere to show
    // the message.
    if (!self)
        co_return;
    // The action may be clicked much later. If the screen is gone by then, self is null,
    // windowNavigator returns nothing and the click has no effect.
    const auto l10n = contextCatalogue(self.data());
    AppSnackbar::persistentWithAction(self, l10n->trashRestoredMessage(title), l10n->actionView(), [self, id] {
        // Over the whole page area, also when the trash is open in the settings pane.
        if (const std::optional<Navigator> navigator = windowNavigator(self))
            navigator->router->push(routeLocation(Route::Recipe, {id}));
    });
}

QCoro::Task<void> TrashScreen::restoreMany(QPointer<TrashScreen> self, RecipeDao dao, QStringList ids)
{
    // The DAO is a by-value parameter, so the coroutine has its own copy and doesn't reach into
    // the screen while it waits.
    try {
        co_await dao.restoreRecipes(ids);
    } catch (...) {
        reportTrashFailure(self, u"Restoring failed");
        co_return;
    }
    if (self)
        AppSnackbar::success(self, contextCatalogue(self.data())->trashBulkRestored(ids.size()));
}

QCoro::Task<void> TrashScreen::deleteOne(QPointer<TrashScreen> self, RecipeDao dao, QString id, QString title)
{
    try {
        co_await dao.permanentlyDeleteRecipe(id);
    } catch (...) {
        reportTrashFailure(self, u"Deleting failed");
        co_return;
    }
    // No loading message was shown for a single recipe, so there is none to dismiss before this
    // one.
    if (self)
        AppSnackbar::info(self, contextCatalogue(self.data())->successDeleted());
}

QCoro::Task<void> TrashScreen::deleteMany(QPointer<TrashScreen> self, RecipeDao dao, QStringList ids)
{
    if (self)
        AppSnackbar::loading(self, contextCatalogue(self.data())->trashDeletingCount(ids.size()));
    try {
        co_await dao.permanentlyDeleteRecipes(ids);
    } catch (...) {
        reportTrashFailure(self, u"Deleting failed");
        co_return;
    }
    // Outside the check of self, so the loading message goes away even if the screen was closed
    // during the deletion.
    AppSnackbar::dismiss();
    if (self)
        AppSnackbar::info(self, contextCatalogue(self.data())->trashBulkDeleted(ids.size()));
}

QCoro::Task<void> TrashScreen::emptyAll(QPointer<TrashScreen> self, RecipeDao dao)
{
    // Shown before the first co_await, so it appears at once; success below and reportTrashFailure
    // each dismiss it.
    if (self)
        AppSnackbar::loading(self, contextCatalogue(self.data())->trashDeletingAllRecipes());
    try {
        co_await dao.emptyTrash();
    } catch (...) {
        reportTrashFailure(self, u"Emptying failed");
        co_return;
    }
    AppSnackbar::dismiss();
    if (self)
        AppSnackbar::info(self, contextCatalogue(self.data())->trashEmptied());
}

} // namespace quillmere

#include "moc_trash_screen.cpp"
