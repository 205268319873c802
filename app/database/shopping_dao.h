#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "database/db_context.h"
#include "database/query_watcher.h"
#include "database/schema_rows.h"

namespace quillmere {

class AppDatabase;
class SqliteConnection;

// Access to the shopping lists, their items and the aisles (shopping categories) that group
// them, journaling every deletion and every aisle edit for the sync engine and the shared-list
// collaboration. Holds nothing but the database; the providers make one per database. Used from
// the UI thread; statements run on the database worker.
class ShoppingDao {
public:
    explicit ShoppingDao(AppDatabase& database) : m_db(database) {}

    // Lists, name ascending (binary order).
    QCoro::Task<QList<ShoppingList>> getAllLists(DbContext context = {}) const;
    std::unique_ptr<WatchStream<QList<ShoppingList>>> watchAllLists() const;
    QCoro::Task<std::optional<ShoppingList>> getListById(QString id, DbContext context = {}) const;
    QCoro::Task<std::optional<ShoppingList>> getDefaultList(DbContext context = {}) const;
    QCoro::Task<qint64> insertList(ShoppingListsCompanion list, DbContext context = {}) const;
    QCoro::Task<qint64> updateListName(QString id, QString name, DbContext context = {}) const;
    // In one transaction the list becomes the only default; an unknown id leaves none.
    QCoro::Task<void> setDefaultList(QString id, DbContext context = {}) const;
    // In one transaction: the list's items, then the list, with a tombstone for each.
    QCoro::Task<void> deleteList(QString id, DbContext context = {}) const;

    // Items by sort order.
    QCoro::Task<QList<ShoppingListItem>> getItemsForList(QString listId, DbContext context = {}) const;
    // Unchecked items first, each group by sort order.
    std::unique_ptr<WatchStream<QList<ShoppingListItem>>> watchItemsInList(QString listId) const;
    QCoro::Task<qint64> insertItem(ShoppingListItemsCompanion item, DbContext context = {}) const;
    // Writes the given fields (none leaves a field alone) and always moves updated_at.
    QCoro::Task<qint64> updateItem(QString id, std::optional<QString> name = {},
        std::optional<QString> shoppingCategoryId = {}, DbContext context = {}) const;
    QCoro::Task<qint64> toggleItemChecked(QString id, bool checked, DbContext context = {}) const;
    QCoro::Task<qint64> checkAllItems(QString listId, DbContext context = {}) const;
    QCoro::Task<qint64> uncheckAllItems(QString listId, DbContext context = {}) const;
    // Deletes the item and records its tombstone with its list as parent (no parent when no
    // row had the id).
    QCoro::Task<void> deleteItem(QString id, DbContext context = {}) const;
    QCoro::Task<void> deleteCheckedItems(QString listId, DbContext context = {}) const;
    // Moves the item to another list under a new id: the old id is tombstoned with its old list
    // as parent, so the sync engine and the followers of the old list learn that it left, and
    // the new row reaches the target list as a new item. Returns the item's id afterwards (the
    // same id when it already is on that list), or none when no item has the id.
    QCoro::Task<std::optional<QString>> moveItemToList(QString id, QString targetListId, DbContext context = {}) const;
    // The several-item writes of the shopping screen, each one job in one transaction: a failure
    // anywhere leaves every item as it was.
    QCoro::Task<void> setItemsChecked(QStringList ids, bool checked, DbContext context = {}) const;
    // Deletes the items with a tombstone each; returns the deleted rows in the ids' order (ids
    // that name no item are skipped).
    QCoro::Task<QList<ShoppingListItem>> deleteItems(QStringList ids, DbContext context = {}) const;
    // Moves those of the ids that are items of `fromListId`, each re-keyed as moveItemToList does;
    // items of other lists stay where they are. Returns how many moved.
    QCoro::Task<int> moveItemsToList(QStringList ids, QString fromListId, QString targetListId,
        DbContext context = {}) const;
    // Gives every item the category and learns it for each mapping key (as
    // UserIngredientMappingsDao::setMapping stores it).
    QCoro::Task<void> setItemsCategory(QStringList ids, QStringList mappingKeys, QString shoppingCategoryId,
        DbContext context = {}) const;
    // Puts deleted items back with every column as it was except updated_at, which is now: a sync
    // that already carried the deletion then carries the row after it. The tombstones still
    // waiting for those ids go in the same transaction. A row whose id exists again is left alone.
    QCoro::Task<void> restoreItems(QList<ShoppingListItem> rows, DbContext context = {}) const;

    // List id to the number of its unchecked items; lists without any are absent.
    std::unique_ptr<WatchStream<QHash<QString, int>>> watchUncheckedCountsByList() const;

    // Aisles by sort order, hidden ones included.
    QCoro::Task<QList<ShoppingCategory>> getAllShoppingCategories(DbContext context = {}) const;
    std::unique_ptr<WatchStream<QList<ShoppingCategory>>> watchAllShoppingCategories() const;
    QCoro::Task<qint64> insertShoppingCategory(ShoppingCategoriesCompanion category, DbContext context = {}) const;
    QCoro::Task<qint64> updateShoppingCategoryName(QString id, QString name, DbContext context = {}) const;
    QCoro::Task<qint64> updateShoppingCategorySortOrder(QString id, qint64 sortOrder, DbContext context = {}) const;
    // Items that use the aisle keep its id.
    QCoro::Task<void> deleteShoppingCategory(QString id, DbContext context = {}) const;
    // The categories screen's writes, each one job in one transaction, so a failure leaves every
    // aisle, item and mapping as it was. A reorder gives each listed aisle its position as sort
    // order, writing (and journaling) only those whose stored order differs; returns how many.
    QCoro::Task<qint64> reorderShoppingCategories(QStringList idsInOrder, DbContext context = {}) const;
    // Deletes the aisle with its tombstone, clears it from every item that carries it (moving
    // updated_at) and drops the learned mappings that name it, so no new item gets its id.
    QCoro::Task<void> deleteShoppingCategoryAndUses(QString id, DbContext context = {}) const;

    // Worker-side read, for services whose whole work runs in one job of their own.
    static QList<ShoppingListItem> uncheckedItemsOn(SqliteConnection& c, const QString& listId);
    static std::optional<ShoppingList> listByIdOn(SqliteConnection& c, const QString& id);
    static void insertListOn(SqliteConnection& c, const ShoppingListsCompanion& list);
    // The list's items by sort order; an item insert; an update of the given fields that moves
    // updated_at to `now`.
    static QList<ShoppingListItem> itemsForListOn(SqliteConnection& c, const QString& listId);
    static void insertItemOn(SqliteConnection& c, const ShoppingListItemsCompanion& item);
    static void updateItemOn(SqliteConnection& c, const QString& id, const std::optional<QString>& name,
        const std::optional<QString>& shoppingCategoryId, const QDateTime& now);

private:
    QCoro::Task<qint64> updateItems(ShoppingListItemsCompanion values, QString where, QList<SqlValue> args,
        DbContext context) const;
    QCoro::Task<void> deleteItemsWhere(QString where, QList<SqlValue> args, DbContext context) const;

    AppDatabase& m_db;
};

} // namespace quillmere
