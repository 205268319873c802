// The publication page's two budgets. A publication of 200 recipes (12 ingredients and 6 steps
// each, one in four linking the next two as sub-recipes) from its answer to the first screen of
// recipe cards painted: the answer read into records, the cards nested, the card model filled
// and its list laid out and painted at 1000 × 800 (budget 100 ms). And a text-only download of
// those 200 recipes written through CommunityLibrarySaver into a library file in one
// transaction, with the page's status text set before each recipe (budget 1 s).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include "database/app_database.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"
#include "services/community/community_library_saver.h"
#include "services/community/community_records.h"
#include "services/images/file_exists_cache.h"
#include "services/images/image_service.h"
#include "services/images/network_image_cache.h"
#include "services/net/http_client.h"
#include "ui/screens/community/community_recipe_card_delegate.h"
#include "ui/screens/community/community_recipe_card_model.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

QByteArray publicationAnswer()
{
    Json recipes = Json::array();
    for (int r = 0; r < 200; ++r) {
        Json ingredients = Json::array();
        for (int i = 0; i < 12; ++i)
            ingredients.push_back({{"sortOrder", i}, {"amount", "2"}, {"unit", "cups"}, {"name", "ingredient " + std::to_string(i)}});
        Json steps = Json::array();
        for (int s = 0; s < 6; ++s)
            steps.push_back({{"sortOrder", s}, {"instruction", "Stir gently until it thickens and smells toasty."}});
        Json links = Json::array();
        // Recipes 0, 4, 8 and so on up to 196 link the two after them: 0 links 1 and 2, while 3 is
        // neither a parent nor linked. That makes 50 parents and 100 linked recipes. The second
        // test keeps the indexes inside the list if the count of 200 changes.
        if (r % 4 == 0 && r + 2 < 200)
            links = Json::array({{{"ingredientIndex", 0}, {"linkedRecipeIndex", r + 1}, {"scale", 1.0}},
                {{"ingredientIndex", 1}, {"linkedRecipeIndex", r + 2}, {"scale", 0.5}}});
        recipes.push_back({{"id", "r" + std::to_string(r)}, {"title", "Recipe number " + std::to_string(r)}, {"servings", "4"},
            {"prepTimeMinutes", 10}, {"cookTimeMinutes", 25}, {"rating", r % 6}, {"tags", {"dinner", "quick"}},
            {"ingredients", ingredients}, {"steps", steps}, {"recipeLinks", links}});
    }
    return QByteArray::fromStdString(Json{{"id", "p1"}, {"title", "Two hundred dinners"}, {"recipeCount", 200},
        {"createdAt", "2025-12-01T10:00:00.000Z"}, {"publisher", {{"id", "u1"}, {"name", "Ann"}}}, {"recipes", recipes}}
                                         .dump());
}

// Returns an empty optional when the answer cannot be read, so a caller has to test it before use.
// The first benchmark calls this inside its timed loop, the second once before it.
std::optional<CommunityDetail> readAnswer(const QByteArray& answer)
{
    const JsonParseResult parsed = parseJson(answer);
    return CommunityDetail::fromJson(parsed.value, QDateTime::currentDateTimeUtc()).record;
}

void BM_CommunityDetailCardsPainted(benchmark::State& state)
{
    const QByteArray answer = publicationAnswer();
    const auto l10n = lookupAppLocalizations(AppLocale(QStringLiteral("en")));
    // Declared before the picture cache that is built on it, so it is destroyed after it.
    HttpClient http;
    QTemporaryDir cacheDir;
    NetworkImageCache pictures(http, cacheDir.path());
    QImage target(1000, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const std::optional<CommunityDetail> detail = readAnswer(answer);
        // The break is needed: SkipWithError does not leave a range-based loop by itself, and the
        // lines below dereference detail.
        if (!detail || detail->recipes.size() != 200) {
            state.SkipWithError("the answer did not read");
            break;
        }
        // The model and the view are new in each iteration, so no layout is carried over. The
        // model comes first, so the view that uses it is destroyed before it.
        CommunityRecipeCardModel model(l10n);
        model.setRecipes(detail->recipes);
        QListView list;
        list.setModel(&model);
        // setItemDelegate does not take ownership; the list as parent is what deletes the delegate
        // at the end of the iteration.
        list.setItemDelegate(new CommunityRecipeCardDelegate(pictures, QUrl(QStringLiteral("https://api.example")), detail->id,
            l10n->communitySubRecipe(), &list));
        list.resize(1000, 800);
        QPainter painter(&target);
        // The list is never shown. render sends it the pending resize and then paints, so the
        // layout is done here, inside the timed part.
        list.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
        // Counts the model's rows, not the cards that fitted in the painted area.
        state.counters["cards"] = double(model.rowCount());
    }
}
BENCHMARK(BM_CommunityDetailCardsPainted)->Unit(benchmark::kMillisecond);

void BM_CommunityTextDownload200(benchmark::State& state)
{
    // Read before the loop, so only the save is timed. The loop dereferences it, so the answer
    // must have been readable.
    const std::optional<CommunityDetail> detail = readAnswer(publicationAnswer());
    // Positions 0 to 199 choose every recipe of the publication, which is why the check in the
    // loop expects 200 ids.
    QList<int> positions;
    for (int i = 0; i < 200; ++i)
        positions.append(i);
    QTemporaryDir dir;
    SystemClock clock;
    AppDatabase db(dir.filePath(QStringLiteral("library.sqlite")), clock);
    // Waiting for a first query means the library file is open before the loop, which keeps that
    // cost out of the measured save.
    QCoro::waitFor(db.customSelect(QStringLiteral("SELECT 1")));
    HttpClient http;
    FileExistsCache files;
    // The callback returns no secret, and the recipes in the answer name no pictures, in keeping
    // with a text-only download.
    ImageService images(http, QUrl(QStringLiteral("https://api.example")), [] { return std::optional<Secret>(); }, dir.path(), files);
    const CommunityLibrarySaver saver(db, images, QUrl(QStringLiteral("https://api.example")));
    const auto l10n = lookupAppLocalizations(AppLocale(QStringLiteral("en")));
    QString status;
    // Both callbacks write to status by reference, so it has to outlive the saves. Making the text
    // is part of the measured time, as it would be on the page.
    const CommunityLibrarySaver::Progress progress{
        [&status, &l10n](int place, int total) { status = l10n->communityDownloadingImages(place, total); },
        [&status, &l10n] { status = l10n->communitySavingRecipes(); }};
    for (auto _ : state) {
        // The library file is not reset between iterations, so a later save runs against a file
        // that already holds the earlier ones.
        const CommunityLibrarySave saved = QCoro::waitFor(saver.save(*detail, positions, std::nullopt, false, progress));
        if (!saved.ok() || saved.recipeIds.size() != 200)
            state.SkipWithError("the download did not save");
    }
    // Marks status as used, so the compiler cannot drop the text the callbacks made.
    benchmark::DoNotOptimize(status);
}
// Real time: the rows are written on the database worker, not on the timing thread.
BENCHMARK(BM_CommunityTextDownload200)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
