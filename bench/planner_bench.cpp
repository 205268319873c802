// The planner over five years of meals (two or three on most days, with recipes, colours and
// types) in a 5,000-recipe library, in a 1280x860 window with the app's router and screens:
// opening "/planner" until the month grid painted its chips, Next until the new month painted
// its meals, and Next in the week grid until its seven columns have theirs and the window painted. The budgets:
// 50 ms to open, 16 ms (a frame) per switch. The day timeline: a day of 12 meals opened from a day
// tap until painted (16 ms); a keystroke in the add-meal search over 10,000 recipes until the list
// repainted (16 ms); 20 selected meals deleted, then put back by Undo, each until the timeline
// repainted (50 ms each).
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <algorithm>

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QMap>
#include <QPushButton>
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
#include "ui/screens/planner/add_meal_sheet.h"
#include "ui/screens/planner/day_column.h"
#include "ui/screens/planner/day_meal_list.h"
#include "ui/screens/planner/day_timeline.h"
#include "ui/screens/planner/meal_block.h"
#include "ui/screens/planner/month_view.h"
#include "ui/screens/planner/planner_screen.h"
#include "ui/screens/planner/recipe_search_list.h"
#include "ui/screens/planner/recipe_search_model.h"
#include "ui/screens/planner/week_grid_view.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/app_snackbar.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

constexpr int k_plannerRecipes = 5000;
constexpr int k_searchRecipes = 10000;
// 1,825 days, which plannerLibrary centres on today: from 912 days back to 912 days ahead.
constexpr int k_plannerDays = 5 * 365;
constexpr int k_busyDayMeals = 12;
constexpr int k_bulkDayMeals = 20;

// Days past the five years of meals: one with 12 meals to open, one with 20 to delete.
QDate busyDay() { return QDate::currentDate().addDays(k_plannerDays); }
// Three days past the busy day, and both lie far beyond the last ordinary meal, so each holds
// exactly the meals seeded for it and waits can compare exact counts.
QDate bulkDay() { return QDate::currentDate().addDays(k_plannerDays + 3); }

// Five years around today: a day in ten empty, the others two or three meals; the busy and bulk
// days after them.
QString plannerLibrary(int recipes = k_plannerRecipes)
{
    // The directory lives until the process exits, and the map keeps one finished file per library
    // size, so later windows of the same size reuse it, including whatever earlier benchmarks
    // wrote to it.
    static QTemporaryDir dir;
    static QMap<int, QString> paths;
    if (paths.contains(recipes))
        return paths.value(recipes);
    const QString path = dir.filePath(QStringLiteral("planner_library_%1.sqlite").arg(recipes));
    paths.insert(recipes, path);
    // The meals go into a copy, which leaves the library file that other callers may share as it
    // was.
    QFile::copy(bench::libraryFile({.recipes = recipes, .ingredients = 6, .steps = 4}), path);
    // QFile::copy carries the source's permissions over, so write access is given before sqlite
    // opens the copy.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* raw = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &raw);
    // One transaction for all the inserts; otherwise each row would be its own commit and wait for
    // the disk.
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
        // Skips days 9, 19, 29 and so on, the empty day in ten.
        if (d % 10 == 9)
            continue;
        const QDate date = first.addDays(d);
        // A meal's date is stored as the second at which its local day starts, and its time as
        // that plus an offset.
        const qint64 midnight = date.startOfDay().toSecsSinceEpoch();
        // Every third day gets a third meal: day 0 has three, days 1 and 2 have two.
        const int meals = 2 + (d % 3 == 0 ? 1 : 0);
        for (int m = 0; m < meals; ++m, ++made) {
            const QByteArray id = "meal_" + QByteArray::number(made);
            // 7919 shares no factor with 5,000 or 10,000, so the recipes are spread out and none
            // repeats until all have been used. With 5,000, meal 1 takes recipe 2919 and meal 2
            // takes recipe 838.
            const QByteArray recipe = "recipe_" + QByteArray::number((made * 7919) % recipes);
            sqlite3_bind_text(insert, 1, id.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(insert, 2, midnight);
            // Meals fall 8, 13 and 18 hours after midnight.
            sqlite3_bind_int64(insert, 3, midnight + (8 + 5 * m) * 3600);
            sqlite3_bind_text(insert, 4, types[(made + m) % 5], -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 5, recipe.constData(), -1, SQLITE_TRANSIENT);
            // One meal in four has no colour. The NULL must be bound explicitly, because resetting
            // a statement keeps its bindings and the previous meal's colour would carry over.
            if (const char* colour = colours[made % 4])
                sqlite3_bind_text(insert, 6, colour, -1, SQLITE_STATIC);
            else
                sqlite3_bind_null(insert, 6);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
    }
    // The counter runs on from the loop above, so these ids cannot collide with the earlier ones.
    for (const auto& [date, count] : {std::pair{busyDay(), k_busyDayMeals}, {bulkDay(), k_bulkDayMeals}}) {
        const qint64 midnight = date.startOfDay().toSecsSinceEpoch();
        for (int m = 0; m < count; ++m, ++made) {
            const QByteArray id = "meal_" + QByteArray::number(made);
            const QByteArray recipe = "recipe_" + QByteArray::number((made * 7919) % recipes);
            sqlite3_bind_text(insert, 1, id.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(insert, 2, midnight);
            // A meal every 50 minutes from 06:00: the twelfth starts at 15:10 and the twentieth at
            // 21:50, so even the bulk day stays within one date.
            sqlite3_bind_int64(insert, 3, midnight + 6 * 3600 + m * 50 * 60);
            sqlite3_bind_text(insert, 4, types[m % 5], -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 5, recipe.constData(), -1, SQLITE_TRANSIENT);
            // Starts at index 1, so every meal on these two days has a colour.
            sqlite3_bind_text(insert, 6, colours[1 + m % 3], -1, SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
    }
    // The statement has to be finalized first, since sqlite3_close refuses a connection that still
    // has one.
    sqlite3_finalize(insert);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    return path;
}

// The app's router, screens and page view in a themed English window of its own.
struct PlannerWindow {
    // Declared first and so removed last, after the context that keeps its preferences in it.
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    // Starts away from the planner, so that a benchmark decides when the planner is first opened.
    AppRouter router{QStringLiteral("/more")};
    NavigationGuard guard;
    PageFactory pages;
    // Declared after the context, router, guard and pages, so it is destroyed before them and its
    // child widgets never outlive what they refer to. The view below is a child of this window and
    // is not deleted separately.
    std::unique_ptr<QWidget> window;
    RouterView* view = nullptr;

    explicit PlannerWindow(const QString& mode, int recipes = k_plannerRecipes)
    {
        context = std::make_unique<AppContext>(AppContext::Platform{std::make_unique<SystemClock>(),
            std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
            std::make_unique<MemorySecureStore>(), plannerLibrary(recipes)});
        // Stored before any planner screen exists, so the screen opens in that mode. The lookup is
        // dereferenced unchecked, so the mode must be a known name; the benchmarks use "month",
        // "week" and "day".
        context->planner().storeViewMode(*PlannerState::viewModeNamed(mode));
        registerScreens(pages, *context);
        window = std::make_unique<QWidget>();
        // Theme, locale and navigator are attached to the window before the router view is created
        // inside it, so the first page already finds them.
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

    // Null while another page, or none, is current, which the waits use to tell arrival from
    // departure.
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
        // Leaving the planner is untimed, and it makes the next pass build a new screen whose
        // paint count starts afresh.
        state.PauseTiming();
        shown.router.go(QStringLiteral("/more"));
        bench::spinUntil([&] { return !shown.planner(); });
        // Destroys objects queued with deleteLater now, so that the old page's teardown does not
        // land in the next timed opening.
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
    // Steps 0 to 23 go forward, 24 to 47 go back, and so on. The 24 months reached lie inside the
    // 912 days seeded ahead, so there are meals to wait for.
    int steps = 0;
    for (auto _ : state) {
        PlannerScreen* screen = shown.planner();
        MonthView* month = screen->monthView();
        // The same view is kept across switches, so its count is already above zero; only a rise
        // past this value shows a new paint.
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
    // One column still loading is enough to fail, because the columns receive their meals
    // separately.
    return std::all_of(grid->columns().cbegin(), grid->columns().cend(),
        [](const DayColumn* column) { return !column->meals()->isLoading(); });
}

void BM_PlannerWeekSwitch(benchmark::State& state)
{
    PlannerWindow shown(QStringLiteral("week"));
    shown.router.go(QStringLiteral("/planner"));
    // The first week loads before timing starts, so opening the screen is not counted as a switch.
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

// Whether the timeline shows `day` with `blocks` meals.
bool timelineShows(const PlannerScreen* screen, const QDate& day, int blocks)
{
    const DayTimeline* timeline = screen ? screen->timeline() : nullptr;
    // The day is compared as well as the count, so blocks left from the day shown before cannot
    // end the wait early.
    return timeline && timeline->day().date() == day && !timeline->isLoading() && timeline->blocks().size() == blocks;
}

void BM_DayTimelineOpen(benchmark::State& state)
{
    PlannerWindow shown(QStringLiteral("day"));
    shown.router.go(QStringLiteral("/planner"));
    bench::spinUntil([&] { return shown.planner() && shown.planner()->timeline(); });
    PlannerScreen* screen = shown.planner();
    const QDate busy = busyDay();
    // Lies past the ordinary meals and holds none, so each timed opening starts from an empty
    // timeline.
    const QDate before = busy.addDays(-1);
    for (auto _ : state) {
        screen->openDay(busy.startOfDay());
        bench::spinUntil([&] { return timelineShows(screen, busy, k_busyDayMeals); });
        // Repaint draws at once, where update would only queue the paint and let it fall outside
        // the measurement.
        shown.window->repaint();
        // Going back to the empty day is setup for the next pass and is left out of the time.
        state.PauseTiming();
        screen->openDay(before.startOfDay());
        bench::spinUntil([&] { return screen->timeline()->day().date() == before && !screen->timeline()->isLoading(); });
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DayTimelineOpen)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_AddMealKeystroke(benchmark::State& state)
{
    PlannerWindow shown(QStringLiteral("day"), k_searchRecipes);
    shown.router.go(QStringLiteral("/planner"));
    bench::spinUntil([&] { return shown.planner() != nullptr; });
    shown.planner()->showAddMeal(QDate::currentDate().startOfDay(), std::nullopt);
    AddMealSheet* sheet = nullptr;
    // Waits until the sheet exists and its model lists all 10,000 recipes, so the first keystroke
    // filters a full list. The pointer found here is used after the wait.
    bench::spinUntil([&] {
        sheet = shown.window->findChild<AddMealSheet*>();
        return sheet && sheet->recipes()->model()->rowCount() == k_searchRecipes;
    });
    QLineEdit* field = sheet->recipes()->searchField();
    QListView* list = sheet->recipes()->list();
    // Typing a word and taking it back, one character at a time.
    const QString word = QStringLiteral("chicken");
    int step = 0;
    for (auto _ : state) {
        // A cycle of 14 steps for the 7 letters: steps 0 to 6 give lengths 1 to 7, steps 7 to 13
        // give 6 down to 0. Neighbouring lengths always differ by one, so each setText is a real
        // change.
        const int at = step++ % (2 * int(word.size()));
        const int length = at < word.size() ? at + 1 : 2 * int(word.size()) - at - 1;
        field->setText(word.left(length));
        // An item view paints its rows in its viewport, so that is the widget to repaint.
        list->viewport()->repaint();
    }
}
BENCHMARK(BM_AddMealKeystroke)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_BulkDeleteUndo(benchmark::State& state)
{
    PlannerWindow shown(QStringLiteral("day"));
    shown.router.go(QStringLiteral("/planner"));
    bench::spinUntil([&] { return shown.planner() && shown.planner()->timeline(); });
    PlannerScreen* screen = shown.planner();
    const QDate bulk = bulkDay();
    screen->openDay(bulk.startOfDay());
    bench::spinUntil([&] { return timelineShows(screen, bulk, k_bulkDayMeals); });
    // Times the two halves separately, as the benchmark's own figure covers a deletion and its
    // undo together.
    QElapsedTimer clock;
    double deleteMs = 0;
    double undoMs = 0;
    for (auto _ : state) {
        // Selecting the meals is setup. It is repeated on every pass from the blocks now shown.
        state.PauseTiming();
        for (const MealBlock* block : screen->timeline()->blocks())
            shown.context->planner().addToSelection(block->meal().mealPlan.id);
        state.ResumeTiming();
        clock.start();
        screen->bulkDeleteMeals();
        // The day holds only the seeded meals, all of them selected, so zero blocks means the
        // deletion has reached the timeline.
        bench::spinUntil([&] { return timelineShows(screen, bulk, 0); });
        shown.window->repaint();
        deleteMs += double(clock.nsecsElapsed()) / 1e6;
        clock.start();
        // The deletion's snackbar must still be showing, as its action button is the Undo being
        // measured.
        AppSnackbar::current()->actionButton()->click();
        // Getting all 20 blocks back ends the undo and also restores the starting state for the
        // next pass.
        bench::spinUntil([&] { return timelineShows(screen, bulk, k_bulkDayMeals); });
        shown.window->repaint();
        undoMs += double(clock.nsecsElapsed()) / 1e6;
    }
    // The sums are divided by the iterations, giving the mean milliseconds of one deletion and of
    // one undo.
    state.counters["delete_ms"] = benchmark::Counter(deleteMs / double(state.iterations()));
    state.counters["undo_ms"] = benchmark::Counter(undoMs / double(state.iterations()));
}
BENCHMARK(BM_BulkDeleteUndo)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace
