// Selecting shopping items over a real library file: the selection outlives the screen, the
// header and the bar follow it, Back and Esc clear it while the sidebar leaves with it, and the
// four bulk actions write in one transaction each (checked in the file and in the sync
// journal), with the undo of a delete putting back whole rows and a refused write changing
// nothing.
#include <gtest/gtest.h>

#include "shopping_fixture.h"

#include "ui/screens/shopping/shopping_choice_sheet.h"
#include "ui/screens/shopping/shopping_header.h"
#include "ui/screens/shopping/shopping_item_list_view.h"
#include "ui/screens/shopping/shopping_selection_header.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/shell_state.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/touch_row.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTest>

using namespace quillmere;
using namespace quillmere::test;

namespace shopping_selection_test {

// Opens the screen in its shell and reaches the choice sheets, the selection bar and the raw rows.
// The tests act through the screen and then compare its state with the file.
class ShoppingSelection : public ShoppingTest {
public:
    void SetUp() override
    {
        ShoppingTest::SetUp();
        seedLibrary();
    }
    // The bar is handed to the shell through its state and not found inside the screen. The value
    // is null while nothing is selected.
    QWidget* publishedBar() { return m_shell->state().selectionBar.value(); }
    // Looks at visible sheets only, because a closed one can still be a child of the window.
    // Returns null when no choice sheet is open.
    ShoppingChoiceSheet* openSheet()
    {
        for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>()) {
            if (sheet->isVisible()) {
                if (auto* content = sheet->findChild<ShoppingChoiceSheet*>())
                    return content;
            }
        }
        return nullptr;
    }
    // The row titles in the order shown, or an empty list when no sheet is open.
    QStringList sheetRows()
    {
        QStringList rows;
        if (ShoppingChoiceSheet* sheet = openSheet()) {
            for (TouchRow* row : sheet->rows())
                rows.append(row->titleLabel()->text());
        }
        return rows;
    }
    // Clicks the row with this exact title. It returns void for the ASSERT and FAIL macros, so a
    // failure here does not end the calling test by itself.
    void choose(const QString& label)
    {
        ShoppingChoiceSheet* sheet = openSheet();
        ASSERT_NE(sheet, nullptr);
        for (TouchRow* row : sheet->rows()) {
            if (row->titleLabel()->text() == label) {
                QTest::mouseClick(row, Qt::LeftButton);
                settle();
                return;
            }
        }
        // Closed without a choice, so the action waiting for it ends.
        AdaptiveSheet::of(sheet)->finish();
        FAIL() << "no row " << label.toStdString();
    }
    // Adds to the selection and does not replace it: calling it with two ids and then with a third
    // leaves three selected.
    void select(const QStringList& ids)
    {
        for (const QString& id : ids)
            selection().add(id);
        settle();
    }
    // Reads whole rows in table order, so a value is found by its index in columnNames. Sorting by
    // id gives each row a fixed place, which lets two readings be compared directly.
    QList<QVariantList> itemRows(const QString& where)
    {
        return raw().rows(QStringLiteral("SELECT * FROM shopping_list_items WHERE %1 ORDER BY id").arg(where));
    }
};

// The direction depends on the whole selection: with one open item in it all become checked, and
// they are opened again only when each of them is checked already.
TEST_F(ShoppingSelection, MarkBoughtChecksAMixedSelectionAndPutsBackAllChecked)
{
    ShoppingScreen* screen = openShopping();
    ASSERT_NE(screen, nullptr);
    // i1 and i2 are open and i9 is checked. Flipping each item by itself would open i9, which the
    // loop below would catch.
    select({QStringLiteral("i1"), QStringLiteral("i2"), QStringLiteral("i9")});
    await(screen->bulkToggleChecked());
    settle();
    for (const char* id : {"i1", "i2", "i9"})
        EXPECT_TRUE(isCheckedInFile(QString::fromLatin1(id))) << id;
    EXPECT_TRUE(selection().isEmpty());
    // Both are checked by now, so the same action opens them. i2 is not selected and has to stay
    // checked.
    select({QStringLiteral("i1"), QStringLiteral("i9")});
    await(screen->bulkToggleChecked());
    EXPECT_FALSE(isCheckedInFile(QStringLiteral("i1")));
    EXPECT_FALSE(isCheckedInFile(QStringLiteral("i9")));
    EXPECT_TRUE(isCheckedInFile(QStringLiteral("i2")));
}

// A move needs a target that is another list and may be edited. Without one there is a message and
// no sheet, and the selection is kept for another try.
TEST_F(ShoppingSelection, MoveOffersEditableOtherListsAndMovesOnlyItemsOfTheCurrentList)
{
    ShoppingScreen* screen = openShopping();
    ASSERT_NE(screen, nullptr);
    select({QStringLiteral("i1"), QStringLiteral("i2")});
    await(screen->bulkMoveToList());
    // The shared lists may not be edited: nothing to move to.
    EXPECT_EQ(toastText(), u"No other lists to move to");
    EXPECT_EQ(selection().ids().size(), 2);

    // The user's own new list is the first possible target, so the next call opens the sheet
    // instead of showing the message.
    addList(QStringLiteral("list_party"), QStringLiteral("Party"));
    // An id of another list in the selection (kept from a list switch elsewhere) stays put.
    selection().add(QStringLiteral("c1"));
    // The action is started but not awaited yet. It waits for the choice in the sheet, so awaiting
    // it here would block the test before it could choose.
    auto moving = screen->bulkMoveToList();
    ASSERT_TRUE(waitUntil([&] { return openSheet() != nullptr; }));
    EXPECT_EQ(sheetRows(), QStringList{QStringLiteral("Party")});
    choose(QStringLiteral("Party"));
    await(std::move(moving));
    EXPECT_EQ(toastText(), u"Moved to Party");
    EXPECT_TRUE(selection().isEmpty());
    EXPECT_FALSE(itemIdsOf(kDefault).contains(u"i1"));
    // Two items and not three: i1 and i2 arrived, while c1, though selected, is still in its own
    // list.
    EXPECT_EQ(itemIdsOf(QStringLiteral("list_party")).size(), 2);
    EXPECT_TRUE(itemIdsOf(kCheck).contains(u"c1"));
    // The journal records the move as deletions from the old list, which is why each entry names
    // list_default as its parent. There is none for c1.
    const QList<QVariantList> stones = raw().rows(
        QStringLiteral("SELECT entity_id, parent_id FROM sync_tombstones ORDER BY entity_id"));
    EXPECT_EQ(stones, (QList<QVariantList>{{QStringLiteral("i1"), kDefault}, {QStringLiteral("i2"), kDefault}}));
}

// Three deletes follow one another, but the undo belongs to the last message and brings back the
// two items of that delete alone.
TEST_F(ShoppingSelection, DeleteShowsTheCountWithUndoAndUndoPutsBackWholeRows)
{
    ShoppingScreen* screen = openShopping();
    ASSERT_NE(screen, nullptr);
    select({QStringLiteral("i4")});
    await(screen->bulkDelete());
    EXPECT_EQ(toastText(), u"1 item removed");
    // Closing the message gives up its undo but not the deletion, so i4's tombstone stays in the
    // journal.
    AppSnackbar::dismiss();
    select({QStringLiteral("i8")});
    await(screen->bulkDelete());
    ASSERT_EQ(toastText(), u"1 item removed");
    // One tombstone each for i4 and i8, both still there although their messages are closed or
    // about to be replaced.
    EXPECT_EQ(raw().count(QStringLiteral("sync_tombstones")), 2);
    select({QStringLiteral("i1"), QStringLiteral("i3")});
    await(screen->bulkDelete());
    EXPECT_EQ(toastText(), u"2 items removed");
    ASSERT_NE(AppSnackbar::current()->actionButton(), nullptr);
    EXPECT_EQ(AppSnackbar::current()->actionButton()->text(), u"Undo");
    AppSnackbar::current()->actionButton()->click();
    // The click starts a write that ends later. Waiting for both ids avoids reading the file
    // between the click and the finished restore.
    ASSERT_TRUE(waitUntil([&] { return itemIdsOf(kDefault).contains(u"i1") && itemIdsOf(kDefault).contains(u"i3"); }));
    // The undone rows lose their tombstones and keep what the old undo dropped; i4 and i8,
    // whose toasts went, still wait.
    const QStringList columns = raw().columnNames(QStringLiteral("shopping_list_items"));
    const QList<QVariantList> restoredStones = raw().rows(QStringLiteral("SELECT entity_id FROM sync_tombstones ORDER BY entity_id"));
    EXPECT_EQ(restoredStones, (QList<QVariantList>{{QStringLiteral("i4")}, {QStringLiteral("i8")}}));
    // Sorted by id, so now[0] is i1 and now[1] is i3. The quantity, unit, favourite mark and note
    // checked below are those of i1.
    const QList<QVariantList> now = itemRows(QStringLiteral("id IN ('i1', 'i3')"));
    ASSERT_EQ(now.size(), 2);
    for (const QVariantList& row : now)
        EXPECT_EQ(row[columns.indexOf(u"use_count")].toInt(), 3) << "use count kept";
    EXPECT_EQ(now[0][columns.indexOf(u"quantity")].toString(), u"2");
    EXPECT_EQ(now[0][columns.indexOf(u"unit")].toString(), u"cups");
    EXPECT_EQ(now[0][columns.indexOf(u"is_favorite")].toInt(), 1);
    EXPECT_EQ(now[0][columns.indexOf(u"note")].toString(), u"the soft ones");
}

