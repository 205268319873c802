/*
 * Opens the database, builds the data access objects on it and hands out shared queries over them.
 * Queries without a parameter sit in slots filled on first request by lazily; those for one
 * cookbook come from families keyed by its id. Lists and most counts are watched, while a
 * cookbook's recipe count is fetched and must be invalidated to be read again. The destructor
 * drops the slots before it closes the database.
 */
#include "providers/database_providers.h"

namespace quillmere {

namespace {

// The id is taken by value because the coroutine may be suspended after its caller's lambda has
// gone; a parameter by value lives in the coroutine's own frame.
QCoro::Task<AsyncValue<qint64>> countRecipes(RecipeDao* dao, QString cookbookId)
{
    co_return AsyncValue<qint64>::data(co_await dao->getRecipeCountForCookbook(cookbookId));
}

} // namespace

// The database is made first, since every data access object is constructed from a reference to
// it.
DatabaseProviders::DatabaseProviders(QString databasePath, Clock& clock)
    : m_database(std::make_unique<AppDatabase>(std::move(databasePath), clock)), m_recipeDao(*m_database),
      m_cookbookDao(*m_database), m_customTaxonomyDao(*m_database), m_mealPlanDao(*m_database),
      m_tagsDao(*m_database), m_shoppingDao(*m_database), m_userIngredientMappingsDao(*m_database),
      m_recipesInCookbook(
          [this](const QString& id) {
              // The family's lambdas point into this object's members, so the queries they make
              // rely on it staying in place. The id is copied, as the key reference need not
              // outlast the call.
              RecipeDao* dao = &m_recipeDao;
              return std::make_unique<LiveQuery<QList<Recipe>>>(
                  streamStart<QList<Recipe>>([dao, id] { return dao->watchRecipesForCookbook(id); }));
          },
          FamilyLifetime::keepAlive),
      m_recipeCount(
          [this](const QString& id) {
              RecipeDao* dao = &m_recipeDao;
              return std::make_unique<AsyncProvider<qint64>>([dao, id] { return countRecipes(dao, id); });
          },
          FamilyLifetime::keepAlive)
{
}

DatabaseProviders::~DatabaseProviders()
{
    // Queries stop before the database they watch goes away.
    m_allRecipes.reset();
    m_favoriteRecipes.reset();
    m_favoriteCount.reset();
    m_recentRecipes.reset();
    m_shoppingLists.reset();
    m_shoppingCategories.reset();
    m_shoppingListCounts.reset();
    m_userIngredientMappings.reset();
    // Closed in the destructor's body, before member destruction begins, so the data access
    // objects and the database object still exist at this point.
    m_database->close();
}

// Fills the slot once and then returns the same query, so every caller shares it. On later calls
// the given maker is ignored, so a slot must be used with one maker only. The reference stays
// valid until the destructor resets the slot.
template <typename T>
LiveQuery<T>& DatabaseProviders::lazily(std::unique_ptr<LiveQuery<T>>& slot,
    std::function<std::unique_ptr<WatchStream<T>>()> make)
{
    if (!slot)
        slot = std::make_unique<LiveQuery<T>>(streamStart<T>(std::move(make)));
    return *slot;
}

LiveQuery<QList<Recipe>>& DatabaseProviders::allRecipes()
{
    // The lambda is kept by the query and reaches the data access object through this, so it must
    // not run after this object is gone.
    return lazily<QList<Recipe>>(m_allRecipes, [this] { return m_recipeDao.watchAllRecipesGlobal(); });
}

LiveQuery<QList<Recipe>>& DatabaseProviders::favoriteRecipes()
{
    return lazily<QList<Recipe>>(m_favoriteRecipes, [this] { return m_recipeDao.watchFavoriteRecipes(); });
}

LiveQuery<qint64>& DatabaseProviders::favoriteCount()
{
    return lazily<qint64>(m_favoriteCount, [this] { return m_recipeDao.watchFavoriteCount(); });
}

LiveQuery<QList<Recipe>>& DatabaseProviders::recentRecipes()
{
    return lazily<QList<Recipe>>(m_recentRecipes, [this] { return m_recipeDao.watchRecentlyViewedRecipes(); });
}

// Asking twice for the same id goes to the same family entry, which is kept alive between
// watchers.
std::shared_ptr<LiveQuery<QList<Recipe>>> DatabaseProviders::recipesInCookbook(const QString& cookbookId)
{
    return m_recipesInCookbook.watch(cookbookId);
}

std::shared_ptr<AsyncProvider<qint64>> DatabaseProviders::recipeCount(const QString& cookbookId)
{
    return m_recipeCount.watch(cookbookId);
}

// The count comes from a single read, not a watch, so code that adds or removes recipes calls this
// to have the cookbook's number read anew.
void DatabaseProviders::invalidateRecipeCount(const QString& cookbookId)
{
    m_recipeCount.invalidate(cookbookId);
}

LiveQuery<QList<ShoppingList>>& DatabaseProviders::shoppingLists()
{
    return lazily<QList<ShoppingList>>(m_shoppingLists, [this] { return m_shoppingDao.watchAllLists(); });
}

LiveQuery<QList<ShoppingCategory>>& DatabaseProviders::shoppingCategories()
{
    return lazily<QList<ShoppingCategory>>(m_shoppingCategories,
        [this] { return m_shoppingDao.watchAllShoppingCategories(); });
}

LiveQuery<QHash<QString, int>>& DatabaseProviders::shoppingListCounts()
{
    // The hash maps a list's id to its number of unchecked items and comes from one watch, so
    // screens need no query per list.
    return lazily<QHash<QString, int>>(m_shoppingListCounts,
        [this] { return m_shoppingDao.watchUncheckedCountsByList(); });
}

LiveQuery<QHash<QString, QString>>& DatabaseProviders::userIngredientMappings()
{
    return lazily<QHash<QString, QString>>(m_userIngredientMappings,
        [this] { return m_userIngredientMappingsDao.watchMappingsAsMap(); });
}

} // namespace quillmere
