// ShoppingDao over a real file: list order and the single default, item order and edits, the
// deletions with their tombstones (and what a failure half-way leaves), moving items between
// lists, the unchecked counts and the aisles.
#include <gtest/gtest.h>

#include "database/shopping_dao.h"
#include "database/user_ingredient_mappings_dao.h"
#include "database/sync_journal.h"
#include "support/journal_rows.h"
#include "support/test_database.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

// Gives each test its own database, opened in SetUp(), and a ShoppingDao on top of it. Tests write
// through the DAO and mostly check with raw SQL, so a result does not depend on the DAO reading
// back its own writes. The seeded rows are present from the start, which is why 'list_default' and
// aisles such as 'pet' are used without being inserted.
class ShoppingDaoTest : public ::testing::Test {
protected:
    void SetUp() override { m_t.open(); }
    // The test clock runs in milliseconds while the updated_at columns hold whole seconds, hence
    // the division. Tombstones differ: their deleted_at is compared with nowMs() undivided.
    qint64 nowSeconds() { return m_t.clock().nowMs() / 1000; }
    void addList(const QString& id, const QString& name, bool isDefault = false)
    {
        auto list = ShoppingListsCompanion::insert(id, name);
        list.isDefault = isDefault;
        await(m_dao.insertList(list));
    }
    // The list id is not checked here, and several tests use ids for which no shopping_lists row
    // was added, such as "elsewhere".
    void addItem(const QString& id, const QString& listId, qint64 sortOrder, bool checked = false)
    {
        auto item = ShoppingListItemsCompanion::insert(id, listId, QStringLiteral("thing ") + id);
        item.sortOrder = sortOrder;
        item.isChecked = checked;
        await(m_dao.insertItem(item));
    }
    QStringList itemIds(const QList<ShoppingListItem>& items)
    {
        QStringList ids;
        for (const ShoppingListItem& item : items)
            ids.append(item.id);
        return ids;
    }
    // Reads across all lists, so a test also sees items that should have been left alone. Ordering
    // by id makes the expected rows independent of insertion order.
    QList<QVariantList> itemRows()
    {
        return m_t.raw().rows(QStringLiteral("SELECT id, list_id FROM shopping_list_items ORDER BY id"));
    }

    // m_t must stay declared before m_dao, because members are initialised in declaration order
    // and m_dao is built from m_t.db(). For the same reason the DAO is destroyed first.
    TestDatabase m_t;
    ShoppingDao m_dao{m_t.db()};
};

TEST_F(ShoppingDaoTest, ListsComeInBinaryNameOrder)
{
    addList(QStringLiteral("l1"), QStringLiteral("b"));
    addList(QStringLiteral("l2"), QStringLiteral("A"));
    addList(QStringLiteral("l3"), QStringLiteral("a"));
    QStringList names;
    for (const ShoppingList& list : await(m_dao.getAllLists()))
        names.append(list.name);
    // Binary order compares character codes, so capitals come before small letters: 'A' is 65, 'S'
    // 83, 'a' 97 and 'b' 98. An order that ignored case would put "b" ahead of the seeded
    // "Shopping List".
    EXPECT_EQ(names, (QStringList{"A", "Shopping List", "a", "b"}));
    EXPECT_EQ(await(m_dao.getListById(QStringLiteral("l2")))->name, QStringLiteral("A"));
    EXPECT_FALSE(await(m_dao.getListById(QStringLiteral("none"))).has_value());
}

TEST_F(ShoppingDaoTest, SetDefaultListLeavesExactlyTheChosenListDefault)
{
    // The new list is inserted as default although the seeded one already is, so the call below
    // has a competing default to clear.
    addList(QStringLiteral("l1"), QStringLiteral("Second"), true);
    m_t.clock().advanceMs(60000);
    await(m_dao.setDefaultList(QStringLiteral("l1")));
    // Both rows carry the new time: the list that lost the flag, and also 'l1', whose flag was
    // already set.
    EXPECT_EQ(m_t.raw().rows(QStringLiteral("SELECT id, is_default, updated_at FROM shopping_lists ORDER BY id")),
        (QList<QVariantList>{{"l1", 1, nowSeconds()}, {"list_default", 0, nowSeconds()}}));
    EXPECT_EQ(await(m_dao.getDefaultList())->id, QStringLiteral("l1"));

    // An unknown id still clears the current default and sets none in its place, so
    // getDefaultList() comes back empty. A caller has to pass the id of an existing list to keep a
    // default.
    await(m_dao.setDefaultList(QStringLiteral("unknown")));
    EXPECT_FALSE(await(m_dao.getDefaultList()).has_value());
}

TEST_F(ShoppingDaoTest, UpdateListNameMovesUpdatedAt)
{
    m_t.clock().advanceMs(60000);
    // The result is the number of rows changed. The query below needs no WHERE because the seeded
    // list is the only one in this file.
    EXPECT_EQ(await(m_dao.updateListName(QStringLiteral("list_default"), QStringLiteral("Groceries"))), 1);
    EXPECT_EQ(m_t.raw().rows(QStringLiteral("SELECT name, updated_at FROM shopping_lists")),
        (QList<QVariantList>{{"Groceries", nowSeconds()}}));
}

TEST_F(ShoppingDaoTest, DeleteListRemovesItsItemsAndTombstonesEach)
{
    addList(QStringLiteral("l1"), QStringLiteral("Party"));
    for (const char* id : {"i1", "i2", "i3"})
        addItem(QString::fromLatin1(id), QStringLiteral("l1"), 0);
    // An item in another list, there to show that the deletion is limited to the items of 'l1'.
    addItem(QStringLiteral("i4"), QStringLiteral("list_default"), 0);
    await(m_dao.deleteList(QStringLiteral("l1")));
    EXPECT_FALSE(await(m_dao.getListById(QStringLiteral("l1"))).has_value());
    EXPECT_EQ(itemRows(), (QList<QVariantList>{{"i4", "list_default"}}));
    // The last column is the list an item belonged to, and it is null for the list's own
    // tombstone. Deleting one list of three items therefore leaves four tombstones, not one.
    EXPECT_EQ(tombstoneRows(m_t), (QList<QVariantList>{{"shoppingListItems", "i1", "l1"},
                                      {"shoppingListItems", "i2", "l1"}, {"shoppingListItems", "i3", "l1"},
                                      {"shoppingLists", "l1", QVariant()}}));
}

TEST_F(ShoppingDaoTest, DeleteListThatFailsHalfWayKeepsItemsAndJournal)
{
    addList(QStringLiteral("l1"), QStringLiteral("Party"));
    addItem(QStringLiteral("i1"), QStringLiteral("l1"), 0);
    // Refusing the delete on shopping_lists makes the call fail at the list row. The item and the
    // empty journal checked below show that item deletions, tombstones and the list deletion stand
    // or fall together.
    failDeletesFrom(m_t, QStringLiteral("shopping_lists"));
    EXPECT_FALSE(errorOf(m_dao.deleteList(QStringLiteral("l1"))).isEmpty());
    EXPECT_EQ(itemRows(), (QList<QVariantList>{{"i1", "l1"}}));
    EXPECT_TRUE(tombstoneRows(m_t).isEmpty());
}

TEST_F(ShoppingDaoTest, DeletionsWhileApplyingRemoteDataAreNotJournaled)
{
    addList(QStringLiteral("l1"), QStringLiteral("Party"));
    addItem(QStringLiteral("i1"), QStringLiteral("l1"), 0);
    addItem(QStringLiteral("i2"), QStringLiteral("list_default"), 0);
    // The context handed to the callback is passed on to each DAO call, which ties those deletions
    // to the remote apply. The callback captures by reference and uses the fixture, so await() has
    // to see it finished before the test goes on.
    await(SyncJournal::applyingRemote([&](DbContext context) -> QCoro::Task<void> {
        // Arguments are made before each co_await: GCC 12 miscompiles literals inside one.
        const QString list = QStringLiteral("l1");
        const QString item = QStringLiteral("i2");
        const QString aisle = QStringLiteral("pet");
        co_await m_dao.deleteList(list, context);
        co_await m_dao.deleteItem(item, context);
        co_await m_dao.deleteShoppingCategory(aisle, context);
    }));
    // 'i1' went with its list and 'i2' by its own call, so the empty journal is not the result of
    // deletions that did nothing.
    EXPECT_TRUE(itemRows().isEmpty());
    EXPECT_TRUE(tombstoneRows(m_t).isEmpty());
}

TEST_F(ShoppingDaoTest, WatchedItemsListUncheckedFirstWhileGetOrdersBySortOrderAlone)
{
    // The ids spell out the case: c or u for checked or unchecked, then the sort order. By sort
    // order alone they read c0, u1, u2, c3; with unchecked items first they read u1, u2, c0, c3.
    // They are inserted out of order so that insertion order cannot pass for either.
    addItem(QStringLiteral("c0"), QStringLiteral("list_default"), 0, true);
    addItem(QStringLiteral("u2"), QStringLiteral("list_default"), 2);
    addItem(QStringLiteral("u1"), QStringLiteral("list_default"), 1);
    addItem(QStringLiteral("c3"), QStringLiteral("list_default"), 3, true);
    addItem(QStringLiteral("other"), QStringLiteral("elsewhere"), 0);
    EXPECT_EQ(itemIds(await(m_dao.getItemsForList(QStringLiteral("list_default")))),
        (QStringList{"c0", "u1", "u2", "c3"}));
    // Declared before the stream because the listener writes to it by reference; locals are
    // destroyed in reverse order, so it outlives the stream.
    QStringList watched;
    auto stream = m_dao.watchItemsInList(QStringLiteral("list_default"));
    stream->listen([&](const QList<ShoppingListItem>& items) { watched = itemIds(items); });
    ASSERT_TRUE(waitUntil([&] { return !watched.isEmpty(); }));
    EXPECT_EQ(watched, (QStringList{"u1", "u2", "c0", "c3"}));
}

TEST_F(ShoppingDaoTest, ItemEditsSetWhatTheyAreGivenAndAlwaysMoveUpdatedAt)
{
    auto item = ShoppingListItemsCompanion::insert(QStringLiteral("i1"), QStringLiteral("list_default"),
        QStringLiteral("milk"));
    item.shoppingCategoryId = std::optional(QStringLiteral("dairy"));
    await(m_dao.insertItem(item));
    const QString select = QStringLiteral("SELECT name, shopping_category_id, is_checked, updated_at "
                                          "FROM shopping_list_items");
    m_t.clock().advanceMs(60000);
    // With no name and no category given, both columns keep their values and only updated_at
    // moves. Leaving out an argument means "unchanged", not "clear".
    await(m_dao.updateItem(QStringLiteral("i1")));
    EXPECT_EQ(m_t.raw().rows(select), (QList<QVariantList>{{"milk", "dairy", 0, nowSeconds()}}));

    m_t.clock().advanceMs(60000);
    await(m_dao.updateItem(QStringLiteral("i1"), QStringLiteral("oat milk"), QStringLiteral("beverages")));
    // The flag is the state to set, not a request to flip: sending true twice leaves the item
    // checked, where a flip would have unchecked it again.
    await(m_dao.toggleItemChecked(QStringLiteral("i1"), true));
    await(m_dao.toggleItemChecked(QStringLiteral("i1"), true));
    EXPECT_EQ(m_t.raw().rows(select), (QList<QVariantList>{{"oat milk", "beverages", 1, nowSeconds()}}));

    await(m_dao.uncheckAllItems(QStringLiteral("list_default")));
    EXPECT_EQ(m_t.raw().scalar(QStringLiteral("SELECT is_checked FROM shopping_list_items")), QVariant(0));
    await(m_dao.checkAllItems(QStringLiteral("list_default")));
    EXPECT_EQ(m_t.raw().scalar(QStringLiteral("SELECT is_checked FROM shopping_list_items")), QVariant(1));
    // Item edits leave no rows in the touch journal, unlike the renaming and reordering of aisles
    // further down.
    EXPECT_TRUE(touchRows(m_t).isEmpty());
}

TEST_F(ShoppingDaoTest, DeleteItemTombstonesWithItsListAndAgainWithTheLaterTime)
{
    addItem(QStringLiteral("i1"), QStringLiteral("list_default"), 0);
    await(m_dao.deleteItem(QStringLiteral("i1")));
    // Undo re-inserts the item; deleting it again replaces the tombstone.
    addItem(QStringLiteral("i1"), QStringLiteral("list_default"), 0);
    m_t.clock().advanceMs(5000);
    await(m_dao.deleteItem(QStringLiteral("i1")));
    // Deleting an id that has no row still writes a tombstone. There is no item to read the list
    // from, so its list column is null.
    await(m_dao.deleteItem(QStringLiteral("ghost")));
    EXPECT_EQ(tombstoneRows(m_t), (QList<QVariantList>{{"shoppingListItems", "ghost", QVariant()},
                                      {"shoppingListItems", "i1", "list_default"}}));
    // There is one tombstone for 'i1', and it holds the time of the second deletion, 5000 ms after
    // the first. Keeping the earlier time would make this comparison fail.
    EXPECT_EQ(m_t.raw().scalar(QStringLiteral("SELECT deleted_at FROM sync_tombstones WHERE entity_id = 'i1'")),
        QVariant(m_t.clock().nowMs()));
}

TEST_F(ShoppingDaoTest, DeleteCheckedItemsTombstonesOnlyThose)
{
    addItem(QStringLiteral("u1"), QStringLiteral("list_default"), 0);
    // With nothing checked in the list the call must leave the journal empty, and 'u1' must
    // survive it.
    await(m_dao.deleteCheckedItems(QStringLiteral("list_default")));
    EXPECT_TRUE(tombstoneRows(m_t).isEmpty());

    addItem(QStringLiteral("c1"), QStringLiteral("list_default"), 1, true);
    addItem(QStringLiteral("c2"), QStringLiteral("list_default"), 2, true);
    // This item is checked too but sits in another list, so it shows that the deletion is bound to
    // the list as well as to the flag.
    addItem(QStringLiteral("c3"), QStringLiteral("other"), 0, true);
    await(m_dao.deleteCheckedItems(QStringLiteral("list_default")));
    EXPECT_EQ(itemRows(), (QList<QVariantList>{{"c3", "other"}, {"u1", "list_default"}}));
    EXPECT_EQ(tombstoneRows(m_t), (QList<QVariantList>{{"shoppingListItems", "c1", "list_default"},
                                      {"shoppingListItems", "c2", "list_default"}}));
}

TEST_F(ShoppingDaoTest, MovingAnItemTellsTheOldListItLeftAndKeepsEverythingElse)
{
    // Scenario: followers of a shared list learn of removals only through item tombstones, so a
    // move must leave one behind in the old list.
    addList(QStringLiteral("l2"), QStringLiteral("Party"));
    auto item = ShoppingListItemsCompanion::insert(QStringLiteral("i1"), QStringLiteral("list_default"),
        QStringLiteral("2 cup flour"));
    item.note = std::optional(QStringLiteral("[]"));
    item.recipeId = std::optional(QStringLiteral("r1"));
    item.shoppingCategoryId = std::optional(QStringLiteral("bakery"));
    item.sortOrder = 4;
    item.isChecked = true;
    await(m_dao.insertItem(item));
    // Moving the clock separates the time of the move from the time of the insert, so the
    // created_at check below can tell a new row from an edited one.
    m_t.clock().advanceMs(60000);

    const auto moved = await(m_dao.moveItemToList(QStringLiteral("i1"), QStringLiteral("l2")));
    ASSERT_TRUE(moved.has_value());
    EXPECT_NE(*moved, QStringLiteral("i1"));
    EXPECT_TRUE(moved->startsWith(QStringLiteral("item_")));
    // The moved item is a new row with a new id: both timestamps are the time of the move, while
    // the other columns, the sort order 4 and the checked state included, are copied. The query
    // has no WHERE, so a single result also proves that the old row is gone.
    EXPECT_EQ(m_t.raw().rows(QStringLiteral("SELECT id, list_id, name, note, recipe_id, shopping_category_id, "
                                            "sort_order, is_checked, created_at, updated_at FROM shopping_list_items")),
        (QList<QVariantList>{{*moved, "l2", "2 cup flour", "[]", "r1", "bakery", 4, 1, nowSeconds(), nowSeconds()}}));
    EXPECT_EQ(tombstoneRows(m_t), (QList<QVariantList>{{"shoppingListItems", "i1", "list_default"}}));
}

TEST_F(ShoppingDaoTest, MovingToTheSameListOrAnUnknownItemChangesNothing)
{
    addItem(QStringLiteral("i1"), QStringLiteral("list_default"), 0);
    // A move to the list the item is already in returns the same id and writes no tombstone.
    // Otherwise followers would be told of a removal that did not happen.
    EXPECT_EQ(await(m_dao.moveItemToList(QStringLiteral("i1"), QStringLiteral("list_default"))), QStringLiteral("i1"));
    // An unknown item gives an empty result and, unlike deleteItem() on an unknown id, no
    // tombstone.
    EXPECT_FALSE(await(m_dao.moveItemToList(QStringLiteral("ghost"), QStringLiteral("list_default"))).has_value());
    EXPECT_EQ(itemRows(), (QList<QVariantList>{{"i1", "list_default"}}));
    EXPECT_TRUE(tombstoneRows(m_t).isEmpty());
}

TEST_F(ShoppingDaoTest, MovedItemsGetDistinctIdsWithinOneMillisecond)
{
    addList(QStringLiteral("l2"), QStringLiteral("Party"));
    addItem(QStringLiteral("i1"), QStringLiteral("list_default"), 0);
    addItem(QStringLiteral("i2"), QStringLiteral("list_default"), 1);
    // The clock is not advanced between the two moves, so an id made from the time alone would be
    // the same for both.
    const auto first = await(m_dao.moveItemToList(QStringLiteral("i1"), QStringLiteral("l2")));
    const auto second = await(m_dao.moveItemToList(QStringLiteral("i2"), QStringLiteral("l2")));
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(m_t.raw().count(QStringLiteral("shopping_list_items")), 2);
}

TEST_F(ShoppingDaoTest, UncheckedCountsLeaveOutListsWithNothingLeftToBuy)
{
    addItem(QStringLiteral("a1"), QStringLiteral("list_default"), 0);
    addItem(QStringLiteral("a2"), QStringLiteral("list_default"), 1);
    // The only item of 'l2' is checked, so that list is missing from the result instead of
    // appearing with 0. A reader of the hash has to treat a missing list as zero.
    addItem(QStringLiteral("b1"), QStringLiteral("l2"), 0, true);
    addItem(QStringLiteral("c1"), QStringLiteral("l3"), 0);
    QList<QHash<QString, int>> seen;
    auto stream = m_dao.watchUncheckedCountsByList();
    stream->listen([&](const QHash<QString, int>& counts) { seen.append(counts); });
    // The first result has to arrive before the toggle; otherwise the two states could reach the
    // listener as one, and the count of two would never be met.
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 1; }));
    EXPECT_EQ(seen.back(), (QHash<QString, int>{{"list_default", 2}, {"l3", 1}}));
    await(m_dao.toggleItemChecked(QStringLiteral("c1"), true));
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen.back(), (QHash<QString, int>{{"list_default", 2}}));
}

TEST_F(ShoppingDaoTest, AisleEditsAreTouchedAndDeletionKeepsItemsCategory)
{
    auto mine = ShoppingCategoriesCompanion::insert(QStringLiteral("shop_1"), QStringLiteral("Garden"));
    // Order 0 puts the new aisle ahead of "produce" at 1, and "other" stays last with 99. With the
    // 23 seeded aisles that makes 24.
    mine.sortOrder = 0;
    await(m_dao.insertShoppingCategory(mine));
    EXPECT_TRUE(touchRows(m_t).isEmpty());
    const QList<ShoppingCategory> all = await(m_dao.getAllShoppingCategories());
    ASSERT_EQ(all.size(), 24);
    EXPECT_EQ(all.front().id, QStringLiteral("shop_1"));
    EXPECT_EQ(all.back().id, QStringLiteral("other"));

    await(m_dao.updateShoppingCategoryName(QStringLiteral("produce"), QStringLiteral("Fruit & Veg")));
    await(m_dao.updateShoppingCategorySortOrder(QStringLiteral("pet"), 0));
    // Only the edits of existing aisles are touched: the insert above left the journal empty,
    // while one rename and one new sort order give one row each.
    EXPECT_EQ(touchRows(m_t), (QList<QVariantList>{{"shoppingCategories", "pet"}, {"shoppingCategories", "produce"}}));

    auto item = ShoppingListItemsCompanion::insert(QStringLiteral("i1"), QStringLiteral("list_default"),
        QStringLiteral("kibble"));
    item.shoppingCategoryId = std::optional(QStringLiteral("pet"));
    await(m_dao.insertItem(item));
    await(m_dao.deleteShoppingCategory(QStringLiteral("pet")));
    // Deleting the aisle replaces its touch row with a tombstone, so 'pet' is not journaled as
    // both edited and deleted.
    EXPECT_EQ(touchRows(m_t), (QList<QVariantList>{{"shoppingCategories", "produce"}}));
    EXPECT_EQ(tombstoneRows(m_t), (QList<QVariantList>{{"shoppingCategories", "pet", QVariant()}}));
    // This plain delete leaves the item pointing at an aisle that is gone.
    // deleteShoppingCategoryAndUses(), tested below, is the call that clears such references.
    EXPECT_EQ(m_t.raw().scalar(QStringLiteral("SELECT shopping_category_id FROM shopping_list_items")), QVariant("pet"));
}

// The categories screen's writes: a reorder and a delete, each whole or not at all.
class ShoppingCategoryWritesTest : public ShoppingDaoTest {
protected:
    QStringList idsInOrder()
    {
        QStringList ids;
        for (const QVariantList& row : orders())
            ids.append(row.at(0).toString());
        return ids;
    }
    QList<QVariantList> orders()
    {
        // Aisles may share a sort order, so the id breaks ties and keeps the sequence the same
        // from one read to the next.
        return m_t.raw().rows(QStringLiteral("SELECT id, sort_order FROM shopping_categories ORDER BY sort_order, id"));
    }
    void addMapping(const QString& ingredient, const QString& category)
    {
        await(UserIngredientMappingsDao(m_t.db()).setMapping(ingredient, category));
    }
    void addItemIn(const QString& id, const QString& category)
    {
        auto item = ShoppingListItemsCompanion::insert(id, QStringLiteral("list_default"), id);
        item.shoppingCategoryId = std::optional(category);
        await(m_dao.insertItem(item));
    }
};

TEST_F(ShoppingCategoryWritesTest, AReorderWritesOnlyTheAislesWhoseOrderChanges)
{
    auto mine = ShoppingCategoriesCompanion::insert(QStringLiteral("shop_1"), QStringLiteral("Garden"));
    // 23 falls in the gap between the seeded orders 22 and 99.
    mine.sortOrder = 23;
    await(m_dao.insertShoppingCategory(mine));
    QStringList ids = idsInOrder();
    ASSERT_EQ(ids.size(), 24);
    // The seeded orders run 1..22 and 99, so the new aisle sits between "pantry" and "other".
    EXPECT_EQ(ids.mid(21), (QStringList{"pantry", "shop_1", "other"}));

    // The first reorder gives every aisle its position.
    EXPECT_EQ(await(m_dao.reorderShoppingCategories(ids)), 24);
    // Positions count from 0 while the seeded orders count from 1, so each stored order differs
    // from its position: "pantry" goes from 22 to 21, "shop_1" from 23 to 22 and "other" from 99
    // to 23. That is why the first call reports 24 writes.
    for (qsizetype i = 0; i < ids.size(); ++i)
        EXPECT_EQ(orders().at(i), (QVariantList{ids[i], qint64(i)}));
    EXPECT_EQ(touchRows(m_t).size(), 24);

    // Then the first row moved below the third writes positions 0, 1 and 2 alone.
    m_t.raw().exec(QStringLiteral("DELETE FROM sync_touched"));
    // Index 0 moves to index 2, and the two aisles it passes shift up to 0 and 1. From index 3 on,
    // stored order and position already agree, so those rows are neither written nor touched. The
    // journal was cleared just above so that it shows this second reorder alone.
    ids.move(0, 2);
    EXPECT_EQ(await(m_dao.reorderShoppingCategories(ids)), 3);
    EXPECT_EQ(idsInOrder(), ids);
    EXPECT_EQ(touchRows(m_t), (QList<QVariantList>{{"shoppingCategories", "bakery"}, {"shoppingCategories", "deli"},
                                  {"shoppingCategories", "produce"}}));
}

