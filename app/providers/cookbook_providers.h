#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

#include "database/schema_rows.h"
#include "providers/async_value.h"
#include "providers/derived.h"
#include "providers/live_query.h"
#include "providers/observable.h"

namespace quillmere {

class DatabaseProviders;
class SettingsNotifier;

// Which cookbook is selected, the watched list of cookbooks, the selected cookbook itself and
// its recipes. The selection starts from the settings' current cookbook ("starter" when they have
// none), read once: screens that switch cookbooks set the selection and then store it in the
// settings. Owned by the application context next to the database providers it reads; UI thread.
class CookbookProviders final {
public:
    CookbookProviders(DatabaseProviders& database, const SettingsNotifier& settings);
    ~CookbookProviders();
    CookbookProviders(const CookbookProviders&) = delete;
    CookbookProviders& operator=(const CookbookProviders&) = delete;

    Observable<std::optional<QString>>& selectedCookbookId() { return *m_selectedCookbookId; }
    // Every cookbook by name.
    LiveQuery<QList<Cookbook>>& cookbooks();
    // Loading or failing with the cookbook list; else the cookbook with the selected id, or none.
    const ValueSource<AsyncValue<std::optional<Cookbook>>>& selectedCookbook();
    // The selected cookbook's recipes by title; one empty list when nothing is selected.
    LiveQuery<QList<Recipe>>& recipesInSelectedCookbook();
    // How many live recipes the selected cookbook holds, by a count; 0 with none selected.
    LiveQuery<qint64>& recipeCountInSelectedCookbook();
    // The selected cookbook's ("starter" when none is selected) viewed recipes, latest first, at
    // most kAllRecentLimit; it follows a change of the selection.
    LiveQuery<QList<Recipe>>& allRecentRecipes();
    static constexpr qint64 kAllRecentLimit = 100;

private:
    DatabaseProviders& m_database;
    std::unique_ptr<Observable<std::optional<QString>>> m_selectedCookbookId;
    std::unique_ptr<LiveQuery<QList<Cookbook>>> m_cookbooks;
    std::unique_ptr<Derived<AsyncValue<std::optional<Cookbook>>>> m_selectedCookbook;
    std::unique_ptr<LiveQuery<QList<Recipe>>> m_recipesInSelectedCookbook;
    std::unique_ptr<LiveQuery<qint64>> m_recipeCountInSelectedCookbook;
    std::unique_ptr<LiveQuery<QList<Recipe>>> m_allRecentRecipes;
};

} // namespace quillmere
