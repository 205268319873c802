#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

#include "database/app_database.h"
#include "database/cookbook_dao.h"
#include "database/custom_taxonomy_dao.h"
#include "database/meal_plan_dao.h"
#include "database/recipe_dao.h"
#include "database/shopping_dao.h"
#include "database/tags_dao.h"
#include "database/user_ingredient_mappings_dao.h"
#include "providers/async_provider.h"
#include "providers/family.h"
#include "providers/live_query.h"

namespace quillmere {

class Clock;

// How a live query starts a database watch stream: the stream lives as long as the handle.
template <typename T>
WatchStart<T> streamStart(std::function<std::unique_ptr<WatchStream<T>>()> makeStream)
{
    return [makeStream = std::move(makeStream)](std::function<void(T)> onValue,
               std::function<void(std::exception_ptr)> onError) {
        std::shared_ptr<WatchStream<T>> stream = makeStream();
        stream->listen([onValue](const T& value) { onValue(value); },
            [onError](const std::exception_ptr& error) { onError(error); });
        return WatchHandle([stream]() mutable { stream.reset(); });
    };
}

// The one database of the process with a DAO per table group and the live queries that several
// screens share. Owned by the application context, which makes it at the first read; closing it
// closes the database. Each shared query starts at its first read and runs until the end; the
// per-cookbook values stay once made. UI thread.
class DatabaseProviders final {
public:
    DatabaseProviders(QString databasePath, Clock& clock);
    ~DatabaseProviders();
    DatabaseProviders(const DatabaseProviders&) = delete;
    DatabaseProviders& operator=(const DatabaseProviders&) = delete;

    AppDatabase& database() { return *m_database; }
    RecipeDao& recipeDao() { return m_recipeDao; }
    CookbookDao& cookbookDao() { return m_cookbookDao; }
    CustomTaxonomyDao& customTaxonomyDao() { return m_customTaxonomyDao; }
    MealPlanDao& mealPlanDao() { return m_mealPlanDao; }
    // A DAO of its own, not the database's.
    TagsDao& tagsDao() { return m_tagsDao; }
    ShoppingDao& shoppingDao() { return m_shoppingDao; }
    UserIngredientMappingsDao& userIngredientMappingsDao() { return m_userIngredientMappingsDao; }

    // Every recipe not in the trash, newest updated first.
    LiveQuery<QList<Recipe>>& allRecipes();
    LiveQuery<QList<Recipe>>& favoriteRecipes();
    // How many recipes favoriteRecipes lists, by a count (the sidebar's and More's figures).
    LiveQuery<qint64>& favoriteCount();
    // The ten most recently opened.
    LiveQuery<QList<Recipe>>& recentRecipes();
    std::shared_ptr<LiveQuery<QList<Recipe>>> recipesInCookbook(const QString& cookbookId);
    // Counted once per cookbook: it follows later writes only after refresh() or
    // invalidateRecipeCount().
    std::shared_ptr<AsyncProvider<qint64>> recipeCount(const QString& cookbookId);
    void invalidateRecipeCount(const QString& cookbookId);
    LiveQuery<QList<ShoppingList>>& shoppingLists();
    LiveQuery<QList<ShoppingCategory>>& shoppingCategories();
    // List id to unchecked items; lists with none are absent.
    LiveQuery<QHash<QString, int>>& shoppingListCounts();
    // Ingredient key to the user's aisle for it.
    LiveQuery<QHash<QString, QString>>& userIngredientMappings();

private:
    template <typename T>
    LiveQuery<T>& lazily(std::unique_ptr<LiveQuery<T>>& slot, std::function<std::unique_ptr<WatchStream<T>>()> make);

    std::unique_ptr<AppDatabase> m_database;
    RecipeDao m_recipeDao;
    CookbookDao m_cookbookDao;
    CustomTaxonomyDao m_customTaxonomyDao;
    MealPlanDao m_mealPlanDao;
    TagsDao m_tagsDao;
    ShoppingDao m_shoppingDao;
    UserIngredientMappingsDao m_userIngredientMappingsDao;

    std::unique_ptr<LiveQuery<QList<Recipe>>> m_allRecipes;
    std::unique_ptr<LiveQuery<QList<Recipe>>> m_favoriteRecipes;
    std::unique_ptr<LiveQuery<qint64>> m_favoriteCount;
    std::unique_ptr<LiveQuery<QList<Recipe>>> m_recentRecipes;
    std::unique_ptr<LiveQuery<QList<ShoppingList>>> m_shoppingLists;
    std::unique_ptr<LiveQuery<QList<ShoppingCategory>>> m_shoppingCategories;
    std::unique_ptr<LiveQuery<QHash<QString, int>>> m_shoppingListCounts;
    std::unique_ptr<LiveQuery<QHash<QString, QString>>> m_userIngredientMappings;
    Family<QString, LiveQuery<QList<Recipe>>> m_recipesInCookbook;
    Family<QString, AsyncProvider<qint64>> m_recipeCount;
};

} // namespace quillmere
