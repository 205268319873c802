/*
 * Shows the shopping page and turns gestures into controller calls. Data flows one way: a tap,
 * swipe or bar action changes the controller, the database or the selection notifier, and a
 * changed signal from the controller or the notifier runs rebuild(), which refreshes whichever of
 * the two layouts is showing, then the side panel and the selection bar. Width takes a second
 * path: resize and show events reach applyWidth(), which calls rebuild() when the wide breakpoint
 * was crossed and otherwise adjusts just the panel. Database work runs in coroutines that can
 * outlast the page, so after a wait they test a QPointer before touching it.
 */
#include "ui/screens/shopping/shopping_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/shopping_selection_notifier.h"
#include "providers/sync_notifier.h"
#include "router/app_router.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "services/collab/collab_service.h"
#include "services/ingredients/ingredient_parser.h"
#include "services/shopping/shopping_aisle_order.h"
#include "ui/screens/shopping/add_item_page.h"
#include "ui/screens/shopping/quick_add_panel.h"
#include "ui/screens/shopping/shopping_choice_sheet.h"
#include "ui/screens/shopping/shopping_desktop_item_list.h"
#include "ui/screens/shopping/shopping_desktop_view.h"
#include "ui/screens/shopping/shopping_header.h"
#include "ui/screens/shopping/shopping_item_editor.h"
#include "ui/screens/shopping/shopping_item_list_view.h"
#include "ui/screens/shopping/shopping_item_model.h"
#include "ui/screens/shopping/shopping_list_actions.h"
#include "ui/screens/shopping/shopping_selection_header.h"
#include "ui/screens/shopping/shopping_sharing_flows.h"
#include "ui/shell/app_shell.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_refresh_indicator.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/notice_box.h"
#include "ui/widgets/selection_bar/selection_bar_publisher.h"

#include "database/shopping_dao.h"
#include "providers/database_providers.h"
#include "services/account/auth_state.h"
#include "utils/diagnostics.h"
#include "utils/responsive.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVariantAnimation>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Builds a resource path from a bare file name: icon("list") gives ":/icons/list.svg".
QString icon(const char* name)
{
    return QStringLiteral(":/icons/") + QString::fromLatin1(name) + QStringLiteral(".svg");
}

// Kept out of the coroutines: GCC 12 mishandles string literals in their frames.
void logFailure(const QString& what)
{
    logLine(u"Shopping", what);
}

// Wraps the sync in a task that ends when the sync does, which is the form the refresh indicator's
// account callback returns.
QCoro::Task<void> fullSync(SyncNotifier* sync)
{
    auto running = sync->autoSync(true);
    co_await std::move(running);
}

} // namespace

// Takes the parts from the context and delegates, so both ways of construction share one setup.
ShoppingScreen::ShoppingScreen(AppContext& context, QWidget* parent)
    : ShoppingScreen(context, ShoppingScreenController::partsOf(context), parent)
{
}

