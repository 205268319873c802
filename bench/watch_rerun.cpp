/*
 * Measures how long a change takes to come back through a watched query: a listener counts
 * deliveries, and each iteration writes one row and turns the event loop until the count moves.
 */
#include "watch_rerun.h"

#include <QEventLoop>

#include <qcoro/qcorotask.h>

namespace quillmere::bench {

qsizetype timeRecipeWatchReruns(benchmark::State& state, AppDatabase& db, WatchStream<QList<Recipe>>& stream,
    const QString& recipeId)
{
    int delivered = 0;
    qsizetype size = 0;
    stream.listen([&](const QList<Recipe>& recipes) {
        ++delivered;
        size = recipes.size();
    });
    QEventLoop loop;
    while (delivered == 0)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    int rating = 0;
    for (auto _ : state) {
        // Read before the write, since the delivery may already arrive inside waitFor.
        const int before = delivered;
        RecipesCompanion change;
        // Runs 1, 2, 3, 4, 0, so consecutive writes always differ.
        change.rating = std::optional<qint64>(++rating % 5);
        QCoro::waitFor(db.update(change, QStringLiteral("id = ?"), {recipeId}));
        while (delivered == before)
            loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
    return size;
}

} // namespace quillmere::bench
