/*
 * Runs the app's registered screens over a library in the test's own directory and takes the
 * router to home. Tests first store rows through the add helpers, each of which waits for its
 * write, and then call openHome or openDesktop. Opening waits until the home screen has left its
 * loading state, so a test starts from a page that has settled on some result.
 */
#pragma once

#include "../../shell_fixture.h"

#include "database/cookbook_dao.h"
#include "database/meal_plan_dao.h"
#include "database/recipe_dao.h"
#include "database/shopping_dao.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "support/await_task.h"
#include "ui/screens/home/desktop_home.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/app_snackbar.h"

#include <optional>

namespace quillmere::test {

// The shell with the app's screens over a fresh library, opened on home.
class HomeTest : public ShellTest {
protected:
    void SetUp() override
    {
        // This state is static and would carry over from one test to the next, so it is reset
        // before the shell is built.
        HomeScreen::resetOnboardingCheckForTests();
        ShellTest::SetUp();
    }

    void TearDown() override
    {
        AppSnackbar::dismiss();
        ShellTest::TearDown();
    }

    void makeContext() override
    {
        m_context = makeTestContext(m_dir, kNowMs);
        registerScreens(m_pages, *m_context);
    }

    HomeScreen* openHome(int windowWidth = 1280, int windowHeight = 800)
    {
        m_window->resize(windowWidth, windowHeight);
        settle();
        // Leaving home first makes the next step a real change of location, even when home is
        // already showing.
        m_router.go(QStringLiteral("/more"));
        settle();
        m_router.go(QStringLiteral("/"));
        settle();
        HomeScreen* home = currentHome();
        EXPECT_NE(home, nullptr);
        // A missing page is reported but does not end the test, so callers must check the returned
        // pointer. Loading may end in content or in an empty view.
        if (home)
            EXPECT_TRUE(waitUntil([&] { return home->shown() != HomeScreen::Shown::Loading; }));
        return home;
    }

    // The home the router shows now; an earlier one may still wait for its deletion.
    HomeScreen* currentHome() const { return qobject_cast<HomeScreen*>(m_routerView->currentPage()); }

    DesktopHome* openDesktop(int windowWidth = 1280, int windowHeight = 800)
    {
        HomeScreen* home = openHome(windowWidth, windowHeight);
        return home ? home->desktopHome() : nullptr;
    }

    // The id doubles as the title. The favorite flag is set in a second write, which needs the row
    // to exist.
    void addRecipe(const QString& id, const QString& cookbook = QStringLiteral("starter"),
        std::optional<QString> course = {}, bool favorite = false)
    {
        RecipeDao& dao = m_context->database().recipeDao();
        RecipesCompanion row = RecipesCompanion::insert(id, cookbook, id);
        if (course)
            row.courseId = course;
        await(dao.insertRecipe(row));
        if (favorite)
            await(dao.toggleFavorite(id, true));
    }

    // Numbers are padded to three digits, as in "Recipe 007", so text order matches number order
    // up to 999.
    void addRecipes(int count, const QString& prefix = QStringLiteral("Recipe "))
    {
        for (int i = 0; i < count; ++i)
            addRecipe(prefix + QString::number(i).rightJustified(3, QLatin1Char('0')));
    }

    void view(const QString& id) { await(m_context->database().recipeDao().updateLastViewed(id)); }
};

} // namespace quillmere::test
