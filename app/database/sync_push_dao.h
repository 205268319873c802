#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

#include "database/db_context.h"
#include "database/schema_rows.h"

namespace quillmere {

class AppDatabase;

// What a sync push reads besides the recipe bodies, in one worker job so all of it comes from
// one state of the file. Rows are those changed after the mark (all of them without one);
// leaving out what belongs to other accounts is the caller's rule.
struct SyncPushRows {
    QList<Cookbook> cookbooks;       // without a shared owner
    QStringList sharedCookbookIds;   // every cookbook with a shared owner, changed or not
    QStringList recipeIds;           // in the order they were stored
    QStringList recipeCookbookIds;   // beside recipeIds
    QList<std::pair<QString, QString>> recipeLinks; // source and linked id, sources among recipeIds
    QList<Category> categories;
    QList<CustomCategory> customCategories;
    QList<CustomCourse> customCourses;
    QList<Tag> tags;
    QList<ShoppingCategory> shoppingCategories;
    QList<MealPlan> mealPlans;
    QList<ShoppingList> shoppingLists;
    QList<ShoppingListItem> shoppingListItems;
};

// The recipes of one batch of ids with their children, each child list by recipe then sort order.
struct SyncPushRecipeRows {
    QList<Recipe> recipes;
    QList<Ingredient> ingredients;
    QList<Step> steps;
    QList<RecipeTag> recipeTags;
    QList<RecipeLink> recipeLinks;
};

// The reads of the sync push. `sinceSeconds` compares with the whole-second time columns.
// Holds nothing but the database; UI thread, statements on the worker.
class SyncPushDao {
public:
    explicit SyncPushDao(AppDatabase& database) : m_db(database) {}

    // `touchedIds` names, per taxonomy table (its SQL name), the rows the journal saw edited;
    // those come along whatever their created_at.
    QCoro::Task<SyncPushRows> changedRows(std::optional<qint64> sinceSeconds, QHash<QString, QStringList> touchedIds,
        DbContext context = {}) const;
    // One query per table for the whole batch; ids no longer stored are simply missing.
    QCoro::Task<SyncPushRecipeRows> recipeRows(QStringList recipeIds, DbContext context = {}) const;
    // The same rows handed to `write` on the database worker, so a push chunk is written where
    // its rows are read and only the text crosses threads.
    QCoro::Task<QByteArray> writeRecipeRows(QStringList recipeIds,
        std::function<QByteArray(const SyncPushRecipeRows&)> write, DbContext context = {}) const;

private:
    AppDatabase& m_db;
};

} // namespace quillmere
