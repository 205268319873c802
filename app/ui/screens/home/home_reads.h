#pragma once

#include "database/home_overview.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QObject;

namespace quillmere {

class AppDatabase;

// The bounded reads both homes take, each value handed on only while `owner` lives. UI thread.
namespace home_reads {

// A cookbook's counts; a failed read is logged and counts as an empty cookbook.
std::unique_ptr<WatchStream<HomeOverview>> watchOverview(AppDatabase& database, const QString& cookbookId,
    bool withCategories, QObject* owner, std::function<void(const HomeOverview&)> onValue);
// The first `limit` favourites.
std::unique_ptr<WatchStream<QList<Recipe>>> watchFavorites(AppDatabase& database, int limit, QObject* owner,
    std::function<void(const QList<Recipe>&)> onValue);

} // namespace home_reads

} // namespace quillmere
