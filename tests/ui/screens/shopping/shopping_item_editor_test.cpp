// The shopping item editor over a real library file, opened by a row tap as the screen does:
// a blank rename, a rename dropped by a category change, the drop-down over the live aisles
// with an unlisted id and "Other" once and last, Move with and without another editable list,
// and Delete with an Undo that puts the whole row back and takes back its tombstone.
#include <gtest/gtest.h>

#include "shopping_add_fixture.h"

#include "services/ingredients/ingredient_names.h"
#include "support/screenshot.h"
#include "ui/screens/shopping/shopping_category_dropdown.h"
#include "ui/screens/shopping/shopping_choice_sheet.h"
#include "ui/screens/shopping/shopping_item_editor.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/touch_row.h"

using namespace quillmere;
using namespace quillmere::test;

namespace shopping_item_editor_test {

// Shares its name with the widget under test and hides it inside this namespace, which is why the
// widget is written as quillmere::ShoppingItemEditor throughout.
class ShoppingItemEditor : public ShoppingAddTest {
public:
    // Taps the item's row and returns the editor found in the open sheet. Callers assert that it
    // is not null before using it.
    quillmere::ShoppingItemEditor* openEditor(ShoppingScreen* screen, const QString& itemId)
    {
        // The model fills in after the database answers, and rowOf() is negative until the item is
        // there; a tap before that would have no row to hit.
        waitUntil([&] { return screen->model().rowOf(itemId) >= 0; });
        screen->tapRow(itemId);
        settle();
        return openContent<quillmere::ShoppingItemEditor>();
    }
};

TEST_F(ShoppingItemEditor, UnlistedIdsReadAsWordsWithTheFirstLetterUp)
{
    // A space goes in where a lower-case letter meets a capital, and the first letter is raised.
    // So "aBC" becomes "A BC", with no space between B and C, while the underscore in
    // "shop_produce" stays. An empty id gives an empty text.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"grainsAndPasta", "Grains And Pasta"}, {"shop_produce", "Shop_produce"}, {"produceAndHerbs", "Produce And Herbs"},
        {"", ""}, {"x", "X"}, {"aBC", "A BC"}};
    for (const auto& [id, shown] : cases)
        EXPECT_EQ(ShoppingCategoryDropdown::formatCategoryName(QString::fromLatin1(id)), QString::fromLatin1(shown)) << id;
}

