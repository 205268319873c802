/*
 * Drives the community screen against an in-process fake service and checks what it shows and
 * which feed requests it sends. A test builds the fixture, seeds the fake or signs in, and only
 * then opens the window, because opening already loads the first page. From there it acts through
 * the controller or with mouse events, lets the feed settle, and compares rows, widgets or the
 * recorded requests. Time comes from a manual clock and the screen's own data lives in a temporary
 * directory, so runs do not depend on the machine. One test works on the row model alone, and a
 * last parameterised group saves screenshots by width and brightness.
 */
#include "ui/screens/community/community_screen.h"

#include "platform/preference_store.h"
#include "router/app_router.h"
#include "router/navigation_guard.h"
#include "router/navigator_scope.h"
#include "services/community/admin_service.h"
#include "services/community/community_service.h"
#include "services/images/network_image_cache.h"
#include "support/account_harness.h"
#include "support/await_task.h"
#include "support/param_name.h"
#include "support/fake_service/fake_community_feed_seed.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"
#include "support/test_database.h"
#include "support/themed_window.h"
#include "ui/theme_fixture.h"
#include "ui/screens/community/active_filter_chip.h"
#include "ui/screens/community/community_feed_controller.h"
#include "ui/screens/community/community_feed_pictures.h"
#include "ui/screens/community/community_feed_rows_model.h"
#include "ui/screens/community/community_feed_view.h"
#include "ui/screens/community/community_title.h"
#include "ui/screens/community/creator_chip.h"
#include "ui/screens/community/creators_you_follow_rail.h"
#include "ui/widgets/accent_fab.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/network_image_view.h"
#include "ui/widgets/person_avatar.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "utils/clock.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace quillmere {

using test::AccountHarness;
using test::FakeFault;

namespace community_screen_test {

// The instant at which the manual clock starts. Seeded content is dated 3,600,000 ms, one hour,
// before it, so ages come out the same on each run.
constexpr qint64 kNowMs = 1'765'800'000'000;
using BrowseMode = CommunityFeedController::BrowseMode;

// A small picture of its own for every index.
QByteArray generatedPicture(int index)
{
    // The hue steps by 37 degrees and wraps at 360, so index 10 gives 370 % 360 = 10. As 37 and
    // 360 share no factor, a background hue repeats only after 360 indexes. The ellipse takes the
    // opposite hue, 180 degrees away, to stand out.
    QImage image(320, 214, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((index * 37) % 360, 120, 210));
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromHsv((index * 37 + 180) % 360, 160, 180));
    // The horizontal radius runs from 70 to 99, which stays inside the half width of 160.
    // Neighbouring pictures therefore differ in shape as well as in colour.
    painter.drawEllipse(QPoint(160, 107), 70 + index % 30, 60);
    // Painting has to finish before the image is encoded below; the painter would otherwise still
    // be active on it.
    painter.end();
    QByteArray bytes;
    // The buffer writes straight into the byte array, which is declared first so that it outlives
    // the buffer pointing at it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return bytes;
}

// The community screen over the fake service, in a themed window of the given width.
struct CommunityOverFake {
    // Runs after the members are built, so requests made while setting them up are forgotten and
    // the counts in the tests start at zero.
    CommunityOverFake() { account.fake.clearRequests(); }

    // Restores a session from a token the fake mints for this user and waits for the outcome. Call
    // it before open(), so that the screen starts with the user already signed in. The result is
    // false if the restore did not lead to a session.
    bool signIn(const char* userId)
    {
        auto restoring = account.auth->restoreFromTransfer(Secret(account.fake.mintToken(QString::fromLatin1(userId))));
        return test::await(std::move(restoring)).isSignedIn();
    }

    // Fills the fake's feed; call it before open() to have the content in the first page. Without
    // pictures a null generator is passed, so no image is drawn or encoded for tests that do not
    // look at them.
    void seed(int recipes, int publications, bool pictures = false)
    {
        test::seedCommunityFeed(account.fake.community(),
            {recipes, publications, kNowMs - 3'600'000, pictures ? std::function<QByteArray(int)>(generatedPicture) : nullptr});
    }

    // Builds the window, attaches the navigator to it and only then creates the screen inside it.
    // The height is always 800, so a test varies the layout by width alone. It returns once the
    // first feed load has ended and the rows are laid out, which means the opening request is
    // already part of the counts.
    CommunityScreen& open(int width, Brightness brightness = Brightness::light)
    {
        window = test::themedWindow({width, 800}, brightness);
        Navigator::attach(window.get(), router, guard);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        screen = new CommunityScreen(CommunityScreen::Parts{community, admin, *account.auth, preferences, clock, pictures,
                                         account.fake.baseUrl().toString()},
            window.get());
        layout->addWidget(screen);
        window->show();
        settle();
        return *screen;
    }

    // Dereferences the screen pointer, so it is valid only after open().
    CommunityFeedController& controller() { return screen->controller(); }

    // Until nothing loads and the view has laid its rows out.
    void settle()
    {
        // Waiting covers the feed controller only. The badge count and the followed creators
        // arrive by requests of their own, and tests that need them wait separately. The forced
        // relayout makes card rectangles current before a test clicks on them.
        EXPECT_TRUE(test::waitUntil([&] { return !screen->controller().isLoading(); }));
        QCoreApplication::processEvents();
        screen->feedView()->relayout();
    }

    // The path and query of every feed request so far.
    QStringList feedRequests() const
    {
        // Paths are compared whole, so requests for followed creators, admin figures or pictures
        // do not disturb the counts. Path and query are joined into one string, which lets a test
        // check parameter order and escaping too.
        QStringList sent;
        for (const test::HttpRequest& request : account.fake.requests()) {
            if (request.path == u"/v1/community" || request.path == u"/v1/community/recipes")
                sent.append(request.path + u'?' + request.query);
        }
        return sent;
    }

    // Declaration order matters here, since members are initialised from top to bottom. The
    // services take the account, the clock and the preferences, while the preferences and the
    // picture cache need the directory, so each stands below what it uses.
    AccountHarness account;
    ManualClock clock{kNowMs};
    test::TempDir dir;
    PreferenceStore preferences{dir.filePath(QStringLiteral("preferences.ini"))};
    CommunityService community{*account.auth, clock, preferences};
    AdminService admin{*account.auth};
    NetworkImageCache pictures{account.http, dir.filePath(QStringLiteral("pictures"))};
    AppRouter router{QStringLiteral("/community")};
    NavigationGuard guard;
    // Declared after the services, so it is destroyed before them and takes the screen with it
    // while the objects handed to the screen still exist.
    std::unique_ptr<QWidget> window;
    // Not owned here: the window is its Qt parent and deletes it. Null until open() has run.
    CommunityScreen* screen = nullptr;
};

} // namespace community_screen_test

using namespace community_screen_test;

