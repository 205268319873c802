// The list actions of the shopping screen over a real library and the fake service: the
// switcher (rows by name, counts of the moment it opened, the default list's short menu), new,
// rename, delete with a shared list's shares revoked or only those, the default mark, more
// options and the import sheet by permission, copying, the export to the share sheet and the
// import from a picked file; and the sharing flows: text, the one-time link and its sheet.
#include <gtest/gtest.h>

#include "shopping_fixture.h"

#include "platform/plugin_registry.h"
#include "platform/share_sheet_client.h"
#include "ui/platform_plugins/share_sheet_plugin.h"
#include "ui/screens/shopping/shopping_action_sheet.h"
#include "ui/screens/shopping/shopping_delete_list_dialog.h"
#include "ui/screens/shopping/shopping_header.h"
#include "ui/screens/shopping/shopping_list_actions.h"
#include "ui/widgets/dialog_footer.h"
#include "ui/widgets/name_dialog.h"
#include "ui/screens/shopping/shopping_list_switcher_sheet.h"
#include "ui/screens/shopping/shopping_sharing_flows.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_context_scope.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/context_menu_entry.h"
#include "ui/widgets/join_link_dialog.h"
#include "ui/widgets/resource_share_sheet/resource_share_sheet.h"
#include "ui/widgets/share_link_sheet.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "support/param_name.h"
#include "support/screenshot.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

using namespace quillmere;
using namespace quillmere::test;

namespace shopping_list_actions_test {

// Adds to the seeded library what the list actions need: a database for the collaboration part, a
// share sheet that saves into the test's folder, and helpers that find the open sheet or menu.
// Tests open something, wait for its content by type, act on it, and then check the file or the
// fake service.
class ShoppingListActionsTest : public ShoppingTest {
public:
    void SetUp() override
    {
        ShoppingTest::SetUp();
        seedLibrary();
        m_context->collab().setDatabase(&db());
        // The callback stands in for the save dialog: it notes the suggested name and returns a
        // path in the test's folder. Tests can then check both that saving was asked for and what
        // was written.
        m_plugins.add(std::make_unique<ShareSheetPlugin>([this](const QString& name, QWidget*) -> std::optional<QString> {
            m_savedAs.append(name);
            return m_dir.filePath(name);
        }));
        // Created once the plugin is registered, and handed to each screen by openScreen.
        m_shareClient = std::make_unique<ShareSheetClient>(m_plugins);
    }

    // Use this instead of openShopping when a test may export, because a newly opened screen
    // doesn't have the test's share sheet yet. A screen that failed to open comes back as null for
    // the caller to check.
    ShoppingScreen* openScreen(int width = 700)
    {
        ShoppingScreen* screen = openShopping(width);
        if (screen)
            screen->sharing().setShareSheet(m_shareClient.get());
        return screen;
    }

    // Finds an open sheet by the type of its content. Hidden sheets are skipped, since one that
    // has been closed can still be a child of the window. With two visible sheets of the same
    // content the first one wins.
    template <typename Content>
    Content* sheet() const
    {
        for (AdaptiveSheet* open : m_window->findChildren<AdaptiveSheet*>()) {
            if (open->isVisible()) {
                if (auto* content = open->findChild<Content*>())
                    return content;
            }
        }
        return nullptr;
    }
    // Gives null when the wait runs out, so callers assert on the result before using it.
    template <typename Content>
    Content* waitForSheet()
    {
        Content* found = nullptr;
        // The pointer is assigned inside the condition, so the sheet returned is the very one that
        // ended the wait.
        waitUntil([&] { return (found = sheet<Content>()) != nullptr; });
        settle();
        return found;
    }
    // Finishes the sheets without choosing anything in them, so that none stays open over the next
    // step or at the end of the test.
    void closeSheets()
    {
        for (AdaptiveSheet* open : m_window->findChildren<AdaptiveSheet*>())
            open->finish();
        settle();
    }
    AppContextMenu* shownMenu() const
    {
        for (AppContextMenu* menu : m_window->findChildren<AppContextMenu*>()) {
            if (menu->isVisible())
                return menu;
        }
        return nullptr;
    }
    // The labels keep the order of the entries, and chooseInMenu relies on that: the position of a
    // label here is the index it passes to the menu. Without a visible menu the list is empty.
    QStringList menuLabels()
    {
        QStringList labels;
        if (auto* menu = shownMenu()) {
            for (ContextMenuEntry* entry : menu->entries())
                labels.append(entry->text());
        }
        return labels;
    }
    // The assertions leave this helper but not the calling test, so after a failure here the test
    // goes on with nothing chosen. If two entries had the same label, the first would be taken.
    void chooseInMenu(const QString& label)
    {
        AppContextMenu* menu = shownMenu();
        ASSERT_NE(menu, nullptr);
        const QStringList labels = menuLabels();
        ASSERT_TRUE(labels.contains(label)) << labels.join(u',').toStdString();
        menu->choose(int(labels.indexOf(label)));
        settle();
    }
    // Opens the sheet with a real click on the title, so these tests also cover the way from the
    // header to the switcher.
    ShoppingListSwitcherSheet* openSwitcher(ShoppingScreen* screen)
    {
        QTest::mouseClick(screen->header()->titleArea(), Qt::LeftButton);
        return waitForSheet<ShoppingListSwitcherSheet>();
    }
    void openRowMenu(ShoppingListSwitcherSheet* switcher, const QString& listId)
    {
        ToolbarIconButton* menu = switcher->menuButton(listId);
        ASSERT_NE(menu, nullptr);
        menu->click();
        settle();
    }
    // Asks the library and not the switcher, so a list counts as stored or deleted only once the
    // data says so.
    QStringList listIds()
    {
        QStringList ids;
        for (const ShoppingList& list : await(dao().getAllLists()))
            ids.append(list.id);
        return ids;
    }
    // Puts shares of the read list on the fake service, one per person: a count of 2 gives s0 for
    // p0 and s1 for p1. Each has its own id and so has to be revoked by its own request. Call it
    // before signing in, so the shares are there when the app first asks.
    void seedShares(int count)
    {
        QJsonArray granted;
        for (int i = 0; i < count; ++i) {
            granted.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("s%1").arg(i)},
                {QStringLiteral("resourceType"), QStringLiteral("shopping_list")}, {QStringLiteral("resourceId"), kRead},
                {QStringLiteral("permission"), QStringLiteral("full")},
                {QStringLiteral("owner"), QJsonObject{{QStringLiteral("id"), QStringLiteral("u1")}, {QStringLiteral("name"), QStringLiteral("Ann")}}},
                {QStringLiteral("sharedWith"), QJsonObject{{QStringLiteral("id"), QStringLiteral("p%1").arg(i)},
                                                    {QStringLiteral("name"), QStringLiteral("Person %1").arg(i)}}}});
        }
        m_account.fake.setFamilyShares(QStringLiteral("u1"), granted, {});
    }
    // Counts what the fake service still holds for that list, which shows that a revocation
    // arrived there and wasn't just dropped from the screen.
    int sharesLeft()
    {
        int left = 0;
        for (const FakeShareRecord& share : m_account.fake.families().shares())
            left += share.json.value(u"resourceId").toString() == kRead ? 1 : 0;
        return left;
    }

    PluginRegistry m_plugins;
    // Declared after the registry it is built from, so it is destroyed first. Keep this order.
    std::unique_ptr<ShareSheetClient> m_shareClient;
    QStringList m_savedAs;
};

TEST_F(ShoppingListActionsTest, TheSwitcherListsByNameWithTheCountsOfTheMomentItOpened)
{
    ShoppingScreen* screen = openScreen();
    // The other lists hold 2 and 1 open items, so 3 means both have been counted. Opening the
    // switcher earlier could freeze incomplete counts.
    ASSERT_TRUE(waitUntil([&] { return screen->controller().otherListsOpenCount() == 3; }));
    ShoppingListSwitcherSheet* switcher = openSwitcher(screen);
    ASSERT_NE(switcher, nullptr);
    EXPECT_EQ(switcher->rowIds(), (QStringList{kCheck, kRead, kDefault}));
    EXPECT_TRUE(switcher->isMarkedCurrent(kDefault));
    EXPECT_FALSE(switcher->isMarkedCurrent(kCheck));
    EXPECT_EQ(switcher->subtitle(kDefault), QStringLiteral("8 items  ·  Default"));
    EXPECT_EQ(switcher->subtitle(kCheck), QStringLiteral("2 items"));
    EXPECT_EQ(switcher->subtitle(kRead), QStringLiteral("1 item"));

    // Ticks elsewhere leave the counts as they were; a new list shows up.
    appExec(QStringLiteral("UPDATE shopping_list_items SET is_checked = 1 WHERE list_id = 'list_check'"));
    // The new list's arrival proves that the sheet has taken in a change made after the tick.
    // Without it, the unchanged count below might merely be a sheet that hasn't refreshed yet.
    addList(QStringLiteral("list_new"), QStringLiteral("Garden"));
    ASSERT_TRUE(waitUntil([&] { return switcher->rowIds().contains(u"list_new"); }));
    // Both items are checked in the file by now, so a live count would no longer read 2.
    EXPECT_EQ(switcher->subtitle(kCheck), QStringLiteral("2 items"));
    EXPECT_EQ(switcher->subtitle(QStringLiteral("list_new")), QStringLiteral("No items"));

    // The default list offers neither Default nor Delete.
    openRowMenu(switcher, kDefault);
    EXPECT_EQ(menuLabels(), (QStringList{QStringLiteral("Share"), QStringLiteral("Rename")}));
    // Closed before the next menu opens, because shownMenu returns the first visible one.
    shownMenu()->dismiss();
    settle();
    openRowMenu(switcher, kCheck);
    EXPECT_EQ(menuLabels(), (QStringList{QStringLiteral("Default"), QStringLiteral("Share"), QStringLiteral("Rename"),
                                QStringLiteral("Delete")}));
    // Default keeps the sheet open and its labels follow.
    chooseInMenu(QStringLiteral("Default"));
    ASSERT_TRUE(waitUntil([&] { return switcher->subtitle(kCheck).endsWith(u"Default"); }));
    EXPECT_EQ(sheet<ShoppingListSwitcherSheet>(), switcher);
    // The mark moves and isn't added: the old default loses it in the same sheet, which is still
    // the same object.
    EXPECT_EQ(switcher->subtitle(kDefault), QStringLiteral("8 items"));
    closeSheets();
}

TEST_F(ShoppingListActionsTest, PickingARowSwitchesAndRemembersTheListAndDropsTheSelection)
{
    ShoppingScreen* screen = openScreen();
    // Something must be selected before the switch, or the empty selection checked afterwards
    // would prove nothing.
    selection().add(QStringLiteral("i1"));
    settle();
    screen->listActions().showListSwitcher();
    auto* switcher = waitForSheet<ShoppingListSwitcherSheet>();
    ASSERT_NE(switcher, nullptr);
    QTest::mouseClick(switcher->row(kCheck), Qt::LeftButton, {}, QPoint(20, 10));
    settle();
    EXPECT_EQ(screen->controller().currentListId(), kCheck);
    EXPECT_EQ(screen->header()->titleText(), u"Flat share");
    EXPECT_TRUE(selection().isEmpty());
    // A missing preference reads as an empty string here and fails the comparison, so the check
    // can't pass by accident.
    EXPECT_EQ(m_context->preferences().readString(QString::fromLatin1(ShoppingScreenController::kLastListKey)).value.value_or(QString()), kCheck);
    EXPECT_EQ(sheet<ShoppingListSwitcherSheet>(), nullptr);
}

TEST_F(ShoppingListActionsTest, ANewListIsStoredTrimmedUnderAMillisecondIdAndBecomesCurrent)
{
    ShoppingScreen* screen = openScreen();
    screen->listActions().createNewList();
    auto* dialog = waitForSheet<NameDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->field()->placeholderText(), u"List name");
    // Blank is refused and the dialog stays.
    dialog->field()->setText(QStringLiteral("   "));
    dialog->footer()->confirmButton()->click();
    settle();
    // Comparing with the same pointer shows that the dialog stayed open with the refused text and
    // wasn't closed and opened again.
    ASSERT_EQ(sheet<NameDialog>(), dialog);
    dialog->field()->setText(QStringLiteral("  Party food  "));
    dialog->footer()->confirmButton()->click();
    settle();
    const QString id = screen->controller().currentListId();
    // Thirteen digits are what milliseconds since 1970 have from 2001 until 2286, so an id made
    // from seconds, with ten, would fail.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^list_\\d{13}$")).match(id).hasMatch()) << id.toStdString();
    EXPECT_EQ(screen->header()->titleText(), u"Party food");
    // The id is taken from the screen first and then looked for in the library, because the screen
    // may switch before the write is finished.
    ASSERT_TRUE(waitUntil([&] { return listIds().contains(id); }));
    const std::optional<ShoppingList> stored = await(dao().getListById(id));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, u"Party food");
    EXPECT_FALSE(stored->isDefault);
    // No colour is stored for a new list, so readers must cope with the empty optional.
    EXPECT_FALSE(stored->color);
}

TEST_F(ShoppingListActionsTest, RenamingTheCurrentListShowsTheNewNameAtOnce)
{
    ShoppingScreen* screen = openScreen();
    ShoppingListSwitcherSheet* switcher = openSwitcher(screen);
    openRowMenu(switcher, kDefault);
    chooseInMenu(QStringLiteral("Rename"));
    auto* dialog = waitForSheet<NameDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->field()->text(), u"Shopping List");
    dialog->field()->setText(QStringLiteral(" Weekly "));
    dialog->footer()->confirmButton()->click();
    settle();
    // The header is checked before the wait for the file, since it must not depend on the write
    // coming back. The spaces around the typed name are gone in both places.
    EXPECT_EQ(screen->header()->titleText(), u"Weekly");
    ASSERT_TRUE(waitUntil([&] { return await(dao().getListById(kDefault))->name == u"Weekly"; }));
    // The row is asked for anew on each try and tested for null, because the switcher can replace
    // its rows when the lists change.
    ASSERT_TRUE(waitUntil([&] { return switcher->row(kDefault) && switcher->row(kDefault)->accessibleName() == u"Weekly"; }));
    closeSheets();
}

