// The search page in the whole shell over a real library file: what "q" does at the start, the
// body for each state of the text and the results, the desktop count, rows, pane and menu, the
// touch recently viewed list and its selection, and pictures of each layout light and dark.
#include "../library/recipe_list_fixture.h"

#include "../../shell_fixture.h"

#include "providers/cookbook_providers.h"
#include "providers/search_providers.h"
#include "router/route_table.h"
#include "services/search/search_corpus_cache.h"
#include "services/search/search_ranking.h"
#include "support/log_capture.h"
#include "support/screenshot.h"
#include "ui/layouts/master_detail_layout.h"
#include "ui/screens/library/recipe_row_list.h"
#include "ui/screens/recipe/recipe_screen.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/search/search_bulk_bar.h"
#include "ui/screens/search/search_desktop_view.h"
#include "ui/screens/search/search_hint_state.h"
#include "ui/screens/search/search_results_view.h"
#include "ui/screens/search/search_screen.h"
#include "ui/screens/search/search_selection_header.h"
#include "ui/screens/search/search_touch_view.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/centred_scroll_column.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/recipe_cards/recipe_list_model.h"
#include "ui/widgets/recipe_cards/recipe_list_row.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace search_screen_test {

using namespace quillmere;
using namespace quillmere::test;
using Body = quillmere::SearchScreen::Body;

// Opens the search page through the router over a test library and checks what it shows at desktop
// and touch widths. open() sets the width, navigates and waits until the body has left loading,
// and type() does the same for typed text; tests then read the body, the result model and the view
// of the current layout. The search text is held by the context's providers and not by the page,
// so it can be set before a page exists. This helper reduces a model to its ids, so that content
// and order are compared in one step.
QStringList idsOf(const RecipeListModel& model)
{
    QStringList ids;
    for (const RecipeSummary& recipe : model.recipes())
        ids.append(recipe.id);
    return ids;
}

class SearchScreen : public ShellTest {
protected:
    // Screens are registered with the context they will use, so it has to be made first. Selecting
    // "kitchen" limits the results to that cookbook; the bakery's recipes, with ids starting "b_",
    // stay out until a test switches over.
    void makeContext() override
    {
        m_context = makeTestContext(m_dir, kNowMs);
        registerScreens(m_pages, *m_context);
        fillLibrary(m_context->database());
        m_context->cookbooks().selectedCookbookId().set(QStringLiteral("kitchen"));
    }

    // A toast still showing is dismissed before the base class takes down the rest.
    void TearDown() override
    {
        AppSnackbar::dismiss();
        ShellTest::TearDown();
    }

    SearchProviders& search() { return m_context->search(); }

    // The resize is settled before navigating, so the page is opened at its final width. go() is
    // the default and push puts the page on top of the current one. A page of another type gives
    // null and a recorded failure, which is why callers assert on the result.
    quillmere::SearchScreen* open(const QString& location, int width = 1280, bool push = false)
    {
        m_window->resize(width, 860);
        settle();
        if (push)
            m_router.push(location);
        else
            m_router.go(location);
        settle();
        auto* screen = qobject_cast<quillmere::SearchScreen*>(m_routerView->currentPage());
        EXPECT_NE(screen, nullptr) << location.toStdString();
        if (screen)
            EXPECT_TRUE(waitUntil([&] { return screen->body() != Body::loading; }));
        settle();
        return screen;
    }

    // Gives null when the page is in the touch layout, so it suits only widths that lead to the
    // desktop one; touch() is its counterpart.
    SearchDesktopView* desktop(quillmere::SearchScreen* screen) { return qobject_cast<SearchDesktopView*>(screen->layoutView()); }
    SearchTouchView* touch(quillmere::SearchScreen* screen) { return qobject_cast<SearchTouchView*>(screen->layoutView()); }

    // Types into the field as a user would, and waits for the results.
    void type(quillmere::SearchScreen* screen, const QString& text)
    {
        // Clearing first takes the page through the empty text before the new one arrives, and the
        // keys then come one by one. A test that types therefore also leaves the earlier results
        // for a moment.
        screen->field()->clear();
        QTest::keyClicks(screen->field(), text);
        ASSERT_TRUE(waitUntil([&] { return screen->body() != Body::loading; }));
        settle();
    }

