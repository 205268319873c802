// The recipe objects of a 300-recipe cookbook (12 ingredients, 8 steps, 2 tags and a link to a
// sub-recipe each) as a publication run builds them: every recipe read whole on the database
// worker, one after another, then all objects built on a worker. The UI thread only resumes the
// run between reads, so the wizard keeps painting: the longest the UI thread went without
// serving its event loop meanwhile is the counter "longestGapMs" (a frame is 16 ms).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "library_file.h"
#include "services/community/publish_payload.h"
#include "utils/async.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

QCoro::Task<qsizetype> buildCookbookPayload(AppDatabase& db)
{
    RecipeDao dao = db.recipeDao();
    auto listing = dao.getRecipesForCookbook(QStringLiteral("starter"));
    const QList<Recipe> recipes = co_await std::move(listing);
    QList<RecipeWithChildren> wholes;
    wholes.reserve(recipes.size());
    for (const Recipe& recipe : recipes) {
        auto reading = dao.getRecipeWithChildren(recipe.id);
        std::optional<RecipeWithChildren> whole = co_await std::move(reading);
        if (whole)
            wholes.append(std::move(*whole));
    }
    auto building = runOnWorker([wholes = std::move(wholes)] { return buildPublishPayload(wholes); });
    PublishPayload payload = co_await std::move(building);
    co_return qsizetype(payload.recipes.size());
}

void BM_PublishPayloadCookbook(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("library.sqlite"));
    QFile::copy(bench::libraryFile({.recipes = int(state.range(0))}), path);
    SystemClock clock;
    AppDatabase db(path, clock);
    // Each recipe's first line stands for the next recipe, as a sub-recipe.
    QCoro::waitFor(db.customStatement(QStringLiteral(
        "INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id, scale) "
        "SELECT r.id, (SELECT i.id FROM ingredients i WHERE i.recipe_id = r.id ORDER BY i.sort_order LIMIT 1), "
        "(SELECT n.id FROM recipes n WHERE n.id > r.id ORDER BY n.id LIMIT 1), 0.5 FROM recipes r "
        "WHERE EXISTS (SELECT 1 FROM recipes n WHERE n.id > r.id)")));
    qsizetype built = 0;
    double longestGap = 0;
    for (auto _ : state) {
        QElapsedTimer sinceTick;
        sinceTick.start();
        qint64 gap = 0;
        QTimer ticker;
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&] { gap = std::max(gap, sinceTick.restart()); });
        ticker.start();
        built = QCoro::waitFor(buildCookbookPayload(db));
        ticker.stop();
        longestGap = std::max(longestGap, double(gap));
    }
    state.counters["recipes"] = double(built);
    state.counters["longestGapMs"] = longestGap;
}
BENCHMARK(BM_PublishPayloadCookbook)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