TEST_F(ShoppingListActionsTest, DeletingTheCurrentListMovesToTheSeededList)
{
    ShoppingScreen* screen = openScreen();
    // Makes the list current first; deleting some other list would not have to move the screen at
    // all.
    screen->controller().setCurrentList(kCheck, QStringLiteral("Flat share"));
    settle();
    ShoppingList list{kCheck, QStringLiteral("Flat share")};
    screen->listActions().deleteList(list);
    auto* dialog = waitForSheet<ShoppingDeleteListDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("shoppingDeleteMessage"))->text(),
        u"Are you sure you want to delete \"Flat share\"?");
    // This list has no shares, so the dialog offers plain deletion and its message says nothing
    // about syncing.
    EXPECT_EQ(dialog->stopSharingButton(), nullptr);
    dialog->deleteButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !listIds().contains(kCheck); }));
    EXPECT_TRUE(itemIdsOf(kCheck).isEmpty());
    // The list's items went with it, and the screen falls back to the seeded list. No message
    // appears, since the header already shows the change.
    EXPECT_EQ(screen->controller().currentListId(), kDefault);
    ASSERT_TRUE(waitUntil([&] { return screen->header()->titleText() == u"Shopping List"; }));
    EXPECT_EQ(AppSnackbar::current(), nullptr);
}

TEST_F(ShoppingListActionsTest, WithoutTheSeededListADeletedCurrentListGivesWayToTheDefaultOne)
{
    // Another list was made the default and the seeded one deleted earlier.
    addList(QStringLiteral("list_home"), QStringLiteral("Home"));
    // The default mark is moved before the seeded list is deleted, so there is a default list at
    // each moment. With the seeded id gone, the screen has to find its fallback by the mark.
    await(dao().setDefaultList(QStringLiteral("list_home")));
    await(dao().deleteList(kDefault));
    m_expectedList = QStringLiteral("list_home");
    ShoppingScreen* screen = openScreen();
    ASSERT_TRUE(waitUntil([&] { return screen->controller().currentListId() == u"list_home"; }));
    // The screen starts on the default list, so it is moved away first; otherwise the return to
    // list_home could not be seen.
    screen->controller().setCurrentList(kCheck, QStringLiteral("Flat share"));
    settle();
    screen->listActions().deleteList(ShoppingList{kCheck, QStringLiteral("Flat share")});
    waitForSheet<ShoppingDeleteListDialog>()->deleteButton()->click();
    ASSERT_TRUE(waitUntil([&] { return screen->controller().currentListId() == u"list_home"; }));
    EXPECT_EQ(screen->header()->titleText(), u"Home");
}

TEST_F(ShoppingListActionsTest, TheJoinRowClosesTheSwitcherAndAsksForTheLink)
{
    AppContextScope::attach(m_window.get(), *m_context);
    ShoppingScreen* screen = openScreen();
    ShoppingListSwitcherSheet* switcher = openSwitcher(screen);
    ASSERT_NE(switcher, nullptr);
    switcher->joinRow()->click();
    auto* join = waitForSheet<JoinLinkDialog>();
    EXPECT_NE(join, nullptr);
    // The switcher has to be gone and not just covered: the lookup takes visible sheets into
    // account wherever they lie.
    EXPECT_EQ(sheet<ShoppingListSwitcherSheet>(), nullptr);
    closeSheets();
}

// One way out of the delete dialog. The share count decides both the wording and the number of
// requests expected, and the flag chooses which button is pressed. The name becomes part of the
// test's name, so it must be unique and made of letters, digits or underscores.
struct SharedDeleteCase {
    const char* name;
    int shares;
    const char* message;
    bool stopSharingOnly;
};

class SharedListDelete : public ShoppingListActionsTest, public ::testing::WithParamInterface<SharedDeleteCase> {};

