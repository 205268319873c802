// The shopping screen, offscreen, over a library of 5,000 recipes and 20 lists holding 1,000
// items, 400 of them on the current list, each with two recipe sources. Opening "/shopping"
// through the router to its first painted frame (budget 50 ms); a click on a tick to the
// repainted row, and the tick's 2 s write to the repainted checked section (16 ms each); and
// switching the grouping to the repainted list (16 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "library_file.h"
#include "database/shopping_dao.h"
#include "l10n/localization_scope.h"
#include "platform/memory_secure_store.h"
#include "platform/preference_store.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "router/app_router.h"
#include "router/navigator_scope.h"
#include "router/page_factory.h"
#include "router/route_table.h"
#include "router/router_view.h"
#include "support/manual_ticker.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/shopping/shopping_item_list_view.h"
#include "ui/screens/shopping/shopping_item_model.h"
#include "ui/screens/shopping/shopping_screen.h"
#include "utils/clock.h"

#include <deque>

using namespace quillmere;

namespace {

constexpr int k_currentItems = 400;

bench::LibraryShape shoppingShape()
{
    bench::LibraryShape shape;
    shape.recipes = 5000;
    shape.ingredients = 2;
    shape.steps = 1;
    shape.shoppingLists = 20;
    shape.shoppingItems = 1000;
    shape.currentListItems = k_currentItems;
    return shape;
}

std::unique_ptr<AppContext> shoppingContext(QTemporaryDir& dir)
{
    AppContext::Platform platform{std::make_unique<SystemClock>(),
        std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
        std::make_unique<MemorySecureStore>(), bench::libraryFile(shoppingShape())};
    platform.picksFolder = dir.filePath(QStringLiteral("picks"));
    return std::make_unique<AppContext>(std::move(platform));
}

void waitFor(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool loaded(ShoppingScreen& screen)
{
    return screen.controller().items().has_value() && screen.model().rowCount() > k_currentItems
        && !screen.controller().recipeTitles().isEmpty();
}

void BM_ShoppingOpen(benchmark::State& state)
{
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context = shoppingContext(dir);
    QCoro::waitFor(context->database().shoppingDao().getAllLists());
    AppRouter router(QStringLiteral("/more"));
    NavigationGuard guard;
    PageFactory pages;
    registerScreens(pages, *context);
    QWidget window;
    new LocalizationScope(&window);
    Navigator::attach(&window, router, guard, &pages);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new RouterView(router, pages, &window);
    layout->addWidget(view);
    window.resize(700, 900);
    window.show();
    QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        router.push(routeLocation(Route::Shopping));
        ShoppingScreen* screen = nullptr;
        waitFor([&] {
            screen = window.findChild<ShoppingScreen*>();
            return screen && loaded(*screen);
        });
        window.render(&frame);
        state.PauseTiming();
        router.back();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShoppingOpen)->Unit(benchmark::kMillisecond);

// A screen over hand-driven timers, so the 2 s write happens when the bench says.
struct TickScreen {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context = shoppingContext(dir);
    std::deque<test::ManualTicker> tickers;
    QWidget window;
    ShoppingScreen* screen = nullptr;

    TickScreen()
    {
        new LocalizationScope(&window);
        ShoppingScreenController::Parts parts = ShoppingScreenController::partsOf(*context);
        parts.makeTimer = [this] {
            tickers.emplace_back();
            return std::unique_ptr<TickSource>(std::make_unique<test::BorrowedTicker>(tickers.back()));
        };
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        screen = new ShoppingScreen(*context, std::move(parts), &window);
        layout->addWidget(screen);
        window.resize(700, 900);
        window.show();
        waitFor([&] { return loaded(*screen); });
    }
    QString firstOpenId() const
    {
        for (const ShoppingItemRow& row : screen->model().rows()) {
            if (!row.isLabel() && !row.item.isChecked && !row.pending)
                return row.key;
        }
        return {};
    }
};

void BM_ShoppingTick(benchmark::State& state)
{
    TickScreen s;
    QImage frame(s.window.size(), QImage::Format_ARGB32_Premultiplied);
    const bool write = state.range(0) == 1;
    for (auto _ : state) {
        const QString id = s.firstOpenId();
        state.PauseTiming();
        if (write) {
            s.screen->tapTick(id);
            s.window.render(&frame);
        }
        state.ResumeTiming();
        if (!write) {
            s.screen->tapTick(id);
            s.window.render(&frame);
        } else {
            s.tickers.back().tick();
            waitFor([&] {
                const ShoppingItemRow* row = s.screen->model().rowAt(s.screen->model().rowOf(id));
                return row && row->item.isChecked;
            });
            s.window.render(&frame);
        }
        state.PauseTiming();
        s.screen->controller().onItemUnchecked(id);
        waitFor([&] {
            const ShoppingItemRow* row = s.screen->model().rowAt(s.screen->model().rowOf(id));
            return row && !row->item.isChecked && !row->pending;
        });
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShoppingTick)->Arg(0)->Arg(1)->ArgName("write")->Unit(benchmark::kMillisecond);

void BM_ShoppingGroupSwitch(benchmark::State& state)
{
    TickScreen s;
    QImage frame(s.window.size(), QImage::Format_ARGB32_Premultiplied);
    bool byRecipe = false;
    for (auto _ : state) {
        byRecipe = !byRecipe;
        s.screen->controller().setGroupMode(byRecipe ? ShoppingGroupMode::recipe : ShoppingGroupMode::section);
        s.window.render(&frame);
    }
}
BENCHMARK(BM_ShoppingGroupSwitch)->Unit(benchmark::kMillisecond);

} // namespace
