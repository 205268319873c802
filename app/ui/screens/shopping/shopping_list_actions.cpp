/*
 * Carries out the list-level actions of the shopping screen: switching, creating, renaming,
 * sharing and deleting lists, and copying, exporting and importing their contents. The sheets and
 * menus are built from callbacks that lead back into the methods here, and the longer flows are
 * coroutines that ask, wait and then act. Changes go to the database through the controller's DAO,
 * mostly without waiting, while the controller is told at once so that the screen can follow. The
 * callbacks hold a plain pointer to this object but test a guarded pointer to the screen, so this
 * object must live at least as long as the screen.
 */
#include "ui/screens/shopping/shopping_list_actions.h"

#include "database/shopping_dao.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/file_picker_client.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "providers/live_query.h"
#include "router/app_router.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "services/collab/collab_service.h"
#include "services/family/family_service.h"
#include "services/shopping/shopping_list_service.h"
#include "ui/screens/shopping/shopping_action_sheet.h"
#include "ui/screens/shopping/shopping_delete_list_dialog.h"
#include "ui/widgets/name_dialog.h"
#include "ui/screens/shopping/shopping_list_switcher_sheet.h"
#include "ui/screens/shopping/shopping_screen_controller.h"
#include "ui/screens/shopping/shopping_sharing_flows.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/join_link_dialog.h"
#include "utils/diagnostics.h"
#include "utils/id_stamps.h"

#include <QClipboard>
#include <QGuiApplication>

namespace quillmere {

namespace {

// Builds a resource path from a bare icon name: "deselect" becomes ":/icons/deselect.svg".
QString actionIcon(const char* name)
{
    return QStringLiteral(":/icons/") + QString::fromLatin1(name) + QStringLiteral(".svg");
}

void logListFailure(const QString& what)
{
    logLine(u"Shopping", what);
}

// A write the screen does not wait for: a failure is only logged.
QCoro::Task<void> unawaited(QCoro::Task<void> write, QString what)
{
    // The task is owned by this coroutine's frame, so the write outlives the caller that dropped
    // it, and what names it in the log.
    try {
        co_await std::move(write);
    } catch (...) {
        logListFailure(what + QStringLiteral(" failed"));
    }
}

// The same for writes that return a number; the number is dropped, so a caller that needs it must
// await the write itself.
QCoro::Task<void> unawaitedCount(QCoro::Task<qint64> write, QString what)
{
    try {
        static_cast<void>(co_await std::move(write));
    } catch (...) {
        logListFailure(what + QStringLiteral(" failed"));
    }
}

// Asks for a JSON file and returns the first path picked, or nothing when the dialog was cancelled
// or gave no path. The picker and the request live in the coroutine's frame, so they last as long
// as the dialog is awaited.
QCoro::Task<std::optional<QString>> pickWithDialog(QWidget* screen, AppContext* context)
{
    const FilePickerClient picker(context->plugins());
    FilePickRequest request;
    request.extensions = {QStringLiteral("json")};
    request.filterName = QStringLiteral("JSON");
    request.dialogTitle = contextCatalogue(screen)->shoppingImportShoppingList();
    auto picking = picker.pickFiles(request);
    const FilePickResult picked = co_await std::move(picking);
    if (!picked.picked() || picked.paths.isEmpty())
        co_return std::nullopt;
    co_return picked.paths.first();
}

} // namespace

// The controller, context and sharing flows are kept as references and must outlive this object.
ShoppingListActions::ShoppingListActions(QWidget* screen, ShoppingScreenController& controller, AppContext& context,
    ShoppingSharingFlows& sharing, OpenAddPage openAddPage)
    : m_screen(screen), m_controller(controller), m_context(context), m_sharing(sharing),
      m_openAddPage(std::move(openAddPage))
{
    // The switcher's rows are there when it opens.
    static_cast<void>(context.database().shoppingLists());
    // The default picker captures the context's address rather than this object, so it depends on
    // the context alone.
    AppContext* owner = &context;
    m_pickJsonFile = [owner](QWidget* from) { return pickWithDialog(from, owner); };
}

// Puts the list's name on the first line and one item on each line after it, the last one ending
// in a newline too: a list "Food" with milk checked and bread open gives "Food", "☑ milk", "☐
// bread".
QString ShoppingListActions::copyText(const QString& listName, const QList<ShoppingListItem>& items)
{
    QString text = listName + u'\n';
    for (const ShoppingListItem& item : items)
        text += (item.isChecked ? QStringLiteral("☑ ") : QStringLiteral("☐ ")) + item.name + u'\n';
    return text;
}

// A share count above zero selects the text that tells how many shares there are; otherwise the
// text names the list.
QString ShoppingListActions::deleteMessage(const AppLocalizations& l10n, const QString& listName, int shareCount)
{
    return shareCount > 0 ? l10n.shoppingDeleteSharedListConfirm(shareCount) : l10n.shoppingDeleteListConfirm(listName);
}

// Opens the sheet with the user's lists. The lists are handed over as a live query and the current
// list is asked for through a callback, while the counts are a copy, empty when none have been
// loaded yet.
void ShoppingListActions::showListSwitcher()
{
    if (!m_screen)
        return;
    ShoppingListActions* self = this;
    QPointer<QWidget> alive = m_screen;
    ShoppingScreenController* controller = &m_controller;
    // The counts of this moment: the sheet does not follow them.
    const QHash<QString, int>* counts = m_context.database().shoppingListCounts().value().valueOrNull();
    // The parts are filled by position: lists, counts, current id, shared test, create, select,
    // row menu, join. A new part has to go in at the matching place.
    ShoppingListSwitcherSheet::Parts parts{m_context.database().shoppingLists(), counts ? *counts : QHash<QString, int>(),
        [controller] { return controller->currentListId(); },
        [controller](const QString& id) { return controller->shareCounts().value(id, 0) > 0; },
        [self, alive] {
            if (!alive)
                return;
            // The switcher is closed before the name dialog opens, so the two do not stack.
            // Without a live switcher there is nothing to close and the flow simply goes on.
            if (AdaptiveSheet* sheet = self->m_switcher ? AdaptiveSheet::of(self->m_switcher) : nullptr)
                sheet->finish(true);
            self->createNewList();
        },
        [self, alive](const ShoppingList& list) {
            if (!alive)
                return;
            // The controller is switched first, so the screen already has the new list when the
            // sheet goes away.
            self->m_controller.setCurrentList(list.id, list.name);
            if (AdaptiveSheet* sheet = self->m_switcher ? AdaptiveSheet::of(self->m_switcher) : nullptr)
                sheet->finish(true);
        },
        [self, alive](const ShoppingList& list, QWidget* anchor) {
            if (alive)
                self->openRowMenu(list, anchor);
        },
        [self, alive] {
            if (!alive)
                return;
            if (AdaptiveSheet* sheet = self->m_switcher ? AdaptiveSheet::of(self->m_switcher) : nullptr)
                sheet->finish(true);
            showJoinWithLinkDialog(alive, JoinLinkPurpose::ShoppingList);
        }};
    // The builder captures locals by reference and so has to run before this call returns. It also
    // records the sheet in m_switcher, which is how the callbacks above find it later.
    showAdaptiveSheet(m_screen, [&](QWidget* host) {
        auto* sheet = new ShoppingListSwitcherSheet(parts, host);
        self->m_switcher = sheet;
        return sheet;
    });
}

// The entries depend on whether this is the default list: the default one gets share and rename,
// another list gets make default, share, rename and delete. The callbacks own copies of the list,
// as the menu outlives this call.
void ShoppingListActions::openRowMenu(const ShoppingList& list, QWidget* anchor)
{
    if (!anchor)
        return;
    const auto l10n = contextCatalogue(anchor);
    ShoppingListActions* self = this;
    QPointer<QWidget> alive = m_screen;
    std::vector<ContextMenuItem> items;
    if (!list.isDefault) {
        items.push_back({QStringLiteral("☆"), l10n->defaultLabel(), [self, alive, id = list.id] {
            if (alive)
                self->setDefaultList(id);
        }});
    }
    items.push_back({QStringLiteral("⇪"), l10n->actionShare(), [self, alive, list] {
        if (!alive)
            return;
        // Sharing opens a sheet of its own, so the switcher is closed first. Rename and delete
        // leave it open behind their dialogs.
        if (AdaptiveSheet* sheet = self->m_switcher ? AdaptiveSheet::of(self->m_switcher) : nullptr)
            sheet->finish(true);
        self->m_sharing.showShareSheet(list.id, list.name);
    }});
    items.push_back({QStringLiteral("✎"), l10n->rename(), [self, alive, list] {
        if (alive)
            self->renameList(list);
    }});
    // The default list gets no delete entry; another list has to be made the default before this
    // one can be deleted from here.
    if (!list.isDefault) {
        ContextMenuItem remove{QStringLiteral("🗑"), l10n->actionDelete(), [self, alive, list] {
            if (alive)
                self->deleteList(list);
        }};
        remove.destructive = true;
        items.push_back(remove);
    }
    showAnchoredMenu(anchor, items);
}

// Asks for a name, then creates the list and makes it current. The screen is checked again after
// the dialog, because it can be destroyed while the question is open.
QCoro::Task<void> ShoppingListActions::createNewList()
{
    QPointer<QWidget> screen = m_screen;
    if (!screen)
        co_return;
    const auto l10n = contextCatalogue(screen);
    NameDialog::Texts texts{l10n->shoppingNewList(), {}, l10n->shoppingListName(), l10n->actionCreate(), {}};
    auto asking = NameDialog::ask(screen, texts);
    const std::optional<QString> name = co_await std::move(asking);
    if (!screen || !name)
        co_return;
    // The id is made here rather than by the insert, so the controller can switch to the new list
    // without waiting for the write.
    const QString id = m_context.database().database().idStamps().nextId(QStringLiteral("list_"));
    unawaitedCount(m_controller.shopping().insertList(ShoppingListsCompanion::insert(id, *name)), QStringLiteral("New list"));
    m_controller.setCurrentList(id, *name);
}

// Takes the list by value: the coroutine goes on after the dialog, when the caller's reference may
// be gone. The dialog starts with the present name, where the one for a new list starts empty.
QCoro::Task<void> ShoppingListActions::renameList(ShoppingList list)
{
    QPointer<QWidget> screen = m_screen;
    if (!screen)
        co_return;
    const auto l10n = contextCatalogue(screen);
    NameDialog::Texts texts{l10n->shoppingRenameList(), list.name, l10n->shoppingListName(), l10n->actionSave(), {}};
    auto asking = NameDialog::ask(screen, texts);
    const std::optional<QString> name = co_await std::move(asking);
    if (!screen || !name)
        co_return;
    unawaitedCount(m_controller.shopping().updateListName(list.id, *name), QStringLiteral("Rename"));
    // Passes the new name on at once, so a title shown from the controller need not wait for the
    // database.
    m_controller.listRenamed(list.id, *name);
}

// Fetches the shares of the list and revokes them in turn. The result of each revocation is
// ignored, but an exception leaves this coroutine and is thrown again where deleteList() awaits
// it, which ends that flow before the list is deleted.
QCoro::Task<void> ShoppingListActions::revokeShares(QString listId)
{
    FamilyService& family = m_context.family();
    auto listing = family.getSharesForResource(QString::fromLatin1(kResourceType), listId);
    const QList<FamilyShareInfo> shares = co_await std::move(listing);
    // One after the other; a refused revocation does not stop the rest.
    for (const FamilyShareInfo& share : shares) {
        auto revoking = family.revokeShare(share.id);
        static_cast<void>(co_await std::move(revoking));
    }
}

// Asks first, then ends the sharing, and deletes the list last. With 2 shares and the answer to
// stop sharing only, the shares are revoked and the list stays; with another answer the delete
// follows the revocations; with 0 shares it goes straight to the delete.
QCoro::Task<void> ShoppingListActions::deleteList(ShoppingList list)
{
    QPointer<QWidget> screen = m_screen;
    if (!screen)
        co_return;
    const auto l10n = contextCatalogue(screen);
    // Read once, before the dialog, so the text shown and the decision to revoke rest on the same
    // number even if the shares change while the user is thinking.
    const int shareCount = m_controller.shareCounts().value(list.id, 0);
    auto asking = ShoppingDeleteListDialog::ask(screen, deleteMessage(*l10n, list.name, shareCount), shareCount > 0);
    const std::optional<ShoppingDeleteListDialog::Answer> answer = co_await std::move(asking);
    if (!screen || !answer)
        co_return;
    // The revocations are awaited, unlike the writes elsewhere here, so the list still exists
    // while its shares are being removed. The controller's count is dropped before the switcher
    // refreshes, because its shared mark is read from that count.
    if (shareCount > 0) {
        auto revoking = revokeShares(list.id);
        co_await std::move(revoking);
        if (!screen)
            co_return;
        m_controller.dropShareCount(list.id);
        if (m_switcher)
            m_switcher->refresh();
    }
    if (*answer == ShoppingDeleteListDialog::Answer::stopSharingOnly) {
        AppSnackbar::success(screen, l10n->shoppingSharingStopped());
        co_return;
    }
    unawaited(m_controller.shopping().deleteList(list.id), QStringLiteral("Delete list"));
    // Called without waiting for the delete, so the controller can move off the list while the
    // write is still running.
    m_controller.leaveDeletedList(list.id);
}

void ShoppingListActions::setDefaultList(const QString& listId)
{
    unawaited(m_controller.shopping().setDefaultList(listId), QStringLiteral("Default list"));
}

// Builds the menu from the permissions held at this moment; a change while the sheet is open does
// not alter its entries.
void ShoppingListActions::showMoreOptions()
{
    if (!m_screen)
        return;
    const auto l10n = contextCatalogue(m_screen);
    ShoppingListActions* self = this;
    QPointer<QWidget> alive = m_screen;
    // Fixed when the sheet opens, so check all, uncheck all and clear checked act on the list it
    // was opened for, even if the current list changes meanwhile.
    const QString listId = m_controller.currentListId();
    ShoppingDao* dao = &m_controller.shopping();
    // Wraps an action so that it does nothing once the screen is gone, which also keeps the plain
    // pointers inside it from being used after that point.
    const auto guarded = [alive](std::function<void()> run) {
        return [alive, run] {
            if (alive)
                run();
        };
    };
    QList<ShoppingSheetEntry> entries;
    if (m_controller.canCheck()) {
        entries.append({QStringLiteral("shoppingCheckAll"), actionIcon("check_box_outlined"), {}, l10n->shoppingCheckAll(), {},
            guarded([dao, listId] { unawaitedCount(dao->checkAllItems(listId), QStringLiteral("Check all")); })});
        entries.append({QStringLiteral("shoppingUncheckAll"), actionIcon("deselect"), {}, l10n->shoppingUncheckAll(), {},
            guarded([dao, listId] { unawaitedCount(dao->uncheckAllItems(listId), QStringLiteral("Uncheck all")); })});
    }
    if (m_controller.canEdit()) {
        entries.append({QStringLiteral("shoppingClearChecked"), actionIcon("delete_sweep"), {}, l10n->shoppingClearChecked(), {},
            guarded([dao, listId] { unawaited(dao->deleteCheckedItems(listId), QStringLiteral("Clear checked")); })});
    }
    // The divider is added only when something stands above it; with neither permission the sheet
    // begins directly with the copy entry.
    if (!entries.isEmpty())
        entries.append(ShoppingSheetEntry::line());
    entries.append({QStringLiteral("shoppingCopyList"), actionIcon("content_copy"), {}, l10n->copyLabel(), {},
        guarded([self] { self->copyListAsText(); })});
    entries.append({QStringLiteral("shoppingExportList"), actionIcon("upload_outlined"), {}, l10n->shoppingExportList(),
        l10n->shoppingExportListSubtitle(), guarded([self] { self->showExportSheet(); })});
    entries.append({QStringLiteral("shoppingImportList"), actionIcon("download_outlined"), {}, l10n->shoppingImportList(),
        l10n->shoppingImportListSubtitle(), guarded([self] { self->showImportSheet(); })});
    entries.append(ShoppingSheetEntry::line());
    ShoppingSheetEntry categories{QStringLiteral("shoppingCategoriesRow"), actionIcon("category_outlined"), {},
        l10n->settingsShoppingCategories(), {}, guarded([alive] {
            // The navigator is looked up again on the tap instead of being kept from the time the
            // menu was built.
            if (const std::optional<Navigator> navigator = Navigator::of(alive); navigator && navigator->router)
                navigator->router->push(routeLocation(Route::ManageShoppingCategories));
        })};
    // Offered once the categories screen is in this build.
    const std::optional<Navigator> navigator = Navigator::of(m_screen);
    // The row stays in the sheet and carries a reason for being disabled, so the user sees that it
    // exists.
    if (!navigator || !navigator->hasPage(Route::ManageShoppingCategories))
        categories.disabledReason = l10n->shellNotAvailableYet();
    entries.append(categories);
    showAdaptiveSheet(m_screen, [&](QWidget* host) { return new ShoppingActionSheet({}, entries, host); });
}

// The id and name are read together before the suspension, so the heading and the items belong to
// the same list even if the user switches while the read is running.
QCoro::Task<void> ShoppingListActions::copyListAsText()
{
    QPointer<QWidget> screen = m_screen;
    const QString listId = m_controller.currentListId();
    const QString name = m_controller.currentListName();
    QList<ShoppingListItem> items;
    try {
        auto reading = m_controller.shopping().getItemsForList(listId);
        items = co_await std::move(reading);
    } catch (...) {
        // The exception has to be taken inside the handler, as std::current_exception() is empty
        // outside it.
        const QString cause = error_report::logged(screen, u"Shopping", u"Items for the copy", std::current_exception());
        if (screen)
            AppSnackbar::error(screen, contextCatalogue(screen)->errorWithMessage(cause));
        co_return;
    }
    // The clipboard belongs to the application, so the copy is finished even without the screen;
    // just the toast needs it.
    QGuiApplication::clipboard()->setText(copyText(name, items));
    if (screen)
        AppSnackbar::info(screen, contextCatalogue(screen)->successCopied());
}

// Offers three formats, and each entry passes its short name (json, md or txt) on to exportAs().
void ShoppingListActions::showExportSheet()
{
    if (!m_screen)
        return;
    const auto l10n = contextCatalogue(m_screen);
    ShoppingListActions* self = this;
    QPointer<QWidget> alive = m_screen;
    // Keeps the bare character pointer, which works because it is called with string literals,
    // whose storage lasts for the whole program. A temporary string must not be passed here.
    const auto exporting = [self, alive](const char* format) {
        return [self, alive, format] {
            if (alive)
                self->exportAs(QString::fromLatin1(format));
        };
    };
    QList<ShoppingSheetEntry> entries{
        {QStringLiteral("shoppingExportJson"), {}, QStringLiteral("{ }"), l10n->exportBackupFile(),
            l10n->exportBackupFileSubtitle(), exporting("json"), {}, true},
        {QStringLiteral("shoppingExportMarkdown"), actionIcon("description"), {}, l10n->exportFormattedList(),
            l10n->exportFormattedListSubtitle(), exporting("md"), {}, true},
        {QStringLiteral("shoppingExportText"), actionIcon("text_snippet_outlined"), {}, l10n->exportPlainText(),
            l10n->exportPlainTextSubtitle(), exporting("txt"), {}, true}};
    const QString title = l10n->shoppingExportTitle(m_controller.currentListName());
    showAdaptiveSheet(m_screen, [&](QWidget* host) { return new ShoppingActionSheet(title, entries, host); });
}

// Shares the list that is current when the export starts. The service is given the catalogue by
// reference, and both stay in the coroutine's frame until the export has ended.
QCoro::Task<void> ShoppingListActions::exportAs(QString format)
{
    QPointer<QWidget> screen = m_screen;
    if (!screen)
        co_return;
    const auto l10n = contextCatalogue(screen);
    const ShoppingListService service(m_context.database().database(), *l10n);
    // The exception is kept rather than reported in the handler, so that failure and normal return
    // pass through the same check that the screen still exists.
    std::exception_ptr failure;
    ShareOutcome outcome = ShareOutcome::shared;
    try {
        auto sharing = service.shareAsFile(m_controller.currentListId(), format, m_sharing.shareSheetClient());
        outcome = co_await std::move(sharing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!screen)
        co_return;
    if (failure) {
        AppSnackbar::info(screen, l10n->shoppingExportFailed(error_report::logged(screen, u"Shopping", u"Export", failure)));
        co_return;
    }
    // The outcomes that mean nothing could be shared get a general message, as there is no
    // exception to describe; other outcomes end without a toast.
    if (outcome == ShareOutcome::failed || outcome == ShareOutcome::unavailable)
        AppSnackbar::info(screen, l10n->shoppingExportFailed(l10n->errorGeneric()));
}

// The JSON entry is there whatever the permissions are, as that import switches to a list of its
// own instead of filling the current one.
void ShoppingListActions::showImportSheet()
{
    if (!m_screen)
        return;
    const auto l10n = contextCatalogue(m_screen);
    ShoppingListActions* self = this;
    QPointer<QWidget> alive = m_screen;
    QList<ShoppingSheetEntry> entries{{QStringLiteral("shoppingImportJson"), {}, QStringLiteral("{ }"),
        l10n->importFromBackupFile(), l10n->importFromBackupSubtitle(), [self, alive] {
            if (alive)
                self->importFromJsonFile();
        }, {}, true}};
    // Text and photo both go through the add page, so they need the edit permission and a callback
    // to open it. The flag passed tells them apart: true for text, false for photo.
    if (m_controller.canEdit() && m_openAddPage) {
        OpenAddPage open = m_openAddPage;
        entries.append({QStringLiteral("shoppingImportText"), actionIcon("text_snippet_outlined"), {}, l10n->shoppingFromText(),
            l10n->importFromTextShoppingSubtitle(), [alive, open] {
                if (alive)
                    open(true);
            }, {}, true});
        entries.append({QStringLiteral("shoppingImportPhoto"), actionIcon("photo_camera_outlined"), {}, l10n->shoppingFromPhoto(),
            l10n->importFromPhotoOcrSubtitle(), [alive, open] {
                if (alive)
                    open(false);
            }, {}, true});
    }
    const QString title = l10n->shoppingImportShoppingList();
    showAdaptiveSheet(m_screen, [&](QWidget* host) { return new ShoppingActionSheet(title, entries, host); });
}

// Picks a file, imports it and switches to the list it produced. A cancelled dialog or an empty
// path ends the flow without a message.
QCoro::Task<void> ShoppingListActions::importFromJsonFile()
{
    QPointer<QWidget> screen = m_screen;
    if (!screen || !m_pickJsonFile)
        co_return;
    auto picking = m_pickJsonFile(screen);
    const std::optional<QString> path = co_await std::move(picking);
    if (!screen || !path || path->isEmpty())
        co_return;
    const auto l10n = contextCatalogue(screen);
    const ShoppingListService service(m_context.database().database(), *l10n);
    auto importing = service.importFromFile(*path);
    const ImportListResult result = co_await std::move(importing);
    if (!screen)
        co_return;
    // Both conditions are needed, since without an id there is no list to switch to. A result
    // without a name gets the general title for imported lists.
    if (result.success && !result.listId.isEmpty()) {
        // Through the one switch, so the selection of the old list goes and the choice is kept.
        m_controller.setCurrentList(result.listId, result.listName.isEmpty() ? l10n->shoppingImportedList() : result.listName);
    }
    // An exception carried in the result is logged and its cause shown; otherwise the service's
    // own message is used, for a success as well as for a refusal.
    const QString message = result.failure
        ? l10n->importFailed(error_report::logged(screen, u"Shopping", u"Import", result.failure))
        : result.message;
    AppSnackbar::info(screen, message);
}

} // namespace quillmere
