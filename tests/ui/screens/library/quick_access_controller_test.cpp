// Quick access's loading over a real library file (sources, dedupe, today's bounds in local
// time, failures one step at a time, overlapping reloads), and its sorts, filters and time
// labels as tables.
#include "database/cookbook_dao.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations_delegate.h"
#include "database/meal_plan_dao.h"
#include "database/recipe_dao.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/next_timeout.h"
#include "support/scoped_local_zone.h"
#include "support/temp_dir.h"
#include "support/test_context.h"
#include "support/test_database.h"
#include "ui/screens/library/quick_access_controller.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace quick_access_controller_test {

using namespace quillmere;
using namespace quillmere::test;

// No zone is given, so the time is read in whatever local zone is in force. Tests that change the
// zone must do so before building their dates.
QDateTime local(int y, int m, int d, int h, int min)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

QStringList idsOf(const QList<QuickAccessItem>& items)
{
    QStringList ids;
    for (const QuickAccessItem& item : items)
        ids.append(item.recipe.id);
    return ids;
}

// Each test has its own directory, library file and fixed clock. Rows are written through add()
// and plan(), and controller() or load() then builds the controller that reads them.
class QuickAccessFixture : public ::testing::Test {
protected:
    // Noon on 15 June 2025, local time.
    void SetUp() override { open(local(2025, 6, 15, 12, 0)); }

    // This may be called again within a test to start over with another clock and an empty
    // library. The controller goes first because it was given the old context's clock, and the
    // context goes before the directory that holds its files.
    void open(const QDateTime& now)
    {
        m_controller.reset();
        m_context.reset();
        m_dir = std::make_unique<TempDir>();
        m_context = makeTestContext(*m_dir, now.toMSecsSinceEpoch());
        for (const char* id : {"kitchen", "bakery"})
            await(db().cookbookDao().insertCookbook(
                CookbooksCompanion::insert(QString::fromLatin1(id), QString::fromLatin1(id))));
    }

    DatabaseProviders& db() { return m_context->database(); }

    // The defaults describe a recipe that no source picks up: not pinned, never viewed, not
    // planned. A test spells out just what should make it appear.
    struct Row {
        QString id;
        QString cookbook = QStringLiteral("kitchen");
        bool pinned = false;
        std::optional<QDateTime> viewed = std::nullopt;
        bool trashed = false;
    };

    void add(const Row& row)
    {
        auto recipe = RecipesCompanion::insert(row.id, row.cookbook, row.id);
        recipe.isPinned = row.pinned;
        if (row.viewed)
            recipe.lastViewedAt = std::optional(*row.viewed);
        if (row.trashed)
            recipe.deletedAt = std::optional(local(2025, 6, 1, 9, 0));
        await(db().recipeDao().insertRecipe(recipe));
    }

    // Without a recipe id the meal becomes a free text one. An empty QString is still an id as far
    // as the optional goes, so it takes the other path, and MealsWithoutALiveRecipeAddNothing
    // relies on that.
    void plan(const QString& id, const QDateTime& date, std::optional<QString> recipeId)
    {
        MealPlansCompanion meal = MealPlansCompanion::insert(id, date);
        if (!recipeId)
            meal.customMeal = std::optional(QStringLiteral("Leftovers"));
        meal.recipeId = std::move(recipeId);
        meal.mealType = QStringLiteral("Dinner");
        await(db().mealPlanDao().insertMealPlan(meal));
    }

    // A store whose mealsInRange is unset is replaced as a whole by the real one. A test that
    // changes a single source must therefore start from QuickAccessStore::of, or its change is
    // lost. Calling this again destroys the previous controller, and references to it with it.
    quillmere::QuickAccessController& controller(QuickAccessStore store = {}, QString cookbook = QStringLiteral("kitchen"))
    {
        if (!store.mealsInRange)
            store = QuickAccessStore::of(db().recipeDao(), db().mealPlanDao());
        // The controller asks for the cookbook through a callback, so the name is kept in the
        // fixture, where it outlives this call.
        m_cookbook = std::move(cookbook);
        m_controller = std::make_unique<quillmere::QuickAccessController>(std::move(store), m_context->clock(),
            [this] { return m_cookbook; });
        return *m_controller;
    }

    // Runs one whole load and hands back a copy of the list, which stays usable after the next
    // call has replaced the controller.
    QList<QuickAccessItem> load(QuickAccessStore store = {}, QString cookbook = QStringLiteral("kitchen"))
    {
        quillmere::QuickAccessController& c = controller(std::move(store), std::move(cookbook));
        await(c.load());
        EXPECT_FALSE(c.isLoading());
        return c.items();
    }

    // Members are destroyed from the last to the first: the controller goes before the context
    // whose clock it was given, and the directory goes after both.
    std::unique_ptr<TempDir> m_dir;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<quillmere::QuickAccessController> m_controller;
    QString m_cookbook;
};

// The test suite takes the controller's own name and hides it within this namespace, so the tested
// class has to be written quillmere::QuickAccessController throughout.
class QuickAccessController : public QuickAccessFixture {};

TEST_F(QuickAccessController, ARecipeFromSeveralSourcesIsListedOnceUnderTheFirst)
{
    // "planned" qualifies for all three sources and "pinned" for two. Each must appear once, under
    // the earliest source in the order meal plan, pinned, recent.
    add({"planned", "kitchen", true, local(2025, 6, 15, 8, 0)});
    add({"pinned", "kitchen", true, local(2025, 6, 15, 9, 0)});
    add({"viewed", "kitchen", false, local(2025, 6, 14, 9, 0)});
    plan("meal_1", local(2025, 6, 15, 12, 30), QStringLiteral("planned"));
    plan("meal_2", local(2025, 6, 15, 19, 0), QStringLiteral("planned"));

    const QList<QuickAccessItem> items = load();
    ASSERT_EQ(idsOf(items), QStringList({"planned", "pinned", "viewed"}));
    EXPECT_EQ(items[0].source, QuickAccessSource::mealPlan);
    // Planned twice: the first meal's date.
    EXPECT_EQ(items[0].time, local(2025, 6, 15, 12, 30));
    EXPECT_EQ(items[1].source, QuickAccessSource::pinned);
    // A pinned recipe carries its update time, even though this one was also viewed at 9:00 that
    // day.
    EXPECT_EQ(items[1].time, items[1].recipe.updatedAt);
    EXPECT_EQ(items[2].source, QuickAccessSource::recent);
    EXPECT_EQ(items[2].time, local(2025, 6, 14, 9, 0));
}

TEST_F(QuickAccessController, MealsWithoutALiveRecipeAddNothing)
{
    // This recipe exists but is neither planned, pinned nor viewed, so it must not be listed
    // either.
    add({"gone_soon"});
    add({"trashed", "kitchen", false, std::nullopt, true});
    // All four meals fall on the fixture's day, so it is the recipe that rules them out and not
    // the date: none given, an empty id, one in the trash and one that does not exist.
    plan("free_text", local(2025, 6, 15, 8, 0), std::nullopt);
    plan("empty_id", local(2025, 6, 15, 9, 0), QString());
    plan("trashed_meal", local(2025, 6, 15, 10, 0), QStringLiteral("trashed"));
    plan("missing_meal", local(2025, 6, 15, 11, 0), QStringLiteral("no_such_recipe"));
    EXPECT_TRUE(load().isEmpty());
}

TEST_F(QuickAccessController, PlannedRecipesComeFromAnyCookbookPinnedAndRecentOnlyFromTheCurrentOne)
{
    add({"bakery_planned", "bakery"});
    add({"bakery_pinned", "bakery", true, local(2025, 6, 14, 8, 0)});
    add({"kitchen_pinned", "kitchen", true});
    add({"starter_viewed", "starter", false, local(2025, 6, 14, 8, 0)});
    plan("meal_1", local(2025, 6, 15, 18, 0), QStringLiteral("bakery_planned"));

    // bakery_pinned is both pinned and viewed but belongs to another cookbook, so it stays out,
    // while the bakery's planned recipe is let in.
    EXPECT_EQ(idsOf(load()), QStringList({"bakery_planned", "kitchen_pinned"}));
    // Without a selected cookbook the controller is asked for "starter" by its screen; an empty
    // answer means the same.
    EXPECT_EQ(idsOf(load({}, QString())), QStringList({"bakery_planned", "starter_viewed"}));
}

TEST_F(QuickAccessController, TheRecentSourceGivesAtMostTwentyLatestFirst)
{
    // The views are a minute apart, from 0:00 to 0:24 on the day before. The latest 20 are numbers
    // 24 down to 05, and 00 to 04 are cut.
    for (int i = 0; i < 25; ++i)
        add({QStringLiteral("viewed_%1").arg(i, 2, 10, QChar('0')), "kitchen", false,
            local(2025, 6, 14, 0, 0).addSecs(60 * i)});
    const QList<QuickAccessItem> items = load();
    ASSERT_EQ(items.size(), 20);
    EXPECT_EQ(items.first().recipe.id, "viewed_24");
    EXPECT_EQ(items.last().recipe.id, "viewed_05");
}

TEST_F(QuickAccessController, TodayIsTheLocalCalendarDayAlsoOnClockChanges)
{
    struct Meal {
        int dayOffset;
        QTime time;
        bool today;
    };
    struct Case {
        const char* name;
        QDate day;
        QList<Meal> meals;
    };
    // The meals of each day are listed in time order, with the last minute before midnight and
    // midnight itself at both ends. The start of the day belongs to it and the start of the next
    // does not.
    const QList<Case> cases = {
        {"ordinary day", QDate(2025, 6, 15),
            {{-1, QTime(23, 59), false}, {0, QTime(0, 0), true}, {0, QTime(23, 59), true}, {1, QTime(0, 0), false}}},
        // 23 hours: midnight plus 24 hours would take the first hour of 1 April.
        {"spring forward", QDate(2024, 3, 31),
            {{-1, QTime(23, 59), false}, {0, QTime(0, 0), true}, {0, QTime(3, 0), true}, {0, QTime(23, 59), true},
                {1, QTime(0, 0), false}, {1, QTime(0, 30), false}}},
        // 25 hours: midnight plus 24 hours would lose the day's last hour.
        {"fall back", QDate(2024, 10, 27),
            {{-1, QTime(23, 59), false}, {0, QTime(0, 0), true}, {0, QTime(2, 30), true}, {0, QTime(23, 0), true},
                {0, QTime(23, 59), true}, {1, QTime(0, 0), false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The zone has to be set before the clock and the meal dates are built, since both are
        // made from local times. It holds for one round of the loop.
        ScopedLocalZone zone("Europe/Berlin");
        // A new library for each case lets the ids r0, r1 and so on be used again.
        open(QDateTime(c.day, QTime(12, 0)));
        QStringList expected;
        for (int i = 0; i < c.meals.size(); ++i) {
            const QString id = QStringLiteral("r%1").arg(i);
            add({id});
            // The offset moves the calendar date and the time is set afterwards, so the meal stays
            // at the named hour even when the day between is 23 or 25 hours long.
            plan(QStringLiteral("meal_%1").arg(i), QDateTime(c.day.addDays(c.meals[i].dayOffset), c.meals[i].time), id);
            if (c.meals[i].today)
                expected.append(id);
        }
        EXPECT_EQ(idsOf(load()), expected);
    }
}

TEST_F(QuickAccessController, EachSourceFailsAloneWithItsLineAndTheNextRuns)
{
    add({"planned"});
    add({"pinned", "kitchen", true});
    add({"viewed", "kitchen", false, local(2025, 6, 14, 9, 0)});
    plan("meal_1", local(2025, 6, 15, 18, 0), QStringLiteral("planned"));
    struct Case {
        const char* name;
        std::function<void(QuickAccessStore&)> breakIt;
        const char* line;
        QStringList left;
    };
    // The co_return is never reached, but it makes the lambda a coroutine. The error is then
    // stored in the task and thrown where the controller awaits it, as a failing read would do,
    // and not at the call itself.
    const auto fail = []() -> QCoro::Task<QList<Recipe>> {
        throw std::runtime_error("disk I/O error");
        co_return {};
    };
    // Reading the meals and reading a meal's recipe belong to the same step: either failure gives
    // the same line and costs the planned recipe, while pinned and recent still come through.
    const QList<Case> cases = {
        {"meals", [](QuickAccessStore& s) {
             s.mealsInRange = [](QDateTime, QDateTime) -> QCoro::Task<QList<MealPlan>> {
                 throw std::runtime_error("disk I/O error");
                 co_return {};
             };
         }, "[QuickAccess] Error loading meals: disk I/O error", {"pinned", "viewed"}},
        {"a meal's recipe", [](QuickAccessStore& s) {
             s.recipeById = [](QString) -> QCoro::Task<std::optional<Recipe>> {
                 throw std::runtime_error("disk I/O error");
                 co_return std::nullopt;
             };
         }, "[QuickAccess] Error loading meals: disk I/O error", {"pinned", "viewed"}},
        {"pinned", [fail](QuickAccessStore& s) { s.pinned = [fail](QString) { return fail(); }; },
            "[QuickAccess] Error loading pinned: disk I/O error", {"planned", "viewed"}},
        {"recent", [fail](QuickAccessStore& s) { s.recentlyViewed = [fail](QString, qint64) { return fail(); }; },
            "[QuickAccess] Error loading recent: disk I/O error", {"planned", "pinned"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Capture and store are new for each case, so neither a line nor a broken source from the
        // case before can affect this one.
        LogCapture log;
        QuickAccessStore store = QuickAccessStore::of(db().recipeDao(), db().mealPlanDao());
        c.breakIt(store);
        EXPECT_EQ(idsOf(load(store)), c.left);
        // The check is that the line is among those logged, so other messages do not disturb it;
        // on failure the whole log is printed.
        EXPECT_TRUE(log.lines().contains(QString::fromLatin1(c.line))) << log.lines().join('\n').toStdString();
    }
}

// Two reloads overlap and the older one's reads finish last: its list was read before a pin
// and must not replace the newer one.
TEST_F(QuickAccessController, AReloadOvertakenByANewerOneIsDropped)
{
    add({"first", "kitchen", true});
    add({"second"});
    QTimer gate;
    // The timer is not started until the end of the test. Until then the older reload waits in its
    // last read, with its rows already fetched.
    gate.setSingleShot(true);
    int recentReads = 0;
    QuickAccessStore store = QuickAccessStore::of(db().recipeDao(), db().mealPlanDao());
    const auto realRecent = store.recentlyViewed;
    store.recentlyViewed = [&, realRecent](QString cookbook, qint64 limit) -> QCoro::Task<QList<Recipe>> {
        // This is a local of the coroutine, so the first read still knows it is the held one after
        // the second has raised the counter.
        const bool held = ++recentReads == 1;
        auto read = realRecent(cookbook, limit);
        QList<Recipe> recipes = co_await read;
        if (held)
            co_await test::nextTimeout(&gate);
        co_return recipes;
    };
    quillmere::QuickAccessController& c = controller(store);
    c.reload();
    // The pin must not be written before the older reload has got as far as the recent source;
    // otherwise that reload might see the pin too and the two lists would not differ.
    ASSERT_TRUE(waitUntil([&] { return recentReads == 1; }));
    await(db().recipeDao().togglePin(QStringLiteral("second"), true));
    // The second read is not held, so this newer load finishes while the older is still waiting.
    await(c.load());
    EXPECT_EQ(idsOf(c.items()), QStringList({"first", "second"}));

    int changes = 0;
    // Connected after the newer load has finished, so whatever is counted can come from the older
    // one alone.
    QObject::connect(&c, &quillmere::QuickAccessController::changed, [&] { ++changes; });
    gate.start(0);
    // The single-shot timer turns inactive when it fires. The settle afterwards lets the older
    // reload run to its end, where it must neither replace the list nor announce a change.
    ASSERT_TRUE(waitUntil([&] { return !gate.isActive(); }));
    settle();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(idsOf(c.items()), QStringList({"first", "second"}));
}

TEST_F(QuickAccessController, ALoadFinishingAfterTheControllerIsGoneChangesNothing)
{
    add({"pinned", "kitchen", true});
    controller().reload();
    // The controller is destroyed while its load is still under way. There is nothing left to
    // compare afterwards: the test holds if the pending reads can finish without reaching into the
    // destroyed object.
    m_controller.reset();
    settle();
    SUCCEED();
}

TEST_F(QuickAccessController, TheHeartWritesTheOppositeFlagAndLoadsAgain)
{
    add({"pinned", "kitchen", true});
    quillmere::QuickAccessController& c = controller();
    await(c.load());
    ASSERT_FALSE(c.items().first().recipe.isFavorite);
    c.toggleFavorite(QStringLiteral("pinned"));
    // The call returns before the write and the new load are done, so the flag is polled. The next
    // toggle goes by the loaded flag and must wait for this one. first() also needs the row to
    // stay in the list during the reload.
    ASSERT_TRUE(waitUntil([&] { return c.items().first().recipe.isFavorite; }));
    c.toggleFavorite(QStringLiteral("pinned"));
    ASSERT_TRUE(waitUntil([&] { return !c.items().first().recipe.isFavorite; }));
}

TEST_F(QuickAccessController, FilterSortAndViewSizeStartAtTheirDefaultsAndChangeTheShownList)
{
    quillmere::QuickAccessController& c = controller();
    // A new controller counts as loading before any load was asked for, so a screen does not take
    // the empty list for a result.
    EXPECT_TRUE(c.isLoading());
    EXPECT_EQ(c.filter(), QuickAccessFilter::all);
    EXPECT_EQ(c.sort(), QuickAccessSort::priority);
    EXPECT_EQ(c.viewSize(), QuickAccessViewSize::medium);
    add({"pinned", "kitchen", true});
    add({"viewed", "kitchen", false, local(2025, 6, 14, 9, 0)});
    await(c.load());
    int changes = 0;
    QObject::connect(&c, &quillmere::QuickAccessController::changed, [&] { ++changes; });
    c.setFilter(QuickAccessFilter::recent);
    EXPECT_EQ(idsOf(c.shown()), QStringList({"viewed"}));
    c.setSort(QuickAccessSort::zToA);
    c.setViewSize(QuickAccessViewSize::large);
    c.setViewSize(QuickAccessViewSize::large);
    // Filter, sort and the first change of size make three; setting the size it already has
    // announces nothing.
    EXPECT_EQ(changes, 3);
    // The loaded list itself keeps its order.
    EXPECT_EQ(idsOf(c.items()), QStringList({"pinned", "viewed"}));
}

// The title is read as UTF-8 because "Éclair" is not plain ASCII, and such a title is needed to
// show where accented letters sort.
QuickAccessItem item(const char* id, const char* title, QuickAccessSource source, std::optional<QDateTime> time)
{
    QuickAccessItem made;
    made.recipe.id = QString::fromLatin1(id);
    made.recipe.title = QString::fromUtf8(title);
    made.source = source;
    made.time = std::move(time);
    return made;
}

TEST_F(QuickAccessController, SortsAndFiltersAsTheirTablesSay)
{
    using S = QuickAccessSource;
    // Loaded in source order, as a load gives them.
    const QList<QuickAccessItem> items = {
        item("m", "Banana bread", S::mealPlan, local(2025, 6, 15, 8, 0)),
        item("p1", "apple pie", S::pinned, local(2025, 6, 10, 8, 0)),
        item("p2", "Zucchini", S::pinned, std::nullopt),
        item("r1", "Éclair", S::recent, local(2025, 6, 14, 8, 0)),
        item("r2", "apple pie", S::recent, local(1969, 12, 31, 23, 0)),
    };
    struct Case {
        const char* name;
        QuickAccessFilter filter;
        QuickAccessSort sort;
        QStringList ids;
    };
    // Descending is not the ascending list turned round: p1 and r2 have the same title and come as
    // p1, r2 in both. Newest and oldest are full reversals here because no two times are equal.
    const QList<Case> cases = {
        {"priority keeps the load order", QuickAccessFilter::all, QuickAccessSort::priority, {"m", "p1", "p2", "r1", "r2"}},
        // Case ignored; "É" sorts after every ASCII letter by code unit; ties stay in load order.
        {"a to z", QuickAccessFilter::all, QuickAccessSort::aToZ, {"p1", "r2", "m", "p2", "r1"}},
        {"z to a", QuickAccessFilter::all, QuickAccessSort::zToA, {"r1", "p2", "m", "p1", "r2"}},
        // No time counts as 1 January 1970 00:00 local, after 31 December 1969 23:00.
        {"newest", QuickAccessFilter::all, QuickAccessSort::newest, {"m", "r1", "p1", "p2", "r2"}},
        {"oldest", QuickAccessFilter::all, QuickAccessSort::oldest, {"r2", "p2", "p1", "r1", "m"}},
        {"meal plan only", QuickAccessFilter::mealPlan, QuickAccessSort::priority, {"m"}},
        {"pinned only", QuickAccessFilter::pinned, QuickAccessSort::aToZ, {"p1", "p2"}},
        {"recent only", QuickAccessFilter::recent, QuickAccessSort::newest, {"r1", "r2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(idsOf(filterAndSortQuickAccess(items, c.filter, c.sort)), c.ids);
    }
}

TEST_F(QuickAccessController, PriorityPutsPlannedBeforePinnedBeforeRecentWhateverTheLoadOrder)
{
    using S = QuickAccessSource;
    // The recent item is loaded first and has to end up last, so priority goes by the source and
    // not by the load order. p stays before p2, as items of one source keep their order.
    const QList<QuickAccessItem> items = {item("r", "r", S::recent, std::nullopt), item("p", "p", S::pinned, std::nullopt),
        item("m", "m", S::mealPlan, std::nullopt), item("p2", "p2", S::pinned, std::nullopt)};
    EXPECT_EQ(idsOf(filterAndSortQuickAccess(items, QuickAccessFilter::all, QuickAccessSort::priority)),
        QStringList({"m", "p", "p2", "r"}));
}

TEST_F(QuickAccessController, MediumAndLargeCardsWriteTheirOwnForms)
{
    struct Case {
        std::optional<qint64> prep;
        std::optional<qint64> cook;
        const char* medium;
        const char* large;
        const char* largeInGerman;
    };
    // Both times are added first: 35 and 60 make 95, written "1h 35m". Full hours drop the
    // minutes, a missing time counts as none, and a sum of zero gives no label. Medium and large
    // differ below an hour only, where the large form is also translated.
    const QList<Case> cases = {
        {15, 30, "45m", "45 min", "45 Min."},
        {60, std::nullopt, "1h", "1h", "1h"},
        {std::nullopt, 120, "2h", "2h", "2h"},
        {35, 60, "1h 35m", "1h 35m", "1h 35m"},
        {0, 0, "", "", ""},
        {std::nullopt, std::nullopt, "", "", ""},
        {1, std::nullopt, "1m", "1 min", "1 Min."},
        {59, 0, "59m", "59 min", "59 Min."},
    };
    const auto english = lookupAppLocalizations(AppLocale(QStringLiteral("en")));
    const auto german = lookupAppLocalizations(AppLocale(QStringLiteral("de")));
    for (const Case& c : cases) {
        // A missing time is traced as -1, which tells it apart from a real 0 in the failure
        // message.
        SCOPED_TRACE(std::to_string(c.prep.value_or(-1)) + "+" + std::to_string(c.cook.value_or(-1)));
        EXPECT_EQ(quickAccessTimeLabel(c.prep, c.cook, QuickAccessTimeForm::medium, *english), QString::fromLatin1(c.medium));
        // The medium form is the same in German, so it is held against the same text.
        EXPECT_EQ(quickAccessTimeLabel(c.prep, c.cook, QuickAccessTimeForm::medium, *german), QString::fromLatin1(c.medium));
        EXPECT_EQ(quickAccessTimeLabel(c.prep, c.cook, QuickAccessTimeForm::large, *english), QString::fromLatin1(c.large));
        EXPECT_EQ(quickAccessTimeLabel(c.prep, c.cook, QuickAccessTimeForm::large, *german),
            QString::fromLatin1(c.largeInGerman));
    }
}

TEST_F(QuickAccessController, MenuLabelsReadInTheCataloguesLanguage)
{
    const auto english = lookupAppLocalizations(AppLocale(QStringLiteral("en")));
    EXPECT_EQ(quickAccessLabel(QuickAccessFilter::all, *english), "All");
    EXPECT_EQ(quickAccessLabel(QuickAccessFilter::mealPlan, *english), "Meal Plan");
    EXPECT_EQ(quickAccessLabel(QuickAccessFilter::pinned, *english), "Pinned");
    EXPECT_EQ(quickAccessLabel(QuickAccessFilter::recent, *english), "Recent");
    EXPECT_EQ(quickAccessLabel(QuickAccessSort::priority, *english), "Priority");
    EXPECT_EQ(quickAccessLabel(QuickAccessSort::aToZ, *english), QString::fromUtf8("A → Z"));
    EXPECT_EQ(quickAccessLabel(QuickAccessSort::zToA, *english), QString::fromUtf8("Z → A"));
    EXPECT_EQ(quickAccessLabel(QuickAccessSort::newest, *english), "Newest");
    EXPECT_EQ(quickAccessLabel(QuickAccessSort::oldest, *english), "Oldest");
    EXPECT_EQ(quickAccessLabel(QuickAccessViewSize::small, *english), "Small");
    EXPECT_EQ(quickAccessLabel(QuickAccessViewSize::medium, *english), "Medium");
    EXPECT_EQ(quickAccessLabel(QuickAccessViewSize::large, *english), "Large");
    // Both title sorts share one icon, so the label is what tells them apart.
    EXPECT_EQ(quickAccessIcon(QuickAccessSort::aToZ), quickAccessIcon(QuickAccessSort::zToA));
}

} // namespace quick_access_controller_test