    // Reads the stored recipe and not a list model, so it proves the view was saved. A missing
    // recipe and one never viewed both give nullopt.
    std::optional<QDateTime> lastViewed(const QString& id)
    {
        const std::optional<Recipe> recipe = await(m_context->database().recipeDao().getRecipeById(id));
        return recipe ? recipe->lastViewedAt : std::nullopt;
    }
};

TEST_F(SearchScreen, TheRouteAndTheShellsSearchCommandLandOnThePage)
{
    m_router.push(routeLocation(Route::Search));
    settle();
    EXPECT_NE(qobject_cast<quillmere::SearchScreen*>(m_routerView->currentPage()), nullptr);
}

TEST_F(SearchScreen, OpeningWithQShowsItInTheFieldAndItsResultsAtOnce)
{
    quillmere::SearchScreen* screen = open(QStringLiteral("/search?q=soup"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->field()->text(), QStringLiteral("soup"));
    // The q of the address must reach the shared search text too, not just the field.
    EXPECT_EQ(search().searchQuery().value(), QStringLiteral("soup"));
    EXPECT_EQ(screen->body(), Body::results);
    // Title first, then the description match; the trashed soup never.
    EXPECT_EQ(idsOf(screen->results()), QStringList({"k_soup", "k_salad"}));
    EXPECT_EQ(desktop(screen)->countLabel()->text(), QStringLiteral("2 recipes"));
    // The field has the focus without a click, so typing can go on at once.
    EXPECT_EQ(QApplication::focusWidget(), screen->field());
}

TEST_F(SearchScreen, AnEmptyQEmptiesTheTextAndNoQShowsTheCurrentText)
{
    // Set before the page exists, as if left over from an earlier search.
    search().searchQuery().set(QStringLiteral("salad"));
    quillmere::SearchScreen* screen = open(QStringLiteral("/search"));
    ASSERT_NE(screen, nullptr);
    // Decided: no results under an empty field.
    EXPECT_EQ(screen->field()->text(), QStringLiteral("salad"));
    EXPECT_EQ(idsOf(screen->results()), QStringList({"k_salad"}));

    // A q that is present but empty counts as an instruction to clear, unlike an address without
    // q, which kept "salad" above.
    screen = open(QStringLiteral("/search?q="));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(search().searchQuery().value(), QString());
    EXPECT_EQ(screen->field()->text(), QString());
    EXPECT_EQ(screen->body(), Body::hint);
    EXPECT_EQ(desktop(screen)->currentPage(), desktop(screen)->hintState());
    // Visibility is asked relative to the page, so the answer does not depend on whether the
    // window itself is on screen.
    EXPECT_FALSE(desktop(screen)->countLabel()->isVisibleTo(screen));
}

TEST_F(SearchScreen, SpacesOnlyShowNoRecipesFoundAndTheCountNoRecipes)
{
    // %20%20 is two spaces. That text is not empty, so the body is noResults and not the hint,
    // although there is nothing to look for.
    quillmere::SearchScreen* screen = open(QStringLiteral("/search?q=%20%20"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->body(), Body::noResults);
    EXPECT_EQ(desktop(screen)->currentPage(), desktop(screen)->noResults());
    EXPECT_EQ(desktop(screen)->noResults()->titleLabel()->text(), QStringLiteral("No recipes found"));
    EXPECT_EQ(desktop(screen)->countLabel()->text(), QStringLiteral("No recipes"));

    // The same text at a touch width, where another view has to make the same choice.
    screen = open(QStringLiteral("/search?q=%20%20"), 390);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(touch(screen)->currentPage(), touch(screen)->noResults());
}

TEST_F(SearchScreen, TypingSearchesOnEveryChangeAndClearingShowsTheHint)
{
    quillmere::SearchScreen* screen = open(QStringLiteral("/search?q="));
    ASSERT_NE(screen, nullptr);
    type(screen, QStringLiteral("bre"));
    EXPECT_EQ(search().searchQuery().value(), QStringLiteral("bre"));
    // Part of a word is enough to match. "b_bread" would fit as well but belongs to the other
    // cookbook.
    EXPECT_EQ(idsOf(screen->results()), QStringList({"k_a_b"}));
    EXPECT_EQ(desktop(screen)->currentPage(), static_cast<QWidget*>(desktop(screen)->rows()));
    type(screen, QStringLiteral("zzz"));
    EXPECT_EQ(screen->body(), Body::noResults);
    // QLineEdit::clear() does not emit textEdited, so the empty text is also handed to the page
    // directly.
    screen->field()->clear();
    screen->setText(QString());
    settle();
    EXPECT_EQ(screen->body(), Body::hint);
}

TEST_F(SearchScreen, ACookbookChangeComputesTheResultsAgain)
{
    quillmere::SearchScreen* screen = open(QStringLiteral("/search?q=b"));
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(idsOf(screen->results()).contains(QStringLiteral("b_bread")));
    // The text stays "b" throughout; the new cookbook alone has to bring about a new search.
    m_context->cookbooks().selectedCookbookId().set(QStringLiteral("bakery"));
    ASSERT_TRUE(waitUntil([&] { return idsOf(screen->results()).contains(QStringLiteral("b_bread")); }));
    // The exact list shows that the kitchen's matches are gone and not merely joined by the
    // bakery's.
    EXPECT_EQ(idsOf(screen->results()), QStringList({"b_bread", "b_bun"}));
}

TEST_F(SearchScreen, AFailedSearchShowsTheCataloguesTextAndLogsTheErrorOnce)
{
    // Capturing starts before the table is dropped, so a message from any later step is caught.
    LogCapture log;
    await(m_context->database().database().customStatement(QStringLiteral("DROP TABLE ingredients")));
    quillmere::SearchScreen* screen = open(QStringLiteral("/search?q=soup"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->body() == Body::error; }));
    settle();
    // Looked up by name inside the current page, which proves that the error label sits on the
    // page being shown and not on a hidden one.
    EXPECT_EQ(desktop(screen)->currentPage()->findChild<QLabel*>(QStringLiteral("searchError")),
        desktop(screen)->errorLabel());
    EXPECT_EQ(desktop(screen)->errorLabel()->text(), QStringLiteral("Your library could not be read or saved."))
        << "never SQLite's \"no such table\"";
    EXPECT_TRUE(screen->field()->isEnabled());
    screen->resize(screen->width() + 40, screen->height()); // a repaint logs nothing more
    settle();
    const QStringList logged = log.lines().filter(QStringLiteral("[Search] Searching failed"));
    // Settling and resizing must not log the same failure again. The logged line names the missing
    // table, the detail that the label on screen leaves out.
    ASSERT_EQ(logged.size(), 1) << log.lines().join(u'\n').toStdString();
    EXPECT_TRUE(logged.first().contains(QStringLiteral("ingredients"))) << "the detail is in the log";
}

TEST_F(SearchScreen, WithTwoPanesAChosenResultIsHighlightedAndShownBesideTheList)
{
    quillmere::SearchScreen* screen = open(QStringLiteral("/search?q=soup"), 1600);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->isTwoPane());
    SearchDesktopView* view = desktop(screen);
    ASSERT_NE(view->masterDetail(), nullptr);
    EXPECT_EQ(view->masterDetail()->preferenceKey(), QStringLiteral("master_detail_width_search"));
    EXPECT_EQ(view->detail(), nullptr);

    // The results for "soup" are k_soup and k_salad, so row 1 is k_salad. visualRect() is in
    // viewport coordinates, hence the click goes to the viewport and not to the list.
    const QRect row = view->rows()->visualRect(screen->results().index(1));
    QTest::mouseClick(view->rows()->viewport(), Qt::LeftButton, {}, row.center());
    settle();
    // One click has three effects to check: the page remembers the id, the row carries the active
    // role, and the pane shows that recipe while the router stays on the search page.
    EXPECT_EQ(screen->chosenId(), std::optional<QString>(QStringLiteral("k_salad")));
    EXPECT_TRUE(screen->results().index(1).data(RecipeListModel::ActiveRole).toBool());
    ASSERT_NE(view->detail(), nullptr);
    EXPECT_EQ(view->detail()->recipeId(), QStringLiteral("k_salad"));
    EXPECT_EQ(m_routerView->currentPage(), screen) << "the page stays";

    // Closing has to undo both sides, the highlight in the model and the recipe in the pane.
    screen->closeDetail();
    settle();
    EXPECT_FALSE(screen->results().index(1).data(RecipeListModel::ActiveRole).toBool());
    EXPECT_EQ(view->detail(), nullptr);
}

TEST_F(SearchScreen, WithoutTwoPanesAResultIsMarkedViewedAndOpened)
{
    // At 940 the page has the desktop layout but no room for a second pane, the case in which a
    // result opens as a page of its own.
    quillmere::SearchScreen* screen = open(QStringLiteral("/search?q=salad"), 940);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->isDesktop());
    ASSERT_FALSE(screen->isTwoPane());
    EXPECT_LE(desktop(screen)->column()->width(), SearchDesktopView::kColumnMaxWidth);
    screen->open(QStringLiteral("k_salad"));
    ASSERT_TRUE(waitUntil([&] { return m_router.currentLocation().startsWith(QStringLiteral("/recipe/k_salad")); }));
    // Read without a further wait, so the view must already be stored by the time the location
    // changes.
    EXPECT_TRUE(lastViewed(QStringLiteral("k_salad")).has_value());
}

TEST_F(SearchScreen, TheRowMenuOffersViewEditAndAFavouriteThatSortsAtOnce)
{
    quillmere::SearchScreen* screen = open(QStringLiteral("/search?q=a"));
    ASSERT_NE(screen, nullptr);
    // "apple" starts with the text (80); the other titles hold it (60), favourites first, then by
    // lower-cased title (" apple pie" first for its space, "éclair" last by character code).
    EXPECT_EQ(idsOf(screen->results()),
        QStringList({"k_apple", "k_a_b", "k_soup", "k_pie", "k_pasta", "k_salad", "k_zeta", "k_eclair"}));
    const int at = screen->results().rowOf(QStringLiteral("k_pie"));
    // The items are built for this recipe and kept. Their actions still concern k_pie after the
    // favourite has moved it to another row.
    const std::vector<ContextMenuItem> items = screen->contextItems(*screen->results().recipeAt(at));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].label, QStringLiteral("View"));
    EXPECT_EQ(items[1].label, QStringLiteral("Edit"));
    EXPECT_EQ(items[2].label, QStringLiteral("Favorite"));
    EXPECT_EQ(items[2].icon, QStringLiteral(":/icons/favorite_outlined.svg"));
    items[2].action();
    // As a favourite, k_pie moves from row 3 to row 1: it passes the two other favourites because
    // its title starts with a space, but stays below k_apple, whose score of 80 beats 60.
    ASSERT_TRUE(waitUntil([&] { return idsOf(screen->results()).at(1) == QStringLiteral("k_pie"); }));
    EXPECT_EQ(idsOf(screen->results()),
        QStringList({"k_apple", "k_pie", "k_a_b", "k_soup", "k_pasta", "k_salad", "k_zeta", "k_eclair"}));
    // Built again from the changed summary, the menu now has the filled icon.
    const std::vector<ContextMenuItem> again = screen->contextItems(*screen->results().recipeAt(1));
    EXPECT_EQ(again[2].icon, QStringLiteral(":/icons/favorite.svg"));

    items[0].action();
    settle();
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/recipe/k_pie"));
    // Goes back from the recipe to the search page, so that Edit is tried from the same place as
    // View.
    m_router.back();
    settle();
    items[1].action();
    settle();
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/recipe/k_pie/edit"));
}