TEST_P(SharedListDelete, RevokesEveryShareFirst)
{
    const SharedDeleteCase& c = GetParam();
    // The shares are on the service before the sign-in, so the first answer the app gets already
    // contains them.
    seedShares(c.shares);
    signIn();
    ShoppingScreen* screen = openScreen();
    // The dialog's wording depends on these counts. If it opened before they arrived, it would
    // look like the one for an unshared list.
    ASSERT_TRUE(waitUntil([&] { return screen->controller().shareCounts().value(kRead) == c.shares; }));
    ShoppingListSwitcherSheet* switcher = openSwitcher(screen);
    EXPECT_TRUE(switcher->subtitle(kRead).endsWith(u"Shared"));
    openRowMenu(switcher, kRead);
    chooseInMenu(QStringLiteral("Delete"));
    auto* dialog = waitForSheet<ShoppingDeleteListDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("shoppingDeleteMessage"))->text(), QString::fromUtf8(c.message));
    ASSERT_NE(dialog->stopSharingButton(), nullptr);
    (c.stopSharingOnly ? dialog->stopSharingButton() : dialog->deleteButton())->click();
    ASSERT_TRUE(waitUntil([&] { return sharesLeft() == 0; }));
    // One request for each share: with two people the fake must have seen exactly two, so neither
    // a skipped nor a repeated revocation passes.
    EXPECT_EQ(m_account.fake.callCount("DELETE", u"/v1/family/shares/:id"), c.shares);
    // The screen's own count must drop the list entirely, and a remaining entry of 0 would not do,
    // since the check is for the key.
    ASSERT_TRUE(waitUntil([&] { return !screen->controller().shareCounts().contains(kRead); }));
    // Both buttons revoke the shares; they differ in what happens to the list. Here it stays with
    // its item, and its subtitle loses the "Shared" ending and reads "1 item".
    if (c.stopSharingOnly) {
        ASSERT_TRUE(waitUntil([&] { return toastText() == u"Sharing stopped"; }));
        EXPECT_TRUE(listIds().contains(kRead));
        EXPECT_EQ(itemIdsOf(kRead), QStringList{"d1"});
        EXPECT_EQ(switcher->subtitle(kRead), QStringLiteral("1 item"));
    } else {
        ASSERT_TRUE(waitUntil([&] { return !listIds().contains(kRead); }));
        EXPECT_TRUE(itemIdsOf(kRead).isEmpty());
    }
    closeSheets();
}

// One person and two people cover both forms of the wording. The last case shows the same message
// as the second and differs in the button alone.
INSTANTIATE_TEST_SUITE_P(ShoppingListActions, SharedListDelete,
    ::testing::Values(SharedDeleteCase{"onePersonDelete", 1,
                          "This list is currently shared with 1 person. Deleting it will stop syncing for everyone.", false},
        SharedDeleteCase{"twoPeopleDelete", 2,
            "This list is currently shared with 2 people. Deleting it will stop syncing for everyone.", false},
        SharedDeleteCase{"stopSharingOnly", 2,
            "This list is currently shared with 2 people. Deleting it will stop syncing for everyone.", true}),
    ParamName{});

// A list together with the rows its two sheets should show. The row names are compared as whole
// lists, so an extra row or a changed order fails as well as a missing one.
struct OptionsCase {
    const char* name;
    QString listId;
    QStringList moreRows;
    QStringList importRows;
};

class MoreOptionsByPermission : public ShoppingListActionsTest, public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(MoreOptionsByPermission, OffersWhatTheUserMayDo)
{
    const OptionsCase& c = GetParam();
    ShoppingScreen* screen = openScreen();
    // The name is arbitrary on purpose: what the sheets offer has to follow from the list's id.
    screen->controller().setCurrentList(c.listId, QStringLiteral("x"));
    settle();
    QTest::mouseClick(screen->header()->moreButton(), Qt::LeftButton);
    auto* more = waitForSheet<ShoppingActionSheet>();
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->rowNames(), c.moreRows);
    // Everyone may open the aisles' page: it edits this device's categories, not the list.
    EXPECT_TRUE(more->row(QStringLiteral("shoppingCategoriesRow"))->isEnabled());
    QTest::mouseClick(more->row(QStringLiteral("shoppingImportList")), Qt::LeftButton);
    // The first sheet must be gone before the next wait. Both have the same content type, so the
    // lookup could otherwise return the old sheet again.
    settle();
    auto* import = waitForSheet<ShoppingActionSheet>();
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(import->rowNames(), c.importRows);
    closeSheets();
}

// The ticking list loses only the clearing of checked items, and the view-only list also loses
// both check rows. Importing JSON stays for all three because it makes a list of its own; text and
// photo are offered on the user's own list alone.
INSTANTIATE_TEST_SUITE_P(ShoppingListActions, MoreOptionsByPermission,
    ::testing::Values(OptionsCase{"ownList", ShoppingTest::kDefault,
                          {"shoppingCheckAll", "shoppingUncheckAll", "shoppingClearChecked", "shoppingCopyList",
                              "shoppingExportList", "shoppingImportList", "shoppingCategoriesRow"},
                          {"shoppingImportJson", "shoppingImportText", "shoppingImportPhoto"}},
        OptionsCase{"ticksOnly", ShoppingTest::kCheck,
            {"shoppingCheckAll", "shoppingUncheckAll", "shoppingCopyList", "shoppingExportList", "shoppingImportList",
                "shoppingCategoriesRow"},
            {"shoppingImportJson"}},
        OptionsCase{"viewOnly", ShoppingTest::kRead,
            {"shoppingCopyList", "shoppingExportList", "shoppingImportList", "shoppingCategoriesRow"}, {"shoppingImportJson"}}),
    ParamName{});

TEST_F(ShoppingListActionsTest, CheckAllAndClearCheckedWriteAtOnce)
{
    ShoppingScreen* screen = openScreen();
    screen->listActions().showMoreOptions();
    QTest::mouseClick(waitForSheet<ShoppingActionSheet>()->row(QStringLiteral("shoppingCheckAll")), Qt::LeftButton);
    // The rows must be checked in the file itself, which a pending tick would not achieve.
    ASSERT_TRUE(waitUntil([&] { return isCheckedInFile(QStringLiteral("i1")) && isCheckedInFile(QStringLiteral("i8")); }));
    screen->listActions().showMoreOptions();
    QTest::mouseClick(waitForSheet<ShoppingActionSheet>()->row(QStringLiteral("shoppingClearChecked")), Qt::LeftButton);
    // All items were checked in the step before, so clearing the checked ones must leave the list
    // empty.
    ASSERT_TRUE(waitUntil([&] { return itemIdsOf(kDefault).isEmpty(); }));
}

TEST_F(ShoppingListActionsTest, CopyPutsTheListInSortOrderOnTheClipboard)
{
    addList(QStringLiteral("list_two"), QStringLiteral("Two"));
    // The eggs are added first but have sort order 1, and the bread has 0. The copied text must
    // therefore turn the order of insertion around.
    addItem(QStringLiteral("t1"), QStringLiteral("list_two"), QStringLiteral("eggs"), std::nullopt, 1);
    addItem(QStringLiteral("t2"), QStringLiteral("list_two"), QStringLiteral("bread"), std::nullopt, 0, {}, {}, true);
    ShoppingScreen* screen = openScreen();
    screen->controller().setCurrentList(QStringLiteral("list_two"), QStringLiteral("Two"));
    settle();
    // Emptied first, so text left by an earlier test can't satisfy the check.
    QGuiApplication::clipboard()->clear();
    screen->listActions().copyListAsText();
    ASSERT_TRUE(waitUntil([&] { return toastText() == u"Copied to clipboard"; }));
    // The checked bread comes first because its sort order is lower. Unlike the screen, the text
    // doesn't move checked items to the end.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Two\n☑ bread\n☐ eggs\n"));
}

TEST_F(ShoppingListActionsTest, ExportHandsTheFileToTheShareSheetAndAMissingListSaysSo)
{
    ShoppingScreen* screen = openScreen();
    screen->listActions().showExportSheet();
    auto* exports = waitForSheet<ShoppingActionSheet>();
    ASSERT_NE(exports, nullptr);
    EXPECT_EQ(exports->findChild<QLabel*>(QStringLiteral("shoppingSheetTitle"))->text(), u"Export \"Shopping List\"");
    QTest::mouseClick(exports->row(QStringLiteral("shoppingExportMarkdown")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !m_savedAs.isEmpty(); }));
    // The file name is made from the list's name, "Shopping List" becoming shopping_list, with the
    // ending of the chosen format.
    EXPECT_EQ(m_savedAs, QStringList{"shopping_list.md"});
    QFile saved(m_dir.filePath(QStringLiteral("shopping_list.md")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().startsWith("# Shopping List\n\n"));

    // No list has this id, so there is nothing to export. The failure must come before the share
    // sheet is asked, which is why the number of saved names stays at 1.
    screen->controller().setCurrentList(QStringLiteral("list_gone"), QStringLiteral("Gone"));
    settle();
    screen->listActions().exportAs(QStringLiteral("json"));
    ASSERT_TRUE(waitUntil([&] { return toastText().startsWith(u"Export failed: "); }));
    EXPECT_EQ(m_savedAs.size(), 1);
}

TEST_F(ShoppingListActionsTest, AnImportedListBecomesCurrentThroughTheOneSwitch)
{
    const QString good = m_dir.filePath(QStringLiteral("list.json"));
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first item leaves out its checked state and the second sets it, so the import has to
    // accept both forms to reach its count of 2.
    file.write(R"({"type":"shopping_list","list":{"name":"Camping","items":[{"name":"tent"},{"name":"stove","isChecked":true}]}})");
    file.close();
    ShoppingScreen* screen = openScreen();
    std::optional<QString> picked = good;
    // Takes the place of the file dialog. The path is captured by reference, so changing the
    // variable later gives the same picker another result: a good file, a bad one, and then none
    // for a cancelled dialog.
    screen->listActions().setPickJsonFile([&picked](QWidget*) -> QCoro::Task<std::optional<QString>> { co_return picked; });
    selection().add(QStringLiteral("i1"));
    settle();
    screen->listActions().importFromJsonFile();
    ASSERT_TRUE(waitUntil([&] { return toastText() == u"Imported 2 items"; }));
    const QString id = screen->controller().currentListId();
    EXPECT_TRUE(id.startsWith(u"imported_"));
    // The suffix keeps an import apart from a list of the same name, and the id has its own prefix
    // instead of the one used for new lists.
    EXPECT_EQ(screen->header()->titleText(), u"Camping (imported)");
    EXPECT_TRUE(selection().isEmpty());
    // The imported list goes through the same steps as a picked one: the selection is dropped and
    // the id is remembered for the next start.
    EXPECT_EQ(m_context->preferences().readString(QString::fromLatin1(ShoppingScreenController::kLastListKey)).value.value_or(QString()), id);

    // A file that is not a list says so and changes nothing.
    const QString bad = m_dir.filePath(QStringLiteral("bad.json"));
    QFile badFile(bad);
    ASSERT_TRUE(badFile.open(QIODevice::WriteOnly));
    badFile.write("[1, 2, 3]");
    badFile.close();
    picked = bad;
    // Counted after the good import, so the comparison shows that the bad file added nothing, not
    // even an empty list.
    const qsizetype lists = listIds().size();
    screen->listActions().importFromJsonFile();
    ASSERT_TRUE(waitUntil([&] { return toastText().startsWith(u"Import failed: "); }));
    EXPECT_EQ(listIds().size(), lists);
    EXPECT_EQ(screen->controller().currentListId(), id);
    // Cancelling the dialog does nothing.
    picked.reset();
    // The failure message from the step before has to go first, or the check for no message would
    // find that one.
    AppSnackbar::dismiss();
    screen->listActions().importFromJsonFile();
    settle();
    EXPECT_EQ(AppSnackbar::current(), nullptr);
}

class ShoppingListSharing : public ShoppingListActionsTest {};

TEST_F(ShoppingListSharing, TextGoesToTheClipboardInSortOrderWithTheRule)
{
    addList(QStringLiteral("list_two"), QStringLiteral("Two"));
    addItem(QStringLiteral("t1"), QStringLiteral("list_two"), QStringLiteral("eggs"), std::nullopt, 0);
    addItem(QStringLiteral("t2"), QStringLiteral("list_two"), QStringLiteral("bread"), std::nullopt, 1, {}, {}, true);
    ShoppingScreen* screen = openScreen();
    QGuiApplication::clipboard()->clear();
    screen->sharing().showShareSheet(QStringLiteral("list_two"), QStringLiteral("Two"));
    auto* share = waitForSheet<ShoppingActionSheet>();
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->findChild<QLabel*>(QStringLiteral("shoppingSheetTitle"))->text(), u"Share \"Two\"");
    QTest::mouseClick(share->row(QStringLiteral("shoppingShareText")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return toastText() == u"Copied to clipboard"; }));
    // Shared text has a rule of twenty U+2500 characters under the name, which the plain copy of a
    // list doesn't have. Here too the order is that of the items and not of their ticks.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Two\n") + QString(20, QChar(0x2500)) + QStringLiteral("\n☐ eggs\n☑ bread\n"));
}

TEST_F(ShoppingListSharing, FamilyShareOpensWhoMaySeeOrEditThatList)
{
    AppContextScope::attach(m_window.get(), *m_context);
    addList(QStringLiteral("list_two"), QStringLiteral("Two"));
    ShoppingScreen* screen = openScreen();
    screen->sharing().showShareSheet(QStringLiteral("list_two"), QStringLiteral("Two"));
    auto* share = waitForSheet<ShoppingActionSheet>();
    ASSERT_NE(share, nullptr);
    ASSERT_TRUE(share->row(QStringLiteral("shoppingShareFamily"))->isEnabled());
    QTest::mouseClick(share->row(QStringLiteral("shoppingShareFamily")), Qt::LeftButton);
    ResourceShareSheet* people = nullptr;
    // An open sheet isn't enough, since it first loads the people. The condition keeps the pointer
    // and waits until loading has ended.
    ASSERT_TRUE(waitUntil([&] { return (people = sheet<ResourceShareSheet>()) != nullptr && !people->isLoading(); }));
    EXPECT_EQ(people->titleLabel()->text(), QStringLiteral("Share Shopping List"));
    EXPECT_EQ(people->nameLabel()->text(), QStringLiteral("Two"));
    closeSheets();
}

TEST_F(ShoppingListSharing, ASignedOutLinkAsksToSignInAndSendsNothing)
{
    ShoppingScreen* screen = openScreen();
    screen->sharing().showShareSheet();
    QTest::mouseClick(waitForSheet<ShoppingActionSheet>()->row(QStringLiteral("shoppingShareLink")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return toastText() == u"Sign in to create share links"; }));
    // The refusal must come before the network: no request may have reached the service.
    EXPECT_EQ(m_account.fake.callCount("POST", u"/v1/share"), 0);
}

TEST_F(ShoppingListSharing, TheSwitchersShareSendsThatListsSnapshotAndShowsTheLink)
{
    signIn();
    ShoppingScreen* screen = openScreen();
    ShoppingListSwitcherSheet* switcher = openSwitcher(screen);
    // The menu belongs to a list that isn't the current one. The title, the id and the items sent
    // must all be those of this row, not of the list behind the sheet.
    openRowMenu(switcher, kCheck);
    chooseInMenu(QStringLiteral("Share"));
    auto* share = waitForSheet<ShoppingActionSheet>();
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->findChild<QLabel*>(QStringLiteral("shoppingSheetTitle"))->text(), u"Share \"Flat share\"");
    QTest::mouseClick(share->row(QStringLiteral("shoppingShareLink")), Qt::LeftButton);
    auto* link = waitForSheet<ShareLinkSheet>();
    ASSERT_NE(link, nullptr);
    // The fake keeps the bodies it received, so the checks below look at what was really sent.
    // Exactly one body also means that one click made one link.
    const QList<QJsonObject> bodies = m_account.fake.shares().createBodies();
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_EQ(bodies[0].value(u"resourceType").toString(), u"shopping_list");
    EXPECT_EQ(bodies[0].value(u"resourceId").toString(), kCheck);
    const QJsonObject snapshot = bodies[0].value(u"snapshot").toObject();
    EXPECT_EQ(snapshot.value(u"name").toString(), u"Flat share");
    EXPECT_EQ(snapshot.value(u"items").toArray().size(), 2);
    // Plain text keeps the label from reading the address as markup, so what is shown is the same
    // text the copy button has to put on the clipboard.
    EXPECT_EQ(link->urlLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(link->copyButton()->toolTip(), u"Copy Link");
    const QString url = link->urlLabel()->text();
    EXPECT_FALSE(url.isEmpty());
    link->copyButton()->click();
    settle();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), url);
    EXPECT_EQ(toastText(), u"Link copied!");
    // Copying leaves the sheet open, so the link can be copied again; the Done button closes it.
    EXPECT_EQ(sheet<ShareLinkSheet>(), link);
    link->doneButton()->click();
    settle();
    EXPECT_EQ(sheet<ShareLinkSheet>(), nullptr);
}

TEST_F(ShoppingListSharing, ARefusedLinkSaysItFailed)
{
    signIn();
    // The service answers the creation request with status 500. The user gets a general message
    // without the server's own text, and no link sheet may open.
    m_account.fake.addFault("POST", QStringLiteral("/v1/share"), 0, FakeFault{500, R"({"error":"boom"})"});
    ShoppingScreen* screen = openScreen();
    screen->sharing().createOneTimeLink(kDefault);
    ASSERT_TRUE(waitUntil([&] { return toastText() == u"Failed to create link"; }));
    EXPECT_EQ(sheet<ShareLinkSheet>(), nullptr);
}

TEST_F(ShoppingListActionsTest, ScreenshotsOfTheSheetsInBothThemesAndWidths)
{
    signIn();
    for (const bool dark : {false, true}) {
        apply(AppColorTheme::quillmere, dark ? ThemeMode::dark : ThemeMode::light);
        settle();
        for (const int width : {390, 1280}) {
            // Width and theme go into each file name, so the four passes with six sheets each give
            // 24 separate pictures.
            const QString tag = QStringLiteral("%1_%2").arg(width).arg(dark ? QStringLiteral("dark") : QStringLiteral("light"));
            ShoppingScreen* screen = openScreen(width);
            ASSERT_NE(screen, nullptr);
            // Takes the opening step as a function and closes the sheet after the picture, so the
            // next one never shows two sheets on top of each other.
            const auto shot = [&](const char* name, auto open) {
                open();
                settle();
                saveScreenshot(m_window.get(), QStringLiteral("shopping_%1_%2").arg(QLatin1String(name), tag));
                closeSheets();
            };
            shot("switcher", [&] { screen->listActions().showListSwitcher(); });
            shot("more_options", [&] { screen->listActions().showMoreOptions(); });
            shot("export_sheet", [&] { screen->listActions().showExportSheet(); });
            shot("import_sheet", [&] { screen->listActions().showImportSheet(); });
            shot("share_sheet", [&] { screen->sharing().showShareSheet(); });
            // The result sheet is opened directly with a fixed address, so the picture needs no
            // request to the service and looks the same in each run.
            shot("link_sheet", [&] { screen->sharing().showLinkResult(QStringLiteral("https://quillmere.app/s/abc123XYZ")); });
            // Leaves the shopping screen, so the next pass opens a new one at its own width.
            go(QStringLiteral("/"));
            settle();
        }
    }
}

} // namespace shopping_list_actions_test
