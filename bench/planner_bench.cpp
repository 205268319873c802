// The planner over five years of meals (two or three on most days, with recipes, colours and
// types) in a 5,000-recipe library, in a 1280x860 window with the app's router and screens:
// opening "/planner" until the month grid painted its chips, Next until the new month painted
// its meals, and Next in the week grid until its seven columns have theirs and the window painted. The budgets:
// 50 ms to open, 16 ms (a frame) per switch.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <algorithm>

#include <QFile>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "library_file.h"
#include "recipe_list_window.h"
#include "l10n/app_locale.h"
#include "l10n/localization_scope.h"
#include "platform/memory_secure_store.h"
#include "platform/preference_store.h"
#include "providers/database_providers.h"
#include "providers/planner_state.h"
#include "router/app_router.h"
#include "router/navigation_guard.h"
#include "router/navigator_scope.h"
#include "router/page_factory.h"
#include "router/router_view.h"
#include "theme/app_theme.h"
#include "theme/theme_context.h"
#include "ui/screens/planner/day_column.h"
#include "ui/screens/planner/day_meal_list.h"
#include "ui/screens/planner/month_view.h"
#include "ui/screens/planner/planner_screen.h"
#include "ui/screens/planner/week_grid_view.h"
#include "ui/screens/screen_registry.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

constexpr int k_plannerRecipes = 5000;
constexpr int k_plannerDays = 5 * 365;

// Five years around today: a day in ten empty, the others two or three meals.
QString plannerLibrary()
{
    static QTemporaryDir dir;
    static QString path;
    if (!path.isEmpty())
        return path;
    path = dir.filePath(QStringLiteral("planner_library.sqlite"));
    QFile::copy(bench::libraryFile({.recipes = k_plannerRecipes, .ingredients = 6, .steps = 4}), path);
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* raw = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &raw);
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(raw,
        "INSERT INTO meal_plans (id, date, time, meal_type, recipe_id, card_color, created_at, updated_at) "
        "VALUES (?, ?, ?, ?, ?, ?, 0, 0)",
        -1, &insert, nullptr);
    const char* const types[] = {"Breakfast", "Lunch", "Dinner", "Snack", "Dessert"};
    const char* const colours[] = {nullptr, "auto", "rot:60", "custom:FF2F6FB0"};
    const QDate first = QDate::currentDate().addDays(-k_plannerDays / 2);
    int made = 0;
    for (int d = 0; d < k_plannerDays; ++d) {
        if (d % 10 == 9)
            continue;
        const QDate date = first.addDays(d);
        const qint64 midnight = date.startOfDay().toSecsSinceEpoch();
        const int meals = 2 + (d % 3 == 0 ? 1 : 0);
        for (int m = 0; m < meals; ++m, ++made) {
            const QByteArray id = "meal_" + QByteArray::number(made);
            const QByteArray recipe = "recipe_" + QByteArray::number((made * 7919) % k_plannerRecipes);
            sqlite3_bind_text(insert, 1, id.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(insert, 2, midnight);
            sqlite3_bind_int64(insert, 3, midnight + (8 + 5 * m) * 3600);
            sqlite3_bind_text(insert, 4, types[(made + m) % 5], -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 5, recipe.constData(), -1, SQLITE_TRANSIENT);
            if (const char* colour = colours[made % 4])
                sqlite3_bind_text(insert, 6, colour, -1, SQLITE_STATIC);
            else
                sqlite3_bind_null(insert, 6);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
    }
    sqlite3_finalize(insert);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    return path;
}

// The app's router, screens and page view in a themed English window of its own.
struct PlannerWindow {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    AppRouter router{QStringLiteral("/more")};
    NavigationGuard guard;
    PageFactory pages;
    std::unique_ptr<QWidget> window;
    RouterView* view = nullptr;

    explicit PlannerWindow(const QString& mode)
    {
        context = std::make_unique<AppContext>(AppContext::Platform{std::make_unique<SystemClock>(),
            std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
            std::make_unique<MemorySecureStore>(), plannerLibrary()});
        context->planner().storeViewMode(*PlannerState::viewModeNamed(mode));
        registerScreens(pages, *context);
        window = std::make_unique<QWidget>();
        attachTheme(window.get(), AppTheme::lightTheme(AppColorTheme::quillmere));
        auto* scope = new LocalizationScope(window.get());
        scope->setLocale(AppLocale(QStringLiteral("en")));
        Navigator::attach(window.get(), router, guard, &pages);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        view = new RouterView(router, pages, window.get());
        layout->addWidget(view);
        window->resize(1280, 860);
        window->show();
        bench::spinUntil([this] { return view->currentPage() != nullptr; });
    }

    PlannerScreen* planner() const { return qobject_cast<PlannerScreen*>(view->currentPage()); }
};

void BM_PlannerMonthOpen(benchmark::State& state)
{
    PlannerWindow shown(QStringLiteral("month"));
    for (auto _ : state) {
        shown.router.go(QStringLiteral("/planner"));
        bench::spinUntil([&] {
            PlannerScreen* screen = shown.planner();
            return screen && screen->monthView() && screen->monthView()->mealPaints() > 0;
        });
        state.PauseTiming();
        shown.router.go(QStringLiteral("/more"));
        bench::spinUntil([&] { return !shown.planner(); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlannerMonthOpen)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_PlannerMonthSwitch(benchmark::State& state)
{
    PlannerWindow shown(QStringLiteral("month"));
    shown.router.go(QStringLiteral("/planner"));
    bench::spinUntil([&] { return shown.planner() && shown.planner()->monthView()->mealPaints() > 0; });
    int steps = 0;
    for (auto _ : state) {
        PlannerScreen* screen = shown.planner();
        MonthView* month = screen->monthView();
        const int painted = month->mealPaints();
        // Two years on, two years back, and again: every month is a new stream.
        if ((steps++ / 24) % 2 == 0)
            screen->goNext();
        else
            screen->goPrev();
        bench::spinUntil([&] { return month->hasMeals() && month->mealPaints() > painted; });
    }
}
BENCHMARK(BM_PlannerMonthSwitch)->Unit(benchmark::kMillisecond)->MinTime(3);

// Whether every column of the grid has its day's meals.
bool weekLoaded(const PlannerScreen* screen)
{
    const WeekGridView* grid = screen ? screen->weekGrid() : nullptr;
    if (!grid)
        return false;
    return std::all_of(grid->columns().cbegin(), grid->columns().cend(),
        [](const DayColumn* column) { return !column->meals()->isLoading(); });
}

void BM_PlannerWeekSwitch(benchmark::State& state)
{
    PlannerWindow shown(QStringLiteral("week"));
    shown.router.go(QStringLiteral("/planner"));
    bench::spinUntil([&] { return weekLoaded(shown.planner()); });
    for (auto _ : state) {
        PlannerScreen* screen = shown.planner();
        screen->goNext();
        bench::spinUntil([&] { return weekLoaded(screen); });
        // The frame that shows the new week's cards.
        shown.window->repaint();
    }
}
BENCHMARK(BM_PlannerWeekSwitch)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace
