/*
 * These tests drive the desktop home through a real window, database and router. A typical test
 * stores recipes or cookbooks, opens the home, waits until the live data has reached the section
 * in question, and then clicks a widget or emits a grid signal. Results are read back from the
 * widgets, the database, the settings or the router's current location. Data reaches the page
 * asynchronously, so the waits before the checks matter. The starter-offer tests also depend on a
 * flag that outlives a single home.
 */
#include "home_fixture.h"

#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"
#include "platform/preference_store.h"
#include "providers/settings_notifier.h"
#include "router/route_table.h"
#include "support/param_name.h"
#include "ui/screens/craving/craving_screen.h"
#include "ui/screens/home/add_recipe_split_button.h"
#include "ui/screens/import/import_recipe_sheet.h"
#include "ui/widgets/app_context_scope.h"
#include "ui/widgets/new_recipe_dialog/new_recipe_chooser.h"
#include "ui/widgets/new_recipe_dialog/option_card.h"
#include "ui/screens/home/cookbook_shelf.h"
#include "ui/screens/home/empty_cookbook_state.h"
#include "ui/screens/home/home_browse_section.h"
#include "ui/screens/home/home_layout_rules.h"
#include "ui/screens/home/home_recipe_row.h"
#include "ui/screens/home/home_section_title.h"
#include "ui/screens/home/home_text_button.h"
#include "ui/screens/home/mobile/mobile_home.h"
#include "ui/screens/home/shelf_cover.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/painted_button.h"
#include "ui/widgets/recipe_cards/recipe_card_grid.h"
#include "ui/widgets/recipe_cards/recipe_list_model.h"

#include <QPushButton>
#include <algorithm>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace desktop_home_test {

class DesktopHomePage : public HomeTest {
protected:
    // The add buttons open the new-recipe chooser; its Create card pushes the editor.
    void chooseCreate(QWidget* home)
    {
        // The chooser is searched for from the window, since it need not be a child of the home. A
        // failed ASSERT leaves just this helper, not the calling test, which then fails on its own
        // location check.
        NewRecipeChooser* chooser = home->window()->findChild<NewRecipeChooser*>();
        ASSERT_NE(chooser, nullptr);
        QTest::mouseClick(chooser->createCard(), Qt::LeftButton);
        settle();
    }
};

TEST_F(DesktopHomePage, HeaderGreetsAndNamesTheProductWhenNoCookbookIsSelected)
{
    addRecipes(3);
    // No cookbook has this id, so the page has a selection it cannot resolve. That is why the
    // subtitle below starts with the product name where a cookbook's name would stand.
    m_context->cookbooks().selectedCookbookId().set(QStringLiteral("gone"));
    DesktopHome* home = openDesktop();
    ASSERT_NE(home, nullptr);
    // Without a cookbook the home shows the recipes of "starter", where new ones go.
    ASSERT_TRUE(waitUntil([&] { return home->shown() == DesktopHome::Shown::Content; }));
    EXPECT_EQ(home->cookbookId(), QStringLiteral("starter"));
    EXPECT_EQ(home->addButton()->cookbookId(), QStringLiteral("starter"));
    ASSERT_NE(home->cravingButton(), nullptr) << "offered once the cookbook holds a recipe";
    EXPECT_TRUE(home->cravingButton()->isEnabled());
    EXPECT_TRUE(home->cravingButton()->toolTip().isEmpty());
    // 12:00 UTC on Monday 15 December 2025.
    EXPECT_EQ(home->header()->titleLabel()->text(), QStringLiteral("Good afternoon"));
    EXPECT_EQ(home->header()->subtitleLabel()->text(),
        QStringLiteral("Quillmere  ·  3 recipes  ·  Monday, December 15"));
}

TEST_F(DesktopHomePage, GreetingFollowsTheHourOfTheDay)
{
    const auto l10n = lookupAppLocalizations(AppLocale(QStringLiteral("en")));
    // The hours are the two ends of each range: 0 to 11 is morning, 12 to 17 afternoon and 18 to
    // 23 evening. An off-by-one in a limit, such as 17 counted as evening, fails here.
    for (const auto& [hour, text] : std::vector<std::pair<int, const char*>>{{0, "Good morning"}, {11, "Good morning"},
             {12, "Good afternoon"}, {17, "Good afternoon"}, {18, "Good evening"}, {23, "Good evening"}}) {
        SCOPED_TRACE(hour);
        EXPECT_EQ(DesktopHome::greeting(*l10n, hour), QString::fromUtf8(text));
    }
}

TEST_F(DesktopHomePage, AnEmptyCookbookShowsTheEmptyViewAndNoCravingButton)
{
    DesktopHome* home = openDesktop();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->shown(), DesktopHome::Shown::Empty);
    ASSERT_NE(home->emptyState(), nullptr);
    EXPECT_TRUE(home->emptyState()->isVisible());
    // The button does not exist at all in an empty cookbook, rather than being hidden, so code
    // that uses cravingButton() has to check for null.
    EXPECT_EQ(home->cravingButton(), nullptr);
    EXPECT_NE(home->addButton(), nullptr);
    home->emptyState()->addButton()->click();
    settle();
    chooseCreate(home);
    EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::NewRecipe, {QStringLiteral("starter")}));
}

TEST_F(DesktopHomePage, AnEmptyCookbooksImportButtonOpensTheImportSheet)
{
    DesktopHome* home = openDesktop();
    ASSERT_NE(home, nullptr);
    // Attached before the click, so that the window already carries the app context when the
    // import button acts.
    AppContextScope::attach(home->window(), *m_context);
    ASSERT_NE(home->emptyState(), nullptr);
    home->emptyState()->importButton()->click();
    ASSERT_TRUE(waitUntil([&] {
        const auto sheets = home->window()->findChildren<ImportRecipeSheet*>();
        // Looks for a visible sheet among all matches, because a plain findChild() could return a
        // hidden one and never satisfy the wait.
        return std::any_of(sheets.begin(), sheets.end(), [](ImportRecipeSheet* sheet) { return sheet->isVisible(); });
    }));
}

TEST_F(DesktopHomePage, RecipeRowShowsAsManyCardsAsFitAndSeeAllOnlyWhenThereAreMore)
{
    addRecipes(12);
    // The number is padded to three digits, so i = 2 gives "Recipe 002". The text has to match the
    // ids of the recipes added above, or the views would belong to no recipe.
    for (int i = 0; i < 3; ++i)
        view(QStringLiteral("Recipe %1").arg(i, 3, 10, QLatin1Char('0')));
    DesktopHome* home = openDesktop(1600);
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitUntil([&] { return home->shown() == DesktopHome::Shown::Content; }));
    HomeRecipeRow* recent = home->recentRow();
    ASSERT_TRUE(waitUntil([&] { return recent->cardsShown() == 3; }));
    const int n = HomeLayoutRules::recipeRowCards(home->availableWidth());
    // With more than three slots the row is only partly filled. The next checks then show that
    // columns and card width come from the n slots, and that three cards are not stretched over
    // the whole row.
    ASSERT_GT(n, 3);
    EXPECT_EQ(recent->grid()->gridLayout().columns, n);
    EXPECT_NEAR(recent->grid()->gridLayout().tileWidth, HomeLayoutRules::recipeCardWidth(home->availableWidth(), n), 0.05);
    EXPECT_FALSE(recent->sectionTitle()->seeAllButton()->isVisible());
    EXPECT_FALSE(home->favoritesRow()->isVisible()) << "no favourites: no title either";

    // Opening more recipes elsewhere grows the row without a reload, up to the cards that fit.
    for (int i = 3; i < 12; ++i)
        view(QStringLiteral("Recipe %1").arg(i, 3, 10, QLatin1Char('0')));
    // Twelve recipes have been viewed by now, but the row keeps ten. If six cards fit, six are
    // shown and "see all" appears; if ten fit, nothing is left over and it stays hidden.
    ASSERT_TRUE(waitUntil([&] { return recent->recipes().size() == 10; }));
    EXPECT_EQ(recent->cardsShown(), n);
    EXPECT_EQ(recent->sectionTitle()->seeAllButton()->isVisible(), n < 10);
}

TEST_F(DesktopHomePage, ANewRecipeGrowsTheHomeLiveAndKeepsTheScrollPosition)
{
    addRecipes(3);
    await(m_context->database().cookbookDao().insertCookbook(CookbooksCompanion::insert(QStringLiteral("cb1"), QStringLiteral("Soups"))));
    for (int i = 0; i < 3; ++i)
        await(m_context->database().recipeDao().toggleFavorite(QStringLiteral("Recipe %1").arg(i, 3, 10, QLatin1Char('0')), true));
    DesktopHome* home = openDesktop(1280, 700);
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitUntil([&] { return home->favoritesRow()->cardsShown() == 3; }));
    QScrollBar* bar = home->scrollArea()->verticalScrollBar();
    // A scroll bar clamps its value to its maximum, so the page must be more than 100 pixels too
    // tall before 100 can be set. The low window of 700 helps with that.
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 100; }));
    bar->setValue(100);
    QWidget* content = home->scrollArea()->widget();

    // One recipe that is both a favourite and a dessert touches three places at once: the
    // favourites row goes from three cards to four, the browse section gets its single course, and
    // the header counts four recipes.
    addRecipe(QStringLiteral("Brand new"), QStringLiteral("starter"), QStringLiteral("dessert"), true);
    ASSERT_TRUE(waitUntil([&] { return home->favoritesRow()->cardsShown() == 4; }));
    ASSERT_TRUE(waitUntil([&] { return home->browseSection()->entries().size() == 1; }));
    EXPECT_EQ(home->scrollArea()->widget(), content) << "the list is updated in place, not rebuilt";
    EXPECT_EQ(bar->value(), 100);
    EXPECT_TRUE(home->header()->subtitleLabel()->text().contains(QStringLiteral("4 recipes")));
}

TEST_F(DesktopHomePage, TheFavouriteButtonOfACardFlipsTheRecipe)
{
    addRecipe(QStringLiteral("Bread"), QStringLiteral("starter"), {}, true);
    DesktopHome* home = openDesktop();
    ASSERT_NE(home, nullptr);
    HomeRecipeRow* favorites = home->favoritesRow();
    ASSERT_TRUE(waitUntil([&] { return favorites->cardsShown() == 1; }));
    // The signal is emitted directly, so the test covers the path from the grid through the
    // database back to the row without depending on where the card paints its button.
    emit favorites->grid()->favoriteToggled(QStringLiteral("Bread"));
    ASSERT_TRUE(waitUntil([&] { return favorites->recipes().isEmpty(); }));
    EXPECT_FALSE(favorites->isVisible());
    // The row could have dropped the card on its own, so the stored recipe is read back to prove
    // that the change was saved.
    const std::optional<Recipe> stored = await(m_context->database().recipeDao().getRecipeById(QStringLiteral("Bread")));
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->isFavorite);
}

TEST_F(DesktopHomePage, ACardOpensItsRecipe)
{
    addRecipe(QStringLiteral("Bread"), QStringLiteral("starter"), {}, true);
    DesktopHome* home = openDesktop();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitUntil([&] { return home->favoritesRow()->cardsShown() == 1; }));
    // As with the favourite button, the grid's signal stands in for a click, and the id it carries
    // must end up in the route.
    emit home->favoritesRow()->grid()->tapped(QStringLiteral("Bread"));
    settle();
    EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::Recipe, {QStringLiteral("Bread")}));
}

TEST_F(DesktopHomePage, CourseChipsCountBuiltInCoursesAndOpenTheFilteredList)
{
    addRecipe(QStringLiteral("a"), QStringLiteral("starter"), QStringLiteral("Main Dish"));
    addRecipe(QStringLiteral("b"), QStringLiteral("starter"), QStringLiteral("main"));
    addRecipe(QStringLiteral("c"), QStringLiteral("starter"), QStringLiteral("Lunch"));
    addRecipe(QStringLiteral("d"), QStringLiteral("starter"), QStringLiteral("appetizer"));
    DesktopHome* home = openDesktop();
    ASSERT_NE(home, nullptr);
    HomeBrowseSection* browse = home->browseSection();
    // Four recipes give two entries: "Main Dish" and "main" are counted together as main,
    // appetizer has one, and "Lunch" gets no chip because it is not a built-in course.
    ASSERT_TRUE(waitUntil([&] { return browse->entries().size() == 2; }));
    EXPECT_EQ(browse->entries()[0], (BrowseCount{QStringLiteral("main"), true, 2}));
    EXPECT_EQ(browse->entries()[1], (BrowseCount{QStringLiteral("appetizer"), true, 1}));
    ASSERT_EQ(browse->chips().size(), 2);
    EXPECT_TRUE(browse->chips()[0]->accessibleName().startsWith(QStringLiteral("Main Dish 2")));
    browse->chips()[0]->click();
    settle();
    // The filter carries the course key "main", while the title carries the display name "Main
    // Dish". Swapping them would break either the filter or the heading.
    EXPECT_EQ(m_router.currentLocation(),
        routeLocation(Route::RecipeList, {},
            {{QStringLiteral("cookbook"), QStringLiteral("starter")}, {QStringLiteral("course"), QStringLiteral("main")},
                {QStringLiteral("title"), QStringLiteral("Main Dish")}}));
}

// The home reads counts and the few rows it shows: as many rows for a cookbook of 120 recipes as
// for one of 20, and no more favourites than a row can show with its "see all".
TEST_F(DesktopHomePage, ItsReadsStayTheSameSizeWhateverTheCookbooksSize)
{
    // Odd numbers become main and even ones dessert, so the cookbook has exactly two courses at 20
    // recipes and still two at 120. With a varying number of courses the rows read would change
    // too.
    const auto add = [this](int from, int to) {
        for (int i = from; i < to; ++i)
            addRecipe(QStringLiteral("Recipe %1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("starter"),
                i % 2 ? QStringLiteral("main") : QStringLiteral("dessert"), true);
    };
    add(0, 20);
    DesktopHome* home = openDesktop(1600);
    ASSERT_NE(home, nullptr);
    // The overview can be null until the first read has finished, so it is tested before it is
    // used. Later waits can skip that test.
    ASSERT_TRUE(waitUntil([&] { return home->overview() && home->overview()->recipeCount == 20; }));
    const qint64 small = home->overview()->rowsRead;
    EXPECT_EQ(small, 3) << "the count and one row per course";
    ASSERT_TRUE(waitUntil([&] { return home->favoritesRow()->recipes().size() == 11; }));

    add(20, 120);
    // Waiting for the new total makes sure the overview was read again; otherwise the next check
    // would compare the old figure with itself.
    ASSERT_TRUE(waitUntil([&] { return home->overview()->recipeCount == 120; }));
    EXPECT_EQ(home->overview()->rowsRead, small);
    EXPECT_EQ(home->favoritesRow()->recipes().size(), 11);
    EXPECT_EQ(home->browseSection()->entries().size(), 2);
}

TEST_F(DesktopHomePage, ShelfShowsTheCookbooksInEqualSlotsAndACoverSelectsItsCookbook)
{
    addRecipe(QStringLiteral("a"));
    await(m_context->database().cookbookDao().insertCookbook(CookbooksCompanion::insert(QStringLiteral("cb1"), QStringLiteral("Soups"))));
    DesktopHome* home = openDesktop();
    ASSERT_NE(home, nullptr);
    CookbookShelf* shelf = home->shelf();
    ASSERT_TRUE(waitUntil([&] { return shelf->covers().size() == 2; }));
    EXPECT_TRUE(shelf->sectionTitle()->seeAllButton()->isVisible()) << "always offered";
    // This is the number of slots that fit the width, not the number of cookbooks. Two covers
    // therefore keep the slot width, and the cast drops the fraction as the widget's whole-pixel
    // width does.
    const int covers = HomeLayoutRules::shelfCovers(home->availableWidth());
    EXPECT_EQ(shelf->covers()[0]->width(), int(HomeLayoutRules::shelfCoverWidth(home->availableWidth(), covers)));
    // The covers are looked up by id, so the test does not depend on the order in which the shelf
    // lists them.
    const ShelfCover* selected = shelf->covers()[0]->cookbook().id == QStringLiteral("starter") ? shelf->covers()[0] : shelf->covers()[1];
    EXPECT_TRUE(selected->isSelected());

    ShelfCover* soups = shelf->covers()[0]->cookbook().id == QStringLiteral("cb1") ? shelf->covers()[0] : shelf->covers()[1];
    QTest::mouseClick(soups, Qt::LeftButton, {}, QPoint(10, 10));
    settle();
    // One click has three effects: the selection changes, the choice is written to the settings,
    // and the router moves to the list of all recipes.
    EXPECT_EQ(m_context->cookbooks().selectedCookbookId().value(), std::optional<QString>(QStringLiteral("cb1")));
    EXPECT_EQ(m_context->settings().state().value().currentCookbookId, std::optional<QString>(QStringLiteral("cb1")));
    EXPECT_EQ(m_router.currentLocation(), destinationInfo(ShellDestination::AllRecipes).path);
}

TEST_F(DesktopHomePage, SplitButtonMenuLeadsToTheImportPaths)
{
    addRecipe(QStringLiteral("a"));
    DesktopHome* home = openDesktop();
    ASSERT_NE(home, nullptr);
    AddRecipeSplitButton* split = home->addButton();
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->cookbookId(), QStringLiteral("starter"));
    split->menuButton()->click();
    settle();
    ASSERT_NE(split->openMenu(), nullptr);
    EXPECT_TRUE(split->openMenu()->isVisible());
    split->menuButton()->click();
    settle();
    // A closed menu may be already gone or merely hidden, so both count as closed.
    EXPECT_TRUE(!split->openMenu() || !split->openMenu()->isVisible()) << "a second press closes it";

    std::vector<ContextMenuItem> items = split->menuItems();
    ASSERT_EQ(items.size(), 3u);
    // The entries are run by position through their callbacks, without reopening the menu.
    // Reordering menuItems() therefore means changing the indexes here.
    items[1].action();
    settle();
    EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::CookbookAddBook));
    items[2].action();
    settle();
    EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::ImportGuides));
    // The main part of the split button does not navigate by itself: it opens the chooser, and the
    // Create card there leads to the editor.
    split->addButton()->click();
    settle();
    chooseCreate(home);
    EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::NewRecipe, {QStringLiteral("starter")}));
}

TEST_F(DesktopHomePage, TheHomeFollowsTheWindowAcross900)
{
    addRecipe(QStringLiteral("a"));
    // 900 is the smallest width that still gets the desktop layout, and 899 the largest that gets
    // the mobile one. The same HomeScreen is kept throughout, so a resize swaps the layout inside
    // it without a new page.
    HomeScreen* home = openHome(900);
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->desktopHome()->isVisible());
    m_window->resize(899, 800);
    settle();
    EXPECT_TRUE(home->mobileHome()->isVisible());
    EXPECT_FALSE(home->desktopHome()->isVisible());
    m_window->resize(1200, 800);
    settle();
    EXPECT_TRUE(home->desktopHome()->isVisible());
    EXPECT_EQ(home->shown(), HomeScreen::Shown::Recipes);
}

TEST_F(DesktopHomePage, TheStarterOfferIsCheckedOncePerRun)
{
    HomeScreen* first = openHome();
    ASSERT_NE(first, nullptr);
    // The flag is static, so it belongs to the whole run and not to one HomeScreen. That is what
    // keeps the second home below from asking.
    EXPECT_TRUE(HomeScreen::onboardingCheckScheduled());
    // The first home already asked; a second home in the same run never asks again.
    m_router.go(QStringLiteral("/more"));
    settle();
    m_router.go(QStringLiteral("/"));
    auto* second = currentHome();
    ASSERT_NE(second, nullptr);
    // A spy records just the signals sent after it is created, so it has to be in place before
    // settle() lets the new home do its work.
    QSignalSpy asked(second, &HomeScreen::starterOfferOpen);
    settle();
    EXPECT_EQ(asked.count(), 0);
}

TEST_F(DesktopHomePage, TheStarterOfferOpensOnlyWhileNotOfferedYet)
{
    for (const bool offered : {false, true}) {
        SCOPED_TRACE(offered);
        // Without the reset the second pass would count 0 simply because the first had used up the
        // run's one check, and the stored preference would not be tested at all.
        HomeScreen::resetOnboardingCheckForTests();
        // Written before the router returns to the home, so that the new page's check finds the
        // value for this pass.
        ASSERT_TRUE(m_context->preferences().write(PreferenceChange::set(QStringLiteral("default_recipes_offered"), offered)).ok);
        m_router.go(QStringLiteral("/more"));
        settle();
        m_router.go(QStringLiteral("/"));
        auto* home = currentHome();
        ASSERT_NE(home, nullptr);
        QSignalSpy asked(home, &HomeScreen::starterOfferOpen);
        // The check waits for the cookbook, which a busy machine reads late.
        if (!offered)
            EXPECT_TRUE(waitUntil([&] { return asked.count() == 1; }));
        // Gives a wrong signal time to arrive: any offer in the pass where it was already made, or
        // a second one in the other.
        settle();
        EXPECT_EQ(asked.count(), offered ? 0 : 1);
    }
}

} // namespace desktop_home_test

namespace desktop_home_test {

TEST_F(DesktopHomePage, TheCravingButtonOpensTheWizardOverTheWindow)
{
    addRecipes(1);
    DesktopHome* home = openDesktop();
    ASSERT_NE(home, nullptr);
    // The button is created only once the cookbook is known to hold a recipe, so the test waits
    // for the pointer itself before clicking.
    ASSERT_TRUE(waitUntil([&] { return home->cravingButton() != nullptr; }));
    const qsizetype pages = m_router.stack().size();
    home->cravingButton()->click();
    settle();
    // Compared with the depth before the click, which shows that the wizard was pushed on top and
    // the home stays beneath it to return to.
    ASSERT_EQ(m_router.stack().size(), pages + 1);
    EXPECT_FALSE(m_router.current().match) << "a full-window page no route names";
    EXPECT_TRUE(waitUntil([&] { return m_window->findChild<CravingScreen*>() != nullptr; }));
}

} // namespace desktop_home_test