// The order of the body matters: helpers first, then the widgets that call them, then the signals,
// and the controller's start last.
ShoppingScreen::ShoppingScreen(AppContext& context, ShoppingScreenController::Parts parts, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_controller(std::make_unique<ShoppingScreenController>(std::move(parts)))
    , m_model(std::make_unique<ShoppingItemModel>())
{
    setObjectName(QStringLiteral("shoppingScreen"));
    // The sharing flows come before the list actions, which receive a reference to them; build()
    // may in turn hand both to the wide view.
    m_sharing = std::make_unique<ShoppingSharingFlows>(this, *m_controller, m_context);
    QPointer<ShoppingScreen> self(this);
    m_listActions = std::make_unique<ShoppingListActions>(this, *m_controller, m_context, *m_sharing, [self](bool pasteFirst) {
        if (self)
            self->openAddPage(pasteFirst);
    });
    // The default editor gets the screen as a plain QWidget and casts it back, so it holds no
    // pointer of its own. setItemEditor() can replace it later.
    m_itemEditor = [](QWidget* screen, const ShoppingListItem& item) {
        if (auto* self = qobject_cast<ShoppingScreen*>(screen))
            self->openItemEditor(item);
    };
    // This already draws once: build() ends in applyWidth(), which finds m_wideShown unset and
    // calls rebuild(). The helpers above must exist by now.
    build();
    // Connected before start(), so a change the controller signals while starting is drawn too.
    connect(m_controller.get(), &ShoppingScreenController::changed, this, &ShoppingScreen::rebuild);
    connect(&m_context.shoppingSelection().state(), &ChangeNotifier::changed, this, &ShoppingScreen::rebuild);
    // Filtering on the application shows the page key events meant for other widgets as well,
    // wherever the focus is. takesBackKey() narrows them down again.
    qApp->installEventFilter(this);
    m_controller->start();
    // Draws the state as it stands after start(), whether or not a changed signal came.
    rebuild();
}

ShoppingScreen::~ShoppingScreen()
{
    // Qt would drop a destroyed filter by itself, but the members go first. Removing it here keeps
    // eventFilter() from reading them while they are being destroyed.
    qApp->removeEventFilter(this);
}

// Creates the narrow layout and its connections once. The wide view is left to rebuild(), which
// makes it the first time it is needed, and the empty state to rebuildEmptyState(), which needs to
// know whether the list can be edited.
void ShoppingScreen::build()
{
    const auto l10n = contextCatalogue(parentWidget() ? parentWidget() : this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_narrow = new QWidget(this);
    m_narrow->setObjectName(QStringLiteral("shoppingNarrow"));
    outer->addWidget(m_narrow, 1);
    auto* narrowRow = new QHBoxLayout(m_narrow);
    narrowRow->setContentsMargins(0, 0, 0, 0);
    narrowRow->setSpacing(0);
    auto* columnHost = new QVBoxLayout;
    columnHost->setContentsMargins(0, 0, 0, 0);
    narrowRow->addLayout(columnHost, 1);
    m_column = new QWidget(m_narrow);
    m_column->setObjectName(QStringLiteral("shoppingColumn"));
    // A widget aligned in a box layout gets its preferred width instead of the full width, so
    // applyPanel() sets a minimum width to stretch the column and applyWidth() sets the maximum.
    columnHost->addWidget(m_column, 1, Qt::AlignHCenter);
    m_panelHolder = new QWidget(m_narrow);
    m_panelHolder->setObjectName(QStringLiteral("shoppingQuickAddHolder"));
    // Width 0 is the closed state; applyPanel() animates from here.
    m_panelHolder->setFixedWidth(0);
    auto* holderLayout = new QHBoxLayout(m_panelHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->setSpacing(0);
    narrowRow->addWidget(m_panelHolder);
    m_columnLayout = new QVBoxLayout(m_column);
    m_columnLayout->setContentsMargins(0, 0, 0, 0);
    m_columnLayout->setSpacing(0);

    m_header = new ShoppingHeader(m_context.networkImages(), m_context.buildSettings().apiBaseUrl,
        {[this](ShoppingGroupMode mode) { m_controller->setGroupMode(mode); }, [this] { m_listActions->showListSwitcher(); },
            [this] { m_sharing->showShareSheet(); }, [this] { m_listActions->showMoreOptions(); }},
        this);
    m_columnLayout->addWidget(m_header);
    // Held as a pointer so the lambdas below capture the notifier itself and not the screen.
    ShoppingSelectionNotifier* selection = &m_context.shoppingSelection();
    m_selectionHeader = new ShoppingSelectionHeader([selection] { selection->clear(); }, this);
    m_selectionHeader->hide();
    m_columnLayout->addWidget(m_selectionHeader);
    auto* bannerRow = new QVBoxLayout;
    bannerRow->setContentsMargins(16, 0, 16, 8);
    bannerRow->setSpacing(0);
    m_checkBanner = new NoticeBox(icon("check_circle_outlined"), l10n->shoppingCollabCheckOnly(), this);
    m_viewBanner = new NoticeBox(icon("visibility_outlined"), l10n->shoppingCollabViewOnly(), this);
    for (NoticeBox* banner : {m_checkBanner, m_viewBanner}) {
        banner->setObjectName(QStringLiteral("shoppingCollabBanner"));
        banner->hide();
        bannerRow->addWidget(banner);
    }
    m_columnLayout->addLayout(bannerRow);

    m_body = new QStackedWidget(this);
    m_list = new ShoppingItemListView(*m_model, m_body);
    SyncNotifier* sync = &m_context.sync();
    const AuthNotifier* auth = &m_context.auth();
    // The sign-in state is asked through a callback, so signing in or out later needs no new
    // indicator.
    AppRefreshIndicator::Account account{[auth] { return auth->value().isSignedIn(); }, [sync] { return fullSync(sync); }};
    m_refresh = new AppRefreshIndicator(m_list, {}, std::move(account), m_body);
    m_body->addWidget(m_refresh);
    m_columnLayout->addWidget(m_body, 1);

    connect(m_list, &ShoppingItemListView::tickTapped, this, &ShoppingScreen::tapTick);
    connect(m_list, &ShoppingItemListView::rowTapped, this, &ShoppingScreen::tapRow);
    connect(m_list, &ShoppingItemListView::longPressed, this, &ShoppingScreen::longPress);
    connect(m_list, &ShoppingItemListView::swipedAway, this, &ShoppingScreen::swipeAway);
    // Goes straight to the notifier; its changed signal then brings the new selection back through
    // rebuild().
    connect(m_list, &ShoppingItemListView::selectToggled, this, [selection](const QString& id) { selection->toggle(id); });
    connect(m_list, &ShoppingItemListView::recipeOpened, this, &ShoppingScreen::openRecipe);
    connect(m_list, &ShoppingItemListView::deleteCheckedTapped, this, [this] {
        if (!m_controller->canEdit())
            return;
        // The list id is read at the tap, so switching lists while the delete runs does not
        // redirect it.
        ShoppingDao& dao = m_controller->shopping();
        const QString listId = m_controller->currentListId();
        // The lambda captures nothing on purpose. Captures live in the lambda object, which is
        // gone once this statement ends, while parameters are copied into the coroutine's frame
        // and survive its suspension; the DAO is passed by reference and is not copied.
        [](ShoppingDao& dao, QString listId) -> QCoro::Task<void> {
            try {
                co_await dao.deleteCheckedItems(listId);
            } catch (...) {
                logFailure(QStringLiteral("Delete checked failed"));
            }
        }(dao, listId);
    });
    // Comes last because it uses the column and header and can run a whole rebuild().
    applyWidth();
}

// Replaces the empty state when the right to edit changes, since the button and its action are
// given at construction. m_emptyState starts unset, so the first call creates the widget for
// either value.
void ShoppingScreen::rebuildEmptyState(bool canEdit)
{
    if (m_emptyState == canEdit)
        return;
    m_emptyState = canEdit;
    const auto l10n = contextCatalogue(this);
    // Must be read before removeWidget(), which makes the stack switch to another page; the flag
    // lets the replacement take over the place of the old one.
    const bool wasShown = m_empty && m_body->currentWidget() == m_empty;
    if (m_empty) {
        m_body->removeWidget(m_empty);
        // Deferred deletion, because the old widget may still be handling an event, such as a
        // click on its own button.
        m_empty->deleteLater();
    }
    QPointer<ShoppingScreen> self(this);
    m_empty = canEdit ? new EmptyState(icon("shopping_cart_outlined"), l10n->shoppingEmpty(),
                            l10n->shoppingEmptySubtitle(), l10n->addFirstItem(), [self] {
                                if (self)
                                    self->openQuickAdd();
                            }, m_body)
                      : new EmptyState(icon("shopping_cart_outlined"), l10n->shoppingEmpty(),
                            l10n->shoppingEmptySubtitle(), {}, {}, m_body);
    m_empty->setObjectName(QStringLiteral("shoppingEmptyState"));
    m_body->addWidget(m_empty);
    if (wasShown)
        m_body->setCurrentWidget(m_empty);
}

double ShoppingScreen::layoutWidth() const
{
    // Measures the window and not the page, so the space the shell takes beside the page does not
    // move the breakpoints. The override wins over both.
    return m_windowWidthOverride.value_or(window() ? window()->width() : this->width());
}

bool ShoppingScreen::isWide() const
{
    return layoutWidth() >= Responsive::kExpandedSidebarWidth;
}

ShoppingDesktopView* ShoppingScreen::desktopView() const
{
    // isHidden() reads the explicit hide flag and not what is on screen, so the wide view is still
    // returned while the whole page is covered or not yet shown.
    return m_desktop && !m_desktop->isHidden() ? m_desktop : nullptr;
}

bool ShoppingScreen::addsOnThePage() const
{
    return layoutWidth() < Responsive::kNavRailWidth;
}

// Gives the header an empty function when the list cannot be edited and brings the empty state in
// line with the same right.
void ShoppingScreen::applyAddAction()
{
    const bool canAdd = m_controller->canEdit();
    QPointer<ShoppingScreen> self(this);
    m_header->setAddAction(canAdd ? std::function<void()>([self] {
        if (self)
            self->openQuickAdd();
    })
                                  : std::function<void()>());
    rebuildEmptyState(canAdd);
}

void ShoppingScreen::openQuickAdd()
{
    // The right is tested again here, since callers may hold an action handed out before it
    // changed.
    if (!m_controller->canEdit())
        return;
    if (addsOnThePage()) {
        openAddPage();
        return;
    }
    // In the wide layout this just remembers the wish: applyPanel() shows nothing there, and the
    // panel appears if the window later shrinks into the middle range with the flag still set.
    m_quickAddOpen = true;
    applyPanel();
}

void ShoppingScreen::closeQuickAdd()
{
    m_quickAddOpen = false;
    applyPanel();
}

QuickAddPanel* ShoppingScreen::quickAddPanel() const
{
    // Asks for visibility relative to this screen, so the answer does not depend on whether the
    // page itself is on screen, but is null when the narrow layout is hidden.
    return m_panel && !m_panel->isHidden() && m_panelHolder->isVisibleTo(this) ? m_panel.data() : nullptr;
}

// Brings the panel in line with the flag, the right to edit, the width and the current list. It is
// called after each rebuild and on resizes, so it must cost little when nothing changed.
void ShoppingScreen::applyPanel()
{
    const double width = layoutWidth();
    // The range includes its lower bound and excludes its upper one, matching addsOnThePage() and
    // isWide(): each width has exactly one way to add.
    const bool shown = m_quickAddOpen && m_controller->canEdit() && width >= Responsive::kNavRailWidth
        && width < Responsive::kExpandedSidebarWidth;
    const QString listId = m_controller->currentListId();
    // One panel per list: another list starts with an empty history.
    if (m_panel && (!shown || m_panel->listId() != listId)) {
        // Deleted at once and not later, so the holder never lays out an old and a new panel side
        // by side. This is why the panel's close callback below must not get here directly.
        delete m_panel;
        m_panel = nullptr;
    }
    if (shown && !m_panel) {
        QPointer<ShoppingScreen> self(this);
        QPointer<ShoppingScreenController> controller(m_controller.get());
        m_panel = new QuickAddPanel(m_context,
            {listId, m_controller->userMappings(), [self] {
                 // The panel asks to be closed from within its own code, and closeQuickAdd()
                 // deletes it. The zero timer lets that call return first; the second check covers
                 // a page gone in between.
                 if (self)
                     QTimer::singleShot(0, self, [self] {
                         if (self)
                             self->closeQuickAdd();
                     });
             },
                [controller] {
                    if (controller)
                        controller->loadUserMappings();
                }},
            m_panelHolder);
        m_panelHolder->layout()->addWidget(m_panel);
        m_panel->show();
    }
    // Runs for an existing panel too, so mappings that changed since it was made reach it.
    if (m_panel)
        m_panel->setUserMappings(m_controller->userMappings());
    // A closed panel has target 0. For the column's minimum below, a page 800 px wide with a 300
    // px panel gives min(760, 500) = 500; without the panel it gives min(760, 800) = 760.
    const int target = shown ? QuickAddPanel::widthFor(width) : 0;
    // The column keeps what the panel leaves of the page.
    m_column->setMinimumWidth(std::min<int>(kColumnMaxWidth, std::max(0, this->width() - target)));
    // Both widths are compared because setFixedWidth() changes the minimum at once, while the real
    // width follows with the layout. Without this return each resize would start another
    // animation.
    if (m_panelHolder->width() == target && m_panelHolder->minimumWidth() == target)
        return;
    // The panel's place grows or shrinks in 220 ms; the panel itself is there at once.
    auto* animation = new QVariantAnimation(m_panelHolder);
    animation->setDuration(kPanelAnimationMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    // The minimum is the width last set by setFixedWidth(), so a panel reversed halfway starts
    // from where it stands.
    animation->setStartValue(m_panelHolder->minimumWidth());
    animation->setEndValue(target);
    QPointer<QWidget> holder(m_panelHolder);
    connect(animation, &QVariantAnimation::valueChanged, m_panelHolder, [holder](const QVariant& value) {
        if (holder)
            holder->setFixedWidth(value.toInt());
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ShoppingScreen::openAddPage(bool pasteFirst)
{
    if (!m_controller->canEdit())
        return;
    // The callback holds the controller weakly, so mappings saved after this screen is gone are
    // not reported to a dead object.
    QPointer<ShoppingScreenController> controller(m_controller.get());
    AddItemPage::push(this, m_context,
        {m_controller->currentListId(), m_controller->userMappings(), [controller] {
             if (controller)
                 controller->loadUserMappings();
         },
            pasteFirst, {}});
}

// Used by the wide view, so an editor given through setItemEditor() serves both layouts.
void ShoppingScreen::editItem(const ShoppingListItem& item)
{
    if (m_itemEditor)
        m_itemEditor(this, item);
}

void ShoppingScreen::openItemEditor(const ShoppingListItem& item)
{
    QPointer<ShoppingScreenController> controller(m_controller.get());
    ShoppingItemEditor::Services services{m_controller->shopping(), m_context.database().shoppingCategories(),
        [controller](const QString& id, const QString& name, const QString& category) {
            if (controller)
                controller->onItemCategoryChanged(id, name, category);
        },
        [controller]() -> QCoro::Task<QList<ShoppingList>> {
            // With the controller gone the editor gets an empty list of targets, not an error.
            if (!controller)
                co_return QList<ShoppingList>{};
            auto reading = controller->moveTargets();
            co_return co_await std::move(reading);
        },
        QPointer<QWidget>(this)};
    ShoppingItemEditor::show(this, std::move(services), item, m_controller->userMappings());
}

// Refreshes just the layout being shown. The other one goes stale, which is fine because crossing
// the breakpoint always leads back here through applyWidth().
void ShoppingScreen::rebuild()
{
    const bool wide = isWide();
    // Made on first need and then kept, so narrowing and widening the window again reuses the same
    // view.
    if (wide && !m_desktop) {
        QPointer<ShoppingScreen> self(this);
        m_desktop = new ShoppingDesktopView(m_context, *m_controller, *m_listActions, *m_sharing,
            {[self](const ShoppingListItem& item) {
                 if (self)
                     self->editItem(item);
             },
                [self](const QString& recipeId) {
                    if (self)
                        self->openRecipe(recipeId);
                }},
            this);
        static_cast<QVBoxLayout*>(layout())->addWidget(m_desktop, 1);
    }
    // m_wideShown starts unset and so differs from both values: the first pass always sets the
    // visibility.
    if (m_wideShown != wide) {
        m_wideShown = wide;
        // The list, the ticks and the selection are the controller's; only the drawing moves.
        m_narrow->setVisible(!wide);
        if (m_desktop)
            m_desktop->setVisible(wide);
    }
    // Switching to a list that cannot be edited closes quick add for good. On an editable list the
    // flag stays, and applyPanel() swaps in a panel for the new list.
    if (m_shownListId != m_controller->currentListId()) {
        m_shownListId = m_controller->currentListId();
        if (!m_controller->canEdit())
            m_quickAddOpen = false;
    }
    if (wide)
        m_desktop->refresh();
    else
        rebuildNarrow();
    applyPanel();
    publishSelection();
}

void ShoppingScreen::rebuildNarrow()
{
    const ShoppingScreenController& c = *m_controller;
    const ShoppingSelectionNotifier& selection = m_context.shoppingSelection();
    const bool selecting = !selection.isEmpty();
    const bool canEdit = c.canEdit();
    const QList<ShoppingListItem> open = c.openItems();
    const QList<ShoppingListItem> checked = c.checkedItems();

    m_header->setState({c.currentListName(), int(open.size()), c.otherListsOpenCount(), c.groupMode(),
        c.currentMembers(), canEdit});
    m_header->setVisible(!selecting);
    m_selectionHeader->setVisible(selecting);
    if (selecting)
        m_selectionHeader->setCount(int(selection.ids().size()));

    // While selecting, no permission is taken, which hides both banners. Otherwise "check" shows
    // the first banner and any other value the second, never both.
    const std::optional<QString> permission = selecting ? std::nullopt : c.bannerPermission();
    const bool ticksOnly = permission && *permission == u"check";
    m_checkBanner->setVisible(permission && ticksOnly);
    m_viewBanner->setVisible(permission && !ticksOnly);

    m_model->setPermissions(canEdit, c.canCheck());
    m_model->setSelection(selection.ids());
    // The last field of the input, recipesByTitle, is left at false, so recipe groups here follow
    // their first item.
    m_model->setRows(m_builder.build({open, checked, c.groupMode(), c.categories(), c.userMappings(),
        c.pendingTicks(), c.recipeTitles()}));
    // Must precede the next line, since on the first pass it creates m_empty.
    applyAddAction();
    m_body->setCurrentWidget(open.isEmpty() && checked.isEmpty() ? static_cast<QWidget*>(m_empty) : m_refresh);
}

// Sets the column's limit, then decides how much to redraw. Going from 950 to 850 px, m_wideShown
// is true and isWide() false, so rebuild() swaps the layouts; from 850 to 800 px just the panel is
// adjusted.
void ShoppingScreen::applyWidth()
{
    const double width = layoutWidth();
    if (width < 600)
        m_column->setMaximumWidth(QWIDGETSIZE_MAX);
    else
        m_column->setMaximumWidth(kColumnMaxWidth);
    if (!m_header)
        return;
    if (m_wideShown != isWide())
        rebuild();
    else
        applyPanel();
}

void ShoppingScreen::setWindowWidthOverride(std::optional<double> width)
{
    m_windowWidthOverride = width;
    applyWidth();
}

void ShoppingScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyWidth();
}

void ShoppingScreen::showEvent(QShowEvent* event)
{
    // Being shown is the chance to find the shell if the page was built before it was placed
    // inside one; publishSelection() gives up quietly until then.
    QWidget::showEvent(event);
    applyWidth();
    publishSelection();
}

NoticeBox* ShoppingScreen::banner() const
{
    // isHidden() again reads the explicit flag, so a banner counts as shown even while the page is
    // off screen.
    if (!m_checkBanner->isHidden())
        return m_checkBanner;
    return m_viewBanner->isHidden() ? nullptr : m_viewBanner;
}

QWidget* ShoppingScreen::published() const
{
    return m_publisher ? m_publisher->published() : nullptr;
}

void ShoppingScreen::publishSelection()
{
    const int count = int(m_context.shoppingSelection().ids().size());
    // The publisher is made once, on the first call that finds a shell; later calls just report
    // the new count.
    if (!m_publisher) {
        AppShell* shell = AppShell::of(this);
        if (!shell)
            return;
        QPointer<ShoppingScreen> self(this);
        m_publisher = new SelectionBarPublisher(this, shell->state().selectionBar, [self](int selected) {
            SelectionActionBar bar;
            bar.selectedCount = selected;
            if (!self)
                return bar;
            const auto l10n = contextCatalogue(self);
            // Pairs a label with a member function. The returned task is dropped: a QCoro task
            // starts at once and keeps running without its Task object.
            const auto action = [self](const char* glyph, const QString& label, QCoro::Task<void> (ShoppingScreen::*run)()) {
                return SelectionAction{icon(glyph), label, [self, run] {
                    if (self)
                        ((*self).*run)();
                }, false};
            };
            bar.primaryActions = {action("check_box_outlined", l10n->shoppingMarkBought(), &ShoppingScreen::bulkToggleChecked),
                action("drive_file_move_outlined", l10n->shoppingMoveToList(), &ShoppingScreen::bulkMoveToList),
                action("label_outlined", l10n->shoppingSelectCategory(), &ShoppingScreen::bulkChangeCategory)};
            bar.destructiveAction = action("delete_outlined", l10n->actionDelete(), &ShoppingScreen::bulkDelete);
            bar.destructiveAction.destructive = true;
            bar.onClear = [self] {
                if (self)
                    self->m_context.shoppingSelection().clear();
            };
            return bar;
        }, true);
    }
    m_publisher->selectionChanged(count > 0, count);
}

// In the narrow layout a row that is checked or still pending is unticked, so a second tap within
// the grace period takes the tick back. An id no longer in the model does nothing.
void ShoppingScreen::tapTick(const QString& itemId)
{
    if (ShoppingDesktopView* view = desktopView()) {
        view->toggle(itemId);
        return;
    }
    const ShoppingItemRow* row = m_model->rowAt(m_model->rowOf(itemId));
    if (!row || row->isLabel() || !m_controller->canCheck())
        return;
    if (row->item.isChecked || row->pending)
        m_controller->onItemUnchecked(itemId);
    else
        m_controller->onItemChecked(itemId);
}

// The order of the tests decides what a tap means: with a selection it toggles the row, else it
// edits if editing is allowed, else it ticks if ticking is allowed.
void ShoppingScreen::tapRow(const QString& itemId)
{
    const ShoppingItemRow* row = m_model->rowAt(m_model->rowOf(itemId));
    if (!row || row->isLabel())
        return;
    if (!m_context.shoppingSelection().isEmpty()) {
        m_context.shoppingSelection().toggle(itemId);
        return;
    }
    if (m_controller->canEdit()) {
        if (m_itemEditor)
            m_itemEditor(this, row->item);
        return;
    }
    if (m_controller->canCheck())
        tapTick(itemId);
}

void ShoppingScreen::longPress(const QString& itemId)
{
    if (m_controller->canEdit())
        m_context.shoppingSelection().add(itemId);
}

void ShoppingScreen::swipeAway(const QString& itemId)
{
    // Swipes are ignored while selecting, so a single row cannot be removed from under a pending
    // bulk action.
    if (!m_controller->canEdit() || !m_context.shoppingSelection().isEmpty())
        return;
    const ShoppingItemRow* row = m_model->rowAt(m_model->rowOf(itemId));
    if (!row || row->isLabel())
        return;
    // Copied, because the row pointer leads into the model, whose rows are replaced by the next
    // rebuild().
    const ShoppingListItem item = row->item;
    QPointer<ShoppingScreen> self(this);
    ShoppingScreenController* controller = m_controller.get();
    // The raw controller pointer is used just before the first suspension, while the screen is
    // surely alive; afterwards the code relies on self.
    [](QPointer<ShoppingScreen> self, ShoppingScreenController* controller, ShoppingListItem item) -> QCoro::Task<void> {
        ShoppingDao& dao = controller->shopping();
        QList<ShoppingListItem> deleted;
        try {
            auto deleting = dao.deleteItems({item.id});
            deleted = co_await std::move(deleting);
        } catch (...) {
            logFailure(QStringLiteral("Swipe delete failed"));
        }
        // An empty list means the delete failed or removed nothing. Either way there is nothing to
        // undo, so no toast appears.
        if (!self || deleted.isEmpty())
            co_return;
        const auto l10n = contextCatalogue(self);
        AppSnackbar::dismiss();
        AppSnackbar::persistentWithAction(self, l10n->shoppingNamedItemRemoved(parseIngredient(item.name).ingredientName),
            l10n->actionUndo(), undoRemoval(self, deleted));
    }(self, controller, item);
}

void ShoppingScreen::openRecipe(const QString& recipeId)
{
    if (const std::optional<Navigator> navigator = Navigator::of(this); navigator && navigator->router)
        navigator->router->push(routeLocation(Route::Recipe, {recipeId}));
}

QCoro::Task<void> ShoppingScreen::bulkToggleChecked()
{
    // Taken before the wait, since `this` may be gone when the coroutine resumes.
    QPointer<ShoppingScreen> self(this);
    const bool ok = co_await m_controller->bulkToggleChecked();
    if (!ok && self)
        AppSnackbar::error(self, contextCatalogue(self)->errorGeneric());
}

QCoro::Task<void> ShoppingScreen::bulkMoveToList()
{
    QPointer<ShoppingScreen> self(this);
    // Unset means the read failed, an empty list that there is no other list; each gets its own
    // message below.
    std::optional<QList<ShoppingList>> targets;
    try {
        auto reading = m_controller->moveTargets();
        targets = co_await std::move(reading);
    } catch (...) {
        logFailure(QStringLiteral("Lists for the move could not be read"));
    }
    if (!self)
        co_return;
    const auto l10n = contextCatalogue(self);
    if (!targets) {
        AppSnackbar::error(self, l10n->errorGeneric());
        co_return;
    }
    if (targets->isEmpty()) {
        AppSnackbar::info(self, l10n->shoppingNoOtherLists());
        co_return;
    }
    QList<ShoppingChoice> choices;
    for (const ShoppingList& list : *targets)
        choices.append({icon("list"), list.name, list.id});
    auto asking = ShoppingChoiceSheet::ask(self, l10n->shoppingMoveToList(), choices);
    const std::optional<QString> chosen = co_await std::move(asking);
    if (!self || !chosen)
        co_return;
    // The sheet returns just an id, so the name for the toast is looked up in the targets read
    // earlier.
    QString name;
    for (const ShoppingList& list : *targets) {
        if (list.id == *chosen)
            name = list.name;
    }
    auto moving = self->m_controller->bulkMoveToList(*chosen);
    const std::optional<int> moved = co_await std::move(moving);
    if (!self)
        co_return;
    if (!moved)
        AppSnackbar::error(self, l10n->errorGeneric());
    else
        AppSnackbar::success(self, l10n->shoppingMovedToList(name));
}

QCoro::Task<std::optional<QString>> ShoppingScreen::pickCategory()
{
    const auto l10n = contextCatalogue(this);
    QList<ShoppingChoice> choices;
    for (const ShoppingCategory& category : m_controller->categories()) {
        // "other" is skipped here and appended after the loop, so it appears once and last even if
        // the categories lack it: produce, other, dairy becomes produce, dairy, other.
        if (category.id != u"other")
            choices.append({ShoppingAisleOrder::categoryEmoji(category.id), category.name, category.id});
    }
    choices.append({QStringLiteral("📦"), l10n->shoppingOther(), QStringLiteral("other")});
    auto asking = ShoppingChoiceSheet::ask(this, l10n->shoppingSelectCategory(), choices);
    co_return co_await std::move(asking);
}

QCoro::Task<void> ShoppingScreen::bulkChangeCategory()
{
    QPointer<ShoppingScreen> self(this);
    auto picking = pickCategory();
    const std::optional<QString> picked = co_await std::move(picking);
    if (!self || !picked)
        co_return;
    auto writing = m_controller->bulkChangeCategory(*picked);
    const bool ok = co_await std::move(writing);
    if (!ok && self)
        AppSnackbar::error(self, contextCatalogue(self)->errorGeneric());
}

QCoro::Task<void> ShoppingScreen::bulkDelete()
{
    QPointer<ShoppingScreen> self(this);
    auto deleting = m_controller->bulkDelete();
    const std::optional<QList<ShoppingListItem>> deleted = co_await std::move(deleting);
    if (!self)
        co_return;
    const auto l10n = contextCatalogue(self);
    // Unset is a failure and gets an error; an empty list means nothing was removed and stays
    // silent.
    if (!deleted) {
        AppSnackbar::error(self, l10n->errorGeneric());
        co_return;
    }
    if (deleted->isEmpty())
        co_return;
    const QList<ShoppingListItem> rows = *deleted;
    AppSnackbar::successWithAction(self, l10n->shoppingItemsRemoved(rows.size()), l10n->actionUndo(),
        undoRemoval(self, rows));
}

std::function<void()> ShoppingScreen::undoRemoval(QPointer<ShoppingScreen> self, QList<ShoppingListItem> rows)
{
    // The toast can outlive the page, so the action keeps its own copy of the rows and a weak
    // pointer; with the page gone, Undo does nothing.
    return [self, rows] {
        if (!self)
            return;
        [](QPointer<ShoppingScreen> self, QList<ShoppingListItem> rows) -> QCoro::Task<void> {
            const bool ok = co_await self->m_controller->restore(rows);
            if (!ok && self)
                AppSnackbar::error(self, contextCatalogue(self)->errorGeneric());
        }(self, rows);
    };
}

bool ShoppingScreen::takesBackKey(const QObject* watched, const QKeyEvent& key) const
{
    // Without a selection, or with the page hidden, the keys keep their usual meaning, so Back
    // still leaves the page.
    if (m_context.shoppingSelection().isEmpty() || !isVisible())
        return false;
    const auto* widget = qobject_cast<const QWidget*>(watched);
    // Leaves keys alone that go to non-widgets, to other windows or to a sheet, so Esc can close a
    // sheet without clearing the selection behind it.
    if (!widget || widget->window() != window() || AdaptiveSheet::of(widget))
        return false;
    // The wide view's list takes Esc itself: it clears the cursor with the selection.
    if (m_desktop && widget == m_desktop->itemList())
        return false;
    // Compares key and modifiers together, so Shift+Esc, for example, does not match.
    const QKeyCombination combo = key.keyCombination();
    return combo == QKeyCombination(Qt::ControlModifier, Qt::Key_BracketLeft)
        || combo == QKeyCombination(Qt::NoModifier, Qt::Key_Escape);
}

bool ShoppingScreen::eventFilter(QObject* watched, QEvent* event)
{
    // While items are selected, Back and Esc clear them and the page stays; the shell's Back
    // shortcut never sees the key.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (takesBackKey(watched, *key)) {
            event->accept();
            // Qt sends ShortcutOverride first, and accepting it turns the shortcut into an
            // ordinary KeyPress. Clearing on the first event would leave the selection empty by
            // the second, which would then pass through to other handlers.
            if (event->type() == QEvent::KeyPress)
                m_context.shoppingSelection().clear();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quillmere

#include "moc_shopping_screen.cpp"