TEST_F(SearchScreen, TheTouchLayoutShowsTheRecentlyViewedWhileTheTextIsEmpty)
{
    quillmere::SearchScreen* screen = open(QStringLiteral("/search?q="), 390);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(touch(screen)->currentPage(), touch(screen)->hintState()) << "nothing viewed yet";

    // Written straight to the database while the page is open; the page has to notice and change
    // from the hint to the recent list by itself.
    await(m_context->database().recipeDao().updateLastViewed(QStringLiteral("k_eclair")));
    await(m_context->database().recipeDao().updateLastViewed(QStringLiteral("b_bun")));
    ASSERT_TRUE(waitUntil([&] { return screen->body() == Body::recent; }));
    settle();
    EXPECT_EQ(touch(screen)->currentPage(), static_cast<QWidget*>(touch(screen)->recentPage()));
    // Every cookbook's recently viewed, most recent first.
    EXPECT_EQ(idsOf(screen->recent()).size(), 2);
    // This recipe comes from the bakery while the kitchen is selected, so the recent list is not
    // limited to the chosen cookbook as the results are.
    EXPECT_TRUE(idsOf(screen->recent()).contains(QStringLiteral("b_bun")));
    screen->openRecent(QStringLiteral("k_eclair"));
    ASSERT_TRUE(waitUntil([&] { return m_router.currentLocation() == QStringLiteral("/recipe/k_eclair"); }));
}

