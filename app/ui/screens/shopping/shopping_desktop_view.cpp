/*
 * Lays out the wide shopping screen and routes its clicks and keys to the controller, the database
 * or the screen's hooks. build() makes the widgets once; refresh() then reads the controller's
 * state and pushes it into them, ending with the rows, the key order and the cursor. Actions do
 * not edit the rows themselves: toggle() asks the controller, edit() calls a hook and remove()
 * deletes through the DAO, and the rows change at a later refresh(). Recipe titles arrive on their
 * own stream and force a new layout only while the items are grouped by recipe.
 */
#include "ui/screens/shopping/shopping_desktop_view.h"

#include "database/shopping_dao.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "providers/live_query.h"
#include "providers/shopping_selection_notifier.h"
#include "services/links/invite_link_parser.h"
#include "ui/screens/shopping/shopping_avatar_stack.h"
#include "ui/screens/shopping/shopping_desktop_item_delegate.h"
#include "ui/screens/shopping/shopping_desktop_item_list.h"
#include "ui/screens/shopping/shopping_desktop_lists_pane.h"
#include "ui/screens/shopping/shopping_desktop_quick_add.h"
#include "ui/screens/shopping/shopping_item_model.h"
#include "ui/screens/shopping/shopping_list_actions.h"
#include "ui/screens/shopping/shopping_quick_add_popup.h"
#include "ui/screens/shopping/shopping_screen_controller.h"
#include "ui/screens/shopping/shopping_sharing_flows.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/join_link_dialog.h"
#include "ui/widgets/notice_box.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "ui/widgets/touch_segmented.h"
#include "utils/diagnostics.h"
#include "utils/display_title.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

namespace {

QString desktopIcon(const char* name)
{
    return QStringLiteral(":/icons/") + QString::fromLatin1(name) + QStringLiteral(".svg");
}

// Kept out of the coroutines: GCC 12 mishandles string literals in their frames.
void logDesktopFailure(const char* what)
{
    logLine(u"Shopping", QString::fromLatin1(what));
}

} // namespace

ShoppingDesktopView::ShoppingDesktopView(AppContext& context, ShoppingScreenController& controller,
    ShoppingListActions& listActions, ShoppingSharingFlows& sharing, Hooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_controller(controller)
    , m_listActions(listActions)
    , m_sharing(sharing)
    , m_hooks(std::move(hooks))
    , m_model(std::make_unique<ShoppingItemModel>())
{
    setObjectName(QStringLiteral("shoppingDesktopView"));
    // The widgets must exist before the connections and the call below, since refreshLists() and
    // refresh() use them without a null check.
    build();
    DatabaseProviders& db = m_context.database();
    connect(&db.shoppingLists(), &ChangeNotifier::changed, this, &ShoppingDesktopView::refreshLists);
    connect(&db.allRecipes(), &ChangeNotifier::changed, this, &ShoppingDesktopView::recipesArrived);
    // The recipes may already be loaded, in which case no change signal would bring them, so they
    // are read once here.
    recipesArrived();
}

// Defined here, where ShoppingItemModel is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
ShoppingDesktopView::~ShoppingDesktopView() = default;

void ShoppingDesktopView::build()
{
    const auto l10n = contextCatalogue(parentWidget() ? parentWidget() : this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // The callbacks given to the child widgets hold this guarded pointer instead of a bare this,
    // so a late call after the view has gone does nothing.
    QPointer<ShoppingDesktopView> self(this);
    // The four callbacks are matched to Actions by position: select, menu, create, join. The last
    // two have the same type, so swapping them would still compile.
    m_lists = new ShoppingDesktopListsPane(
        {[self](const ShoppingList& list) {
             if (self)
                 self->m_controller.setCurrentList(list.id, list.name);
         },
            [self](const ShoppingList& list, const QPoint& at) {
                if (self)
                    self->showListMenu(list, at);
            },
            [self] {
                if (self)
                    self->m_listActions.createNewList();
            },
            [self] {
                if (self)
                    showJoinWithLinkDialog(self, JoinLinkPurpose::ShoppingList);
            }},
        this);
    row->addWidget(m_lists);

    auto* right = new QWidget(this);
    right->setObjectName(QStringLiteral("shoppingDesktopItemsPane"));
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    row->addWidget(right, 1);

    m_avatars = new ShoppingAvatarStack(m_context.networkImages(), m_context.buildSettings().apiBaseUrl, this);
    m_avatars->setObjectName(QStringLiteral("shoppingDesktopAvatars"));
    auto* toggle = new TouchSegmented<ShoppingGroupMode>(
        {{ShoppingGroupMode::section, l10n->shoppingBySection(), desktopIcon("storefront_outlined")},
            {ShoppingGroupMode::recipe, l10n->shoppingByRecipe(), desktopIcon("restaurant")}},
        m_controller.groupMode(), [self](const ShoppingGroupMode& mode) {
            if (self)
                self->m_controller.setGroupMode(mode);
        }, false, this);
    toggle->setObjectName(QStringLiteral("shoppingDesktopGroupMode"));
    m_toggle = toggle;
    m_share = new ToolbarIconButton(desktopIcon("share_outlined"), l10n->actionShare(), [self] {
        if (self)
            self->m_sharing.showShareSheet(self->m_controller.currentListId(), self->m_controller.currentListName());
    }, {}, this);
    m_share->setObjectName(QStringLiteral("shoppingDesktopShare"));
    m_more = new ToolbarIconButton(desktopIcon("more_horiz"), l10n->moreLabel(), [self] {
        if (self)
            self->m_listActions.showMoreOptions();
    }, {}, this);
    m_more->setObjectName(QStringLiteral("shoppingDesktopMore"));
    m_header = new PageHeader({m_controller.currentListName(), nullptr, l10n->homeToBuy(0), nullptr,
                                  {m_avatars, m_toggle, m_share, m_more}},
        right);
    m_header->setObjectName(QStringLiteral("shoppingDesktopHeader"));
    column->addWidget(m_header);

    auto* bannerRow = new QVBoxLayout;
    bannerRow->setContentsMargins(20, 0, 20, 8);
    m_checkBanner = new NoticeBox(desktopIcon("check_circle_outlined"), l10n->shoppingCollabCheckOnly(), right);
    m_viewBanner = new NoticeBox(desktopIcon("visibility_outlined"), l10n->shoppingCollabViewOnly(), right);
    // Both banners start hidden; refresh() decides from the permission which one shows, and never
    // shows both.
    for (NoticeBox* banner : {m_checkBanner, m_viewBanner}) {
        banner->setObjectName(QStringLiteral("shoppingCollabBanner"));
        banner->setMaximumWidth(kContentMaxWidth);
        banner->hide();
        bannerRow->addWidget(banner, 0, Qt::AlignLeft);
    }
    column->addLayout(bannerRow);

    m_quickAddRow = new QWidget(right);
    auto* quickRow = new QHBoxLayout(m_quickAddRow);
    quickRow->setContentsMargins(20, 4, 20, 8);
    ShoppingScreenController* controller = &m_controller;
    // This callback needs only the controller, so it guards the controller and not the view. It
    // still works if the view goes away while an add is being written.
    QPointer<ShoppingScreenController> alive(controller);
    m_quickAdd = new ShoppingDesktopQuickAdd(m_context,
        {m_controller.currentListId(), m_controller.userMappings(), [alive] {
             if (alive)
                 alive->loadUserMappings();
         }},
        m_quickAddRow);
    m_quickAdd->setMaximumWidth(kContentMaxWidth);
    quickRow->addWidget(m_quickAdd, 1);
    quickRow->addStretch(0);
    column->addWidget(m_quickAddRow);

    m_body = new QStackedWidget(right);
    m_empty = new EmptyState(desktopIcon("shopping_cart_outlined"), l10n->shoppingEmpty(), l10n->shoppingEmptySubtitle(), {}, {},
        m_body);
    m_empty->setObjectName(QStringLiteral("shoppingDesktopEmpty"));
    m_body->addWidget(m_empty);
    m_list = new ShoppingDesktopItemList(*m_model, m_body);
    m_body->addWidget(m_list);
    column->addWidget(m_body, 1);

    // The handler's result tells the list whether the key was taken; a view that has gone takes
    // none.
    m_list->setKeyHandler([self](QKeyEvent* event) { return self && self->handleKey(event); });
    connect(m_list, &ShoppingDesktopItemList::tickClicked, this, &ShoppingDesktopView::toggle);
    connect(m_list, &ShoppingDesktopItemList::rowClicked, this, &ShoppingDesktopView::clickRow);
    connect(m_list, &ShoppingDesktopItemList::editClicked, this, &ShoppingDesktopView::edit);
    connect(m_list, &ShoppingDesktopItemList::deleteClicked, this, [this](const QString& id) { remove(id); });
    connect(m_list, &ShoppingDesktopItemList::menuRequested, this, &ShoppingDesktopView::showItemMenu);
    connect(m_list, &ShoppingDesktopItemList::recipeOpened, this, [this](const QString& id) {
        if (m_hooks.openRecipe)
            m_hooks.openRecipe(id);
    });
    connect(m_list, &ShoppingDesktopItemList::deleteCheckedClicked, this, [this] {
        if (!canEdit())
            return;
        // The list id and the DAO are passed as parameters, not captured. The lambda object dies
        // at the end of this statement, while the coroutine may still be waiting, and captures
        // would die with it; parameters live in the coroutine's frame. The id is a copy, so a
        // switch to another list meanwhile does not change which one is cleared.
        [](ShoppingDao& dao, QString listId) -> QCoro::Task<void> {
            try {
                // Nothing awaits this task, so a failure is caught and logged here or it would go
                // unseen.
                co_await dao.deleteCheckedItems(listId);
            } catch (...) {
                logDesktopFailure("Delete checked failed");
            }
        }(m_controller.shopping(), m_controller.currentListId());
    });
}

bool ShoppingDesktopView::canEdit() const
{
    return m_controller.canEdit();
}

bool ShoppingDesktopView::canCheck() const
{
    return m_controller.canCheck();
}

void ShoppingDesktopView::recipesArrived()
{
    const QList<Recipe>* recipes = m_context.database().allRecipes().value().valueOrNull();
    // No value is there while the stream has nothing to give; the titles already held are then
    // kept.
    if (!recipes)
        return;
    QHash<QString, QString> titles;
    titles.reserve(recipes->size());
    for (const Recipe& recipe : *recipes)
        titles.insert(recipe.id, recipe.title);
    // An emission that changes other recipe fields but no title stops here, which keeps the
    // normalised titles and saves a new layout.
    if (titles == m_libraryTitles)
        return;
    m_libraryTitles = std::move(titles);
    // Shown titles are made from this emission's map as groups need them.
    m_titles.clear();
    // Grouping by section uses no titles. After a switch to grouping by recipe, the next refresh()
    // fills the cleared map through titlesFor().
    if (m_controller.groupMode() == ShoppingGroupMode::recipe)
        refresh();
}

// Adds the missing shown titles to m_titles and returns that whole map, which may also hold
// recipes no longer among the open items. An item whose recipe is not in the library gets no
// entry, so callers must cope with a missing id. The reference is to the member, so a later call
// or a new emission changes what it shows.
const QHash<QString, QString>& ShoppingDesktopView::titlesFor(const QList<ShoppingListItem>& open)
{
    for (const ShoppingListItem& item : open) {
        if (!item.recipeId || item.recipeId->isEmpty() || m_titles.contains(*item.recipeId))
            continue;
        if (const auto title = m_libraryTitles.constFind(*item.recipeId); title != m_libraryTitles.cend())
            m_titles.insert(*item.recipeId, normalizeTitle(*title).title);
    }
    return m_titles;
}

void ShoppingDesktopView::refreshLists()
{
    const QList<ShoppingList>* lists = m_context.database().shoppingLists().value().valueOrNull();
    const QHash<QString, int>* counts = m_context.database().shoppingListCounts().value().valueOrNull();
    // A stream without a value counts as empty, so the pane draws no lists or no counts until it
    // arrives.
    m_lists->setState(lists ? *lists : QList<ShoppingList>(), counts ? *counts : QHash<QString, int>(),
        m_controller.shareCounts(), m_controller.currentListId());
}

void ShoppingDesktopView::refresh()
{
    const ShoppingScreenController& c = m_controller;
    const ShoppingSelectionNotifier& selection = m_context.shoppingSelection();
    const auto l10n = contextCatalogue(this);
    const bool editable = c.canEdit();
    const QList<ShoppingListItem> open = c.openItems();
    const QList<ShoppingListItem> checked = c.checkedItems();

    refreshLists();
    m_header->titleLabel()->setText(c.currentListName());
    m_header->subtitleLabel()->setText(l10n->homeToBuy(int(open.size())));
    const QList<ShopMember> members = c.currentMembers();
    // A list with a single member shows no avatars; the stack keeps its former members while
    // hidden, as they are set only when there are at least two.
    m_avatars->setVisible(members.size() > 1);
    if (members.size() > 1)
        m_avatars->setMembers(members);
    // The cast holds because build() makes the toggle with exactly this type; change both
    // together.
    static_cast<TouchSegmented<ShoppingGroupMode>*>(m_toggle)->setSelected(c.groupMode());

    const std::optional<QString> permission = c.bannerPermission();
    // Three cases: no permission value hides both banners, "check" shows the check-only one, and
    // any other value shows the view-only one.
    const bool ticksOnly = permission && *permission == u"check";
    m_checkBanner->setVisible(permission && ticksOnly);
    m_viewBanner->setVisible(permission && !ticksOnly);

    m_quickAddRow->setVisible(editable);
    // Passed again on each refresh, so that the field adds to the list that is current now and
    // uses the latest mappings.
    m_quickAdd->setInputs({c.currentListId(), c.userMappings(), [alive = QPointer<ShoppingScreenController>(&m_controller)] {
        if (alive)
            alive->loadUserMappings();
    }});

    m_model->setPermissions(editable, c.canCheck());
    m_model->setSelection(selection.ids());
    // A named empty map, so that both branches below are lvalues of one type and the reference
    // binds without copying the titles or pointing at a temporary.
    const QHash<QString, QString> none;
    const QHash<QString, QString>& titles = c.groupMode() == ShoppingGroupMode::recipe ? titlesFor(open) : none;
    m_model->setRows(m_builder.build({open, checked, c.groupMode(), c.categories(), c.userMappings(), c.pendingTicks(),
        titles, true}));
    // The key order follows the rows as just built and leaves out the group labels, so the arrow
    // keys step over them. It must be rebuilt after setRows() and before the cursor is checked
    // against it.
    m_order.clear();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const ShoppingItemRow* shown = m_model->rowAt(row);
        if (shown && !shown->isLabel())
            m_order.append(shown->key);
    }
    // Only the mark is dropped when the cursor's row is missing; m_cursor keeps the id, so the
    // mark returns if a later refresh brings the row back.
    m_list->setCursorKey(m_order.contains(m_cursor) ? m_cursor : QString());
    // The empty page needs both groups to be empty: a list with only checked items still shows its
    // rows. The cast gives both branches a common pointer type.
    m_body->setCurrentWidget(open.isEmpty() && checked.isEmpty() ? static_cast<QWidget*>(m_empty) : m_list);
}

NoticeBox* ShoppingDesktopView::banner() const
{
    // isHidden() reads the banner's own flag, so the answer holds even while the view itself is
    // not on screen, when isVisible() would be false.
    if (!m_checkBanner->isHidden())
        return m_checkBanner;
    return m_viewBanner->isHidden() ? nullptr : m_viewBanner;
}

// Null for a group label. The pointer leads into the model's rows, so do not keep it past the next
// setRows(); copy the item if it has to last longer.
const ShoppingListItem* ShoppingDesktopView::itemOf(const QString& itemId) const
{
    const ShoppingItemRow* row = m_model->rowAt(m_model->rowOf(itemId));
    return row && !row->isLabel() ? &row->item : nullptr;
}

void ShoppingDesktopView::setCursor(const QString& itemId)
{
    m_cursor = itemId;
    // An id that is not in the current order is still remembered, but the list is given an empty
    // key and marks no row.
    m_list->setCursorKey(m_order.contains(m_cursor) ? m_cursor : QString());
}

void ShoppingDesktopView::toggle(const QString& itemId)
{
    const ShoppingItemRow* row = m_model->rowAt(m_model->rowOf(itemId));
    if (!row || row->isLabel() || !canCheck())
        return;
    // A pending row counts as ticked although its item is not yet checked, so toggling it again
    // takes the tick back instead of ticking twice.
    if (row->item.isChecked || row->pending)
        m_controller.onItemUnchecked(itemId);
    else
        m_controller.onItemChecked(itemId);
}

void ShoppingDesktopView::edit(const QString& itemId)
{
    const ShoppingListItem* item = itemOf(itemId);
    if (!item || !canEdit() || !m_hooks.editItem)
        return;
    m_hooks.editItem(*item);
}

// The id is taken by value because the coroutine outlives the call, and callers pass references to
// strings that may be gone by the time it resumes.
QCoro::Task<void> ShoppingDesktopView::remove(QString itemId)
{
    // Checked before the first wait, while the view is known to be alive; after the wait only the
    // guarded pointers are used.
    if (!canEdit() || !itemOf(itemId))
        co_return;
    QPointer<ShoppingDesktopView> self(this);
    // Guarded apart from the view, since Undo needs the controller alone and may be pressed after
    // the view has gone.
    QPointer<ShoppingScreenController> controller(&m_controller);
    ShoppingDao& dao = m_controller.shopping();
    QList<ShoppingListItem> deleted;
    try {
        auto deleting = dao.deleteItems({itemId});
        deleted = co_await std::move(deleting);
    } catch (...) {
        // The list of deleted items stays empty after a failure, so the check below ends the
        // coroutine and no Undo is offered.
        logDesktopFailure("Delete failed");
    }
    if (!self || deleted.isEmpty())
        co_return;
    const auto l10n = contextCatalogue(self);
    // Undo puts the whole row back and drops its waiting tombstone, in one transaction.
    AppSnackbar::successWithAction(self, l10n->shoppingItemRemoved(), l10n->actionUndo(), [controller, deleted] {
        if (controller)
            controller->restore(deleted);
    });
}

void ShoppingDesktopView::clickRow(const QString& itemId, Qt::KeyboardModifiers modifiers)
{
    // Takes the focus first, so the arrow keys work on the list straight after a click.
    m_list->setFocus(Qt::MouseFocusReason);
    if (!itemOf(itemId))
        return;
    ShoppingSelectionNotifier& selection = m_context.shoppingSelection();
    // Ctrl is Qt's name for Command on macOS too.
    if (canEdit() && ((modifiers & Qt::ControlModifier) || !selection.isEmpty()))
        selection.toggle(itemId);
    else
        setCursor(itemId);
}

void ShoppingDesktopView::showItemMenu(const QString& itemId, const QPoint& globalPos)
{
    const ShoppingListItem* found = itemOf(itemId);
    if (!found)
        return;
    // Copied because the pointer leads into the model, whose rows may be rebuilt. The menu's
    // actions carry only the id and look the row up again when they are chosen.
    const ShoppingListItem item = *found;
    const auto l10n = contextCatalogue(this);
    QPointer<ShoppingDesktopView> self(this);
    std::vector<ContextMenuItem> items;
    if (canCheck()) {
        items.push_back({item.isChecked ? desktopIcon("check_box_outlined") : desktopIcon("check"),
            item.isChecked ? l10n->shoppingUncheck() : l10n->shoppingMarkBought(), [self, id = item.id] {
                if (self)
                    self->toggle(id);
            }});
    }
    if (canEdit()) {
        items.push_back({desktopIcon("edit"), l10n->actionEdit(), [self, id = item.id] {
            if (self)
                self->edit(id);
        }});
        items.push_back({desktopIcon("select_all"), l10n->selectAction(), [self, id = item.id] {
            if (self)
                self->m_context.shoppingSelection().add(id);
        }});
        ContextMenuItem remove{desktopIcon("delete_outlined"), l10n->actionDelete(), [self, id = item.id] {
            if (self)
                self->remove(id);
        }};
        remove.destructive = true;
        items.push_back(remove);
    }
    // With neither right both blocks above add nothing, and no menu opens.
    if (!items.empty())
        showAppContextMenu(this, globalPos, items);
}

void ShoppingDesktopView::showListMenu(const ShoppingList& list, const QPoint& globalPos)
{
    const auto l10n = contextCatalogue(this);
    QPointer<ShoppingDesktopView> self(this);
    std::vector<ContextMenuItem> items;
    // The list is captured by value, as the pane's own copy may be replaced by a refresh before an
    // entry is chosen.
    items.push_back({desktopIcon("edit"), l10n->rename(), [self, list] {
        if (self)
            self->m_listActions.renameList(list);
    }});
    items.push_back({desktopIcon("share_outlined"), l10n->actionShare(), [self, list] {
        if (self)
            self->m_sharing.showShareSheet(list.id, list.name);
    }});
    // The default list gets neither entry: it is the default already, and this menu does not offer
    // to delete it.
    if (!list.isDefault) {
        items.push_back({desktopIcon("star_outlined"), l10n->defaultLabel(), [self, id = list.id] {
            if (self)
                self->m_listActions.setDefaultList(id);
        }});
        ContextMenuItem remove{desktopIcon("delete_outlined"), l10n->actionDelete(), [self, list] {
            if (self)
                self->m_listActions.deleteList(list);
        }};
        remove.destructive = true;
        items.push_back(remove);
    }
    showAppContextMenu(this, globalPos, items);
}

bool ShoppingDesktopView::handleKey(QKeyEvent* event)
{
    // With no rows every key is left to the parent, Escape included.
    if (event->type() != QEvent::KeyPress || m_order.isEmpty())
        return false;
    const qsizetype n = m_order.size();
    // The position is -1 both without a cursor and when its row has gone from the order.
    const qsizetype at = m_cursor.isEmpty() ? -1 : m_order.indexOf(m_cursor);
    switch (event->key()) {
    case Qt::Key_Down:
        // Clamped, so it stops at the ends. With three rows, Down goes from -1 to 0 and stays at 2
        // once there; Up from -1 gives -2, which is clamped to 0, so either key enters the list at
        // the first row.
        setCursor(m_order.at(std::clamp<qsizetype>(at + 1, 0, n - 1)));
        return true;
    case Qt::Key_Up:
        setCursor(m_order.at(std::clamp<qsizetype>(at - 1, 0, n - 1)));
        return true;
    case Qt::Key_Space:
        if (at >= 0)
            toggle(m_order.at(at));
        // Taken even without a cursor, so the key does not fall through to any other handling.
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (at >= 0)
            edit(m_order.at(at));
        return true;
    case Qt::Key_Delete:
    case Qt::Key_Backspace: {
        if (at < 0)
            return true;
        // Copied before the cursor moves, since the deletion needs the id of the row being left.
        const QString gone = m_order.at(at);
        // The neighbour is picked now, while the row still has a place in the order. With rows a,
        // b, c, deleting b moves the cursor to c, and deleting c moves it to b; deleting a lone
        // row leaves no cursor.
        if (at + 1 < n)
            setCursor(m_order.at(at + 1));
        else if (at > 0)
            setCursor(m_order.at(at - 1));
        else
            setCursor({});
        remove(gone);
        return true;
    }
    case Qt::Key_Escape:
        // Ends the selection and drops the cursor in one press, so the next arrow key starts from
        // the first row again.
        m_context.shoppingSelection().clear();
        setCursor({});
        return true;
    default:
        return false;
    }
}

} // namespace quillmere

#include "moc_shopping_desktop_view.cpp"
