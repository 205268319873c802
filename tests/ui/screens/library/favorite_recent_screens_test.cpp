// The favourites and recently viewed pages in the whole shell over a real library file: which
// recipes each shows and in what order as the table changes, the desktop header's count, what a
// tap and a heart do on each layout, the undoable removal, and pictures of every page.
#include "../../shell_fixture.h"

#include "database/cookbook_dao.h"
#include "database/recipe_dao.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "support/await_task.h"
#include "support/screenshot.h"
#include "ui/screens/library/favorite_recipes_screen.h"
#include "ui/screens/library/recent_recipes_screen.h"
#include "ui/screens/library/recipe_stream_body.h"
#include "ui/screens/library/recipe_stream_desktop_view.h"
#include "ui/screens/library/recipe_stream_touch_view.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/recipe_cards/recipe_card_grid.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QPushButton>

namespace favorite_recent_screens_test {

using namespace quillmere;
using namespace quillmere::test;
using Phase = RecipeStreamController::Phase;

// The ids come out in row order, so comparing them with a literal list checks the order of the
// page as well as its contents.
QStringList idsOf(const RecipeListModel& model)
{
    QStringList ids;
    for (const RecipeSummary& recipe : model.recipes())
        ids.append(recipe.id);
    return ids;
}

// Tests write rows through the DAOs, open a page through the router and then poll, because the
// pages pick up table changes asynchronously. The screen, its controller and its body are reached
// from the pointer that open() returns.
class FavoriteRecentScreens : public ShellTest {
protected:
    // One day before the time handed to the context, turned from milliseconds into seconds.
    // Offsets below 86400 therefore give dates in the past, and anything stamped with that time
    // sorts ahead of the rows that add() writes.
    static constexpr qint64 kBase = kNowMs / 1000 - 86400;

    // The cookbooks are written before one is selected, so the selection names a row that exists.
    // The recent page depends on this selection and the favourites page does not, which is why
    // fill() spreads its rows over both cookbooks.
    void makeContext() override
    {
        m_context = makeTestContext(m_dir, kNowMs);
        registerScreens(m_pages, *m_context);
        for (const char* id : {"kitchen", "bakery"})
            await(db().cookbookDao().insertCookbook(
                CookbooksCompanion::insert(QString::fromLatin1(id), QStringLiteral("Cookbook ") + id)));
        m_context->cookbooks().selectedCookbookId().set(QStringLiteral("kitchen"));
    }

    // The current toast is reached through static calls, not through the window, so one left open
    // by a test could be found by the next test's check that there is none. It is dismissed while
    // the shell still stands.
    void TearDown() override
    {
        AppSnackbar::dismiss();
        ShellTest::TearDown();
    }

    DatabaseProviders& db() { return m_context->database(); }

    // A recipe updated `updated` seconds after the base, viewed `viewed` seconds after it (or never).
    void add(const QString& id, const QString& cookbook, bool favorite, int updated, std::optional<int> viewed = {},
        bool trashed = false)
    {
        auto row = RecipesCompanion::insert(id, cookbook, QStringLiteral("Recipe ") + id);
        row.isFavorite = favorite;
        row.updatedAt = QDateTime::fromSecsSinceEpoch(kBase + updated);
        // Without a value the field is not set at all, which is how a recipe that was never opened
        // is written. The recent page must leave such a row out.
        if (viewed)
            row.lastViewedAt = std::optional(QDateTime::fromSecsSinceEpoch(kBase + *viewed));
        // A trashed recipe keeps its row and carries a deletion date, so the pages have to filter
        // it out themselves.
        if (trashed)
            row.deletedAt = std::optional(QDateTime::fromSecsSinceEpoch(kBase));
        row.prepTimeMinutes = std::optional<qint64>(10);
        row.servings = std::optional(QStringLiteral("4"));
        await(db().recipeDao().insertRecipe(row));
    }

    // Each row tests a rule. Favourites by update time give k_pie (30), b_bread (20), k_soup (10);
    // k_stew is newer at 40 but no favourite. Kitchen's views give k_stew (200), k_soup (100).
    // k_gone has the highest update and view times, 50 and 400, so it would lead both lists if
    // trashed rows were let through.
    void fill()
    {
        add("k_soup", "kitchen", true, 10, 100);
        add("k_pie", "kitchen", true, 30);
        add("b_bread", "bakery", true, 20, 300);
        add("k_stew", "kitchen", false, 40, 200);
        add("k_gone", "kitchen", true, 50, 400, true);
    }

    // Screen may be the concrete page or the shared RecipeStreamScreen, since the cast also
    // accepts a base class; the table tests use the base to open either page. A page of another
    // type is recorded as a failure and returned as null, so callers must assert on the result
    // before using it.
    template <typename Screen>
    Screen* open(const QString& location, int width = 1280, bool push = false)
    {
        // The width is set before navigating, so the page is built in the layout meant for it
        // instead of switching to it later.
        m_window->resize(width, 860);
        settle();
        // A pushed page lies on top of the one before and can go back; go() makes the page a root.
        // The back button tests rest on this difference.
        if (push)
            m_router.push(location);
        else
            m_router.go(location);
        settle();
        auto* screen = qobject_cast<Screen*>(m_routerView->currentPage());
        EXPECT_NE(screen, nullptr) << location.toStdString();
        // Loading ends in a list or in the empty state, and either will do here. The settle that
        // follows gives the view time to show the phase the controller has reached.
        if (screen)
            EXPECT_TRUE(waitUntil([&] { return screen->controller().phase() != Phase::loading; }));
        settle();
        return screen;
    }

    // The default width of 1280 is above the 900 limit, so a test that names no width gets the
    // desktop layout.
    FavoriteRecipesScreen* favorites(int width = 1280) { return open<FavoriteRecipesScreen>("/recipes/favorites", width); }
    RecentRecipesScreen* recent(int width = 1280, bool push = false)
    {
        return open<RecentRecipesScreen>("/recipes/recent", width, push);
    }

    // A missing recipe and one never viewed both give an empty optional.
    std::optional<QDateTime> lastViewed(const QString& id)
    {
        const std::optional<Recipe> recipe = await(db().recipeDao().getRecipeById(id));
        return recipe ? recipe->lastViewedAt : std::nullopt;
    }

    // The flag is read from the table and not from the page, so a test can tell that the write was
    // made and not just shown. A missing row counts as not a favourite.
    bool isFavorite(const QString& id)
    {
        const std::optional<Recipe> recipe = await(db().recipeDao().getRecipeById(id));
        return recipe && recipe->isFavorite;
    }
};

TEST_F(FavoriteRecentScreens, FavoritesListEveryCookbooksLiveFavoritesNewestUpdatedFirst)
{
    fill();
    FavoriteRecipesScreen* screen = favorites();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(idsOf(screen->controller().model()), QStringList({"k_pie", "b_bread", "k_soup"}));
    // The body swaps between the grid and the empty state. The cast gives both sides of the
    // comparison the same pointer type.
    EXPECT_EQ(screen->body()->currentPage(), static_cast<QWidget*>(screen->body()->grid()));

    // An edit moves a favourite to the front; trashing one takes it away.
    await(db().recipeDao().updateRecipeFields(QStringLiteral("k_soup"), RecipesCompanion()));
    // The companion names no field, so the move must come from the update refreshing the recipe's
    // own time: k_soup starts last with 10 and has to pass k_pie's 30. value(0) gives an empty
    // string for an empty list, so polling is fine while the model changes.
    ASSERT_TRUE(waitUntil([&] { return idsOf(screen->controller().model()).value(0) == "k_soup"; }));
    await(db().recipeDao().moveToTrash(QStringLiteral("b_bread")));
    ASSERT_TRUE(waitUntil([&] { return idsOf(screen->controller().model()) == QStringList({"k_soup", "k_pie"}); }));
}

// The test starts on an empty table and keeps one page open throughout, so each new text must come
// from the header following the table and not from a fresh page.
TEST_F(FavoriteRecentScreens, TheDesktopHeaderCountsTheFavoritesAsTheyChange)
{
    FavoriteRecipesScreen* screen = favorites();
    ASSERT_NE(screen, nullptr);
    auto* view = qobject_cast<RecipeStreamDesktopView*>(screen->layoutView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->header()->titleLabel()->text(), "Favorites");
    ASSERT_NE(view->header()->subtitleLabel(), nullptr);
    EXPECT_EQ(view->header()->subtitleLabel()->text(), "No recipes");
    // The page was reached with go() and has nothing beneath it, so no back button may appear.
    EXPECT_EQ(view->header()->findChild<HeaderBackButton*>(), nullptr);
    // The steps cross from the singular to the plural form, and the texts are compared whole.
    const QList<std::pair<const char*, const char*>> steps = {{"a", "1 recipe"}, {"b", "2 recipes"}, {"c", "3 recipes"}};
    int updated = 0;
    for (const auto& [id, text] : steps) {
        SCOPED_TRACE(text);
        add(QString::fromLatin1(id), "kitchen", true, ++updated);
        ASSERT_TRUE(waitUntil([&] { return view->header()->subtitleLabel()->text() == QString::fromLatin1(text); }));
    }
    // The second argument is the flag to write, not the present one: false takes "a" out of the
    // favourites and the count falls from three to two.
    await(db().recipeDao().toggleFavorite(QStringLiteral("a"), false));
    ASSERT_TRUE(waitUntil([&] { return view->header()->subtitleLabel()->text() == "2 recipes"; }));
}

TEST_F(FavoriteRecentScreens, RecentListsTheCurrentCookbooksViewedRecipesAndFollowsTheSelection)
{
    fill();
    RecentRecipesScreen* screen = recent();
    ASSERT_NE(screen, nullptr);
    // k_pie was never opened, b_bread is another cookbook's, k_gone is in the trash.
    EXPECT_EQ(idsOf(screen->controller().model()), QStringList({"k_stew", "k_soup"}));
    auto* view = qobject_cast<RecipeStreamDesktopView*>(screen->layoutView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->header()->titleLabel()->text(), "Recently Viewed");
    // The recent page has no count, and its header makes no subtitle label at all instead of an
    // empty one.
    EXPECT_EQ(view->header()->subtitleLabel(), nullptr);

    // Marking k_pie viewed must bring it into the list as well as put it first, ahead of k_stew's
    // 200.
    await(db().recipeDao().updateLastViewed(QStringLiteral("k_pie")));
    ASSERT_TRUE(waitUntil([&] { return idsOf(screen->controller().model()).value(0) == "k_pie"; }));
    // The page is not opened again: the same controller has to drop kitchen's rows and read
    // bakery's when the selection changes.
    m_context->cookbooks().selectedCookbookId().set(QStringLiteral("bakery"));
    ASSERT_TRUE(waitUntil([&] { return idsOf(screen->controller().model()) == QStringList({"b_bread"}); }));
    // With the selection cleared, none of the rows from fill() may be listed, and the body has to
    // exchange the grid for the empty state.
    m_context->cookbooks().selectedCookbookId().set(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return screen->controller().phase() == Phase::empty; }));
    EXPECT_EQ(screen->body()->currentPage(), static_cast<QWidget*>(screen->body()->emptyState()));
}

TEST_F(FavoriteRecentScreens, RecentShowsAtMostAHundred)
{
    // Recipe i is viewed i seconds after the base, so the latest comes first: r104 down to r005
    // makes 100, and r000 to r004 fall off the end. The number is padded to three digits, so 5
    // becomes r005.
    for (int i = 0; i < 105; ++i)
        add(QStringLiteral("r%1").arg(i, 3, 10, QChar('0')), "kitchen", false, i, i);
    RecentRecipesScreen* screen = recent();
    ASSERT_NE(screen, nullptr);
    const QStringList ids = idsOf(screen->controller().model());
    ASSERT_EQ(ids.size(), 100);
    EXPECT_EQ(ids.first(), "r104");
    EXPECT_EQ(ids.last(), "r005");
}

TEST_F(FavoriteRecentScreens, EmptyPagesShowTheirOwnEmptyState)
{
    struct Case {
        const char* location;
        int width;
        const char* title;
        const char* message;
    };
    // Each page is opened once on desktop and once on touch, since the two layouts have their own
    // views and both must reach the same empty state.
    const QList<Case> cases = {
        {"/recipes/favorites", 1280, "No favorite recipes yet", "Tap the star on any recipe to add it here"},
        {"/recipes/favorites", 390, "No favorite recipes yet", "Tap the star on any recipe to add it here"},
        {"/recipes/recent", 1280, "No recently viewed recipes", "Recipes you view will appear here"},
        {"/recipes/recent", 700, "No recently viewed recipes", "Recipes you view will appear here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.location) + " " + std::to_string(c.width));
        auto* screen = open<RecipeStreamScreen>(QString::fromLatin1(c.location), c.width);
        ASSERT_NE(screen, nullptr);
        // The desktop layout starts at 900, so 700 and 390 are both touch widths.
        EXPECT_EQ(screen->isDesktop(), c.width >= 900);
        RecipeStreamBody* body = screen->body();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->currentPage(), static_cast<QWidget*>(body->emptyState()));
        EXPECT_EQ(body->emptyState()->titleLabel()->text(), c.title);
        EXPECT_EQ(body->emptyState()->messageLabel()->text(), c.message);
    }
}

TEST_F(FavoriteRecentScreens, EachPageAndLayoutLaysOutItsGridByItsTable)
{
    struct Case {
        const char* location;
        int width;
        RecipeStreamGrid grid;
    };
    // Three width classes are covered for each page: desktop from 900, wide touch from 600 and
    // narrow touch below. The recent rows 600 and 599 sit on either side of the lower limit, where
    // the spacing goes from 16 to 12.
    const QList<Case> cases = {
        {"/recipes/favorites", 1280, {"favorites_grid", 250, 16, {28, 4, 28, 96}}},
        {"/recipes/favorites", 700, {"favorites_grid_touch", 230, 16, {24, 4, 24, 104}}},
        {"/recipes/favorites", 390, {"favorites_grid_touch", 250, 12, {16, 4, 16, 104}}},
        {"/recipes/recent", 940, {"recent_grid", 250, 16, {28, 4, 28, 96}}},
        {"/recipes/recent", 600, {"recent_grid_touch", 230, 16, {24, 4, 24, 104}}},
        {"/recipes/recent", 599, {"recent_grid_touch", 250, 12, {16, 4, 16, 104}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.location) + " " + std::to_string(c.width));
        const RecipeStreamKind kind = QString::fromLatin1(c.location).endsWith("favorites") ? RecipeStreamKind::favorites
                                                                                            : RecipeStreamKind::recent;
        // The table function is compared as a whole, key and sizes included. The opened page is
        // then checked for spacing and the left and bottom padding, which shows that the grid
        // really took the values for this width.
        EXPECT_EQ(RecipeStreamController::gridFor(kind, c.width >= 900, c.width >= 600), c.grid);
        auto* screen = open<RecipeStreamScreen>(QString::fromLatin1(c.location), c.width);
        ASSERT_NE(screen, nullptr);
        const RecipeGridLayout& layout = screen->body()->grid()->gridLayout();
        EXPECT_EQ(layout.spacing, c.grid.spacing);
        EXPECT_EQ(layout.padding.left, c.grid.padding.left);
        EXPECT_EQ(layout.padding.bottom, c.grid.padding.bottom);
    }
}

// Marking viewed comes first and the page opens once it is written; the desktop recent page
// opens at once (the recipe screen marks the recipe itself when it opens).
TEST_F(FavoriteRecentScreens, ATapMarksTheRecipeViewedBeforeOpeningExceptOnTheDesktopRecentPage)
{
    fill();
    struct Case {
        const char* location;
        int width;
        const char* recipe;
        bool marksViewed;
    };
    const QList<Case> cases = {
        {"/recipes/favorites", 1280, "k_pie", true},
        {"/recipes/favorites", 390, "k_pie", true},
        {"/recipes/recent", 1280, "k_soup", false},
        {"/recipes/recent", 390, "k_soup", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.location) + " " + std::to_string(c.width));
        const QString id = QString::fromLatin1(c.recipe);
        // Each case first sets the view time back to a known old value. Otherwise the stamp left
        // by an earlier case, which uses the same recipe, would satisfy the last check without a
        // new write. The recipe still counts as viewed, so it stays on the recent page.
        const QDateTime old = QDateTime::fromSecsSinceEpoch(kBase);
        RecipesCompanion viewedLongAgo;
        viewedLongAgo.lastViewedAt = std::optional(old);
        await(db().recipeDao().updateRecipeFields(id, viewedLongAgo));
        auto* screen = open<RecipeStreamScreen>(QString::fromLatin1(c.location), c.width);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(RecipeStreamController::marksViewedOnTap(screen->controller().kind(), screen->isDesktop()),
            c.marksViewed);
        // The grid's signal is sent directly, so the test does not depend on where a card lies at
        // this width.
        emit screen->body()->grid()->tapped(id);
        const QString page = QStringLiteral("/recipe/") + id;
        // This is read before the event loop runs again. Where the tap marks the recipe, the write
        // is still pending and the location must not have changed; on the desktop recent page it
        // must already be the recipe's.
        EXPECT_EQ(m_router.currentLocation() == page, !c.marksViewed);
        ASSERT_TRUE(waitUntil([&] { return m_router.currentLocation() == page; }));
        EXPECT_NE(lastViewed(id), old);
    }
}

// These are the two desktop pages, where the heart writes the flag and shows no toast. The touch
// favourites page has its own test next.
TEST_F(FavoriteRecentScreens, TheHeartTogglesExceptOnTheTouchFavoritesPageWhereItRemovesWithUndo)
{
    fill();
    RecentRecipesScreen* desktopRecent = recent();
    ASSERT_NE(desktopRecent, nullptr);
    emit desktopRecent->body()->grid()->favoriteToggled(QStringLiteral("k_stew"));
    ASSERT_TRUE(waitUntil([&] { return isFavorite(QStringLiteral("k_stew")); }));
    EXPECT_EQ(AppSnackbar::current(), nullptr);

    FavoriteRecipesScreen* desktopFavorites = favorites();
    ASSERT_NE(desktopFavorites, nullptr);
    // k_stew is a favourite by now because of the first half of the test, so the same signal turns
    // the flag off here and the row leaves the list.
    emit desktopFavorites->body()->grid()->favoriteToggled(QStringLiteral("k_stew"));
    ASSERT_TRUE(waitUntil([&] { return !idsOf(desktopFavorites->controller().model()).contains("k_stew"); }));
    EXPECT_EQ(AppSnackbar::current(), nullptr);
}

TEST_F(FavoriteRecentScreens, RemovingAFavoriteOnTouchCanBeUndoneAndItReturnsFirst)
{
    fill();
    FavoriteRecipesScreen* screen = favorites(390);
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->isDesktop());
    ASSERT_EQ(idsOf(screen->controller().model()), QStringList({"k_pie", "b_bread", "k_soup"}));
    emit screen->body()->grid()->favoriteToggled(QStringLiteral("k_soup"));
    // No wait comes before this, so the toast has to be shown by the tap itself and not after the
    // table has answered.
    SnackbarToast* toast = AppSnackbar::current();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->message(), "Removed from favorites");
    // There is no timer that would close the toast, so the offer to undo does not run out while
    // the list updates.
    EXPECT_EQ(toast->lifeTimer(), nullptr);
    ASSERT_NE(toast->actionButton(), nullptr);
    EXPECT_EQ(toast->actionButton()->text(), "Undo");
    ASSERT_TRUE(waitUntil([&] { return idsOf(screen->controller().model()) == QStringList({"k_pie", "b_bread"}); }));
    EXPECT_FALSE(isFavorite(QStringLiteral("k_soup")));

    toast->actionButton()->click();
    // Undo does not restore the old place. k_soup was last with the oldest update time, but
    // writing the flag again renews that time, so it comes back first.
    ASSERT_TRUE(waitUntil([&] {
        return idsOf(screen->controller().model()) == QStringList({"k_soup", "k_pie", "b_bread"});
    }));
    EXPECT_TRUE(isFavorite(QStringLiteral("k_soup")));
}

TEST_F(FavoriteRecentScreens, TouchPagesHaveASearchButtonAndABackButtonWhenPushed)
{
    fill();
    // The page is pushed onto the shell's starting page, which gives it something to go back to.
    RecentRecipesScreen* screen = recent(390, true);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->wasPushed());
    auto* view = qobject_cast<RecipeStreamTouchView*>(screen->layoutView());
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->findChild<HeaderBackButton*>(), nullptr);
    ASSERT_NE(view->searchButton(), nullptr);
    view->searchButton()->click();
    ASSERT_TRUE(waitUntil([&] { return m_router.currentLocation() == "/search"; }));

    // go() replaces the stack that held the pushed page and the search, so this page is a root and
    // must have no back button.
    FavoriteRecipesScreen* root = favorites(390);
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->wasPushed());
    EXPECT_EQ(root->layoutView()->findChild<HeaderBackButton*>(), nullptr);
}

TEST_F(FavoriteRecentScreens, ADesktopRecentPagePushedOnAnotherHasABackButton)
{
    // A page has to be in place first, so that the pushed one lies on another.
    go("/");
    RecentRecipesScreen* screen = recent(1280, true);
    ASSERT_NE(screen, nullptr);
    auto* view = qobject_cast<RecipeStreamDesktopView*>(screen->layoutView());
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->header()->findChild<HeaderBackButton*>(), nullptr);
}

TEST_F(FavoriteRecentScreens, TheLayoutFollowsTheWindowAcrossNineHundred)
{
    fill();
    FavoriteRecipesScreen* screen = favorites(1280);
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(qobject_cast<RecipeStreamDesktopView*>(screen->layoutView()), nullptr);
    // The screen object stays the same while its view is replaced, so layoutView() must be asked
    // for again after each resize. A view pointer kept from before would be out of date.
    m_window->resize(800, 860);
    settle();
    EXPECT_NE(qobject_cast<RecipeStreamTouchView*>(screen->layoutView()), nullptr);
    EXPECT_EQ(screen->body()->grid()->gridLayout().spacing, 16);
    // Both 800 and 500 are touch widths; crossing 600 changes the grid's spacing from 16 to 12.
    m_window->resize(500, 860);
    settle();
    EXPECT_EQ(screen->body()->grid()->gridLayout().spacing, 12);
}

TEST_F(FavoriteRecentScreens, TheCardModelPassesTheModelTester)
{
    fill();
    FavoriteRecipesScreen* screen = favorites();
    ASSERT_NE(screen, nullptr);
    // The tester listens to the model's signals for the rest of the test and, in Fatal mode,
    // aborts the program on an inconsistent one. It is attached after the first load, so it
    // watches the changes to a filled model.
    QAbstractItemModelTester tester(&screen->controller().model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Between them the writes bring k_stew in, take k_pie out and move k_soup from last to first,
    // so the model has to announce additions, removals and a new order correctly.
    await(db().recipeDao().toggleFavorite(QStringLiteral("k_stew"), true));
    await(db().recipeDao().moveToTrash(QStringLiteral("k_pie")));
    await(db().recipeDao().updateRecipeFields(QStringLiteral("k_soup"), RecipesCompanion()));
    ASSERT_TRUE(waitUntil([&] {
        return idsOf(screen->controller().model()) == QStringList({"k_soup", "k_stew", "b_bread"});
    }));
}

TEST_F(FavoriteRecentScreens, ScreenshotsOfEachPageAndItsEmptyState)
{
    // The empty pages have to come first, as nothing clears the table afterwards. fill() runs once
    // for the whole filled round, outside the theme loop, because a second call would insert the
    // same ids again.
    for (const bool filled : {false, true}) {
        if (filled)
            fill();
        for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            apply(AppColorTheme::quillmere, mode);
            const QString theme = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
            for (const char* page : {"favorites", "recent"}) {
                // Three desktop and two touch widths, for two pages, two themes and two fillings,
                // make 40 pictures.
                for (int width : {940, 1280, 1920, 390, 700}) {
                    auto* screen = open<RecipeStreamScreen>(QStringLiteral("/recipes/") + page, width);
                    ASSERT_NE(screen, nullptr);
                    // The name holds everything that varies, so no picture overwrites another:
                    // lb5_favorites_empty_940_light is the first.
                    const QString name = QStringLiteral("lb5_%1_%2_%3_%4")
                                             .arg(QString::fromLatin1(page), filled ? "list" : "empty")
                                             .arg(width)
                                             .arg(theme);
                    EXPECT_FALSE(saveScreenshot(m_window.get(), name).isEmpty());
                }
            }
        }
    }
}

} // namespace favorite_recent_screens_test
