// The first paint of a list of 2,000 recipe pictures (500 picture files, 500 rows of 100 server
// keys, 500 tiles and 500 placeholders): views made, files tested, addresses asked of a
// loopback server, pictures fetched and decoded on workers, and the whole grid rendered, beside
// a floor that paints the same boxes from pixmaps decoded beforehand. Counters: disk checks per
// distinct path and address requests per distinct key.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/memory_secure_store.h"
#include "providers/app_context.h"
#include "services/images/file_exists_cache.h"
#include "services/images/image_service.h"
#include "services/images/network_image_cache.h"
#include "services/images/server_image_addresses.h"
#include "services/net/http_client.h"
#include "support/loopback_http_server.h"
#include "ui/widgets/network_image_view.h"
#include "ui/widgets/recipe_image.h"
#include "utils/clock.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

constexpr int kRows = 2000;
constexpr int kQuarter = kRows / 4;
constexpr int kKeys = 100;
constexpr int kBox = 60;
constexpr int kColumns = 40;

QByteArray pngOf(int i)
{
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((i * 37) % 360, 160, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// 500 picture files, a server that answers 100 keys with addresses of 100 pictures.
struct ImageFixture {
    QTemporaryDir dir;
    LoopbackHttpServer server;
    std::unique_ptr<AppContext> context;
    QStringList files;

    ImageFixture()
    {
        HttpAddressPolicy policy;
        policy.allowLoopbackPort(server.port());
        context = std::make_unique<AppContext>(AppContext::Platform{std::make_unique<SystemClock>(),
            std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
            std::make_unique<MemorySecureStore>(), dir.filePath(QStringLiteral("quillmere.sqlite")), policy});
        context->http().setServiceOrigin(server.baseUrl());
        for (int i = 0; i < kQuarter; ++i) {
            files.append(dir.filePath(QStringLiteral("pic_%1.png").arg(i)));
            QFile file(files.last());
            file.open(QIODevice::WriteOnly);
            file.write(pngOf(i));
        }
        for (int k = 0; k < kKeys; ++k) {
            const QString picture = QStringLiteral("/pics/%1.png").arg(k);
            server.on("GET", picture, HttpResponse::text(pngOf(k)));
            server.on("GET", QStringLiteral("/v1/images/owner/k%1.jpg").arg(k),
                HttpResponse::json(QByteArray(R"({"url":")") + server.url(picture).toString().toUtf8() + "\"}"));
        }
    }

    RecipeImageSource source(int row) const
    {
        RecipeImageSource made;
        made.recipeId = QStringLiteral("recipe_%1").arg(row);
        made.cacheHeight = 120;
        made.title = QStringLiteral("Recipe %1").arg(row);
        switch (row / kQuarter) {
        case 0:
            made.imagePath = files[row];
            break;
        case 1:
            made.imagePath = QStringLiteral("owner/k%1.jpg").arg(row % kKeys);
            break;
        case 2:
            break; // a tile
        default:
            made.title.reset(); // the placeholder
            break;
        }
        return made;
    }
};

QRect boxOf(int row)
{
    return {(row % kColumns) * kBox, (row / kColumns) * kBox, kBox, kBox};
}

QSize canvasSize()
{
    return {kColumns * kBox, (kRows / kColumns) * kBox};
}

void BM_RecipeImageList2000(benchmark::State& state)
{
    static ImageFixture fixture;
    std::optional<Secret> token = Secret(QStringLiteral("tok"));
    double statsPerPath = 0;
    double requestsPerKey = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir cacheDir;
        FileExistsCache files;
        ImageService images(fixture.context->http(), fixture.server.baseUrl(), [&token] { return token; },
            fixture.dir.path(), files);
        NetworkImageCache pictures(fixture.context->http(), cacheDir.path());
        ServerImageAddresses addresses([&images](QString key) { return images.getImageUrl(std::move(key)); });
        fixture.server.clearRequests();
        state.ResumeTiming();

        QWidget canvas;
        canvas.resize(canvasSize());
        QList<RecipeImage*> views;
        views.reserve(kRows);
        const RecipeImageServices services{files, addresses, pictures, fixture.context->settings().state()};
        for (int row = 0; row < kRows; ++row) {
            auto* view = new RecipeImage(services, fixture.source(row), double(kBox), double(kBox), &canvas);
            view->setGeometry(boxOf(row));
            views.append(view);
        }
        // Settled when no picture is loading and every key has its address. A settled view stays
        // settled, so each pass looks only at the views still waiting: scanning all 2,000 on
        // every turn of the loop cost more than the pictures.
        const auto waiting = [](RecipeImage* view) {
            if (view->pictureView() && view->pictureView()->state() == NetworkImageView::State::Loading)
                return true;
            return view->choice().origin == RecipeImageChoice::Origin::serverKey && !view->pictureView();
        };
        QList<RecipeImage*> pending = views;
        // Sleeps until the next event instead of spinning, which would take a core from the
        // decoding workers; the tick makes sure the loop wakes even if none comes.
        QTimer tick;
        tick.start(50);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 30'000) {
            pending.removeIf([&](RecipeImage* view) { return !waiting(view); });
            if (pending.isEmpty())
                break;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        QImage painted(canvasSize(), QImage::Format_ARGB32_Premultiplied);
        canvas.render(&painted);
        benchmark::DoNotOptimize(painted.constBits());

        state.PauseTiming();
        int addressRequests = 0;
        for (const quillmere::test::HttpRequest& request : fixture.server.requests())
            addressRequests += request.path.startsWith(u"/v1/images/") ? 1 : 0;
        statsPerPath = double(files.diskChecks()) / kQuarter;
        requestsPerKey = double(addressRequests) / kKeys;
        state.ResumeTiming();
    }
    state.counters["stats_per_path"] = statsPerPath;
    state.counters["requests_per_key"] = requestsPerKey;
}
BENCHMARK(BM_RecipeImageList2000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same 2,000 boxes drawn by plain widgets from pixmaps decoded before the clock starts.
class PixmapBox final : public QWidget {
public:
    PixmapBox(const QPixmap& pixmap, QWidget* parent) : QWidget(parent), m_pixmap(pixmap) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), m_pixmap);
    }

private:
    QPixmap m_pixmap;
};

void BM_PixmapListFloor(benchmark::State& state)
{
    QList<QPixmap> decoded;
    for (int i = 0; i < kRows; ++i)
        decoded.append(QPixmap::fromImage(QImage::fromData(pngOf(i % (kQuarter + kKeys))).scaledToHeight(120)));
    for (auto _ : state) {
        QWidget canvas;
        canvas.resize(canvasSize());
        for (int row = 0; row < kRows; ++row)
            (new PixmapBox(decoded[row], &canvas))->setGeometry(boxOf(row));
        QImage painted(canvasSize(), QImage::Format_ARGB32_Premultiplied);
        canvas.render(&painted);
        benchmark::DoNotOptimize(painted.constBits());
    }
}
BENCHMARK(BM_PixmapListFloor)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
