/*
 * Opens live database reads and passes their values to a callback while the owner exists. The
 * caller receives the stream with its listeners already attached.
 */
#include "ui/screens/home/home_reads.h"

#include "ui/widgets/error_report.h"

#include <QPointer>

namespace quillmere::home_reads {

std::unique_ptr<WatchStream<HomeOverview>> watchOverview(AppDatabase& database, const QString& cookbookId,
    bool withCategories, QObject* owner, std::function<void(const HomeOverview&)> onValue)
{
    auto stream = HomeOverview::watch(database, cookbookId, withCategories);
    // QPointer becomes null when the owner is destroyed, so a late value never reaches a callback
    // that may use it. A null owner would receive nothing.
    QPointer<QObject> alive(owner);
    stream->listen(
        [alive, onValue](const HomeOverview& overview) {
            if (alive)
                onValue(overview);
        },
        [alive, onValue](const std::exception_ptr& error) {
            if (!alive)
                return;
            error_report::log(u"Home", u"Read failed", error);
            // The empty overview still reaches the callback, so the caller is not left waiting for
            // a first value.
            onValue(HomeOverview{});
        });
    return stream;
}

std::unique_ptr<WatchStream<QList<Recipe>>> watchFavorites(AppDatabase& database, int limit, QObject* owner,
    std::function<void(const QList<Recipe>&)> onValue)
{
    auto stream = HomeOverview::watchFavorites(database, limit);
    QPointer<QObject> alive(owner);
    stream->listen([alive, onValue](const QList<Recipe>& favorites) {
        if (alive)
            onValue(favorites);
    });
    return stream;
}

} // namespace quillmere::home_reads
