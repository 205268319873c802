#pragma once

#include <benchmark/benchmark.h>

#include <QList>
#include <QString>

#include "database/app_database.h"

namespace quillmere::bench {

// Times, per iteration, one change to the rating of recipe `recipeId` until `stream` has
// delivered its re-run. Waits for the stream's first value before timing; returns the size
// of the last list delivered.
qsizetype timeRecipeWatchReruns(benchmark::State& state, AppDatabase& db, WatchStream<QList<Recipe>>& stream,
    const QString& recipeId);

} // namespace quillmere::bench
