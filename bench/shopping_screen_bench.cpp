// The shopping screen, offscreen, over a library of 5,000 recipes and 20 lists holding 1,000
// items, 400 of them on the current list, each with two recipe sources. Opening "/shopping"
// through the router to its first painted frame (budget 50 ms); a click on a tick to the
// repainted row, and the tick's 2 s write to the repainted checked section (16 ms each); and
// switching the grouping to the repainted list (16 ms). At 1280 px, the two-pane view: opening
// by recipe to its first painted frame (50 ms); Arrow Down to the repainted cursor, a click on a
// check circle to the repainted row, and a typed character to the painted pop-up (16 ms each).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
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
#include "services/ingredients/ingredient_suggestion_service.h"
#include "ui/screens/shopping/shopping_desktop_item_delegate.h"
#include "ui/screens/shopping/shopping_desktop_item_list.h"
#include "ui/screens/shopping/shopping_desktop_quick_add.h"
#include "ui/screens/shopping/shopping_desktop_view.h"
#include "ui/screens/shopping/shopping_item_list_view.h"
#include "ui/screens/shopping/shopping_quick_add_popup.h"
#include "ui/screens/shopping/shopping_item_model.h"
#include "ui/screens/shopping/shopping_screen.h"
#include "utils/clock.h"

#include <deque>

using namespace quillmere;