TEST_F(SearchScreen, APushedTouchPageHasABackButtonBeforeTheField)
{
    m_window->resize(390, 860);
    // Gives the pushed page something beneath it, which is what the back button returns to.
    go(QStringLiteral("/recipes"));
    quillmere::SearchScreen* screen = open(QStringLiteral("/search"), 390, true);
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(touch(screen)->topBar()->findChild<HeaderBackButton*>(), nullptr);
    EXPECT_EQ(touch(screen)->topBar()->height(), 64);
    EXPECT_EQ(QApplication::focusWidget(), screen->field());
}

TEST_F(SearchScreen, TouchSelectionCountsSelectsAllAndEndsWithTheLastCard)
{
    quillmere::SearchScreen* screen = open(QStringLiteral("/search?q=a"), 390);
    ASSERT_NE(screen, nullptr);
    SearchResultsView* results = touch(screen)->resultsView();
    ASSERT_EQ(touch(screen)->currentPage(), static_cast<QWidget*>(results));
    // Taken from the model so that the texts below hold for whatever number the library yields; at
    // least three are needed for "some" and "all" to differ.
    const qsizetype total = screen->results().rowCount();
    ASSERT_GE(total, 3);
    EXPECT_FALSE(results->header()->isVisibleTo(results));
    EXPECT_FALSE(results->bulkBar()->isVisibleTo(results));

    const QString first = screen->results().recipeAt(0)->id;
    const QString second = screen->results().recipeAt(1)->id;
    // A long press both starts selection mode and selects the pressed card, so the count begins at
    // 1 and not 0.
    screen->longPressResult(first);
    EXPECT_TRUE(screen->selection().isSelecting());
    EXPECT_TRUE(results->header()->isVisibleTo(results));
    EXPECT_TRUE(results->bulkBar()->isVisibleTo(results));
    EXPECT_EQ(results->header()->countLabel()->text(), QStringLiteral("1 of %1 selected").arg(total));
    EXPECT_EQ(results->header()->allButton()->text(), QStringLiteral("Select all"));
    EXPECT_TRUE(screen->results().index(0).data(RecipeListModel::SelectedRole).toBool());

    results->header()->allButton()->click();
    // arg() replaces both %1 with the same number, giving for instance "8 of 8 selected".
    EXPECT_EQ(results->header()->countLabel()->text(), QStringLiteral("%1 of %1 selected").arg(total));
    EXPECT_EQ(results->header()->allButton()->text(), QStringLiteral("Deselect All"));
    // In selection mode a tap toggles a card and does not open it. Taking one away makes the
    // selection incomplete, so the button offers "Select all" again; the next tap completes it.
    screen->tapResult(second);
    EXPECT_EQ(results->header()->allButton()->text(), QStringLiteral("Select all"));
    screen->tapResult(second);
    EXPECT_EQ(results->header()->allButton()->text(), QStringLiteral("Deselect All"));
    results->header()->allButton()->click();
    EXPECT_FALSE(screen->selection().isSelecting()) << "Deselect All leaves selection mode";

    // The second way out: with a single card selected, tapping it leaves nothing selected and ends
    // the mode.
    screen->longPressResult(first);
    screen->tapResult(first);
    EXPECT_FALSE(screen->selection().isSelecting()) << "deselecting the last card leaves selection mode";
    EXPECT_FALSE(results->bulkBar()->isVisibleTo(results));
}

TEST_F(SearchScreen, TheSelectionEndsWhenTheResultsGiveWayToAnotherView)
{
    quillmere::SearchScreen* screen = open(QStringLiteral("/search?q=a"), 390);
    ASSERT_NE(screen, nullptr);
    screen->longPressResult(screen->results().recipeAt(0)->id);
    ASSERT_TRUE(screen->selection().isSelecting());
    // type() empties the field before entering "ap", so the results are replaced by another view
    // on the way. The selection must not come back with the new results, even for recipes found by
    // both texts.
    type(screen, QStringLiteral("ap"));
    EXPECT_FALSE(screen->selection().isSelecting());
    EXPECT_EQ(screen->selection().count(), 0);
}

TEST_F(SearchScreen, ATapOutsideSelectionMarksViewedAndOpens)
{
    quillmere::SearchScreen* screen = open(QStringLiteral("/search?q=juice"), 390);
    ASSERT_NE(screen, nullptr);
    RecipeRowList* list = touch(screen)->resultsView()->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(screen->results().index(0)).center());
    // The id k_100% holds a percent sign, which has a meaning of its own in an address. The
    // expected location is built by routeLocation(), so both sides are written in the same way.
    ASSERT_TRUE(waitUntil([&] { return m_router.currentLocation() == routeLocation(Route::Recipe, {QStringLiteral("k_100%")}); }));
    EXPECT_TRUE(lastViewed(QStringLiteral("k_100%")).has_value());
}

