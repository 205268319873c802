/*
 * Builds the cookbook queries on first use and keeps each for later callers. All but the cookbook
 * list depend on the selected id, which is handed to them as a dependency, so a new selection
 * makes them start again or recompute. The selected cookbook is derived from the id and the list
 * together and needs no query of its own.
 */
#include "providers/cookbook_providers.h"

#include "providers/database_providers.h"
#include "providers/settings_notifier.h"

namespace quillmere {

namespace {

// Joins the id with the list's state. With id "b" and cookbooks "a" and "b" it gives "b"; with no
// id, or one that is not in the list, it gives data holding nothing, which is neither loading nor
// an error.
AsyncValue<std::optional<Cookbook>> cookbookWithId(const std::optional<QString>& id,
    const AsyncValue<QList<Cookbook>>& cookbooks)
{
    using Result = AsyncValue<std::optional<Cookbook>>;
    // Tested before loading, so a list that reports both shows up as failed.
    if (cookbooks.hasError())
        return Result::errorOf(cookbooks);
    if (cookbooks.isLoading() || !cookbooks.hasValue())
        return Result::loading();
    for (const Cookbook& cookbook : *cookbooks.valueOrNull()) {
        if (id && cookbook.id == *id)
            return Result::data(cookbook);
    }
    return Result::data(std::nullopt);
}

} // namespace

// The selection begins with an id even when the settings have none, but it may be set to null
// later, so the queries below handle that case.
CookbookProviders::CookbookProviders(DatabaseProviders& database, const SettingsNotifier& settings)
    : m_database(database),
      m_selectedCookbookId(std::make_unique<Observable<std::optional<QString>>>(
          settings.value().currentCookbookId.value_or(QStringLiteral("starter"))))
{
}

CookbookProviders::~CookbookProviders() = default;

LiveQuery<QList<Cookbook>>& CookbookProviders::cookbooks()
{
    if (!m_cookbooks) {
        CookbookDao* dao = &m_database.cookbookDao();
        m_cookbooks = std::make_unique<LiveQuery<QList<Cookbook>>>(
            streamStart<QList<Cookbook>>([dao] { return dao->watchAllCookbooks(); }));
    }
    return *m_cookbooks;
}

const ValueSource<AsyncValue<std::optional<Cookbook>>>& CookbookProviders::selectedCookbook()
{
    if (!m_selectedCookbook) {
        const auto& id = *m_selectedCookbookId;
        const auto& list = cookbooks();
        // The lambda holds references to the selection and the list. Both are created once and
        // declared before this member, so they are destroyed after it.
        m_selectedCookbook = std::make_unique<Derived<AsyncValue<std::optional<Cookbook>>>>(
            [&id, &list] { return cookbookWithId(id.value(), list.value()); }, id, list);
    }
    return *m_selectedCookbook;
}

LiveQuery<QList<Recipe>>& CookbookProviders::recipesInSelectedCookbook()
{
    if (!m_recipesInSelectedCookbook) {
        const auto* selected = m_selectedCookbookId.get();
        RecipeDao* dao = &m_database.recipeDao();
        WatchStart<QList<Recipe>> start = [selected, dao](std::function<void(QList<Recipe>)> onValue,
                                              std::function<void(std::exception_ptr)> onError) {
            // Read inside the start function, not when the query is built, so each start uses the
            // selection of that moment.
            const std::optional<QString> id = selected->value();
            if (!id) {
                // With nothing selected there is no query to run: one empty list is delivered at
                // once and the empty handle has nothing to stop.
                onValue({});
                return WatchHandle();
            }
            // streamStart returns a start function, which is called right away with this start's
            // own callbacks; the id is captured by value, so a later selection does not alter this
            // query.
            return streamStart<QList<Recipe>>([dao, id] { return dao->watchRecipesForCookbook(*id); })(
                std::move(onValue), std::move(onError));
        };
        m_recipesInSelectedCookbook = std::make_unique<LiveQuery<QList<Recipe>>>(std::move(start), *selected);
    }
    return *m_recipesInSelectedCookbook;
}

LiveQuery<qint64>& CookbookProviders::recipeCountInSelectedCookbook()
{
    if (!m_recipeCountInSelectedCookbook) {
        const auto* selected = m_selectedCookbookId.get();
        RecipeDao* dao = &m_database.recipeDao();
        WatchStart<qint64> start = [selected, dao](std::function<void(qint64)> onValue,
                                       std::function<void(std::exception_ptr)> onError) {
            const std::optional<QString> id = selected->value();
            if (!id) {
                // The same shape as the recipe list, but the value for no selection is 0, so
                // watchers get a number instead of waiting.
                onValue(0);
                return WatchHandle();
            }
            return streamStart<qint64>([dao, id] { return dao->watchRecipeCountForCookbook(*id); })(
                std::move(onValue), std::move(onError));
        };
        m_recipeCountInSelectedCookbook = std::make_unique<LiveQuery<qint64>>(std::move(start), *selected);
    }
    return *m_recipeCountInSelectedCookbook;
}

LiveQuery<QList<Recipe>>& CookbookProviders::allRecentRecipes()
{
    if (!m_allRecentRecipes) {
        const auto* selected = m_selectedCookbookId.get();
        RecipeDao* dao = &m_database.recipeDao();
        WatchStart<QList<Recipe>> start = [selected, dao](std::function<void(QList<Recipe>)> onValue,
                                              std::function<void(std::exception_ptr)> onError) {
            const std::optional<QString> chosen = selected->value();
            // Null and empty both fall back to "starter", so this query runs in every case, where
            // the two above deliver an empty value when nothing is selected.
            const QString id = chosen && !chosen->isEmpty() ? *chosen : QStringLiteral("starter");
            return streamStart<QList<Recipe>>([dao, id] { return dao->watchRecentlyViewed(id, kAllRecentLimit); })(
                std::move(onValue), std::move(onError));
        };
        m_allRecentRecipes = std::make_unique<LiveQuery<QList<Recipe>>>(std::move(start), *selected);
    }
    return *m_allRecentRecipes;
}

} // namespace quillmere
