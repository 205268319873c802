// The community feed page over the in-process fake service serving 1,000 recipe cards in pages
// of 20, each with a picture of its own:
//   BM_FeedFirstPage: from the first page's answer being in the rows to that page painted
//     (budget 100 ms);
//   BM_FeedScrollFrame/1000: a scroll through all 1,000 cards at 1280 x 800, each frame painted
//     with its pictures decoded; the counter "worst_frame_ms" is the slowest frame (budget 16 ms),
//     "worst_frame_cpu_ms" the same in this thread's CPU time (the machine may be shared),
//     and "picture_bytes_peak" the most decoded-picture memory held, never above "budget_bytes".
//   quillmere_bench --benchmark_filter='BM_Feed'
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "platform/apple_sign_in_client.h"
#include "platform/memory_secure_store.h"
#include "platform/preference_store.h"
#include "platform/url_launcher_client.h"
#include "services/account/auth_service.h"
#include "services/account/desktop_google_auth.h"
#include "services/account/service_caller.h"
#include "services/community/admin_service.h"
#include "services/community/community_service.h"
#include "services/images/network_image_cache.h"
#include "services/net/http_client.h"
#include "support/fake_service/fake_community_feed_seed.h"
#include "support/fake_service/fake_service_server.h"
#include "theme/app_theme.h"
#include "theme/theme_context.h"
#include "ui/screens/community/community_feed_controller.h"
#include "ui/screens/community/community_feed_pictures.h"
#include "ui/screens/community/community_feed_rows_model.h"
#include "ui/screens/community/community_feed_view.h"
#include "ui/screens/community/community_screen.h"
#include "utils/clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>

using namespace quillmere;

namespace {

// A photo-sized picture of its own for each card.
QByteArray cardPicture(int index)
{
    QImage image(800, 533, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 800, 533);
    gradient.setColorAt(0, QColor::fromHsv((index * 37) % 360, 130, 220));
    gradient.setColorAt(1, QColor::fromHsv((index * 37 + 90) % 360, 160, 120));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromHsv((index * 53) % 360, 180, 200));
    painter.drawEllipse(QPoint(400, 266), 160 + index % 60, 130);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 82);
    return bytes;
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 60'000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The service, its 1,000 cards and their pictures, made once for both benchmarks.
struct Feed {
    Feed()
    {
        std::vector<QByteArray> pictures;
        for (int i = 0; i < 1000; ++i)
            pictures.push_back(cardPicture(i));
        test::seedCommunityFeed(fake.community(), {1000, 300, 1'765'800'000'000,
            [&pictures](int index) { return pictures[std::size_t(index % 1000)]; }});
        http.setServiceOrigin(fake.baseUrl());
    }

    test::FakeServiceServer fake;
    HttpClient http;
    ServiceCaller caller{http, fake.baseUrl()};
    MemorySecureStore store;
    const UrlLauncherClient launcher{nullptr};
    const AppleSignInClient apple{nullptr};
    const DesktopGoogleAuth google{launcher, {}};
    AuthService auth{{caller, store, google, apple}};
};

Feed& feed()
{
    static Feed shared;
    return shared;
}

// One screen at 1280 x 800 with its own picture caches, so each run starts cold.
struct Page {
    Page()
    {
        attachTheme(&window, AppTheme::lightTheme(AppColorTheme::quillmere));
        window.resize(1280, 800);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        screen = new CommunityScreen(CommunityScreen::Parts{community, admin, feed().auth, preferences, clock, pictures,
                                         feed().fake.baseUrl().toString()},
            &window);
        layout->addWidget(screen);
        window.show();
    }

    QTemporaryDir dir;
    SystemClock clock;
    PreferenceStore preferences{dir.filePath(QStringLiteral("preferences.ini"))};
    CommunityService community{feed().auth, clock, preferences};
    AdminService admin{feed().auth};
    NetworkImageCache pictures{feed().http, dir.filePath(QStringLiteral("pictures"))};
    QWidget window;
    CommunityScreen* screen = nullptr;
};

// The CPU time of this thread, in ms: the machine is shared, so wall time also counts waits.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

double msSince(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_FeedFirstPage(benchmark::State& state)
{
    feed();
    for (auto _ : state) {
        Page page;
        CommunityFeedController& controller = page.screen->controller();
        std::chrono::steady_clock::time_point arrived;
        bool timed = false;
        // The answer is in once the rows hold it; from there to the painted page is what counts.
        QObject::connect(&controller, &CommunityFeedController::changed, [&] {
            if (!timed && !controller.isLoading() && controller.recipes().rowCount() > 0) {
                timed = true;
                arrived = std::chrono::steady_clock::now();
            }
        });
        if (!waitUntil([&] { return timed; })) {
            state.SkipWithError("the first page did not come");
            return;
        }
        CommunityFeedView* view = page.screen->feedView();
        QCoreApplication::processEvents();
        view->relayout();
        view->viewport()->repaint();
        state.SetIterationTime(msSince(arrived) / 1000.0);
        state.counters["cards"] = controller.recipes().rowCount();
    }
}
BENCHMARK(BM_FeedFirstPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FeedScrollFrame(benchmark::State& state)
{
    const int cards = int(state.range(0));
    feed();
    for (auto _ : state) {
        state.PauseTiming();
        Page page;
        CommunityFeedController& controller = page.screen->controller();
        CommunityFeedView* view = page.screen->feedView();
        waitUntil([&] { return !controller.isLoading(); });
        while (controller.hasMore() && controller.recipes().rowCount() < cards) {
            controller.loadMore();
            waitUntil([&] { return !controller.isLoading(); });
        }
        QCoreApplication::processEvents();
        view->relayout();
        QScrollBar* bar = view->verticalScrollBar();
        double worst = 0;
        double total = 0;
        double worstCpu = 0;
        double totalCpu = 0;
        int frames = 0;
        for (int offset = 0;; offset += 120) {
            bar->setValue(std::min(offset, bar->maximum()));
            // Pictures decode between frames; a frame paints what is decoded.
            view->viewport()->repaint();
            waitUntil([&] { return view->pictures().loadingCount() == 0; });
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = threadCpuMs();
            view->viewport()->repaint();
            const double ms = msSince(start);
            const double cpu = threadCpuMs() - cpuStart;
            worst = std::max(worst, ms);
            total += ms;
            worstCpu = std::max(worstCpu, cpu);
            totalCpu += cpu;
            ++frames;
            if (offset >= bar->maximum())
                break;
        }
        state.ResumeTiming();
        state.SetIterationTime(total / 1000.0);
        state.counters["frames"] = frames;
        state.counters["worst_frame_ms"] = worst;
        state.counters["mean_frame_ms"] = total / std::max(1, frames);
        state.counters["worst_frame_cpu_ms"] = worstCpu;
        state.counters["mean_frame_cpu_ms"] = totalCpu / std::max(1, frames);
        state.counters["cards"] = controller.recipes().rowCount();
        state.counters["picture_bytes_peak"] = double(page.pictures.decodedPictures().peakBytes());
        state.counters["budget_bytes"] = double(page.pictures.decodedPictures().budget());
        state.counters["loaders_held"] = double(view->pictures().loaderCount());
    }
}
BENCHMARK(BM_FeedScrollFrame)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