TEST_F(SearchScreen, TheResultModelPassesTheModelTester)
{
    quillmere::SearchScreen* screen = open(QStringLiteral("/search?q=a"));
    ASSERT_NE(screen, nullptr);
    // The tester follows the model's signals until the test ends and aborts at the first
    // inconsistency. Both models are watched while rows move, are replaced and change in number.
    QAbstractItemModelTester tester(&screen->results(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester recent(&screen->recent(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    await(m_context->database().recipeDao().toggleFavorite(QStringLiteral("k_zeta"), true));
    // The favourite is written directly to the database, and invalidate() asks for the search to
    // be computed again. The row order then changes under the tester.
    search().invalidate();
    // A third favourite of score 60, after "banana bread" and "tomato soup".
    ASSERT_TRUE(waitUntil([&] { return screen->results().rowOf(QStringLiteral("k_zeta")) == 3; }));
    type(screen, QStringLiteral("ap"));
    await(m_context->database().recipeDao().updateLastViewed(QStringLiteral("k_apple")));
    search().invalidate();
    ASSERT_TRUE(waitUntil([&] { return screen->body() == Body::results; }));
    settle();
}

// A search that finds more than a screenful holds the ranked head, reads on as the list is
// scrolled to its end, and still counts and selects every result.
TEST_F(SearchScreen, ManyResultsAreReadOnAsTheListReachesItsEndAndAllCountAndSelect)
{
    constexpr int kStocks = 100;
    // Titles run backwards against the ids: stock_0 is "Stock 100" and stock_99 is "Stock 1". Rows
    // left in the order they were inserted therefore cannot pass for ranked ones.
    for (int i = 0; i < kStocks; ++i) {
        await(m_context->database().recipeDao().insertRecipe(RecipesCompanion::insert(
            QStringLiteral("stock_%1").arg(i), QStringLiteral("kitchen"), QStringLiteral("Stock %1").arg(kStocks - i))));
    }
    quillmere::SearchScreen* screen = open(QStringLiteral("/search?q=stock"), 390);
    ASSERT_NE(screen, nullptr);
    // The full ranking is worked out here from the same corpus, apart from the page, to have
    // something to compare its rows with.
    const quillmere::SearchCorpusRead read = await(search().corpora().corpus(QStringLiteral("kitchen")));
    ASSERT_TRUE(read.corpus);
    const QStringList ranked = test::idsOf(SearchRanking::rank(*read.corpus, QStringLiteral("stock")));
    ASSERT_EQ(ranked.size(), kStocks);
    EXPECT_EQ(screen->results().rowCount(), SearchProviders::kRankedHead);
    EXPECT_EQ(idsOf(screen->results()), ranked.mid(0, SearchProviders::kRankedHead));
    // The count covers all 100 matches although the model holds only the first kRankedHead rows at
    // this point.
    EXPECT_EQ(screen->resultCount(), std::optional<qsizetype>(kStocks));

    RecipeRowList* list = touch(screen)->resultsView()->list();
    // Reaching the end of the list is what makes the model read on. The rest must be added in
    // ranked order and leave nothing more to fetch.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    ASSERT_TRUE(waitUntil([&] { return screen->results().rowCount() == kStocks; }));
    EXPECT_EQ(idsOf(screen->results()), ranked);
    EXPECT_FALSE(screen->results().canFetchMore({}));

    type(screen, QStringLiteral("stock 1"));
    // The shorter list may fit inside the head, so the expected number of rows is the smaller of
    // the head and the full count.
    EXPECT_EQ(screen->results().rowCount(), std::min<qsizetype>(SearchProviders::kRankedHead, *screen->resultCount()));
    // Coming back to the earlier text starts from the head again; the 100 rows read before are not
    // kept.
    type(screen, QStringLiteral("stock"));
    EXPECT_EQ(screen->results().rowCount(), SearchProviders::kRankedHead);
    screen->longPressResult(ranked.first());
    // Only the head is loaded now, so selecting by rows would fall short. The selection has to
    // take in every match, loaded or not.
    screen->selectAll();
    EXPECT_EQ(screen->selection().count(), kStocks);
    EXPECT_EQ(touch(screen)->resultsView()->header()->countLabel()->text(),
        QStringLiteral("%1 of %1 selected").arg(kStocks));
}

TEST_F(SearchScreen, ScreenshotsOfEachLayoutLightAndDark)
{
    // Two viewed recipes give the touch layout a recent list to show in the pictures with empty
    // text.
    await(m_context->database().recipeDao().updateLastViewed(QStringLiteral("k_eclair")));
    await(m_context->database().recipeDao().updateLastViewed(QStringLiteral("k_soup")));
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        const QString theme = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        // The three wide sizes give the desktop layout; 390 and 700 lie below 900 and give the
        // touch one.
        for (int width : {940, 1280, 1920, 390, 700}) {
            quillmere::SearchScreen* screen = open(QStringLiteral("/search?q=a"), width);
            ASSERT_NE(screen, nullptr);
            // At this width there is a second pane, so the picture shows a recipe beside the list.
            // Without two panes open() would leave the search page.
            if (width == 1920)
                screen->open(QStringLiteral("k_salad"));
            settle();
            QTest::qWait(150);
            EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("search_results_%1_%2").arg(width).arg(theme)).isEmpty());
            // Selection belongs to the touch layout: the long press takes the first card and the
            // tap adds the second, so the picture shows two selected.
            if (width < 900) {
                screen->longPressResult(screen->results().recipeAt(0)->id);
                screen->tapResult(screen->results().recipeAt(1)->id);
                settle();
                EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("search_selecting_%1_%2").arg(width).arg(theme)).isEmpty());
            }
            // Opening with an empty q clears "a" from the shared text, so this picture shows the
            // hint or the recent list and no results.
            screen = open(QStringLiteral("/search?q="), width);
            ASSERT_NE(screen, nullptr);
            EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("search_empty_%1_%2").arg(width).arg(theme)).isEmpty());
            screen = open(QStringLiteral("/search?q=zzz"), width);
            ASSERT_NE(screen, nullptr);
            EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("search_none_%1_%2").arg(width).arg(theme)).isEmpty());
        }
    }
}

} // namespace search_screen_test