// Uses the controller directly, because its bulkDelete hands back the deleted items that restore
// later takes. That leaves room to change the file between the two.
TEST_F(ShoppingSelection, RestoredRowsEqualTheDeletedColumnByColumnAndAnIdBackAgainIsLeftAlone)
{
    ShoppingScreen* screen = openShopping();
    ASSERT_NE(screen, nullptr);
    // Taken before the delete, as the measure for the restored rows.
    const QList<QVariantList> before = itemRows(QStringLiteral("id IN ('i2', 'i4', 'i7')"));
    select({QStringLiteral("i2"), QStringLiteral("i4"), QStringLiteral("i7")});
    auto deleting = screen->controller().bulkDelete();
    const std::optional<QList<ShoppingListItem>> deleted = await(std::move(deleting));
    ASSERT_TRUE(deleted.has_value());
    ASSERT_EQ(deleted->size(), 3);
    // A sync brought i7 back in between: its row stays as the sync left it.
    appExec(QStringLiteral("INSERT INTO shopping_list_items (id, list_id, name, is_checked, is_favorite, use_count, "
                           "sort_order, created_at, updated_at) VALUES ('i7', 'list_default', 'synced carrots', 0, 0, "
                           "0, 7, 1, 1)"));
    // Restoring succeeds as a whole even though i7 is already there. An id that exists is skipped
    // and does not make the write fail.
    ASSERT_TRUE(await(screen->controller().restore(*deleted)));
    const QList<QVariantList> after = itemRows(QStringLiteral("id IN ('i2', 'i4', 'i7')"));
    const QStringList columns = raw().columnNames(QStringLiteral("shopping_list_items"));
    ASSERT_EQ(after.size(), 3);
    // Rows 0 and 1 are i2 and i4, which must match in each column. Row 2 is i7, which differs on
    // purpose and is checked after the loop.
    for (int r = 0; r < 2; ++r) {
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (columns[i] == u"updated_at")
                EXPECT_EQ(after[r][i].toLongLong(), kNowMs / 1000) << "now, by the app's clock";
            else
                EXPECT_EQ(after[r][i], before[r][i]) << columns[i].toStdString();
        }
    }
    EXPECT_EQ(after[2][columns.indexOf(u"name")].toString(), u"synced carrots");
    // i2 and i4 no longer wait for sync as deletions; i7's tombstone is not ours to take back.
    const QList<QVariantList> stones = raw().rows(QStringLiteral("SELECT entity_id FROM sync_tombstones"));
    EXPECT_EQ(stones, (QList<QVariantList>{{QStringLiteral("i7")}}));
}

// Triggers in the library refuse writes to i2 while those to i1 pass, so each bulk action fails
// halfway. The rows, the journal and the selection must then look as if it had not been started.
TEST_F(ShoppingSelection, ARefusedWriteChangesNothingKeepsTheSelectionAndSaysSo)
{
    ShoppingScreen* screen = openShopping();
    ASSERT_NE(screen, nullptr);
    // The condition 1 matches each row, so the comparison also covers items that were not
    // selected.
    const QList<QVariantList> before = itemRows(QStringLiteral("1"));
    // The second delete of the job fails: the first is rolled back with it.
    appExec(QStringLiteral("CREATE TRIGGER refuse_second BEFORE DELETE ON shopping_list_items WHEN old.id = 'i2' "
                           "BEGIN SELECT RAISE(ABORT, 'disk refused'); END"));
    select({QStringLiteral("i1"), QStringLiteral("i2")});
    await(screen->bulkDelete());
    EXPECT_EQ(toastText(), u"Something went wrong");
    EXPECT_EQ(selection().ids().size(), 2);
    EXPECT_EQ(itemRows(QStringLiteral("1")), before);
    // Tombstones belong to the same transaction as the deletes, so i1's goes away with the
    // rollback. One left behind would report a deletion that did not happen.
    EXPECT_EQ(raw().count(QStringLiteral("sync_tombstones")), 0);

    appExec(QStringLiteral("CREATE TRIGGER refuse_check BEFORE UPDATE ON shopping_list_items WHEN new.id = 'i2' "
                           "BEGIN SELECT RAISE(ABORT, 'disk refused'); END"));
    // Both failures show the same text, so the old message has to go, or the next check could pass
    // on it.
    AppSnackbar::dismiss();
    // The failed delete kept i1 and i2 selected, and the actions that follow work on that same
    // selection.
    await(screen->bulkToggleChecked());
    EXPECT_EQ(toastText(), u"Something went wrong");
    EXPECT_EQ(itemRows(QStringLiteral("1")), before);
    EXPECT_EQ(selection().ids().size(), 2);
    EXPECT_FALSE(await(screen->controller().bulkChangeCategory(QStringLiteral("deli"))));
    EXPECT_EQ(itemRows(QStringLiteral("1")), before);
    // What would have been learned from i1 is rolled back with the items, so no mapping is left
    // from the failed change.
    EXPECT_EQ(raw().count(QStringLiteral("user_ingredient_mappings")), 0);
    addList(QStringLiteral("list_party"), QStringLiteral("Party"));
    // Both triggers still stand, so the move is refused whether it updates i2's row or deletes it.
    // The result has no value, and i1 must not arrive in the new list alone.
    EXPECT_FALSE(await(screen->controller().bulkMoveToList(QStringLiteral("list_party"))).has_value());
    EXPECT_TRUE(itemIdsOf(QStringLiteral("list_party")).isEmpty());
    EXPECT_EQ(selection().ids().size(), 2);
}

// The picker puts Other at the end by itself. The choice is written to the selected items and
// learned under the name of each, as with a single item.
TEST_F(ShoppingSelection, TheCategoryPickerListsEveryAisleButOtherThenOtherLastAndLearnsIt)
{
    // Removed before the screen opens, so the entry in the sheet cannot come from the table.
    raw().exec(QStringLiteral("DELETE FROM shopping_categories WHERE id = 'other'"));
    ShoppingScreen* screen = openShopping();
    ASSERT_NE(screen, nullptr);
    select({QStringLiteral("i1"), QStringLiteral("i5")});
    auto changing = screen->bulkChangeCategory();
    ASSERT_TRUE(waitUntil([&] { return openSheet() != nullptr; }));
    const QStringList rows = sheetRows();
    EXPECT_EQ(rows.size(), 24) << "22 seeded without other, Party, then Other";
    EXPECT_EQ(rows.last(), u"Other");
    EXPECT_TRUE(rows.contains(u"Party"));
    choose(QStringLiteral("Other"));
    await(std::move(changing));
    EXPECT_TRUE(selection().isEmpty());
    // The item takes the id "other" although the table has no such row at this point.
    EXPECT_EQ(raw().scalar(QStringLiteral("SELECT shopping_category_id FROM shopping_list_items WHERE id = 'i5'")).toString(), u"other");
    const QList<QVariantList> mappings =
        raw().rows(QStringLiteral("SELECT ingredient, shopping_category_id FROM user_ingredient_mappings ORDER BY ingredient"));
    EXPECT_EQ(mappings, (QList<QVariantList>{{QStringLiteral("balloons"), QStringLiteral("other")},
                            {QStringLiteral("paper towels"), QStringLiteral("other")}}));
    // The controller's own copy of the mappings follows the file, so the new choice is known
    // without opening the screen again.
    EXPECT_EQ(screen->controller().userMappings().value(QStringLiteral("balloons")), u"other");

    // Dismissing the sheet changes nothing and keeps the selection.
    select({QStringLiteral("i2")});
    auto dismissed = screen->bulkChangeCategory();
    ASSERT_TRUE(waitUntil([&] { return openSheet() != nullptr; }));
    // Finishing the sheet without a choice lets the waiting action end. The await below would not
    // return otherwise.
    AdaptiveSheet::of(openSheet())->finish();
    await(std::move(dismissed));
    EXPECT_EQ(selection().ids(), QStringList{QStringLiteral("i2")});
}

