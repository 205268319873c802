// The user's publications page with 100 publications at 1280 × 800: from the page's making to the
// first frame painted after the loopback server's answer (budget 100 ms), and one frame of
// scrolling (the list moved 120 px and the window painted; budget 16 ms), whose slowest frame is
// the counter "slowest_frame_ms".
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "l10n/localization_scope.h"
#include "platform/memory_secure_store.h"
#include "platform/preference_store.h"
#include "providers/app_context.h"
#include "support/loopback_http_server.h"
#include "ui/screens/community/my_publications/community_my_publications_screen.h"
#include "utils/clock.h"
#include "utils/json.h"

using namespace quillmere;

namespace {

constexpr int k_publications = 100;

QByteArray publicationsBody()
{
    Json list = Json::array();
    // "published" stands twice, so the remainder by 4 gives 50 published entries, 25 pending and
    // 25 removed.
    static const char* const kStatuses[] = {"published", "pending_review", "removed", "published"};
    // The fields vary by different divisors so that the cards differ. Entry 5 is a pending recipe
    // with 7 recipes, 60 downloads and 2 ratings; every third entry, from 0 on, has a rating count
    // of 0.
    for (int i = 0; i < k_publications; ++i)
        list.push_back({{"id", "p" + std::to_string(i)}, {"title", "Publication number " + std::to_string(i) + " of the weekend"},
            {"description", "Soups and bakes"}, {"imagePath", "cover.jpg"}, {"recipeCount", 6 + i % 4},
            {"downloadCount", 12 * i}, {"averageRating", 4.26}, {"ratingCount", i % 3}, {"tags", "vegan,soup"},
            {"kind", i % 5 == 0 ? "recipe" : "cookbook"}, {"status", kStatuses[i % 4]},
            {"createdAt", "2025-12-15T10:00:00.000Z"}});
    return QByteArray::fromStdString(Json{{"publications", list}}.dump());
}

// Members are destroyed in reverse order: the context goes first, while the server it talks to and
// the folder holding its database and preferences still exist.
struct Service {
    QTemporaryDir dir;
    test::LoopbackHttpServer server;
    std::unique_ptr<AppContext> context;

    Service()
    {
        test::HttpResponse answer;
        answer.headers.emplaceBack("Content-Type", "application/json");
        answer.body = publicationsBody();
        server.on("GET", u"/v1/community/me/publications", answer);
        AppContext::Platform platform{std::make_unique<SystemClock>(),
            std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
            std::make_unique<MemorySecureStore>(), dir.filePath(QStringLiteral("quillmere.sqlite"))};
        // The port and address come from the running server, and both must be set before the
        // platform is moved into the context.
        platform.httpAddressPolicy.allowLoopbackPort(server.port());
        platform.buildSettings.apiBaseUrl = server.baseUrl().toString();
        context = std::make_unique<AppContext>(std::move(platform));
    }
};

Service& service()
{
    // Made on the first call and shared by both benchmarks and their repetitions. They call this
    // before their loops, so starting the server and opening the database is not timed.
    static Service shared;
    return shared;
}

// The window owns the screen, the layout and the localization scope as their Qt parent, so the
// plain screen pointer is valid just as long as the page is.
struct Page {
    QWidget window;
    CommunityMyPublicationsScreen* screen = nullptr;

    explicit Page(AppContext& context)
    {
        new LocalizationScope(&window);
        auto* layout = new QVBoxLayout(&window);
        // Without margins the screen fills the whole 1280 × 800 window, the size of the images it
        // is rendered into.
        layout->setContentsMargins(0, 0, 0, 0);
        screen = new CommunityMyPublicationsScreen(context, &window);
        layout->addWidget(screen);
        window.resize(1280, 800);
        window.show();
    }

    // Runs the event loop until loading ends or 5 seconds pass. The size check turns both a
    // timeout and a failed or short answer into false, so a benchmark does not go on to time an
    // incomplete page.
    bool waitLoaded()
    {
        QElapsedTimer wait;
        wait.start();
        while (screen->isLoading() && wait.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        return screen->publications().size() == k_publications;
    }
};

void BM_MyPublicationsFirstPaint(benchmark::State& state)
{
    Service& s = service();
    QImage frame(1280, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Held by pointer so that the page can be destroyed at a chosen point, inside the pause
        // below.
        auto page = std::make_unique<Page>(*s.context);
        if (!page->waitLoaded()) {
            state.SkipWithError("the list did not load");
            break;
        }
        // Lets events posted by the arrival of the list run before the frame is taken.
        QCoreApplication::processEvents();
        page->window.render(&frame);
        state.PauseTiming();
        page.reset();
        // Objects left for deleteLater are freed here, while the clock is stopped; otherwise their
        // deletion could fall into the next page's time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MyPublicationsFirstPaint)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_MyPublicationsScrollFrame(benchmark::State& state)
{
    Service& s = service();
    Page page(*s.context);
    if (!page.waitLoaded()) {
        state.SkipWithError("the list did not load");
        return;
    }
    QImage frame(1280, 800, QImage::Format_ARGB32_Premultiplied);
    // The cards after the first few are made on later turns of the event loop.
    while (page.screen->cards().size() < k_publications)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QScrollBar* bar = page.screen->list()->verticalScrollBar();
    QCoreApplication::processEvents();
    double slowest = 0;
    for (auto _ : state) {
        QElapsedTimer one;
        one.start();
        // Starts again from the top when a full step would pass the end: with a maximum of 1,000
        // the bar goes 0, 120, up to 960, then 0. That jump back is timed as a frame too.
        bar->setValue(bar->value() + 120 > bar->maximum() ? 0 : bar->value() + 120);
        QCoreApplication::processEvents();
        page.window.render(&frame);
        // Kept apart from the benchmark's own time, which is a mean over the iterations and would
        // hide a single slow frame.
        slowest = std::max(slowest, one.nsecsElapsed() / 1e6);
    }
    state.counters["slowest_frame_ms"] = slowest;
}
BENCHMARK(BM_MyPublicationsScrollFrame)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace
