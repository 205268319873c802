// A first start on a fresh machine: the splash, the book with the starter-recipe offer, then
// home inside the shell with the library the user chose.
#include <gtest/gtest.h>

#include "plugin_registration.h"

#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "platform/memory_secure_store.h"
#include "platform/plugin_registry.h"
#include "platform/preference_store.h"
#include "providers/database_providers.h"
#include "router/router_view.h"
#include "services/onboarding/onboarding_service.h"
#include "support/await_task.h"
#include "support/screenshot.h"
#include "support/test_database.h"
#include "support/test_paths.h"
#include "ui/screens/home/desktop_home.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/onboarding/book_intro_screen.h"
#include "ui/screens/splash/splash_screen.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/page_header.h"
#include "ui/shell/app_entry.h"
#include "ui/shell/app_root_view.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/desktop_title_bar.h"
#include "ui/shell/desktop_sidebar.h"
#include "utils/clock.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace quillmere;

namespace first_start_test {

// One run of the app as `make run` starts it, over the test's home folder.
class AppRun {
public:
    AppRun()
    {
        HomeScreen::resetOnboardingCheckForTests();
        AppContext::Platform platform{std::make_unique<SystemClock>(),
            std::make_unique<PreferenceStore>(PreferenceStore::defaultFilePath()),
            std::make_unique<MemorySecureStore>(), AppDatabase::defaultFilePath()};
        registerGeneratedPlugins(m_registry, &m_window, *platform.preferences, *platform.secureStore);
        m_app = std::make_unique<RunningApp>(*qApp, m_window, m_registry, std::move(platform));
    }

    ~AppRun()
    {
        AppSnackbar::dismiss();
        m_app.reset();
    }

    AppRootView& root() { return *m_app->rootView(); }
    AppContext& context() { return m_app->context(); }
    QWidget* window() { return &m_window; }

    QWidget* visiblePage()
    {
        auto* view = root().findChild<RouterView*>();
        return view ? view->currentPage() : nullptr;
    }
    template <typename Page>
    Page* waitFor()
    {
        Page* page = nullptr;
        const bool shown = test::waitUntil([&] {
            page = qobject_cast<Page*>(visiblePage());
            return page && page->isVisible();
        });
        return shown ? page : nullptr;
    }
    HomeScreen* settledHome()
    {
        HomeScreen* home = nullptr;
        const bool settled = test::waitUntil([&] {
            home = qobject_cast<HomeScreen*>(visiblePage());
            return home && home->isVisible() && home->shown() != HomeScreen::Shown::Loading;
        });
        return settled ? home : nullptr;
    }
    // Presses one of the book's choices and waits for it to close.
    bool choose(bool add)
    {
        QPointer<BookIntroScreen> book = waitFor<BookIntroScreen>();
        if (!book)
            return false;
        (add ? book->addButton() : book->blankButton())->click();
        return test::waitUntil([&] { return !book; });
    }
    qint64 starterRecipes()
    {
        return test::await(context().database().recipeDao().getRecipeCountForCookbook(QStringLiteral("starter")));
    }
    void screenshot(const QString& name) { EXPECT_FALSE(test::saveScreenshot(&m_window, name).isEmpty()); }
    void goDark()
    {
        ASSERT_TRUE(context().settings().setThemeMode(ThemeMode::dark).ok);
        QTest::qWait(400); // the theme cross-fades over 200 ms
        test::settle();
    }

private:
    QWidget m_window;
    PluginRegistry m_registry;
    std::unique_ptr<RunningApp> m_app;
};

QString toastText()
{
    return AppSnackbar::current() ? AppSnackbar::current()->message() : QString();
}

TEST(FirstRun, AFreshHomeFolderShowsTheSplashThenTheBookThenHomeWithTheThirteenStarters)
{
    // Scenario: `make run` on a machine where the app never ran: no preferences, no database.
    test::TestPaths paths;
    AppRun run;
    EXPECT_EQ(run.root().router().currentLocation(), QStringLiteral("/splash"));
    ASSERT_NE(run.waitFor<SplashScreen>(), nullptr);
    QTest::qWait(1700);
    run.screenshot(QStringLiteral("first_run_splash_light"));

    ASSERT_NE(run.waitFor<BookIntroScreen>(), nullptr);
    // Home stands under the book, and the splash is not in the history.
    EXPECT_EQ(run.root().router().stack().constFirst().location, QStringLiteral("/"));
    EXPECT_EQ(run.root().router().stack().size(), 2);
    EXPECT_TRUE(run.root().titleBar()->isVisible());
    QTest::qWait(BookIntroScreen::kFadeInMs + 100);
    run.screenshot(QStringLiteral("first_run_book_light"));

    ASSERT_TRUE(run.choose(true));
    HomeScreen* home = run.settledHome();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(test::waitUntil([&] { return home->shown() == HomeScreen::Shown::Recipes; }));
    EXPECT_EQ(run.starterRecipes(), 13);
    EXPECT_EQ(toastText(), QStringLiteral("Added 13 starter recipes! 🎉"));
    EXPECT_EQ(run.root().shell()->chrome().layout, ShellLayout::Desktop);
    EXPECT_TRUE(run.root().shell()->sidebar()->isVisible());
    QTest::qWait(500);
    run.screenshot(QStringLiteral("first_run_home_light"));
    run.goDark();
    run.screenshot(QStringLiteral("first_run_home_dark"));
}

TEST(FirstRun, StartingEmptyShowsTheEmptyHomeAndTheNextStartGoesStraightHome)
{
    test::TestPaths paths;
    {
        AppRun run;
        EXPECT_EQ(run.root().router().currentLocation(), QStringLiteral("/splash"));
        run.goDark();
        // A slow machine may have finished the splash meanwhile.
        if (qobject_cast<SplashScreen*>(run.visiblePage()))
            run.screenshot(QStringLiteral("first_run_splash_dark"));
        ASSERT_NE(run.waitFor<BookIntroScreen>(), nullptr);
        QTest::qWait(BookIntroScreen::kFadeInMs + 100);
        run.screenshot(QStringLiteral("first_run_book_dark"));
        ASSERT_TRUE(run.choose(false));
        HomeScreen* home = run.settledHome();
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->shown(), HomeScreen::Shown::Empty);
        EXPECT_EQ(run.starterRecipes(), 0);
        run.screenshot(QStringLiteral("first_run_empty_home_dark"));
    }
    AppRun next;
    EXPECT_EQ(next.root().router().currentLocation(), QStringLiteral("/splash"));
    HomeScreen* home = next.settledHome();
    ASSERT_NE(home, nullptr);
    // Nothing is pushed over home once the offer was answered.
    test::settle();
    EXPECT_EQ(next.root().router().stack().size(), 1);
    EXPECT_EQ(qobject_cast<HomeScreen*>(next.visiblePage()), home);
}

// The window closed while the splash still runs: the run ends with the splash torn down before
// the link handler it reports to.
TEST(FirstRun, ClosingTheWindowDuringTheSplashEndsTheRun)
{
    test::TestPaths paths;
    auto run = std::make_unique<AppRun>();
    const QPointer<SplashScreen> splash = run->waitFor<SplashScreen>();
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(run->root().deepLinks().splashShowing());
    run->window()->close();
    run.reset();
    EXPECT_TRUE(splash.isNull());
}

// Scenario: the disk fills up while recipe 7 of the starters is written; the next start offers
// the book again and completes the library.
TEST(FirstRun, ASeedingThatFailsAtTheSeventhRecipeKeepsSixAndARetryCompletesTheThirteen)
{
    test::TestPaths paths;
    {
        AppRun run;
        ASSERT_NE(run.waitFor<BookIntroScreen>(), nullptr);
        test::RawSqlite raw(AppDatabase::defaultFilePath());
        raw.exec(QStringLiteral(
            "CREATE TRIGGER full_disk BEFORE INSERT ON ingredients "
            "WHEN (SELECT count(*) FROM recipes WHERE id LIKE 'default_%') >= 7 "
            "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
        ASSERT_TRUE(run.choose(true));
        ASSERT_NE(run.settledHome(), nullptr);
        EXPECT_EQ(run.starterRecipes(), 6);
        EXPECT_EQ(raw.count(QStringLiteral("ingredients")), 19 + 18 + 21 + 22 + 7 + 14);
        EXPECT_EQ(raw.scalar(QStringLiteral("SELECT count(*) FROM recipes WHERE id = 'default_tuscan_shrimp'")).toLongLong(), 0);
        // The trigger's refusal is told in the catalogue's words; SQLite's go to the log.
        EXPECT_EQ(toastText(), QStringLiteral("Something went wrong: This change was refused, so nothing was saved."));
        EXPECT_FALSE(OnboardingService::hasOfferedDefaultRecipes(run.context().preferences()));
        raw.exec(QStringLiteral("DROP TRIGGER full_disk"));
    }
    AppRun retry;
    ASSERT_TRUE(retry.choose(true));
    HomeScreen* home = retry.settledHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(retry.starterRecipes(), 13);
    EXPECT_EQ(toastText(), QStringLiteral("Added 7 starter recipes! 🎉"));
    EXPECT_TRUE(OnboardingService::hasOfferedDefaultRecipes(retry.context().preferences()));
}

} // namespace first_start_test
