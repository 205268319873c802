// The community feed's three costs: one feed answer of 20 recipes (30 ingredients and 20 steps
// each) read into records; one feed card painted from a picture already decoded and cached (no
// decode, no widget); and the decoded-picture memory after 1,000 distinct 1200-px pictures,
// whose peak must never pass the LRU's budget (counter "peak_over_budget", 0 when it holds).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"
#include "services/community/community_records.h"
#include "services/images/decoded_picture_lru.h"
#include "services/images/network_image_cache.h"
#include "theme/app_colors.h"
#include "ui/widgets/community/community_feed_card_painter.h"

using namespace quillmere;

namespace {

// The paging fields agree with the content: 20 recipes, a total of 20 and one page. Change them
// together with the loop's bound.
QByteArray feedAnswer()
{
    Json recipes = Json::array();
    for (int r = 0; r < 20; ++r) {
        Json recipe = {{"id", "r" + std::to_string(r)}, {"title", "Recipe number " + std::to_string(r) + " (weeknight)"},
            {"description", "A long description of the dish, its origins and how it is best served."}, {"servings", 4},
            {"prepTimeMinutes", 15}, {"cookTimeMinutes", 40}, {"downloadCount", 12}, {"cookCount", 3.0},
            {"createdAt", "2025-12-15T10:00:00.000Z"}, {"tags", {"dinner", "quick"}}, {"imagePath", "r/cover.jpg"},
            {"cookbook", {{"id", "p1"}, {"title", "Soups"}, {"kind", "cookbook"}, {"publisher", {{"id", "u1"}, {"name", "Ann"}}}}}};
        Json ingredients = Json::array();
        for (int i = 0; i < 30; ++i)
            ingredients.push_back({{"sortOrder", i}, {"amount", "2"}, {"unit", "cups"}, {"name", "ingredient " + std::to_string(i)},
                {"notes", "finely chopped"}});
        Json steps = Json::array();
        for (int s = 0; s < 20; ++s)
            steps.push_back({{"sortOrder", s}, {"instruction", "Do the next thing with care until it is golden and fragrant."},
                {"durationMinutes", 5}});
        recipe["ingredients"] = ingredients;
        recipe["steps"] = steps;
        recipes.push_back(recipe);
    }
    return QByteArray::fromStdString(Json{{"recipes", recipes}, {"page", 1}, {"total", 20}, {"totalPages", 1}}.dump());
}

void BM_CommunityFeedAnswerRead(benchmark::State& state)
{
    const QByteArray answer = feedAnswer();
    for (auto _ : state) {
        // Parsing the text is inside the loop, so the time covers both the parse and the building
        // of the records.
        JsonParseResult parsed = parseJson(answer);
        CommunityRead<CommunityRecipeFeedResult> page = CommunityRecipeFeedResult::fromJson(parsed.value);
        // The record is tested before its recipes are counted, because it is empty when the answer
        // could not be read.
        if (!page.record || page.record->recipes.size() != 20)
            state.SkipWithError("the answer did not read");
        benchmark::DoNotOptimize(page);
    }
    state.counters["bytes"] = double(answer.size());
}
BENCHMARK(BM_CommunityFeedAnswerRead)->Unit(benchmark::kMillisecond);

void BM_CommunityFeedCardPaintFromCache(benchmark::State& state)
{
    // Never shown; it only serves as the widget that the geometry, the tones and the painting are
    // given.
    QWidget host;
    QImage source(1600, 1100, QImage::Format_RGB32);
    QPainter shapes(&source);
    // A gradient with no colour stops of its own runs from black to white in Qt, so the JPEG has
    // varied content without any picture file.
    shapes.fillRect(source.rect(), QLinearGradient(0, 0, 1600, 1100));
    shapes.end();
    QByteArray bytes;
    {
        // The inner block destroys the buffer, which writes into bytes through a pointer, before
        // bytes is decoded.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        source.save(&buffer, "JPEG", 85);
    }
    const NetworkImageCache::PictureFetch decoded = NetworkImageCache::decodePicture(bytes, QSize(1200, 0));
    DecodedPictureLru lru;
    // The loop looks the picture up under this same key and dereferences the result, so the two
    // strings must stay equal.
    lru.insert(QStringLiteral("p1/cover.jpg|1200x0"), decoded.picture);
    CommunityRecipeFeedItem item = *CommunityRecipeFeedItem::fromJson(Json::parse(R"({"title":"Roasted tomato soup","servings":4,
        "prepTimeMinutes":15,"cookTimeMinutes":45,"downloadCount":128,"ingredients":[{},{},{}],"cookbook":{"id":"p1","title":"Soups"}})")).record;
    // The JSON above has no image path, so it is set here for the card's content to be made with
    // one.
    item.imagePath = QStringLiteral("cover.jpg");
    const auto l10n = lookupAppLocalizations(AppLocale(QStringLiteral("en")));
    // The content and the geometry are worked out once, with one fixed current time, so the loop
    // times the lookup and the painting but not the text or the layout.
    const auto content = CommunityFeedCardPainter::Content::of(item, true, false, *l10n, QDateTime::currentDateTime());
    const auto geometry = CommunityFeedCardPainter::Geometry::of(&host, content, 320);
    QImage target(320, int(geometry.height), QImage::Format_ARGB32_Premultiplied);
    const AppColors colors = AppColors::of(Brightness::light);
    const CommunityPicturePaint::Tones tones = CommunityPicturePaint::Tones::of(&host);
    for (auto _ : state) {
        // Looked up in each iteration, so that the cost of a cache hit is part of the card's time.
        const std::optional<DecodedPicture> hit = lru.find(QStringLiteral("p1/cover.jpg|1200x0"));
        // Destroyed at the end of each iteration, as a paint device takes one active painter at a
        // time.
        QPainter painter(&target);
        CommunityFeedCardPainter::paint(painter, &host, content, geometry, CommunityPicturePaint::State::shown, &*hit, colors, tones);
    }
}
BENCHMARK(BM_CommunityFeedCardPaintFromCache)->Unit(benchmark::kMillisecond);

void BM_CommunityDecodedPicturesStayInBudget(benchmark::State& state)
{
    for (auto _ : state) {
        // A new cache for each iteration, so the peak starts again from nothing.
        DecodedPictureLru lru;
        for (int i = 0; i < 1000; ++i) {
            // Made anew for each key, since copies of one QImage share their pixels. At 4 bytes a
            // pixel the picture takes 3,840,000 bytes and its 150 x 100 copy 60,000, about 3.9 GB
            // over 1,000 inserts.
            QImage image(1200, 800, QImage::Format_RGB32);
            // The remainder keeps the hue within 0 to 359, the range fromHsv accepts.
            image.fill(QColor::fromHsv(i % 360, 120, 200));
            lru.insert(QStringLiteral("p%1").arg(i), DecodedPicture{image, image.scaled(150, 100)});
        }
        state.counters["peak_MiB"] = double(lru.peakBytes()) / (1024 * 1024);
        state.counters["budget_MiB"] = double(lru.budget()) / (1024 * 1024);
        // A peak equal to the budget still counts as within it. Each iteration overwrites the
        // counters, so the report shows the last one's values.
        state.counters["peak_over_budget"] = lru.peakBytes() > lru.budget() ? 1 : 0;
        state.counters["kept"] = double(lru.size());
    }
}
// The counters matter here rather than the time, and one iteration already fills and scales 1,000
// pictures, so the number of iterations is fixed.
BENCHMARK(BM_CommunityDecodedPicturesStayInBudget)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
