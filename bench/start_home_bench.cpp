// Start to home content over the rich library of 1,000 to 100,000 recipes: a new application
// context on the file (the library's opening and its start-up checks), then the whole window as
// start-up builds it once the splash hands over (title bar, sidebar with its counts, the desktop
// home at "/") in a 1280x860 window, until the home shows its content; with the CPU time of
// every thread beside the wall time. The budget: 300 ms at 100k.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <time.h>

#include "library_file.h"
#include "recipe_list_window.h"
#include "l10n/app_locale.h"
#include "l10n/localization_scope.h"
#include "platform/memory_secure_store.h"
#include "platform/plugin_registry.h"
#include "platform/preference_store.h"
#include "platform/window_manager_client.h"
#include "providers/app_context.h"
#include "theme/app_theme.h"
#include "theme/theme_context.h"
#include "ui/screens/home/desktop_home.h"
#include "ui/shell/app_root_view.h"
#include "utils/build_settings.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void BM_StartToHomeContent(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quillmere.sqlite"));
    QFile::copy(bench::libraryFile({.recipes = int(state.range(0)), .ingredients = 10, .steps = 8, .rich = true,
                    .pictures = 300}),
        path);
    // A library that was offered the starter recipes once opens on the home, not on the offer.
    QFile preferences(dir.filePath(QStringLiteral("preferences.ini")));
    if (preferences.open(QIODevice::WriteOnly))
        preferences.write("[General]\ndefault_recipes_offered=true\n");
    preferences.close();
    PluginRegistry registry;
    const WindowManagerClient windowManager(registry);
    double cpu = 0;
    for (auto _ : state) {
        const double cpuBefore = cpuMs();
        auto context = std::make_unique<AppContext>(AppContext::Platform{std::make_unique<SystemClock>(),
            std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
            std::make_unique<MemorySecureStore>(), path});
        auto window = std::make_unique<QWidget>();
        attachTheme(window.get(), AppTheme::lightTheme(AppColorTheme::quillmere));
        (void)(new LocalizationScope(window.get()))->setLocale(AppLocale(QStringLiteral("en")));
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new AppRootView(*context, BuildSettings{}, registry, windowManager, window.get()));
        window->resize(1280, 860);
        window->show();
        bench::spinUntil([&window] {
            const auto* home = window->findChild<DesktopHome*>();
            return home && home->isVisible() && home->shown() == DesktopHome::Shown::Content;
        });
        cpu += cpuMs() - cpuBefore;
        state.PauseTiming();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        context.reset();
        state.ResumeTiming();
    }
    state.counters["process_cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartToHomeContent)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
