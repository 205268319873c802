// The moderation panel and the creator page at their sizes: the panel from a refresh to the
// first card painted with four queues of 50, the four answers coming 150 ms after their requests
// (subtract that wait: what is left bounds the panel's work after the last answer; the time
// until all 200 cards are made is a counter, without the wait), beside the same with empty queues; and a creator grid of 200 publications scrolled
// through at 1280 × 800, every frame a whole repaint of the page's viewport.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include "platform/memory_secure_store.h"
#include "platform/preference_store.h"
#include "providers/app_context.h"
#include "support/loopback_http_server.h"
#include "ui/screens/community/admin_moderation_screen.h"
#include "ui/screens/community/creator_cookbook_grid.h"
#include "ui/screens/community/creator_profile_screen.h"
#include "ui/screens/community/moderation_stat_chip.h"
#include "utils/clock.h"
#include "utils/json.h"

#include <algorithm>
#include <ctime>
#include <vector>

using namespace quillmere;

namespace {

// Counts the paint events a widget gets.
class ModerationPaintCounter final : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

QByteArray queueBody(const char* member, const char* prefix, int entries)
{
    Json list = Json::array();
    for (int i = 0; i < entries; ++i) {
        const std::string n = std::to_string(i);
        list.push_back(Json{{"id", std::string(prefix) + n}, {"title", "Cookbook " + n}, {"recipeCount", i},
            {"publisher", Json{{"name", "Ben"}}}, {"publication", Json{{"id", "p" + n}, {"title", "Soup " + n}}},
            {"reporter", Json{{"name", "Ann"}}}, {"reported", Json{{"name", "Spammer " + n}, {"email", "s@example.org"}}},
            {"reason", "spam"}, {"details", "Copied from a magazine, word for word, with the pictures too."},
            {"createdAt", "2025-12-15T09:00:00Z"}});
    }
    Json body = Json::object();
    body[member] = std::move(list);
    return writeJson(body);
}

QByteArray creatorBody(int publications)
{
    Json list = Json::array();
    for (int i = 0; i < publications; ++i)
        list.push_back(Json{{"id", "pub" + std::to_string(i)}, {"title", "Published cookbook number " + std::to_string(i)},
            {"recipeCount", i % 9 + 1}, {"imagePath", "cover.jpg"}});
    return writeJson(Json{{"user", Json{{"id", "u2"}, {"name", "Ben"}, {"memberSince", "2024-03-01T00:00:00Z"}}},
        {"stats", Json{{"totalRecipes", 900}, {"totalDownloads", 4000}, {"followerCount", 9}, {"followingCount", 3}}},
        {"publications", std::move(list)}, {"isFollowing", false}});
}

// The queues answer after this wait, as a real server would: the panel's teardown of the cards
// it showed before happens meanwhile, and what is timed after the wait is the panel's own work.
constexpr int kAnswerDelayMs = 150;

test::HttpResponse jsonResponse(QByteArray body, int delayMs = 0)
{
    test::HttpResponse response;
    response.headers.emplaceBack("Content-Type", "application/json");
    response.body = std::move(body);
    response.delayMs = delayMs;
    return response;
}

struct ModerationServer {
    QTemporaryDir dir;
    test::LoopbackHttpServer server;
    std::unique_ptr<AppContext> context;

    explicit ModerationServer(int entries)
    {
        server.on("GET", u"/v1/admin/publications", jsonResponse(queueBody("publications", "pp", entries), kAnswerDelayMs));
        server.on("GET", u"/v1/admin/flags", jsonResponse(queueBody("flags", "pf", entries), kAnswerDelayMs));
        server.on("GET", u"/v1/admin/reports", jsonResponse(queueBody("reports", "pr", entries), kAnswerDelayMs));
        server.on("GET", u"/v1/admin/account-reports", jsonResponse(queueBody("reports", "pa", entries), kAnswerDelayMs));
        server.on("GET", u"/v1/community/creator/u2", jsonResponse(creatorBody(200)));
        AppContext::Platform platform{std::make_unique<SystemClock>(),
            std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
            std::make_unique<MemorySecureStore>(), dir.filePath(QStringLiteral("quillmere.sqlite"))};
        platform.httpAddressPolicy.allowLoopbackPort(server.port());
        platform.buildSettings.apiBaseUrl = server.baseUrl().toString();
        context = std::make_unique<AppContext>(std::move(platform));
    }
};

ModerationServer& moderationServer(int entries = 50)
{
    static ModerationServer full(50);
    static ModerationServer empty(0);
    return entries == 0 ? empty : full;
}

bool waitFor(const std::function<bool()>& done, int ms = 5000)
{
    QElapsedTimer wait;
    wait.start();
    while (!done() && wait.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    return done();
}

void BM_ModerationPanel(benchmark::State& state)
{
    const int entries = int(state.range(0));
    ModerationServer& s = moderationServer(entries);
    auto window = std::make_unique<QWidget>();
    window->resize(1280, 800);
    auto* panel = new AdminModerationScreen(s.context->admin(), s.context->clock(), {}, window.get());
    panel->resize(window->size());
    window->show();
    if (!waitFor([panel] { return !panel->isLoading() && !panel->isBuilding(); }) || panel->cards().size() != 4 * entries) {
        state.SkipWithError("the panel did not load its four queues");
        return;
    }
    std::vector<double> allCards;
    for (auto _ : state) {
        QElapsedTimer whole;
        whole.start();
        panel->reload();
        if (!waitFor([panel] { return !panel->isLoading(); })) {
            state.SkipWithError("the reload did not end");
            break;
        }
        ModerationPaintCounter painted;
        // Without cards the count chips are the first thing painted.
        QWidget* first = entries > 0 ? static_cast<QWidget*>(panel->cards().first()) : static_cast<QWidget*>(panel->chips().first());
        first->installEventFilter(&painted);
        if (!waitFor([&painted] { return painted.count > 0; })) {
            state.SkipWithError("the first card was not painted");
            break;
        }
        state.PauseTiming();
        first->removeEventFilter(&painted);
        // The rest of the 200 cards, made a batch per turn after the first paint.
        waitFor([panel] { return !panel->isBuilding(); });
        allCards.push_back(double(whole.elapsed() - kAnswerDelayMs));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["cards"] = double(panel->cards().size());
    state.counters["answer_delay_ms"] = kAnswerDelayMs;
    std::sort(allCards.begin(), allCards.end());
    state.counters["all_cards_ms"] = allCards.empty() ? 0 : allCards[allCards.size() / 2];
}
// 0: the floor, the same four requests and the panel's frame with empty queues.
BENCHMARK(BM_ModerationPanel)->Arg(50)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_CreatorGridOf200Scrolls(benchmark::State& state)
{
    ModerationServer& s = moderationServer();
    auto window = std::make_unique<QWidget>();
    window->resize(1280, 800);
    auto* screen = new CreatorProfileScreen(*s.context, QStringLiteral("u2"), window.get());
    screen->resize(window->size());
    window->show();
    if (!waitFor([screen] { return !screen->isLoading(); }) || !screen->grid() || screen->grid()->count() != 200) {
        state.SkipWithError("the creator page did not load");
        return;
    }
    // The page lays itself out on the next turns of the event loop.
    waitFor([screen] { return screen->grid()->width() > 300; }, 2000);
    QScrollBar* bar = screen->scroller()->verticalScrollBar();
    QWidget* viewport = screen->scroller()->viewport();
    std::vector<double> frames;
    std::vector<double> cpuFrames; // this thread's CPU time: the machine's load stays out
    const auto threadCpuMs = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    };
    for (auto _ : state) {
        frames.clear();
        cpuFrames.clear();
        QElapsedTimer frame;
        for (int value = 0; value <= bar->maximum(); value += 40) {
            frame.start();
            const double cpuStart = threadCpuMs();
            bar->setValue(value);
            viewport->repaint();
            cpuFrames.push_back(threadCpuMs() - cpuStart);
            frames.push_back(double(frame.nsecsElapsed()) / 1e6);
        }
        bar->setValue(0);
    }
    std::sort(frames.begin(), frames.end());
    std::sort(cpuFrames.begin(), cpuFrames.end());
    state.counters["cpu_worst_ms"] = cpuFrames.empty() ? 0 : cpuFrames.back();
    state.counters["cpu_median_ms"] = cpuFrames.empty() ? 0 : cpuFrames[cpuFrames.size() / 2];
    state.counters["frames"] = double(frames.size());
    state.counters["worst_ms"] = frames.empty() ? 0 : frames.back();
    state.counters["median_ms"] = frames.empty() ? 0 : frames[frames.size() / 2];
}
BENCHMARK(BM_CreatorGridOf200Scrolls)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace
