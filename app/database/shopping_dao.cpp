/*
 * Reads and writes shopping lists, their items and the shopping categories. Simple calls pass one
 * statement to the database object; changes that need several statements run as one job on the
 * connection, inside a transaction, so rows and their sync journal entries change together.
 * Deletions are journaled with the item's list as parent, which is why the list id is read before
 * the row goes. Moving an item makes a copy under a new id and records the old id as deleted. The
 * static methods ending in On take a connection the caller already holds, so they can join its
 * transaction.
 */
#include "database/shopping_dao.h"

#include "database/app_database.h"
#include "database/journaled_writes.h"
#include "database/user_ingredient_mappings_dao.h"
#include "utils/clock.h"
#include "utils/id_stamps.h"

namespace quillmere {

namespace {

const QString k_allLists = QStringLiteral("SELECT * FROM shopping_lists ORDER BY name ASC");
const QString k_allCategories = QStringLiteral("SELECT * FROM shopping_categories ORDER BY sort_order ASC");
// Unchecked items come first because 0 sorts before 1; within each group sort_order decides.
const QString k_itemsInList =
    QStringLiteral("SELECT * FROM shopping_list_items WHERE list_id = ? ORDER BY is_checked ASC, sort_order ASC");
// Gives one row per unchecked item, so a list id repeats as often as it has such items;
// uncheckedCounts relies on that.
const QString k_uncheckedListIds = QStringLiteral("SELECT list_id FROM shopping_list_items WHERE is_checked = 0");
const QString k_byId = QStringLiteral("id = ?");

// The ids of the items matching `where` with their list ids, in result order.
struct ItemIds {
    QStringList ids;
    QHash<QString, QString> listOf;
};

// Must run before the matching delete, in the same transaction: afterwards the rows are gone and
// the journal could not be told which list each item belonged to. The condition is joined into the
// SQL as text, so values belong in args.
ItemIds itemIds(SqliteConnection& c, const QString& where, const QList<SqlValue>& args)
{
    ItemIds out;
    const QString sql = QStringLiteral("SELECT id, list_id FROM shopping_list_items WHERE ") + where;
    for (const ResultRow& row : c.query(sql, args)) {
        const QString id = sqlconv::requireValue(sqlconv::readText(row.at(0)), ShoppingListItem::table(), 0);
        out.ids.append(id);
        out.listOf.insert(id, sqlconv::requireValue(sqlconv::readText(row.at(1)), ShoppingListItem::table(), 1));
    }
    return out;
}

template <typename Row>
std::optional<Row> firstOf(const QList<Row>& rows)
{
    return rows.isEmpty() ? std::nullopt : std::optional(rows.front());
}

// The row's columns with some of them replaced, for a copy of a row under a new key.
ColumnMap withValues(const ColumnMap& columns, const QHash<QString, SqlValue>& replaced)
{
    ColumnMap out;
    // Walks the row's own columns, so a replacement for a column the row does not list is ignored
    // rather than added.
    for (const ColumnEntry& entry : columns.entries())
        out.add(entry.column, replaced.value(entry.column, entry.value));
    return out;
}

const QString k_itemById = QStringLiteral("SELECT * FROM shopping_list_items WHERE id = ?");

// The item copied to the target list under `newId`, the old id tombstoned with its old list as
// parent, so the sync engine and the followers of the old list learn that it left.
QString moveItemOn(SqliteConnection& c, JournalClock& clock, const ShoppingListItem& item, const QString& targetListId,
    const QString& newId, const QDateTime& now, const DbContext& context)
{
    // Nothing to move: the item keeps its id and its times, and no deletion is recorded. Callers
    // get the old id back as the result.
    if (item.listId == targetListId)
        return item.id;
    const SqlValue stamp = sqlconv::toSql(now);
    // Both times are set to the moment of the move, since the copy counts as a new row; all other
    // columns, such as the name and the checked state, come from the old one.
    const ColumnMap copy = withValues(item.toColumns(false),
        {{QStringLiteral("id"), newId}, {QStringLiteral("list_id"), targetListId},
            {QStringLiteral("created_at"), stamp}, {QStringLiteral("updated_at"), stamp}});
    c.insert(ShoppingListItem::table(), copy, InsertMode::Plain, [&] { return copy.toString(); });
    c.deleteWhere(ShoppingListItem::table(), k_byId, {item.id});
    // The parent is item.listId, the list being left, not the target. The caller must hold a
    // transaction, or a failure here could leave the copy in place with no record of the removal.
    SyncJournal::recordDeletionsOn(c, clock, SyncJournal::shoppingListItems, {item.id}, {{item.id, item.listId}},
        context);
    return newId;
}

// Counted here rather than grouped in SQL: one pass over the unchecked rows.
QCoro::Task<QHash<QString, int>> uncheckedCounts(AppDatabase* db)
{
    // A list without unchecked items has no entry at all, so a reader must take a missing key as
    // zero. Rows A, B, A give A 2 and B 1, as a new key starts at 0.
    const ResultSet rows = co_await db->customSelect(k_uncheckedListIds);
    QHash<QString, int> counts;
    for (const ResultRow& row : rows)
        ++counts[sqlconv::readText(row.at(0)).value_or(QString())];
    co_return counts;
}

} // namespace

QCoro::Task<QList<ShoppingList>> ShoppingDao::getAllLists(DbContext context) const
{
    return m_db.select<ShoppingList>(k_allLists, {}, context);
}

std::unique_ptr<WatchStream<QList<ShoppingList>>> ShoppingDao::watchAllLists() const
{
    // The query captures the database's address and not this object, so the stream does not depend
    // on the DAO staying alive, but the database must outlive it. The other watch methods do the
    // same.
    AppDatabase* db = &m_db;
    return m_db.watch<QList<ShoppingList>>({ShoppingList::table().name()},
        [db] { return db->select<ShoppingList>(k_allLists); });
}

QCoro::Task<std::optional<ShoppingList>> ShoppingDao::getListById(QString id, DbContext context) const
{
    // The SQL and the arguments are locals of the coroutine, so they stay alive while the select
    // is awaited.
    const QString sql = QStringLiteral("SELECT * FROM shopping_lists WHERE id = ?");
    const QList<SqlValue> args{id};
    co_return firstOf(co_await m_db.select<ShoppingList>(sql, args, context));
}

// Empty when no list is marked as default. setDefaultList clears the old mark in the same
// transaction that sets the new one.
QCoro::Task<std::optional<ShoppingList>> ShoppingDao::getDefaultList(DbContext context) const
{
    const QString sql = QStringLiteral("SELECT * FROM shopping_lists WHERE is_default = 1 LIMIT 1");
    const QList<SqlValue> args{};
    co_return firstOf(co_await m_db.select<ShoppingList>(sql, args, context));
}

QCoro::Task<qint64> ShoppingDao::insertList(ShoppingListsCompanion list, DbContext context) const
{
    return m_db.insert(std::move(list), InsertMode::Plain, context);
}

QCoro::Task<qint64> ShoppingDao::updateListName(QString id, QString name, DbContext context) const
{
    // Only the name and the time are set; fields left unset in a companion are not part of the
    // update.
    ShoppingListsCompanion values;
    values.name = std::move(name);
    values.updatedAt = m_db.clock().nowLocal();
    return m_db.update(std::move(values), k_byId, {id}, context);
}

QCoro::Task<void> ShoppingDao::setDefaultList(QString id, DbContext context) const
{
    // Taken once before the job, so the list that loses the mark and the one that gains it carry
    // the same time.
    const QDateTime now = m_db.clock().nowLocal();
    return m_db.run([id, now](SqliteConnection& c) {
        c.runInTransaction([&] {
            ShoppingListsCompanion off;
            off.isDefault = false;
            off.updatedAt = now;
            // Clearing has to come first: it hits every list marked as default, so after the
            // second update it would take the new mark away again.
            c.update(ShoppingList::table(), off.toColumns(), QStringLiteral("is_default = 1"), {},
                [&] { return off.toString(); });
            ShoppingListsCompanion on;
            on.isDefault = true;
            on.updatedAt = now;
            c.update(ShoppingList::table(), on.toColumns(), k_byId, {id}, [&] { return on.toString(); });
        });
    }, context);
}

QCoro::Task<void> ShoppingDao::deleteList(QString id, DbContext context) const
{
    // The journal clock is captured by reference and used when the job runs, so it has to live
    // until then; id and context are copied, because this call may have returned by that time.
    return m_db.run([&clock = m_db.journalClock(), id, context](SqliteConnection& c) {
        c.runInTransaction([&] {
            const QString ofList = QStringLiteral("list_id = ?");
            // Collected before the deletes, which take the items first and then their list. The
            // items are journaled with this list as parent, the list itself with none.
            const ItemIds items = itemIds(c, ofList, {id});
            c.deleteWhere(ShoppingListItem::table(), ofList, {id});
            c.deleteWhere(ShoppingList::table(), k_byId, {id});
            SyncJournal::recordDeletionsOn(c, clock, SyncJournal::shoppingListItems, items.ids, items.listOf, context);
            SyncJournal::recordDeletionsOn(c, clock, SyncJournal::shoppingLists, {id}, {}, context);
        });
    }, context);
}

QCoro::Task<QList<ShoppingListItem>> ShoppingDao::getItemsForList(QString listId, DbContext context) const
{
    // Orders by sort_order alone, so checked items stay in their places, unlike in
    // watchItemsInList, which moves them to the end.
    return m_db.select<ShoppingListItem>(
        QStringLiteral("SELECT * FROM shopping_list_items WHERE list_id = ? ORDER BY sort_order ASC"), {listId},
        context);
}

std::unique_ptr<WatchStream<QList<ShoppingListItem>>> ShoppingDao::watchItemsInList(QString listId) const
{
    AppDatabase* db = &m_db;
    return m_db.watch<QList<ShoppingListItem>>({ShoppingListItem::table().name()},
        [db, listId] { return db->select<ShoppingListItem>(k_itemsInList, {listId}); });
}

QCoro::Task<qint64> ShoppingDao::insertItem(ShoppingListItemsCompanion item, DbContext context) const
{
    return m_db.insert(std::move(item), InsertMode::Plain, context);
}

// Common path of the single-statement item edits. It sets updatedAt itself, replacing any value
// the caller put there, so an edit through it cannot miss the new time.
QCoro::Task<qint64> ShoppingDao::updateItems(ShoppingListItemsCompanion values, QString where, QList<SqlValue> args,
    DbContext context) const
{
    values.updatedAt = m_db.clock().nowLocal();
    return m_db.update(std::move(values), std::move(where), std::move(args), context);
}

// An absent argument means leave that column alone, so this call cannot clear a category. With
// both absent the update still sets updated_at.
QCoro::Task<qint64> ShoppingDao::updateItem(QString id, std::optional<QString> name,
    std::optional<QString> shoppingCategoryId, DbContext context) const
{
    ShoppingListItemsCompanion values;
    if (name)
        values.name = *name;
    if (shoppingCategoryId)
        values.shoppingCategoryId = shoppingCategoryId;
    return updateItems(std::move(values), k_byId, {id}, context);
}

QCoro::Task<qint64> ShoppingDao::toggleItemChecked(QString id, bool checked, DbContext context) const
{
    ShoppingListItemsCompanion values;
    values.isChecked = checked;
    return updateItems(std::move(values), k_byId, {id}, context);
}

QCoro::Task<qint64> ShoppingDao::checkAllItems(QString listId, DbContext context) const
{
    ShoppingListItemsCompanion values;
    values.isChecked = true;
    // The condition names only the list, so items already checked are written too and get a new
    // updated_at. uncheckAllItems works the same way.
    return updateItems(std::move(values), QStringLiteral("list_id = ?"), {listId}, context);
}

QCoro::Task<qint64> ShoppingDao::uncheckAllItems(QString listId, DbContext context) const
{
    ShoppingListItemsCompanion values;
    values.isChecked = false;
    return updateItems(std::move(values), QStringLiteral("list_id = ?"), {listId}, context);
}

QCoro::Task<void> ShoppingDao::deleteItem(QString id, DbContext context) const
{
    return m_db.run([&clock = m_db.journalClock(), id, context](SqliteConnection& c) {
        c.runInTransaction([&] {
            // Read first for the parent list. If the item is already gone the map is empty, yet
            // the id is still passed to the journal below.
            const ItemIds found = itemIds(c, k_byId, {id});
            c.deleteWhere(ShoppingListItem::table(), k_byId, {id});
            SyncJournal::recordDeletionsOn(c, clock, SyncJournal::shoppingListItems, {id}, found.listOf, context);
        });
    }, context);
}

QCoro::Task<void> ShoppingDao::deleteCheckedItems(QString listId, DbContext context) const
{
    return deleteItemsWhere(QStringLiteral("list_id = ? AND is_checked = 1"), {listId}, context);
}

QCoro::Task<void> ShoppingDao::deleteItemsWhere(QString where, QList<SqlValue> args, DbContext context) const
{
    return m_db.run([&clock = m_db.journalClock(), where, args, context](SqliteConnection& c) {
        c.runInTransaction([&] {
            // The same condition and arguments serve the read and the delete, and the transaction
            // keeps other writes out between them, so the journaled ids are exactly the deleted
            // rows. With no match the journal is not called.
            const ItemIds items = itemIds(c, where, args);
            if (items.ids.isEmpty())
                return;
            c.deleteWhere(ShoppingListItem::table(), where, args);
            SyncJournal::recordDeletionsOn(c, clock, SyncJournal::shoppingListItems, items.ids, items.listOf, context);
        });
    }, context);
}

QCoro::Task<std::optional<QString>> ShoppingDao::moveItemToList(QString id, QString targetListId,
    DbContext context) const
{
    const QDateTime now = m_db.clock().nowLocal();
    // The id is drawn before the job starts and goes unused when the item is missing or already in
    // the target list. The result is empty for a missing item, the old id for one already there,
    // and otherwise this new id.
    const QString newId = m_db.idStamps().nextId(QStringLiteral("item_"));
    return m_db.run([&clock = m_db.journalClock(), id, targetListId, newId, now, context](
                        SqliteConnection& c) -> std::optional<QString> {
        std::optional<QString> result;
        c.runInTransaction([&] {
            const QList<ShoppingListItem> rows = c.queryRows<ShoppingListItem>(k_itemById, {id});
            if (!rows.isEmpty())
                result = moveItemOn(c, clock, rows.front(), targetListId, newId, now, context);
        });
        return result;
    }, context);
}

QCoro::Task<void> ShoppingDao::setItemsChecked(QStringList ids, bool checked, DbContext context) const
{
    ShoppingListItemsCompanion values;
    values.isChecked = checked;
    values.updatedAt = m_db.clock().nowLocal();
    return m_db.run([ids, values](SqliteConnection& c) {
        c.runInTransaction([&] {
            // An id without a row matches nothing and is passed over. All changed items share one
            // updated_at, and an error part way undoes the whole batch.
            for (const QString& id : ids)
                c.update(ShoppingListItem::table(), values.toColumns(), k_byId, {id}, [&] { return values.toString(); });
        });
    }, context);
}

QCoro::Task<QList<ShoppingListItem>> ShoppingDao::deleteItems(QStringList ids, DbContext context) const
{
    return m_db.run([&clock = m_db.journalClock(), ids, context](SqliteConnection& c) {
        QList<ShoppingListItem> deleted;
        c.runInTransaction([&] {
            // Begins empty on each run of the body, so a repeated run could not return a row
            // twice.
            deleted.clear();
            QStringList gone;
            QHash<QString, QString> listOf;
            for (const QString& id : ids) {
                // The full row is kept before the delete so the caller can hand it to
                // restoreItems. Missing ids are skipped, and so is a repeated one: for a, b, a the
                // third read finds nothing, and a and b are returned and journaled once each.
                const QList<ShoppingListItem> rows = c.queryRows<ShoppingListItem>(k_itemById, {id});
                if (rows.isEmpty())
                    continue;
                c.deleteWhere(ShoppingListItem::table(), k_byId, {id});
                deleted.append(rows.front());
                gone.append(id);
                listOf.insert(id, rows.front().listId);
            }
            SyncJournal::recordDeletionsOn(c, clock, SyncJournal::shoppingListItems, gone, listOf, context);
        });
        return deleted;
    }, context);
}

QCoro::Task<int> ShoppingDao::moveItemsToList(QStringList ids, QString fromListId, QString targetListId,
    DbContext context) const
{
    const QDateTime now = m_db.clock().nowLocal();
    // One new id per item, matched to ids by position. An item that is skipped leaves its id
    // unused, so the positions never shift.
    QStringList newIds;
    for (qsizetype i = 0; i < ids.size(); ++i)
        newIds.append(m_db.idStamps().nextId(QStringLiteral("item_")));
    return m_db.run([&clock = m_db.journalClock(), ids, newIds, fromListId, targetListId, now, context](
                        SqliteConnection& c) {
        int moved = 0;
        c.runInTransaction([&] {
            moved = 0;
            for (qsizetype i = 0; i < ids.size(); ++i) {
                const QList<ShoppingListItem> rows = c.queryRows<ShoppingListItem>(k_itemById, {ids[i]});
                // Skips an item that is gone, one that has since moved to a different list, and
                // every item when both lists are the same. With three ids of which one now sits
                // elsewhere, the result is 2.
                if (rows.isEmpty() || rows.front().listId != fromListId || fromListId == targetListId)
                    continue;
                moveItemOn(c, clock, rows.front(), targetListId, newIds[i], now, context);
                ++moved;
            }
        });
        return moved;
    }, context);
}

QCoro::Task<void> ShoppingDao::setItemsCategory(QStringList ids, QStringList mappingKeys, QString shoppingCategoryId,
    DbContext context) const
{
    const QDateTime now = m_db.clock().nowLocal();
    ShoppingListItemsCompanion values;
    values.shoppingCategoryId = shoppingCategoryId;
    values.updatedAt = now;
    return m_db.run([ids, mappingKeys, values, shoppingCategoryId, now](SqliteConnection& c) {
        c.runInTransaction([&] {
            // The items and the remembered mappings change in one transaction with one time, so a
            // failure cannot leave the items in the new category while the mappings still name the
            // old one.
            for (const QString& id : ids)
                c.update(ShoppingListItem::table(), values.toColumns(), k_byId, {id}, [&] { return values.toString(); });
            for (const QString& key : mappingKeys)
                UserIngredientMappingsDao::setMappingOn(c, key, shoppingCategoryId, now);
        });
    }, context);
}

// Puts back rows such as those deleteItems returned, under their old ids and with their old
// created_at. Only updated_at is new, so the restored row counts as the latest change.
QCoro::Task<void> ShoppingDao::restoreItems(QList<ShoppingListItem> rows, DbContext context) const
{
    const SqlValue now = sqlconv::toSql(m_db.clock().nowLocal());
    return m_db.run([rows, now](SqliteConnection& c) {
        c.runInTransaction([&] {
            QStringList restored;
            for (const ShoppingListItem& row : rows) {
                // An id that exists again is left as it is, which also covers a row given twice:
                // the second time, the first insert is already visible.
                if (!c.query(QStringLiteral("SELECT 1 FROM shopping_list_items WHERE id = ?"), {row.id}).isEmpty())
                    continue;
                const ColumnMap columns = withValues(row.toColumns(false), {{QStringLiteral("updated_at"), now}});
                c.insert(ShoppingListItem::table(), columns, InsertMode::Plain, [&] { return columns.toString(); });
                restored.append(row.id);
            }
            // Only the ids inserted here have their recorded deletion withdrawn; without this the
            // journal would still list as deleted an item that is back.
            SyncJournal::cancelDeletionsOn(c, SyncJournal::shoppingListItems, restored);
        });
    }, context);
}

std::unique_ptr<WatchStream<QHash<QString, int>>> ShoppingDao::watchUncheckedCountsByList() const
{
    AppDatabase* db = &m_db;
    return m_db.watch<QHash<QString, int>>({ShoppingListItem::table().name()}, [db] { return uncheckedCounts(db); });
}

QCoro::Task<QList<ShoppingCategory>> ShoppingDao::getAllShoppingCategories(DbContext context) const
{
    return m_db.select<ShoppingCategory>(k_allCategories, {}, context);
}

std::unique_ptr<WatchStream<QList<ShoppingCategory>>> ShoppingDao::watchAllShoppingCategories() const
{
    AppDatabase* db = &m_db;
    return m_db.watch<QList<ShoppingCategory>>({ShoppingCategory::table().name()},
        [db] { return db->select<ShoppingCategory>(k_allCategories); });
}

QCoro::Task<qint64> ShoppingDao::insertShoppingCategory(ShoppingCategoriesCompanion category, DbContext context) const
{
    return m_db.insert(std::move(category), InsertMode::Plain, context);
}

// No updated_at is set, unlike for lists and items: a category's change is noted in the sync
// journal instead.
QCoro::Task<qint64> ShoppingDao::updateShoppingCategoryName(QString id, QString name, DbContext context) const
{
    ShoppingCategoriesCompanion values;
    values.name = std::move(name);
    return JournaledWrites::updateAndTouch(m_db, SyncJournal::shoppingCategories, std::move(id), std::move(values),
        context);
}

QCoro::Task<qint64> ShoppingDao::updateShoppingCategorySortOrder(QString id, qint64 sortOrder, DbContext context) const
{
    ShoppingCategoriesCompanion values;
    values.sortOrder = sortOrder;
    return JournaledWrites::updateAndTouch(m_db, SyncJournal::shoppingCategories, std::move(id), std::move(values),
        context);
}

QCoro::Task<void> ShoppingDao::deleteShoppingCategory(QString id, DbContext context) const
{
    // Names only the category table; deleteShoppingCategoryAndUses is the call that also clears
    // the items and mappings pointing at the category.
    return JournaledWrites::deleteAndRecord(m_db, ShoppingCategory::table(), SyncJournal::shoppingCategories,
        std::move(id), context);
}

QCoro::Task<qint64> ShoppingDao::reorderShoppingCategories(QStringList idsInOrder, DbContext context) const
{
    return m_db.run([&clock = m_db.journalClock(), idsInOrder, context](SqliteConnection& c) {
        qint64 changed = 0;
        c.runInTransaction([&] {
            for (qsizetype i = 0; i < idsInOrder.size(); ++i) {
                ShoppingCategoriesCompanion values;
                values.sortOrder = qint64(i);
                // The position in the list becomes sort_order, from 0. IS NOT also matches a NULL
                // sort_order, which a plain inequality would skip. If A, B, C hold 0, 1, 2 and the
                // new order is A, C, B, then A is not written and the result is 2.
                const qint64 rows = c.update(ShoppingCategory::table(), values.toColumns(),
                    QStringLiteral("id = ? AND sort_order IS NOT ?"), {idsInOrder[i], qint64(i)},
                    [&] { return values.toString(); });
                // Only a category whose position really changed is touched, so repeating the same
                // order gives the sync nothing to send.
                if (rows > 0)
                    SyncJournal::touchOn(c, clock, SyncJournal::shoppingCategories, idsInOrder[i], context);
                changed += rows;
            }
        });
        return changed;
    }, context);
}

QCoro::Task<void> ShoppingDao::deleteShoppingCategoryAndUses(QString id, DbContext context) const
{
    const QDateTime now = m_db.clock().nowLocal();
    return m_db.run([&clock = m_db.journalClock(), id, now, context](SqliteConnection& c) {
        c.runInTransaction([&] {
            c.deleteWhere(ShoppingCategory::table(), k_byId, {id});
            SyncJournal::recordDeletionsOn(c, clock, SyncJournal::shoppingCategories, {id}, {}, context);
            ShoppingListItemsCompanion cleared;
            // An empty optional assigned here writes NULL, whereas leaving the field unset would
            // keep the column out of the update and the items would go on naming the deleted
            // category.
            cleared.shoppingCategoryId = std::optional<QString>();
            cleared.updatedAt = now;
            c.update(ShoppingListItem::table(), cleared.toColumns(), QStringLiteral("shopping_category_id = ?"), {id},
                [&] { return cleared.toString(); });
            c.deleteWhere(UserIngredientMapping::table(), QStringLiteral("shopping_category_id = ?"), {id});
        });
    }, context);
}

// Returns the items in no promised order, as the select has no ORDER BY.
QList<ShoppingListItem> ShoppingDao::uncheckedItemsOn(SqliteConnection& c, const QString& listId)
{
    return c.queryRows<ShoppingListItem>(
        QStringLiteral("SELECT * FROM shopping_list_items WHERE list_id = ? AND is_checked = 0"), {listId});
}

std::optional<ShoppingList> ShoppingDao::listByIdOn(SqliteConnection& c, const QString& id)
{
    return firstOf(c.queryRows<ShoppingList>(QStringLiteral("SELECT * FROM shopping_lists WHERE id = ?"), {id}));
}

void ShoppingDao::insertListOn(SqliteConnection& c, const ShoppingListsCompanion& list)
{
    c.insert(ShoppingList::table(), list.toColumns(), InsertMode::Plain, [&] { return list.toString(); });
}

QList<ShoppingListItem> ShoppingDao::itemsForListOn(SqliteConnection& c, const QString& listId)
{
    return c.queryRows<ShoppingListItem>(
        QStringLiteral("SELECT * FROM shopping_list_items WHERE list_id = ? ORDER BY sort_order ASC"), {listId});
}

void ShoppingDao::insertItemOn(SqliteConnection& c, const ShoppingListItemsCompanion& item)
{
    c.insert(ShoppingListItem::table(), item.toColumns(), InsertMode::Plain, [&] { return item.toString(); });
}

// Same rule as updateItem, where an absent argument keeps the column, but the time comes from the
// caller so that several writes in one transaction can share it.
void ShoppingDao::updateItemOn(SqliteConnection& c, const QString& id, const std::optional<QString>& name,
    const std::optional<QString>& shoppingCategoryId, const QDateTime& now)
{
    ShoppingListItemsCompanion values;
    if (name)
        values.name = *name;
    if (shoppingCategoryId)
        values.shoppingCategoryId = shoppingCategoryId;
    values.updatedAt = now;
    c.update(ShoppingListItem::table(), values.toColumns(), k_byId, {id}, [&] { return values.toString(); });
}

} // namespace quillmere
