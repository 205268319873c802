// Opening a cookbook share link of 500 recipes: from the request to the loopback server to the
// viewer's first paint (the envelope fetched, read, and the page with its sharer banner, count
// and 500 collapsed tiles laid out and painted offscreen), beside the floor: parseJson of the
// same body, in the same run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include "platform/memory_secure_store.h"
#include "platform/preference_store.h"
#include "providers/app_context.h"
#include "support/loopback_http_server.h"
#include "ui/screens/share/share_viewer_screen.h"
#include "utils/clock.h"
#include "utils/json.h"

using namespace quillmere;

namespace {

constexpr int k_recipes = 500;

Json snapshot(int n)
{
    Json recipe = Json::object();
    recipe["id"] = "their_" + std::to_string(n);
    recipe["title"] = "Shared recipe number " + std::to_string(n);
    recipe["description"] = "A family favourite, written down at last.";
    recipe["servings"] = "4";
    recipe["prepTimeMinutes"] = 15;
    recipe["cookTimeMinutes"] = 40;
    recipe["sourceUrl"] = nullptr;
    recipe["imagePath"] = nullptr;
    recipe["courseId"] = n % 2 ? "dessert" : "main";
    recipe["categoryId"] = nullptr;
    recipe["rating"] = 4;
    recipe["notes"] = "Keeps for three days.";
    recipe["nutritionJson"] = nullptr;
    recipe["ingredients"] = Json::array();
    for (int i = 0; i < 10; ++i) {
        Json line = Json::object();
        line["sortOrder"] = i;
        line["amount"] = "1 1/2";
        line["unit"] = "cup";
        line["name"] = "ingredient " + std::to_string(i);
        line["notes"] = nullptr;
        recipe["ingredients"].push_back(std::move(line));
    }
    recipe["steps"] = Json::array();
    for (int i = 0; i < 6; ++i) {
        Json step = Json::object();
        step["sortOrder"] = i;
        step["instruction"] = "Stir the pot for a while, then taste and season, step " + std::to_string(i) + ".";
        step["durationMinutes"] = 5;
        step["notes"] = nullptr;
        step["imagePath"] = nullptr;
        recipe["steps"].push_back(std::move(step));
    }
    return recipe;
}

QByteArray envelopeBody()
{
    Json envelope = Json::object();
    envelope["type"] = "cookbook";
    envelope["sharedBy"] = Json{{"id", "u1"}, {"name", "Ada"}};
    envelope["expiresAt"] = "2099-01-01T00:00:00.000Z";
    envelope["cookbook"] = Json{{"name", "Family dinners"}};
    envelope["recipes"] = Json::array();
    for (int i = 0; i < k_recipes; ++i)
        envelope["recipes"].push_back(snapshot(i));
    return writeJson(envelope);
}

struct Viewer {
    QTemporaryDir dir;
    LoopbackHttpServer server;
    QByteArray body = envelopeBody();
    std::unique_ptr<AppContext> context;

    Viewer()
    {
        HttpResponse response;
        response.headers.emplaceBack("Content-Type", "application/json");
        response.body = body;
        server.onPrefix("GET", u"/v1/share/", response);
        AppContext::Platform platform{std::make_unique<SystemClock>(),
            std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
            std::make_unique<MemorySecureStore>(), dir.filePath(QStringLiteral("quillmere.sqlite"))};
        platform.httpAddressPolicy.allowLoopbackPort(server.port());
        platform.buildSettings.apiBaseUrl = server.baseUrl().toString();
        context = std::make_unique<AppContext>(std::move(platform));
    }
};

Viewer& viewer()
{
    static Viewer shared;
    return shared;
}

void BM_OpenCookbookShare500(benchmark::State& state)
{
    Viewer& v = viewer();
    QImage canvas(1000, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QWidget window;
        window.resize(canvas.size());
        auto* screen = new ShareViewerScreen(*v.context, QStringLiteral("c1x"), &window);
        screen->resize(window.size());
        QEventLoop loop;
        QObject::connect(screen, &ShareViewerScreen::faceChanged, &loop, &QEventLoop::quit);
        loop.exec();
        if (screen->tiles().size() != k_recipes) {
            state.SkipWithError("the cookbook did not open");
            break;
        }
        window.show();
        QPainter painter(&canvas);
        window.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(canvas.constBits());
    }
    state.counters["bytes"] = double(v.body.size());
}
BENCHMARK(BM_OpenCookbookShare500)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ParseEnvelopeFloor(benchmark::State& state)
{
    const QByteArray& body = viewer().body;
    for (auto _ : state) {
        JsonParseResult parsed = parseJson(body);
        benchmark::DoNotOptimize(parsed.value);
    }
    state.counters["bytes"] = double(body.size());
}
BENCHMARK(BM_ParseEnvelopeFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