TEST_F(ShoppingCategoryWritesTest, AReorderThatFailsHalfWayLeavesEveryOrderAsItWas)
{
    const QList<QVariantList> before = orders();
    QStringList ids = idsInOrder();
    // The stored orders are still the seeded ones, so with this move each aisle's new position
    // differs from its order. The row for 'meat' is therefore sure to be written and to meet the
    // trigger.
    ids.move(0, 5);
    m_t.raw().exec(QStringLiteral("CREATE TRIGGER refuse_meat BEFORE UPDATE ON shopping_categories WHEN OLD.id = 'meat' "
                                  "BEGIN SELECT RAISE(ABORT, 'disk refused'); END"));
    EXPECT_FALSE(errorOf(m_dao.reorderShoppingCategories(ids)).isEmpty());
    EXPECT_EQ(orders(), before);
    EXPECT_TRUE(touchRows(m_t).isEmpty());
}

TEST_F(ShoppingCategoryWritesTest, DeletingAnAisleClearsItFromItemsAndDropsItsMappings)
{
    await(m_dao.insertShoppingCategory(ShoppingCategoriesCompanion::insert(QStringLiteral("shop_5"), QStringLiteral("Garden"))));
    addItemIn(QStringLiteral("kale"), QStringLiteral("shop_5"));
    addItemIn(QStringLiteral("milk"), QStringLiteral("dairy"));
    addMapping(QStringLiteral("kale"), QStringLiteral("shop_5"));
    addMapping(QStringLiteral("milk"), QStringLiteral("dairy"));
    // Read before the clock moves, so that an unwanted write to the milk item would show as a
    // later time.
    const QVariant milkUpdated = m_t.raw().scalar(QStringLiteral("SELECT updated_at FROM shopping_list_items WHERE id = 'milk'"));
    m_t.clock().advanceMs(60000);

    await(m_dao.deleteShoppingCategoryAndUses(QStringLiteral("shop_5")));
    EXPECT_EQ(m_t.raw().scalar(QStringLiteral("SELECT COUNT(*) FROM shopping_categories WHERE id = 'shop_5'")), QVariant(0));
    // Only the aisle itself gets a tombstone; the cleared item and the dropped mapping add none.
    EXPECT_EQ(tombstoneRows(m_t), (QList<QVariantList>{{"shoppingCategories", "shop_5", QVariant()}}));
    // The item that used the aisle loses its category and gets a new updated_at, while the milk
    // row keeps both values.
    EXPECT_EQ(m_t.raw().rows(QStringLiteral("SELECT id, shopping_category_id, updated_at FROM shopping_list_items ORDER BY id")),
        (QList<QVariantList>{{"kale", QVariant(), nowSeconds()}, {"milk", "dairy", milkUpdated}}));
    // A mapping left behind would hand the next "kale" a category that no longer exists.
    EXPECT_EQ(m_t.raw().rows(QStringLiteral("SELECT ingredient, shopping_category_id FROM user_ingredient_mappings")),
        (QList<QVariantList>{{"milk", "dairy"}}));
}

TEST_F(ShoppingCategoryWritesTest, ADeleteThatFailsHalfWayChangesNothing)
{
    await(m_dao.insertShoppingCategory(ShoppingCategoriesCompanion::insert(QStringLiteral("shop_5"), QStringLiteral("Garden"))));
    addItemIn(QStringLiteral("kale"), QStringLiteral("shop_5"));
    addMapping(QStringLiteral("kale"), QStringLiteral("shop_5"));
    // The refusal hits the mappings, so the aisle, the item's category and the journal all have to
    // come through as they were. A partial result would leave items or mappings naming an aisle
    // that had been deleted.
    failDeletesFrom(m_t, QStringLiteral("user_ingredient_mappings"));
    EXPECT_FALSE(errorOf(m_dao.deleteShoppingCategoryAndUses(QStringLiteral("shop_5"))).isEmpty());
    EXPECT_EQ(m_t.raw().scalar(QStringLiteral("SELECT COUNT(*) FROM shopping_categories WHERE id = 'shop_5'")), QVariant(1));
    EXPECT_EQ(m_t.raw().scalar(QStringLiteral("SELECT shopping_category_id FROM shopping_list_items")), QVariant("shop_5"));
    EXPECT_EQ(m_t.raw().count(QStringLiteral("user_ingredient_mappings")), 1);
    EXPECT_TRUE(tombstoneRows(m_t).isEmpty());
}

} // namespace