// Each case gets a fresh fixture, so filters, sort and mode start from their defaults. Only the
// last request is compared, because opening the screen and the intermediate steps of a case send
// requests as well.
TEST(CommunityScreen, SendsTheFeedQueryOfEachStateOfTheScreen)
{
    const struct {
        const char* name;
        std::function<void(CommunityFeedController&)> act;
        const char* sent;
    } cases[] = {
        {"opening", [](CommunityFeedController&) {}, "/v1/community/recipes?sort=recent&page=1&limit=20"},
        {"top rated recipes go as popular", [](CommunityFeedController& c) { c.setSort(QStringLiteral("top_rated")); },
            "/v1/community/recipes?sort=popular&page=1&limit=20"},
        {"top rated cookbooks stay", [](CommunityFeedController& c) {
             // The sort is set while recipes are shown and has to survive the switch to cookbooks.
             // The same choice goes out as popular for recipes but as top_rated for cookbooks.
             c.setSort(QStringLiteral("top_rated"));
             c.setBrowseMode(BrowseMode::cookbooks);
         }, "/v1/community?sort=top_rated&page=1&limit=20"},
        {"downloads", [](CommunityFeedController& c) { c.setSort(QStringLiteral("downloads")); },
            "/v1/community/recipes?sort=downloads&page=1&limit=20"},
        {"query trimmed", [](CommunityFeedController& c) { c.submitQuery(QStringLiteral("  tomato soup ")); },
            "/v1/community/recipes?sort=recent&page=1&limit=20&q=tomato%20soup"},
        {"tags in order and images", [](CommunityFeedController& c) {
             // Tags keep the order they were given in, not an alphabetical one, and the comma
             // between them is escaped as %2C.
             c.setFilters({QStringLiteral("vegan"), QStringLiteral("budget")}, true);
         }, "/v1/community/recipes?sort=recent&page=1&limit=20&tags=vegan%2Cbudget&hasImages=1"},
        {"images alone on cookbooks", [](CommunityFeedController& c) {
             c.setBrowseMode(BrowseMode::cookbooks);
             c.setFilters({}, true);
         }, "/v1/community?sort=recent&page=1&limit=20&hasImages=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CommunityOverFake s;
        s.open(1280);
        c.act(s.controller());
        s.settle();
        // Stops the case here if nothing was sent, since last() must not be called on an empty
        // list.
        ASSERT_FALSE(s.feedRequests().isEmpty());
        EXPECT_EQ(s.feedRequests().last(), QString::fromLatin1(c.sent));
    }
}

// Fifty recipes at 20 per page make pages of 20, 20 and 10. The opening load is the first request
// and two scrolls bring the rest, so the total must stay at three however far one scrolls
// afterwards.
TEST(CommunityScreen, PagesToTheLastPageAndAsksNothingAfter)
{
    CommunityOverFake s;
    s.seed(50, 10);
    CommunityFeedController& c = s.open(1280).controller();
    EXPECT_EQ(c.recipes().rowCount(), 20);
    // 201 px from the end is too far; 200 px asks for the next page.
    c.onScroll(799, 1000, false);
    EXPECT_EQ(s.feedRequests().size(), 1);
    c.onScroll(800, 1000, false);
    s.settle();
    c.onScroll(1000, 1000, false);
    s.settle();
    EXPECT_EQ(c.page(), 3);
    EXPECT_EQ(c.recipes().rowCount(), 50);
    EXPECT_FALSE(c.hasMore());
    // Right at the end of the content, where a further page would be asked for if there were one.
    // Having no more pages must win over the scroll position.
    c.onScroll(2000, 2000, false);
    EXPECT_FALSE(c.isLoading());
    EXPECT_EQ(s.feedRequests().size(), 3);
    EXPECT_TRUE(s.feedRequests().last().contains(u"page=3"));
}

// The opening request is the first to this path, so the fault numbered 2 delays the page asked for
// by the first scroll. The two later scrolls then fall into its 300 ms and must be ignored: two
// requests in total, and 40 of the 60 recipes.
TEST(CommunityScreen, AsksForOnePageAtATimeWhileOneLoads)
{
    CommunityOverFake s;
    s.seed(60, 10);
    CommunityFeedController& c = s.open(1280).controller();
    FakeFault slow;
    slow.delayMs = 300;
    s.account.fake.addFault("GET", QStringLiteral("/v1/community/recipes"), 2, slow);
    c.onScroll(1000, 1000, false);
    c.onScroll(1100, 1100, false);
    c.onScroll(1200, 1200, false);
    EXPECT_TRUE(c.isLoading());
    s.settle();
    EXPECT_EQ(s.feedRequests().size(), 2);
    EXPECT_EQ(c.recipes().rowCount(), 40);
}

TEST(CommunityScreen, DropsAnAnswerThatANewerReloadOvertook)
{
    // Recent is asked first and answers last; the popular feed asked second must stay.
    CommunityOverFake s;
    s.seed(30, 10);
    // Gives one recipe downloads of its own, so its place at the top shows that the feed on screen
    // is sorted by downloads.
    s.account.fake.community().setRecipeDownloads(QStringLiteral("seed_recipe_29"), 9);
    CommunityFeedController& c = s.open(1280).controller();
    FakeFault slow;
    slow.delayMs = 400;
    // Request 1 was the opening load, so number 2 is the reload for recent below, and the
    // downloads reload that follows it is not delayed.
    s.account.fake.addFault("GET", QStringLiteral("/v1/community/recipes"), 2, slow);
    c.setSort(QStringLiteral("recent"));
    c.setSort(QStringLiteral("downloads"));
    // Waits for the dropped answer itself. Waiting for loading to end would not be enough, because
    // the newer answer can end it while the delayed one is still on its way.
    ASSERT_TRUE(test::waitUntil([&] { return c.droppedAnswers() == 1; }));
    EXPECT_FALSE(c.isLoading());
    EXPECT_EQ(c.recipes().at(0).id, QStringLiteral("seed_recipe_29"));

    // A further page of the old query does not join the new one.
    s.account.fake.addFault("GET", QStringLiteral("/v1/community/recipes"), 4, slow);
    // Thirty recipes leave a second page to ask for. It is request 4 and slow, so the new query
    // overtakes it; its rows would otherwise be appended to results they do not match.
    c.onScroll(1000, 1000, false);
    c.submitQuery(QStringLiteral("Recipe 2"));
    ASSERT_TRUE(test::waitUntil([&] { return c.droppedAnswers() == 2; }));
    for (const CommunityRecipeFeedItem& item : c.recipes().items())
        EXPECT_TRUE(item.title.contains(u"Recipe 2")) << item.title.toStdString();
}

TEST(CommunityScreen, KeepsTheTrapsOfTheFeed)
{
    CommunityOverFake s;
    s.seed(45, 30);
    CommunityFeedController& c = s.open(1280).controller();

    SCOPED_TRACE("a cookbook page drops single recipes but still advances");
    c.setBrowseMode(BrowseMode::cookbooks);
    s.settle();
    // Read from the model and reused below, where the next page must leave it unchanged.
    const int shown = c.cookbooks().rowCount();
    for (const CommunityListItem& item : c.cookbooks().items())
        EXPECT_FALSE(item.isSingleRecipe());
    EXPECT_LT(shown, 20); // every fifth of the 20 was a single recipe
    // A page made up of one single recipe adds no cookbook at all. Page number and remaining pages
    // must therefore come from the answer, here 2 of 3, and not from the number of rows added;
    // paging would otherwise stop or ask for the same page again.
    s.account.fake.addFault("GET", QStringLiteral("/v1/community"), 0,
        FakeFault{200, R"({"publications":[{"id":"x","title":"Lone","kind":"recipe","publisher":{"id":"u"}}],"page":2,"totalPages":3})"});
    c.loadMore();
    s.settle();
    EXPECT_EQ(c.cookbooks().rowCount(), shown);
    EXPECT_EQ(c.page(), 2);
    EXPECT_TRUE(c.hasMore());
    // The fault holds for later requests to this path too, so it has to be removed before the next
    // step sets its own.
    s.account.fake.clearFaults();

    SCOPED_TRACE("a failed page ends paging until the next reload");
    // After an error the controller reports no more pages, so scrolling at the end does not repeat
    // the failing request over and over. A full load brings paging back.
    s.account.fake.addFault("GET", QStringLiteral("/v1/community"), 0, FakeFault{500, R"({"error":"boom"})"});
    c.loadMore();
    s.settle();
    EXPECT_FALSE(c.hasMore());
    const int asked = s.feedRequests().size();
    c.onScroll(5000, 5000, false);
    EXPECT_EQ(s.feedRequests().size(), asked);
    s.account.fake.clearFaults();
    // The reload is awaited here, so hasMore() is read after its answer has been applied.
    auto reloading = c.load();
    test::await(std::move(reloading));
    EXPECT_TRUE(c.hasMore());

    SCOPED_TRACE("emptied text reloads only when a query was set");
    // Base for the counts that follow: clearing without a query adds nothing, typing adds nothing,
    // submitting adds one and clearing the submitted query adds another, which gives before + 2.
    const int before = s.feedRequests().size();
    c.searchTextChanged(QString());
    EXPECT_EQ(s.feedRequests().size(), before);
    c.searchTextChanged(QStringLiteral("typed"));
    EXPECT_EQ(s.feedRequests().size(), before);
    c.submitQuery(QStringLiteral(" Cookbook 1 "));
    s.settle();
    // The stored query is the trimmed text, so the spaces around it are neither sent nor kept.
    EXPECT_EQ(c.query(), QStringLiteral("Cookbook 1"));
    c.searchTextChanged(QString());
    s.settle();
    EXPECT_EQ(s.feedRequests().size(), before + 2);
    EXPECT_FALSE(s.feedRequests().last().contains(u"q="));

    SCOPED_TRACE("a tap on the selected sort chip reloads");
    QAbstractButton* recent = s.screen->sortChips().at(0);
    ASSERT_TRUE(recent->isChecked());
    // The chip is already checked, so no selection changes; the click itself must cause the reload
    // and bring the count to before + 3.
    QTest::mouseClick(recent, Qt::LeftButton);
    s.settle();
    EXPECT_EQ(s.feedRequests().size(), before + 3);
}

// The two widths lie on either side of the limit. At 600 the floating button is never shown, so
// those checks expect false throughout, while at 599 they follow the scrolling.
TEST(CommunityScreen, HidesTheFloatingPublishWhileScrollingDownOnlyBelow600)
{
    for (const int width : {599, 600}) {
        SCOPED_TRACE(width);
        CommunityOverFake s;
        s.seed(40, 10);
        CommunityScreen& screen = s.open(width);
        ASSERT_EQ(screen.isFabShown(), width < 600);
        QScrollBar* bar = screen.feedView()->verticalScrollBar();
        // Makes sure the content is long enough, because a scroll bar cuts values off at its
        // maximum and the positions below would then not be reached.
        ASSERT_GT(bar->maximum(), 400);
        bar->setValue(40); // not past 50
        EXPECT_EQ(screen.isFabShown(), width < 600);
        // A downward move that ends past 50 hides the button. The move back up to 100 shows it
        // again although 100 is still past 50, so direction counts as well as position.
        bar->setValue(120);
        EXPECT_FALSE(screen.isFabShown());
        bar->setValue(100);
        EXPECT_EQ(screen.isFabShown(), width < 600);
        // The controller's own state says shown even at 600, where the screen has no floating
        // button. Scrolling and window width are thus decided separately, and the screen combines
        // them.
        EXPECT_EQ(screen.controller().isPublishButtonShown(), true);
    }
}

// The widths sit directly at the limits: 599 and 600 for the publish button and the third column,
// 899 and 900 for the header, the filter row and swiping. The publish action is in exactly one
// place at each width, either in the bar or floating.
TEST(CommunityScreen, ChoosesItsControlsByWindowWidth)
{
    const struct {
        int width;
        bool header;
        bool publishInBar;
        bool fab;
        bool swipe;
        int columns;
    } cases[] = {
        {599, false, false, true, true, 2},
        {600, false, true, false, true, 3},
        {899, false, true, false, true, 3},
        {900, true, true, false, false, 4},
        {1200, true, true, false, false, 4}, // 5 columns shown as 4
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        CommunityOverFake s;
        s.seed(7, 3);
        CommunityScreen& screen = s.open(c.width);
        EXPECT_EQ(screen.layoutClass() == CommunityScreen::LayoutClass::wide, c.header);
        // Below 900 the filter row does not exist, rather than being hidden, so code that uses it
        // must check for null.
        EXPECT_EQ(screen.filterRow() != nullptr, c.header);
        EXPECT_EQ(screen.publishButton() != nullptr, c.publishInBar);
        EXPECT_EQ(screen.isFabShown(), c.fab);
        EXPECT_EQ(screen.feedView()->isSwipeEnabled(), c.swipe);
        EXPECT_EQ(screen.feedRows()->columns(), c.columns);
        EXPECT_EQ(screen.sortChips().size(), 4);
    }
}

TEST(CommunityScreen, SwitchesTheFeedByAFastSwipeBelow900)
{
    CommunityOverFake s;
    s.seed(20, 10);
    CommunityScreen& screen = s.open(700);
    QWidget* viewport = screen.feedView()->viewport();
    // Speed is distance over the total of the two delays: -100 px in 500 ms is 200 px/s, -200 px
    // in 200 ms is 1000 px/s. Subtracting ms / 2 from ms keeps the total exact for odd values.
    // Starting at x = 300 leaves room for 200 px either way in a window 700 wide.
    const auto swipe = [&](int dx, int ms) {
        const QPoint from(300, 200);
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport, from + QPoint(dx / 2, 0), ms / 2);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(dx, 0), ms - ms / 2);
        s.settle();
    };
    const int asked = s.feedRequests().size();
    swipe(-100, 500); // 200 px/s
    EXPECT_EQ(screen.controller().browseMode(), BrowseMode::recipes);
    EXPECT_EQ(s.feedRequests().size(), asked);
    swipe(-200, 200); // 1000 px/s leftwards
    EXPECT_EQ(screen.controller().browseMode(), BrowseMode::cookbooks);
    swipe(200, 200);
    EXPECT_EQ(screen.controller().browseMode(), BrowseMode::recipes);
    swipe(200, 200); // the same feed again, reloaded all the same
    // Three fast swipes, three reloads. The slow one adds nothing, while the last one counts
    // although the feed was already on recipes.
    EXPECT_EQ(s.feedRequests().size(), asked + 3);
}