TEST_F(ShoppingItemEditor, ABlankNameClosesWithoutWritingAndSaveWritesTheTrimmedName)
{
    ShoppingScreen* screen = openShopping(390);
    ASSERT_NE(screen, nullptr);
    quillmere::ShoppingItemEditor* editor = openEditor(screen, QStringLiteral("f1"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->nameField()->text(), u"500 g flour");
    // The whole row is kept, not just the name, so the comparison after the blank save would also
    // show a changed updatedAt.
    const std::optional<ShoppingListItem> before = itemInFile(QStringLiteral("f1"));
    editor->nameField()->setText(QStringLiteral("   "));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(anySheetOpen());
    EXPECT_EQ(itemInFile(QStringLiteral("f1")), before);

    editor = openEditor(screen, QStringLiteral("f1"));
    ASSERT_NE(editor, nullptr);
    editor->nameField()->setText(QStringLiteral(" 1 kg rye flour "));
    // Return in the name field saves just as the button does.
    QTest::keyClick(editor->nameField(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(anySheetOpen());
    // The sheet can close before the write has reached the file, so the name is waited for instead
    // of read once.
    EXPECT_TRUE(waitUntil([&] { return nameOf(QStringLiteral("f1")) == u"1 kg rye flour"; }));
}

TEST_F(ShoppingItemEditor, ANewNameThenACategoryWritesOnlyTheCategoryAndLearnsItForTheOldName)
{
    ShoppingScreen* screen = openShopping(390);
    ASSERT_NE(screen, nullptr);
    quillmere::ShoppingItemEditor* editor = openEditor(screen, QStringLiteral("f1"));
    ASSERT_NE(editor, nullptr);
    ShoppingCategoryDropdown* dropdown = editor->dropdown();
    EXPECT_EQ(dropdown->currentData().toString(), u"cookingAndBaking");
    editor->nameField()->setText(QStringLiteral("spelt"));
    // The position in entryIds() is also the combo box index, which is what activated() takes. A
    // missing id would give -1, caught by the assertion below.
    const int frozen = int(dropdown->entryIds().indexOf(u"frozen"));
    ASSERT_GE(frozen, 0);
    // Emits the signal a user's choice would send. Setting the current index from code does not
    // emit activated(), so it would not stand in for a choice.
    dropdown->activated(frozen);
    settle();
    EXPECT_FALSE(anySheetOpen());
    // The row still carries its old name next to the new aisle, which shows that the unsaved
    // "spelt" was dropped.
    ASSERT_TRUE(waitUntil([&] { return rowsOf(kDefault).contains(u"500 g flour | frozen | -"); }));
    // The key is worked out from the old name with the app's own functions. Had the aisle been
    // learned for "spelt", this key would not lead to "frozen".
    const QString key = UserIngredientMappingsDao::mappingKey(normalizeIngredientName(u"500 g flour"));
    EXPECT_EQ(raw().scalar(QStringLiteral("SELECT shopping_category_id FROM user_ingredient_mappings WHERE ingredient = '%1'").arg(key))
                  .toString(), u"frozen");
}

TEST_F(ShoppingItemEditor, AnUnlistedAisleComesFirstAndOtherIsLastAndOnlyOnce)
{
    // A stored "other" aisle too: it is never listed twice.
    ShoppingScreen* screen = openShopping(390);
    ASSERT_NE(screen, nullptr);
    quillmere::ShoppingItemEditor* editor = openEditor(screen, QStringLiteral("k1"));
    ASSERT_NE(editor, nullptr);
    ShoppingCategoryDropdown* dropdown = editor->dropdown();
    // The stored id matches no live aisle, so nothing is selected and the placeholder shows the
    // formatted id instead, even though the same id is offered as entry 0.
    EXPECT_EQ(dropdown->currentIndex(), -1);
    EXPECT_EQ(dropdown->placeholderText(), u"Shop_produce");
    const QStringList ids = dropdown->entryIds();
    ASSERT_GE(ids.size(), 3);
    EXPECT_EQ(ids.front(), u"shop_produce");
    EXPECT_EQ(dropdown->itemText(0), u"Shop_produce");
    EXPECT_EQ(ids.back(), u"other");
    EXPECT_TRUE(dropdown->itemText(int(ids.size()) - 1).endsWith(u"Other"));
    EXPECT_EQ(ids.count(QStringLiteral("other")), 1);
    // 24 entries in all: the unlisted id, then 23 aisles with "other" at the end. Listing "other"
    // a second time would make 25.
    EXPECT_EQ(ids.size(), 1 + 23);
    // The list follows the aisles while the sheet is open.
    await(db().customStatement(QStringLiteral("INSERT INTO shopping_categories (id, name, sort_order, is_hidden) "
                                              "VALUES ('shop_1', 'Party', 99, 0)"),
        {}, {QStringLiteral("shopping_categories")}));
    ASSERT_TRUE(waitUntil([&] { return dropdown->entryIds().contains(u"shop_1"); }));
    // The new aisle has sort order 99 and still lands before "other", whose place at the end does
    // not depend on being loaded last.
    EXPECT_EQ(dropdown->entryIds().back(), u"other");
    // Choosing the unlisted entry keeps its raw id, not the formatted text. The item had this
    // aisle before, so the learned mapping checked below is what shows that the choice was acted
    // on.
    dropdown->activated(0);
    settle();
    EXPECT_FALSE(anySheetOpen());
    EXPECT_TRUE(waitUntil([&] { return rowsOf(kDefault).contains(u"Kohlrabi | shop_produce | -"); }));
    EXPECT_EQ(raw().scalar(QStringLiteral("SELECT shopping_category_id FROM user_ingredient_mappings WHERE ingredient = 'kohlrabi'"))
                  .toString(), u"shop_produce");
}

TEST_F(ShoppingItemEditor, MoveSaysWhenNoOtherListMayTakeItAndMovesWhenOneMay)
{
    ShoppingScreen* screen = openShopping(390);
    ASSERT_NE(screen, nullptr);
    quillmere::ShoppingItemEditor* editor = openEditor(screen, QStringLiteral("f1"));
    ASSERT_NE(editor, nullptr);
    // With no list to offer, the task ends by itself without opening a choice sheet, so it can be
    // awaited directly. The editor stays open behind the toast.
    await(editor->moveToList());
    EXPECT_EQ(toastText(), u"No other lists to move to");
    EXPECT_EQ(openContent<quillmere::ShoppingItemEditor>(), editor);
    // Closes the editor with its name unchanged, so the next part starts from the list again.
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    settle();

    addList(QStringLiteral("list_party"), QStringLiteral("Party"));
    editor = openEditor(screen, QStringLiteral("f1"));
    ASSERT_NE(editor, nullptr);
    // The task is held, not awaited, because it waits for an answer from the choice sheet.
    // Awaiting it here would block before the click that supplies the answer.
    auto moving = editor->moveToList();
    ShoppingChoiceSheet* lists = waitForContent<ShoppingChoiceSheet>();
    ASSERT_NE(lists, nullptr);
    // Only the new list is offered; the list the item is already on is left out.
    ASSERT_EQ(lists->rows().size(), 1);
    EXPECT_EQ(lists->rows().front()->titleLabel()->text(), u"Party");
    QTest::mouseClick(lists->rows().front(), Qt::LeftButton);
    await(std::move(moving));
    settle();
    EXPECT_FALSE(anySheetOpen());
    EXPECT_EQ(toastText(), u"Moved to Party");
    // Name and aisle go along to the new list, and the next check shows that the item was moved,
    // not copied.
    EXPECT_EQ(rowsOf(QStringLiteral("list_party")), QStringList{"500 g flour | cookingAndBaking | -"});
    EXPECT_FALSE(itemIdsOf(kDefault).contains(u"f1"));
}

TEST_F(ShoppingItemEditor, UndoAfterDeletePutsTheWholeRowBackAndTakesBackItsTombstone)
{
    ShoppingScreen* screen = openShopping(390);
    ASSERT_NE(screen, nullptr);
    // Taken before the delete, as the only record of the row to compare with once the undo has
    // run.
    const std::optional<ShoppingListItem> before = itemInFile(QStringLiteral("m2"));
    ASSERT_TRUE(before);
    quillmere::ShoppingItemEditor* editor = openEditor(screen, QStringLiteral("m2"));
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(editor->deleteButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(anySheetOpen());
    EXPECT_EQ(toastText(), u"Item removed");
    ASSERT_TRUE(waitUntil([&] { return !itemInFile(QStringLiteral("m2")); }));
    // Deleting leaves the item's id behind as a tombstone. The undo must remove it again, or the
    // restored item would still be recorded as deleted.
    EXPECT_EQ(tombstones(), QStringList{"m2"});
    SnackbarToast* toast = AppSnackbar::current();
    ASSERT_NE(toast, nullptr);
    ASSERT_NE(toast->actionButton(), nullptr);
    EXPECT_EQ(toast->actionButton()->text(), u"Undo");
    toast->actionButton()->click();
    ASSERT_TRUE(waitUntil([&] { return itemInFile(QStringLiteral("m2")).has_value(); }));
    settle();
    // Every column as it was (amount, unit, tick, favourite, use count, sort order) but
    // updated_at, which is now.
    ShoppingListItem after = *itemInFile(QStringLiteral("m2"));
    ShoppingListItem was = *before;
    // Comparing with the earlier row would also succeed if both had lacked these values from the
    // start, so quantity and tick are checked by value as well.
    EXPECT_EQ(after.quantity, std::optional(QStringLiteral("2")));
    EXPECT_TRUE(after.isChecked);
    // The restore sets a new time, so that one column is levelled before the whole rows are
    // compared.
    after.updatedAt = was.updatedAt;
    EXPECT_EQ(after, was);
    EXPECT_TRUE(tombstones().isEmpty());
}

TEST_F(ShoppingItemEditor, ScreenshotsWithAnUnlistedAisleInBothThemes)
{
    // Four images, two widths in each theme; the first is shopping_item_editor_390_light. The
    // theme is applied before the screen is opened.
    for (const bool dark : {false, true}) {
        apply(AppColorTheme::quillmere, dark ? ThemeMode::dark : ThemeMode::light);
        settle();
        for (const int width : {390, 700}) {
            ShoppingScreen* screen = openShopping(width);
            ASSERT_NE(screen, nullptr);
            quillmere::ShoppingItemEditor* editor = openEditor(screen, QStringLiteral("k1"));
            ASSERT_NE(editor, nullptr);
            // Runs the event loop for 50 ms, so that pending timers and repaints get their turn
            // before the picture is taken.
            QTest::qWait(50);
            settle();
            saveScreenshot(m_window.get(), QStringLiteral("shopping_item_editor_%1_%2").arg(width).arg(dark ? QStringLiteral("dark") : QStringLiteral("light")));
            // The sheet is closed before the route changes, and leaving the shopping route lets
            // the next round open the screen afresh at its own width.
            AdaptiveSheet::of(editor)->finish();
            settle();
            go(QStringLiteral("/"));
        }
    }
}

} // namespace shopping_item_editor_test
