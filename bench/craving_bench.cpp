// The craving search over a rich library of 10,000 recipes: two moods and no category, from the
// library only (the community part is one request of its own). What the wizard waits for between
// "Find recipes" and its first card: every live recipe read and tested, the candidates shuffled,
// the ingredients and steps of the 50 kept read. And Reshuffle in the wizard over the 50 found,
// from the press to the first frame of the new page painted in a 1280x860 window (a frame, 16 ms).
#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <qcoro/qcorotask.h>

#include "database/app_database.h"
#include "l10n/app_locale.h"
#include "l10n/localization_scope.h"
#include "library_file.h"
#include "platform/memory_secure_store.h"
#include "platform/preference_store.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "recipe_list_window.h"
#include "router/app_router.h"
#include "router/navigation_guard.h"
#include "router/navigator_scope.h"
#include "router/page_factory.h"
#include "router/router_view.h"
#include "services/craving/craving_service.h"
#include "theme/app_theme.h"
#include "theme/theme_context.h"
#include "ui/screens/cooking/cooking_step_pager.h"
#include "ui/screens/craving/craving_result_list.h"
#include "ui/screens/craving/craving_screen.h"
#include "ui/screens/screen_registry.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

void BM_CravingFindLocal(benchmark::State& state)
{
    SystemClock clock;
    AppDatabase db(bench::libraryFile({.recipes = int(state.range(0)), .rich = true}), clock);
    QCoro::waitFor(db.customSelect(QStringLiteral("SELECT 1")));
    qsizetype found = 0;
    for (auto _ : state) {
        CravingService service(db, nullptr, QRandomGenerator(42));
        found = QCoro::waitFor(
            service.findRecipes({CravingMood::Quick, CravingMood::Special}, {}, CravingSource::MyRecipes)).size();
    }
    state.counters["results"] = double(found);
}
BENCHMARK(BM_CravingFindLocal)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CravingReshuffle(benchmark::State& state)
{
    QTemporaryDir dir;
    auto context = std::make_unique<AppContext>(AppContext::Platform{std::make_unique<SystemClock>(),
        std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
        std::make_unique<MemorySecureStore>(), bench::libraryFile({.recipes = 10000, .rich = true})});
    AppRouter router{QStringLiteral("/more")};
    NavigationGuard guard;
    PageFactory pages;
    registerScreens(pages, *context);
    QWidget window;
    attachTheme(&window, AppTheme::lightTheme(AppColorTheme::quillmere));
    auto* scope = new LocalizationScope(&window);
    scope->setLocale(AppLocale(QStringLiteral("en")));
    Navigator::attach(&window, router, guard, &pages);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new RouterView(router, pages, &window);
    layout->addWidget(view);
    window.resize(1280, 860);
    window.show();
    router.pushPage([&context](QWidget* parent) { return new CravingScreen(*context, QRandomGenerator(42), parent); });
    CravingScreen* screen = nullptr;
    bench::spinUntil([&] { return (screen = window.findChild<CravingScreen*>()) && screen->isVisible(); });
    CravingService service(context->database().database(), nullptr, QRandomGenerator(42));
    QList<CravingResult> found = QCoro::waitFor(service.findRecipes({}, {}, CravingSource::MyRecipes));
    screen->goToStep(3);
    screen->pager()->animation()->setCurrentTime(CravingScreen::kStepMs);
    screen->showResults(std::move(found));
    bench::spinUntil([&] { return screen->resultList()->builtCount() > 0; });
    for (auto _ : state) {
        screen->reshuffle();
        window.repaint();
    }
    state.counters["built"] = double(screen->resultList()->builtCount());
}
BENCHMARK(BM_CravingReshuffle)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
