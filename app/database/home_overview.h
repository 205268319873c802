#pragma once

#include "database/query_watcher.h"
#include "database/schema_rows.h"

#include <QList>
#include <QPair>
#include <QString>

#include <memory>

namespace quillmere {

class AppDatabase;

// What the home shows of a cookbook beside its recipe rows: how many live recipes it holds and
// how many carry each stored course value, read by counts over an index, so a few rows come back
// whatever the library's size. The rows of the home's recipe panels come from bounded reads too
// (watchFavorites). A plain value.
struct HomeOverview {
    qint64 recipeCount = 0;
    // Each stored course value (as stored) with its live recipes; no row for recipes without one.
    QList<QPair<QString, qint64>> courseTallies;
    // The same for the stored category lists, when asked for (the phone's home counts both).
    QList<QPair<QString, qint64>> categoryTallies;
    // The result rows the read took, for tests of what it costs.
    qint64 rowsRead = 0;

    bool operator==(const HomeOverview&) const = default;

    static std::unique_ptr<WatchStream<HomeOverview>> watch(AppDatabase& database, QString cookbookId,
        bool withCategories = false);
    // The favourites as RecipeDao::watchFavoriteRecipes orders them, the first `limit` only.
    static std::unique_ptr<WatchStream<QList<Recipe>>> watchFavorites(AppDatabase& database, int limit);
};

} // namespace quillmere