TEST(CommunityFeedRows, LaysSevenRecipesInThreeColumnsWithALoadingRow)
{
    CommunityRecipeFeedModel feed;
    CommunityFeedRowsModel rows;
    // The testers follow the models' signals during the whole test and abort on an inconsistent
    // insert, removal or reset, which the row counts alone would not reveal.
    QAbstractItemModelTester feedTester(&feed, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester rowsTester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    rows.setColumns(3);
    rows.setSource(&feed);
    QList<CommunityRecipeFeedItem> seven(7);
    feed.append(seven);
    // Seven items in three columns fill rows of 3, 3 and 1. Row 2 therefore starts at item 2 * 3 =
    // 6 and holds one item.
    EXPECT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(rows.itemCountOf(0), 3);
    EXPECT_EQ(rows.itemCountOf(2), 1);
    EXPECT_EQ(rows.firstItemOf(2), 6);
    // The loading row comes after the item rows, at index 3, and counts as a row without items.
    // Code that walks the cards of a row must cope with zero.
    rows.setLoading(true);
    ASSERT_EQ(rows.rowCount(), 4);
    EXPECT_TRUE(rows.isLoadingRow(3));
    EXPECT_EQ(rows.itemCountOf(3), 0);
    // A page appends; the loading row goes once the page is in.
    feed.append(QList<CommunityRecipeFeedItem>(5));
    // Twelve items fill four rows, and the loading row makes five until loading is switched off.
    EXPECT_EQ(rows.rowCount(), 5);
    rows.setLoading(false);
    EXPECT_EQ(rows.rowCount(), 4);
    // A reload replaces the rows; a wider window shows more per row.
    feed.replace(QList<CommunityRecipeFeedItem>(2));
    EXPECT_EQ(rows.rowCount(), 1);
    rows.setColumns(4);
    // The two items left by the reload and seven more make nine: three rows in four columns, nine
    // rows in one.
    feed.append(QList<CommunityRecipeFeedItem>(7));
    EXPECT_EQ(rows.rowCount(), 3);
    rows.setColumns(1);
    EXPECT_EQ(rows.rowCount(), 9);
    CommunityCookbookFeedModel books;
    QAbstractItemModelTester booksTester(&books, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The same row model moves to another kind of feed. The nine recipes must no longer count;
    // with one column still set, the single cookbook left after the replacement gives one row.
    rows.setSource(&books);
    books.append(QList<CommunityListItem>(3));
    books.replace(QList<CommunityListItem>(1));
    EXPECT_EQ(rows.rowCount(), 1);
}

TEST(CommunityScreen, ShowsGridRowsWithEmptyCellsAndTheLoadingRow)
{
    CommunityOverFake s;
    s.seed(7, 3);
    CommunityScreen& screen = s.open(700);
    CommunityFeedView* view = screen.feedView();
    ASSERT_EQ(screen.feedRows()->rowCount(), 3);
    const QRect first = view->cardRectOf(0);
    const QRect last = view->cardRectOf(6);
    EXPECT_EQ(first.width(), last.width()); // a short last row keeps the width
    EXPECT_EQ(first.left(), 16);
    // QRect::right() is the last pixel inside the rectangle, left + width - 1, so one more is
    // taken off to get the true gap of 12 px.
    EXPECT_EQ(view->cardRectOf(1).left() - first.right() - 1, 12);
    FakeFault slow;
    slow.delayMs = 300;
    s.account.fake.addFault("GET", QStringLiteral("/v1/community/recipes"), 0, slow);
    // Deliberately not awaited: the checks below look at the state during the load, which the 300
    // ms delay keeps open.
    screen.controller().load();
    EXPECT_EQ(screen.feedRows()->rowCount(), 4); // the shown rows stay, with the progress row
    EXPECT_TRUE(screen.feedRows()->isLoadingRow(3));
    s.settle();
    EXPECT_EQ(screen.feedRows()->rowCount(), 3);
}

TEST(CommunityScreen, OpensModerationOnFiveTapsWithinThreeSecondsOfTheFirst)
{
    CommunityOverFake s;
    ASSERT_TRUE(s.signIn("admin"));
    test::FakePublication waiting;
    waiting.status = QStringLiteral("pending_review");
    s.account.fake.community().add(waiting);
    CommunityScreen& screen = s.open(1280);
    int opened = 0;
    screen.setAdminPanelHook([&] { ++opened; });
    // The badge comes from a request that settle() does not wait for.
    ASSERT_TRUE(test::waitUntil([&] { return screen.title()->isCountShown(); }));
    EXPECT_EQ(screen.title()->count(), 1);
    const auto tap = [&] { QTest::mouseClick(screen.title(), Qt::LeftButton); };
    // The manual clock moves only here, so the taps fall at 0, 700, 1400, 2100 and 2800 ms. The
    // fifth is within 3000 ms of the first and opens the panel once.
    for (int i = 0; i < 5; ++i) {
        tap();
        s.clock.advanceMs(700);
    }
    EXPECT_EQ(opened, 1);
    // The fifth tap 3.1 s after the first starts a new series.
    for (int i = 0; i < 4; ++i) {
        tap();
        // Three steps of 1000 ms and one of 100 ms put the next tap 3100 ms after the first of
        // this series, just too late.
        s.clock.advanceMs(i < 3 ? 1000 : 100);
    }
    tap();
    EXPECT_EQ(opened, 1);
    // The late tap already counts as the first of a new series, so four more complete it. The
    // clock stands still meanwhile, so they share one instant.
    for (int i = 0; i < 4; ++i)
        tap();
    EXPECT_EQ(opened, 2);
}

TEST(CommunityScreen, AnOrdinaryUserSeesNoBadgeAndAsksNothingOfModeration)
{
    // The empty name stands for the signed-out case, in which signIn() is skipped.
    for (const char* user : {"u1", ""}) {
        SCOPED_TRACE(user);
        CommunityOverFake s;
        if (*user)
            ASSERT_TRUE(s.signIn(user));
        test::FakePublication waiting;
        waiting.status = QStringLiteral("pending_review");
        s.account.fake.community().add(waiting);
        CommunityScreen& screen = s.open(1280);
        int opened = 0;
        screen.setAdminPanelHook([&] { ++opened; });
        // Six taps, one more than a moderator needs, with no time passing between them.
        for (int i = 0; i < 6; ++i)
            QTest::mouseClick(screen.title(), Qt::LeftButton);
        // Even an explicit reload must send nothing for such a user; the call count at the end
        // would show a request that was made and refused.
        screen.reloadAdminCount();
        QCoreApplication::processEvents();
        EXPECT_EQ(opened, 0);
        EXPECT_FALSE(screen.title()->isCountShown());
        EXPECT_EQ(s.account.fake.callCount("GET", u"/v1/admin/stats"), 0);
    }
}

TEST(CommunityScreen, ShowsTheCreatorsYouFollowAndOpensTheirPages)
{
    {
        SCOPED_TRACE("signed out: nothing asked, no space taken");
        CommunityOverFake s;
        CommunityScreen& screen = s.open(1280);
        // When signed out the list is already known to be empty, without a request. An optional
        // without a value means that the answer is still awaited.
        EXPECT_TRUE(screen.rail()->creators().has_value());
        EXPECT_FALSE(screen.rail()->isVisible());
        EXPECT_EQ(s.account.fake.callCount("GET", u"/v1/community/me/follows"), 0);
    }
    {
        SCOPED_TRACE("following nobody");
        CommunityOverFake s;
        ASSERT_TRUE(s.signIn("u1"));
        CommunityScreen& screen = s.open(1280);
        ASSERT_TRUE(test::waitUntil([&] { return screen.rail()->creators().has_value(); }));
        EXPECT_FALSE(screen.rail()->isVisible());
        EXPECT_EQ(screen.rail()->height() > 0 && screen.rail()->isVisible(), false);
    }
    CommunityOverFake s;
    ASSERT_TRUE(s.signIn("u1"));
    s.account.fake.community().follow(QStringLiteral("u1"), QStringLiteral("u2"));
    s.account.fake.community().follow(QStringLiteral("u1"), QStringLiteral("admin"));
    // This fixed answer takes the place of the follows recorded above and covers three shapes: a
    // named creator with an absolute http picture, one with an empty name, a slash in the id and a
    // relative picture path, and one with nothing but an id.
    s.account.fake.addFault("GET", QStringLiteral("/v1/community/me/follows"), 0,
        FakeFault{200, R"({"creators":[{"id":"u2","name":"Ben","avatarUrl":"http://example.org/ben.png"},
                                        {"id":"a/b","name":"","avatarUrl":"avatars/mod.png"},
                                        {"id":"u3"}]})"});
    CommunityScreen& screen = s.open(1280);
    ASSERT_TRUE(test::waitUntil([&] { return screen.rail()->creators().has_value(); }));
    ASSERT_TRUE(screen.rail()->isVisible());
    const QList<CreatorChip*> chips = screen.rail()->chips();
    ASSERT_EQ(chips.size(), 3);
    EXPECT_EQ(chips[0]->avatar()->letter(), QStringLiteral("B"));
    EXPECT_EQ(chips[0]->avatar()->picture(), nullptr); // an http link loads nothing
    EXPECT_EQ(chips[1]->avatar()->letter(), QStringLiteral("?"));
    ASSERT_NE(chips[1]->avatar()->picture(), nullptr); // a server path loads from the service
    EXPECT_EQ(chips[2]->avatar()->letter(), QStringLiteral("U")); // "Unknown"
    EXPECT_EQ(chips[0]->width(), 72);
    QTest::mouseClick(chips[1], Qt::LeftButton);
    // The slash inside the id is escaped as %2F. Left as it is, it would split the id into two
    // path segments and lead to another route.
    EXPECT_EQ(s.router.currentLocation(), QStringLiteral("/community/creator/a%2Fb"));
}

TEST(CommunityScreen, OpensACookbookAndReloadsWhenItsPageCloses)
{
    CommunityOverFake s;
    s.seed(10, 10);
    CommunityScreen& screen = s.open(1280);
    screen.controller().setBrowseMode(BrowseMode::cookbooks);
    s.settle();
    // Taken after the switch to cookbooks has settled, so that only opening and closing the page
    // can change the count: nothing on opening, one reload on return.
    const int asked = s.feedRequests().size();
    const QRect card = screen.feedView()->cardRectOf(0);
    QTest::mouseClick(screen.feedView()->viewport(), Qt::LeftButton, {}, card.center());
    EXPECT_EQ(s.router.currentLocation(), QStringLiteral("/community/") + screen.controller().cookbooks().at(0).id);
    EXPECT_EQ(s.feedRequests().size(), asked);
    s.router.back();
    s.settle();
    EXPECT_EQ(s.feedRequests().size(), asked + 1);
}

TEST(CommunityScreen, KeepsLaterEntriesVisibleButDisabledUntilTheirHandlersCome)
{
    CommunityOverFake s;
    s.seed(4, 2);
    CommunityScreen& screen = s.open(1280);
    EXPECT_TRUE(screen.tagsButton()->isVisible());
    EXPECT_EQ(screen.tagsButton()->toolTip(), QStringLiteral("Not available in this version yet"));
    EXPECT_EQ(screen.myPublicationsButton()->toolTip(), QStringLiteral("Not available in this version yet"));
    // The button follows its handler: disabled while there is none, enabled as soon as one is set.
    EXPECT_FALSE(screen.publishButton()->isEnabled());
    int published = 0;
    screen.setPublishHandler([&] { ++published; });
    ASSERT_TRUE(screen.publishButton()->isEnabled());
    QTest::mouseClick(screen.publishButton(), Qt::LeftButton);
    EXPECT_EQ(published, 1);
    // A card's tap and its save button do nothing until the recipe pages come.
    CommunityFeedView* view = screen.feedView();
    const QRect card = view->cardRectOf(0);
    // Near the top left corner of the card, well away from the save button, so the tap means the
    // card itself. Without a handler it must leave the location as it was.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, card.topLeft() + QPoint(20, 20));
    EXPECT_EQ(s.router.currentLocation(), QStringLiteral("/community"));
    std::optional<QString> opened;
    screen.setRecipeOpenHandler([&](const CommunityRecipeFeedItem& item) { opened = item.id; });
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, card.topLeft() + QPoint(20, 20));
    EXPECT_EQ(opened, screen.controller().recipes().at(0).id);
    // The save button is the card's own target, and a save shows on the card.
    std::optional<QString> saved;
    screen.setRecipeSaveHandler([&](const CommunityRecipeFeedItem& item) { saved = item.id; });
    const QRect save = view->cardRectOf(1);
    // The picture is width / 1.5 high, and the save button is hit 32 px in from its right and
    // bottom edges. For a card 300 px wide that is the point (268, 168) from the card's corner.
    const CommunityFeedDelegate::Hit hit = view->hitAt(save.topLeft() + QPoint(save.width() - 32, int(save.width() / 1.5) - 32));
    EXPECT_EQ(hit.part, CommunityFeedDelegate::Part::save);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, save.topLeft() + QPoint(save.width() - 32, int(save.width() / 1.5) - 32));
    // Also guards the dereference of saved further down, since an optional that was never set does
    // not equal an id.
    ASSERT_EQ(saved, screen.controller().recipes().at(1).id);
    // Still the first recipe, so tapping save on the second card did not open that card as well.
    EXPECT_EQ(opened, screen.controller().recipes().at(0).id);
    screen.controller().markSaved(*saved);
    EXPECT_TRUE(screen.controller().savedRecipeIds().contains(*saved));
}

TEST(CommunityScreen, ShowsActiveFiltersWithTheCuratedLabelsAndRemovesThem)
{
    CommunityOverFake s;
    CommunityScreen& screen = s.open(1280);
    // Two tags and the image filter make three chips and a badge of 3. The image chip comes first,
    // then the tags in their own order; a tag without a curated label is shown as it was entered.
    screen.controller().setFilters({QStringLiteral("budget"), QStringLiteral("my-own")}, true);
    s.settle();
    const QList<ActiveFilterChip*> chips = screen.filterChips();
    ASSERT_EQ(chips.size(), 3);
    EXPECT_EQ(chips[0]->label(), QStringLiteral("Has images"));
    EXPECT_EQ(chips[1]->label(), QStringLiteral("💰 Budget Friendly"));
    EXPECT_EQ(chips[2]->label(), QStringLiteral("my-own"));
    EXPECT_EQ(screen.filterBadge()->text(), QStringLiteral("3"));
    EXPECT_TRUE(screen.filterBadge()->isVisible());
    // Aims at the close mark inside the chip rather than at its middle. Only that tag may go; the
    // other tag and the image filter must still be in the next request.
    QTest::mouseClick(chips[1], Qt::LeftButton, {}, chips[1]->closeRect().center().toPoint());
    s.settle();
    EXPECT_EQ(screen.controller().selectedTags(), QStringList{QStringLiteral("my-own")});
    EXPECT_TRUE(s.feedRequests().last().endsWith(u"&tags=my-own&hasImages=1"));
}

TEST(CommunityScreen, RemembersTheViewModeAndShowsTheEmptyStates)
{
    CommunityOverFake s;
    (void)s.preferences.write(PreferenceChange::set(QStringLiteral("community_view_mode"), QStringLiteral("list")));
    // Opened after the preference is written, so the stored list mode is in force from the start.
    // Nothing is seeded, so the feed is empty and the empty state is there to inspect.
    CommunityScreen& screen = s.open(1280);
    EXPECT_EQ(screen.controller().viewMode(), CommunityFeedController::ViewMode::list);
    ASSERT_NE(screen.emptyState(), nullptr);
    EXPECT_EQ(screen.emptyState()->titleLabel()->text(), QStringLiteral("No community recipes yet"));
    QTest::mouseClick(screen.viewButton(), Qt::LeftButton);
    EXPECT_EQ(screen.controller().viewMode(), CommunityFeedController::ViewMode::grid);
    // The switch is stored at once, without waiting for the screen to close.
    EXPECT_EQ(s.preferences.readString(QStringLiteral("community_view_mode")).value, QStringLiteral("grid"));
    screen.controller().setBrowseMode(BrowseMode::cookbooks);
    screen.controller().submitQuery(QStringLiteral("nothing"));
    s.settle();
    EXPECT_EQ(screen.emptyState()->titleLabel()->text(), QStringLiteral("No results for \"nothing\""));
    ASSERT_NE(screen.emptyState()->actionButton(), nullptr);
    // The action has to clear both the controller's query and the text in the search field. If
    // only one were cleared, the field would show a search that is not applied, or the other way
    // round.
    QTest::mouseClick(screen.emptyState()->actionButton(), Qt::LeftButton);
    s.settle();
    EXPECT_TRUE(screen.controller().query().isEmpty());
    EXPECT_TRUE(screen.searchField()->text().isEmpty());
    EXPECT_EQ(screen.emptyState()->titleLabel()->text(), QStringLiteral("No cookbooks yet"));
    screen.controller().submitQuery(QStringLiteral("<b>bold</b>"));
    s.settle();
    // QLabel detects rich text by itself unless told otherwise, so a query with tags would be
    // drawn in bold instead of being shown as typed.
    EXPECT_EQ(screen.emptyState()->titleLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(screen.emptyState()->titleLabel()->text(), QStringLiteral("No results for \"<b>bold</b>\""));
}

} // namespace quillmere

namespace quillmere {

namespace community_screen_test {

// One screenshot setup. The name ends up in the picture's file name, as in
// community_recipe_grid_390_light, so it must be unique among the cases or pictures overwrite each
// other.
struct ShotCase {
    const char* name;
    int width;
    Brightness brightness;
};

// Under the application's own theme and style sheet, as the app shows the screen.
class CommunityScreenShots : public test::ThemedTest, public testing::WithParamInterface<ShotCase> {};

// Opens the screen as a moderator who follows two creators, with pictures, and waits for them.
void openForShots(CommunityOverFake& s, const ShotCase& shot)
{
    // A failed ASSERT leaves only this helper, not the test that called it; the test is still
    // marked as failed.
    ASSERT_TRUE(s.signIn("admin"));
    s.seed(36, 14, true);
    test::FakePublication waiting;
    waiting.status = QStringLiteral("pending_review");
    s.account.fake.community().add(waiting);
    s.account.fake.community().follow(QStringLiteral("admin"), QStringLiteral("u1"));
    s.account.fake.community().follow(QStringLiteral("admin"), QStringLiteral("u2"));
    s.open(shot.width, shot.brightness);
    // The creators and the badge load beside the feed, and a picture taken too early would lack
    // them or vary from run to run.
    ASSERT_TRUE(test::waitUntil([&] { return s.screen->rail()->creators().has_value() && s.screen->title()->isCountShown(); }));
}

void waitForPictures(CommunityOverFake& s)
{
    s.settle();
    // repaint() draws at once instead of queuing the work, so pictures first asked for while
    // painting are already counted as loading when the wait below begins.
    s.screen->feedView()->viewport()->repaint();
    EXPECT_TRUE(test::waitUntil([&] { return s.screen->feedView()->pictures().loadingCount() == 0; }));
    QCoreApplication::processEvents();
}

void shoot(CommunityOverFake& s, const ShotCase& shot, const char* what)
{
    waitForPictures(s);
    // An empty result means that no picture was saved, which fails the test without stopping the
    // remaining shots.
    EXPECT_FALSE(test::saveScreenshot(s.window.get(),
        QStringLiteral("community_%1_%2").arg(QString::fromLatin1(what), QString::fromLatin1(shot.name))).isEmpty());
}

} // namespace community_screen_test

TEST_P(CommunityScreenShots, ShowsEachFeedAndState)
{
    const ShotCase& shot = GetParam();
    // Applied before the window is built, and matched to the brightness passed to it, so style
    // sheet and window agree.
    apply(AppColorTheme::quillmere, shot.brightness == Brightness::dark ? ThemeMode::dark : ThemeMode::light);
    CommunityOverFake s;
    openForShots(s, shot);
    CommunityFeedController& c = s.controller();
    // Passes through a state with several tags, unknown one included, before the filters are
    // replaced. The first picture then shows the image filter alone, with no chips left over from
    // the tags.
    c.setFilters({QStringLiteral("vegan"), QStringLiteral("soups"), QStringLiteral("my-own")}, false);
    s.settle();
    c.setFilters({}, true);
    s.settle();
    shoot(s, shot, "recipe_grid");
    c.toggleViewMode();
    shoot(s, shot, "recipe_list");
    // Two changes without a pause start two loads. The settling inside shoot() and the dropping of
    // overtaken answers ensure that the picture shows the later one.
    c.setFilters({QStringLiteral("vegan")}, true);
    c.setBrowseMode(BrowseMode::cookbooks);
    shoot(s, shot, "cookbook_grid_filtered");
    c.setFilters({}, false);
    c.submitQuery(QStringLiteral("no such thing"));
    shoot(s, shot, "cookbooks_empty");
    c.setBrowseMode(BrowseMode::recipes);
    shoot(s, shot, "recipes_empty");
}

// The widths cover the layouts on each side of 600 and 900: 390 with the floating button, 700 with
// publish in the bar, 1280 and 1920 with the wide header. Each is taken in light and dark, eight
// runs in total.
INSTANTIATE_TEST_SUITE_P(CommunityScreen, CommunityScreenShots,
    testing::Values(ShotCase{"390_light", 390, Brightness::light}, ShotCase{"390_dark", 390, Brightness::dark},
        ShotCase{"700_light", 700, Brightness::light}, ShotCase{"700_dark", 700, Brightness::dark},
        ShotCase{"1280_light", 1280, Brightness::light}, ShotCase{"1280_dark", 1280, Brightness::dark},
        ShotCase{"1920_light", 1920, Brightness::light}, ShotCase{"1920_dark", 1920, Brightness::dark}),
    test::ParamName());

} // namespace quillmere