// The list header and the selection header share one place: the first shows while nothing is
// selected, the second otherwise. The bar is published anew when the count changes.
TEST_F(ShoppingSelection, TheBarFollowsTheCountAndTheHeaderTakesTheListHeadersPlace)
{
    ShoppingScreen* screen = openShopping();
    ASSERT_NE(screen, nullptr);
    select({QStringLiteral("i1"), QStringLiteral("i2")});
    QTest::qWait(50);
    settle();
    // A QPointer turns null when its widget is deleted, so the old bar can be compared later
    // without touching freed memory.
    QPointer<QWidget> first = publishedBar();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(screen->selectionHeader()->isVisibleTo(screen));
    EXPECT_FALSE(screen->header()->isVisibleTo(screen));
    EXPECT_EQ(screen->selectionHeader()->countText(), u"2 selected");
    // i3 joins the two already selected, so the header counts 3.
    select({QStringLiteral("i3")});
    QTest::qWait(50);
    settle();
    // A different widget shows that the bar was published again. If the old one is already
    // deleted, first is null and this asks for some bar to be there.
    EXPECT_NE(publishedBar(), first.data());
    EXPECT_EQ(screen->selectionHeader()->countText(), u"3 selected");
    // The close button empties the selection, and the bar and the headers follow from that.
    screen->selectionHeader()->closeButton()->click();
    QTest::qWait(50);
    settle();
    EXPECT_TRUE(selection().isEmpty());
    EXPECT_EQ(publishedBar(), nullptr);
    EXPECT_TRUE(screen->header()->isVisibleTo(screen));
}

// The selection lives outside the screen. Back and Esc empty it first and stay on the page, while
// going to another destination destroys the screen but keeps what was selected.
TEST_F(ShoppingSelection, BackAndEscClearTheSelectionAndStayWhileTheSidebarLeavesWithIt)
{
    // The single column, whose selection header takes the list header's place.
    m_window->resize(700, 800);
    go(QStringLiteral("/"));
    // Pushed on top of "/", so that Back has a place to return to once nothing is selected.
    m_router.push(routeLocation(Route::Shopping));
    settle();
    auto* screen = shownScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->controller().items().has_value(); }));
    // The shell's Back shortcut, as the root view binds it.
    QShortcut back(QKeySequence(Qt::CTRL | Qt::Key_BracketLeft), m_window.get());
    // This kind of shortcut works when its parent widget or one of its children has the focus.
    // That is why the window is made active and the list focused before the keys are sent.
    back.setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(&back, &QShortcut::activated, [this] { m_router.back(); });
    QApplication::setActiveWindow(m_window.get());
    screen->listView()->setFocus();
    select({QStringLiteral("i1")});
    QTest::keyClick(screen->listView(), Qt::Key_BracketLeft, Qt::ControlModifier);
    settle();
    // Both checks are needed: an empty selection together with the unchanged location shows that
    // Back was used up by the clearing and did not also navigate.
    EXPECT_TRUE(selection().isEmpty());
    EXPECT_EQ(m_router.currentLocation(), u"/shopping");
    select({QStringLiteral("i1")});
    QTest::keyClick(screen->listView(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(selection().isEmpty());
    EXPECT_EQ(m_router.currentLocation(), u"/shopping");
    // With nothing selected, Back leaves.
    QTest::keyClick(screen->listView(), Qt::Key_BracketLeft, Qt::ControlModifier);
    settle();
    EXPECT_EQ(m_router.currentLocation(), u"/");

    // Away through the sidebar's destination and back: the selection, its header and bar are there.
    go(routeLocation(Route::Shopping));
    // The screen left before may still be waiting for its deferred deletion, which a plain round
    // of events need not carry out. Sending those events now removes it before the shown screen is
    // looked up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    screen = shownScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->controller().items().has_value(); }));
    select({QStringLiteral("i2"), QStringLiteral("i3")});
    go(QStringLiteral("/"));
    // The screen is gone from view, but both ids are still selected.
    EXPECT_EQ(selection().ids().size(), 2);
    go(routeLocation(Route::Shopping));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    screen = shownScreen();
    ASSERT_NE(screen, nullptr);
    // Gives the new screen time to pick up the kept selection, show its header and publish a bar
    // of its own.
    QTest::qWait(50);
    settle();
    EXPECT_TRUE(screen->selectionHeader()->isVisibleTo(screen));
    EXPECT_NE(publishedBar(), nullptr);
}

} // namespace shopping_selection_test