namespace {

// Two fixtures carry the benchmarks. openThroughRouter keeps one window and router and creates and
// drops the screen in each iteration, while TickScreen keeps one loaded screen and measures single
// actions on it. Each measured action ends with a render into an image, which paints at once
// instead of waiting for a paint event. Whatever an action changed is undone with the timing
// paused, so later iterations find the same state.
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

// The folder belongs to the caller and must outlive the context, whose preferences and picks lie
// in it. Both callers declare the folder first for that reason.
std::unique_ptr<AppContext> shoppingContext(QTemporaryDir& dir)
{
    AppContext::Platform platform{std::make_unique<SystemClock>(),
        std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
        std::make_unique<MemorySecureStore>(), bench::libraryFile(shoppingShape())};
    platform.picksFolder = dir.filePath(QStringLiteral("picks"));
    return std::make_unique<AppContext>(std::move(platform));
}

// Each pass blocks until an event arrives and there is no time limit, so the condition has to come
// true through an event on this thread. One that never does hangs the run.
void waitFor(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool loaded(ShoppingScreen& screen)
{
    // Label rows count as rows too, so 400 items with at least one label give more than 400. The
    // recipe titles are awaited as well, so that the frame is not painted without them.
    return screen.controller().items().has_value() && screen.model().rowCount() > k_currentItems
        && !screen.controller().recipeTitles().isEmpty();
}

bool desktopLoaded(ShoppingScreen& screen)
{
    // The desktop view keeps a model and titles of its own, so the screen's are not enough here.
    // The view can be null, in which case this reports not loaded.
    ShoppingDesktopView* view = screen.desktopView();
    return view && screen.controller().items().has_value() && view->model().rowCount() > k_currentItems
        && !view->recipeTitles().isEmpty();
}

// Pushes "/shopping" through the router of a window that wide until `ready`, paints the frame,
// and goes back, once per iteration; `prepare` runs on the context before the window is made.
void openThroughRouter(benchmark::State& state, int width, const std::function<void(AppContext&)>& prepare,
    const std::function<bool(ShoppingScreen&)>& ready)
{
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context = shoppingContext(dir);
    // The narrow benchmark passes an empty function, and calling one would throw.
    if (prepare)
        prepare(*context);
    // Waiting for one query means the database is already answering before the first timed
    // opening.
    QCoro::waitFor(context->database().shoppingDao().getAllLists());
    // Starting on another page gives push() something to cover and back() something to return to.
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
    window.resize(width, 900);
    window.show();
    QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        router.push(routeLocation(Route::Shopping));
        ShoppingScreen* screen = nullptr;
        waitFor([&] {
            // Looked up on each pass, because the page may be created only while events run, and
            // its data arrives later still.
            screen = window.findChild<ShoppingScreen*>();
            return screen && ready(*screen);
        });
        window.render(&frame);
        state.PauseTiming();
        router.back();
        QCoreApplication::processEvents();
        // The old screen must be gone before the next push. Otherwise findChild() could return it,
        // already loaded, and the iteration would measure no opening at all.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void BM_ShoppingOpen(benchmark::State& state)
{
    openThroughRouter(state, 700, {}, loaded);
}
BENCHMARK(BM_ShoppingOpen)->Unit(benchmark::kMillisecond);

// A screen over hand-driven timers, so the 2 s write happens when the bench says.
struct TickScreen {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context = shoppingContext(dir);
    // A deque keeps its elements in place as more timers are added, so each BorrowedTicker stays
    // valid. It is declared before the window, so the screen is destroyed before the tickers it
    // uses.
    std::deque<test::ManualTicker> tickers;
    QWidget window;
    ShoppingScreen* screen = nullptr;

    explicit TickScreen(int width = 700)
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
        window.resize(width, 900);
        window.show();
        // The test has to fit the view built at this width: 700 waits for the plain list and 1280
        // for the two-pane view. Waiting for desktopLoaded() where there is no desktop view would
        // never end.
        if (width >= 900)
            waitFor([&] { return desktopLoaded(*screen); });
        else
            waitFor([&] { return loaded(*screen); });
    }
    QString firstOpenId() const
    {
        // Takes the first row in model order that is an item, unchecked and without a pending
        // tick. With no such row the id is empty.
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
    // Argument 0 times the tap and its repaint; argument 1 times the write that follows a tap
    // already made.
    const bool write = state.range(0) == 1;
    for (auto _ : state) {
        const QString id = s.firstOpenId();
        state.PauseTiming();
        // For the write, the tap and its pending look are set-up, so they run while the timing is
        // paused.
        if (write) {
            s.screen->tapTick(id);
            s.window.render(&frame);
        }
        state.ResumeTiming();
        if (!write) {
            s.screen->tapTick(id);
            s.window.render(&frame);
        } else {
            // Fires the newest timer, so the one that belongs to this tap has to be the last one
            // made. An action that creates another timer after the tap would break this.
            s.tickers.back().tick();
            waitFor([&] {
                // The row is looked up by id each time, since checking can move it to another
                // place, and it is tested for null before its state is read.
                const ShoppingItemRow* row = s.screen->model().rowAt(s.screen->model().rowOf(id));
                return row && row->item.isChecked;
            });
            s.window.render(&frame);
        }
        state.PauseTiming();
        // Both variants end here, one with a pending tick and the other with a written one. The
        // wait asks for neither checked nor pending, so firstOpenId() can pick the same row again.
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
        // The mode flips in each iteration, recipe first and then section, so two iterations in a
        // row never ask for the same grouping. No wait follows, so the frame shows what
        // setGroupMode() did before it returned.
        byRecipe = !byRecipe;
        s.screen->controller().setGroupMode(byRecipe ? ShoppingGroupMode::recipe : ShoppingGroupMode::section);
        s.window.render(&frame);
    }
}
BENCHMARK(BM_ShoppingGroupSwitch)->Unit(benchmark::kMillisecond);

void BM_ShoppingDesktopOpen(benchmark::State& state)
{
    // Runs before the window is made, so the screen finds the recipe grouping already set when it
    // opens and no switch is measured.
    openThroughRouter(state, 1280, [](AppContext& context) {
        static_cast<void>(context.preferences().write(
            PreferenceChange::set(QStringLiteral("shoppingGroupMode"), QStringLiteral("recipe"))));
    }, desktopLoaded);
}
BENCHMARK(BM_ShoppingDesktopOpen)->Unit(benchmark::kMillisecond);

void BM_ShoppingArrowKey(benchmark::State& state)
{
    TickScreen s(1280);
    ShoppingDesktopView* view = s.screen->desktopView();
    ShoppingDesktopItemList* list = view->itemList();
    QImage frame(s.window.size(), QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        // Down through the first rows and back to none, so the list scrolls too.
        if (++step == 40) {
            state.PauseTiming();
            view->setCursor({});
            step = 0;
            state.ResumeTiming();
        }
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        // sendEvent() delivers at once and does not take ownership, so the event can live on the
        // stack and the cursor has moved before the render. The list needs no keyboard focus for
        // this.
        QCoreApplication::sendEvent(list, &down);
        s.window.render(&frame);
    }
}
BENCHMARK(BM_ShoppingArrowKey)->Unit(benchmark::kMillisecond);

void BM_ShoppingDesktopTick(benchmark::State& state)
{
    TickScreen s(1280);
    ShoppingDesktopView* view = s.screen->desktopView();
    ShoppingDesktopItemList* list = view->itemList();
    QImage frame(s.window.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        QString id;
        // Searches the desktop view's own model, whose rows are the ones on screen here;
        // firstOpenId() reads the model of the screen instead.
        for (const ShoppingItemRow& row : view->model().rows()) {
            if (!row.isLabel() && !row.item.isChecked && !row.pending) {
                id = row.key;
                break;
            }
        }
        const QRect rect = list->rowRect(id);
        // The point is in the viewport's coordinates, because the event goes to the viewport. The
        // offsets aim at the check circle and depend on the delegate's layout, so a change there
        // has to be followed here.
        const QPointF at(rect.left() + ShoppingDesktopItemDelegate::kLeft + 20, rect.top() + 19);
        state.ResumeTiming();
        // Only the press is sent, never a release, so the tick has to happen on the press.
        QMouseEvent press(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &press);
        s.window.render(&frame);
        state.PauseTiming();
        // Proves, outside the timing, that the click hit its target. A miss would otherwise pass
        // as a very fast tick.
        if (!s.screen->controller().pendingTicks().contains(id))
            state.SkipWithError("the click did not tick");
        // Withdraws the tick while it is still pending, since this benchmark never fires the
        // timer. The next iteration then finds the row open again.
        s.screen->controller().onItemUnchecked(id);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShoppingDesktopTick)->Unit(benchmark::kMillisecond);

void BM_QuickAddKeystroke(benchmark::State& state)
{
    TickScreen s(1280);
    // The suggestions are loaded before typing starts, so no keystroke pays for the loading.
    QCoro::waitFor(s.context->ingredientSuggestions().load());
    ShoppingDesktopQuickAdd* add = s.screen->desktopView()->quickAdd();
    // A widget gets keyboard focus only in the active window, so the window is activated first and
    // the events are run afterwards.
    QApplication::setActiveWindow(&s.window);
    add->field()->setFocus();
    QCoreApplication::processEvents();
    QImage frame(s.window.size(), QImage::Format_ARGB32_Premultiplied);
    const QString word = QStringLiteral("chicken");
    qsizetype typed = 0;
    for (auto _ : state) {
        // After the seven letters of "chicken" the field is emptied outside the timing, and the
        // eighth iteration types "c" again.
        if (typed == word.size()) {
            state.PauseTiming();
            add->field()->clear();
            typed = 0;
            state.ResumeTiming();
        }
        const QString character = word.mid(typed++, 1);
        // The key code is the same for each letter because a line edit inserts the event's text,
        // not its code.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, character);
        QCoreApplication::sendEvent(add->field(), &key);
        // No events are pumped between the key and this test, so the pop-up has to open while the
        // key is handled, even after the single letter "c".
        if (!add->popup() || !add->popup()->isVisible()) {
            state.SkipWithError("no pop-up");
            break;
        }
        // Only the pop-up is painted, into the top left corner of an image as large as the window.
        add->popup()->render(&frame);
    }
}
BENCHMARK(BM_QuickAddKeystroke)->Unit(benchmark::kMillisecond);

} // namespace
