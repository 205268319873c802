// Opening a cookbook share link of 500 recipes: from the request to the loopback server to the
// viewer's first paint (the envelope fetched and read, the page with its sharer banner, count and
// first tiles laid out and painted on the offscreen window's backing store), beside the floor:
// parseJson of the same body, in the same run. Closing the page is not timed.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include "platform/memory_secure_store.h"
#include "platform/preference_store.h"
#include "providers/app_context.h"
#include "support/loopback_http_server.h"
#include "ui/screens/share/share_viewer_screen.h"
#include "ui/screens/share/shared_recipe_tile.h"
#include "utils/clock.h"
#include "utils/json.h"

using namespace quillmere;

namespace {

// One lazily built Viewer serves both benchmarks: it writes the envelope once, hands it to the
// loopback server and points an AppContext at that server. The open benchmark makes a new window
// and screen in each iteration, waits for faceChanged, checks the count label, then pumps events
// until the first tile has had a paint event. The floor benchmark parses the very same bytes from
// the same Viewer, so the two times can be compared directly.
constexpr int k_recipes = 500;

// Counts the paint events a widget gets.
class PaintCounter final : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The filter sees the event before the tile does, and returning false lets the tile still
        // paint. Painting ends within the same processEvents() call, so a count above zero read
        // after that call means the tile has been drawn.
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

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
    // Even numbers get "main" and odd ones "dessert", so 500 recipes split into 250 of each.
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
        // The line is built anew on each pass, so it can be moved into the array without a copy.
        // Ten lines and six steps per recipe make 5,000 ingredient lines and 3,000 steps in the
        // envelope.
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

// Member order matters: the body is ready before the constructor hands it to the server, and
// destruction runs in reverse, so the context goes before the server it calls and the folder that
// holds its files.
struct Viewer {
    QTemporaryDir dir;
    test::LoopbackHttpServer server;
    QByteArray body = envelopeBody();
    std::unique_ptr<AppContext> context;

    Viewer()
    {
        test::HttpResponse response;
        response.headers.emplaceBack("Content-Type", "application/json");
        response.body = body;
        // The match is on the path's prefix, so whatever share code follows it, such as the "c1x"
        // used below, gets this envelope.
        server.onPrefix("GET", u"/v1/share/", response);
        AppContext::Platform platform{std::make_unique<SystemClock>(),
            std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
            std::make_unique<MemorySecureStore>(), dir.filePath(QStringLiteral("quillmere.sqlite"))};
        // The port is known only once the server exists, and the policy and base URL have to be
        // set before the platform is moved into the context.
        platform.httpAddressPolicy.allowLoopbackPort(server.port());
        platform.buildSettings.apiBaseUrl = server.baseUrl().toString();
        context = std::make_unique<AppContext>(std::move(platform));
    }
};

Viewer& viewer()
{
    // Built on the first call. Both benchmarks call this before their timed loop, so the set-up is
    // in neither measurement.
    static Viewer shared;
    return shared;
}

void BM_OpenCookbookShare500(benchmark::State& state)
{
    Viewer& v = viewer();
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->resize(1000, 900);
        auto* screen = new ShareViewerScreen(*v.context, QStringLiteral("c1x"), window.get());
        screen->resize(window->size());
        window->show();
        QEventLoop loop;
        // The connection has to stand before exec(), which has no time limit and relies on this
        // signal to end.
        QObject::connect(screen, &ShareViewerScreen::faceChanged, &loop, &QEventLoop::quit);
        loop.exec();
        // The signal alone does not say which face came up, so the label must read exactly "500
        // recipes". The empty and null tests come first because the label's text is read last.
        if (screen->tiles().isEmpty() || !screen->countLabel()
            || screen->countLabel()->text() != QStringLiteral("%1 recipes").arg(k_recipes)) {
            state.SkipWithError("the cookbook did not open");
            break;
        }
        // First paint: the page with the first tile drawn on the window's backing store.
        PaintCounter painted;
        screen->tiles().first()->installEventFilter(&painted);
        QElapsedTimer wait;
        wait.start();
        // The wait gives up after 5 seconds, so a tile that is never painted cannot hang the run.
        while (painted.count == 0 && wait.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.PauseTiming();
        // This has to come before the reset, which destroys the screen and the tile reached
        // through it.
        screen->tiles().first()->removeEventFilter(&painted);
        window.reset();
        // Objects released with deleteLater() are destroyed here, outside the timing, instead of
        // during the next iteration.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(v.body.size());
}
BENCHMARK(BM_OpenCookbookShare500)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ParseEnvelopeFloor(benchmark::State& state)
{
    const QByteArray& body = viewer().body;
    for (auto _ : state) {
        JsonParseResult parsed = parseJson(body);
        // Keeps the compiler from dropping a parse whose result is otherwise unused.
        benchmark::DoNotOptimize(parsed.value);
    }
    state.counters["bytes"] = double(body.size());
}
BENCHMARK(BM_ParseEnvelopeFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
