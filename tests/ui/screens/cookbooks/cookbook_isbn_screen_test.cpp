/*
 * Drives the page that adds a cookbook by ISBN through the real shell, database and HTTP client,
 * with two loopback servers standing in for the catalogues. The fixture registers its own builder
 * for the page, so a test sets the server answers and the deadline first, then opens the page,
 * types or passes an ISBN and waits for the page to reach a stage. Results are checked from three
 * sides: the page's widgets, the requests the servers counted, and the rows read back from the
 * database. Waiting is done by polling, because look-ups and writes finish asynchronously.
 */
#include "../../shell_fixture.h"

#include "database/cookbook_dao.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "router/route_table.h"
#include "services/import/lookup/catalogue_settings.h"
#include "services/import/lookup/isbn_lookup_service.h"
#include "support/await_task.h"
#include "support/loopback_http_server.h"
#include "support/param_name.h"
#include "support/screenshot.h"
#include "ui/screens/cookbooks/book_cover_view.h"
#include "ui/screens/cookbooks/cookbook_isbn_screen.h"
#include "ui/widgets/notice_box.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/cross_fade_stack.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVariantAnimation>

namespace quillmere::test {

namespace cookbook_isbn_screen_test {

using Screen = quillmere::CookbookIsbnScreen;
using Stage = quillmere::CookbookIsbnScreen::Stage;

// The last digit is a check digit: the first twelve, weighted 1 and 3 in turn, sum to 93, so 7
// completes 100. Tests that need an invalid ISBN change that 7 to 8.
const QString kIsbn = QStringLiteral("9780306406157");

// Wraps one book object under the key of kIsbn, so the answer counts as a hit just for a look-up
// of that ISBN.
QByteArray openLibraryBook(const char* book)
{
    return QByteArray("{\"ISBN:9780306406157\": ") + book + "}";
}

// The ISBN page in the shell over a real library file, asking two loopback catalogues through
// the app's HTTP client; opening the import sheet is recorded.
class CookbookIsbnScreenTest : public ShellTest {
protected:
    // The context takes both ports when it is built. The servers are members of the fixture, so
    // they are constructed before SetUp starts.
    void makeContext() override
    {
        m_context = makeTestContext(m_dir, kNowMs, {m_openLibrary.port(), m_googleBooks.port()});
    }

    void SetUp() override
    {
        ShellTest::SetUp();
        // All of the app's pages are registered first; the registration of CookbookAddBook further
        // down then replaces the app's builder for that one route. Swapping the two would bring
        // the app's builder back.
        registerScreens(m_pages, *m_context);
        BuildSettings build;
        build.openLibraryBaseUrl = m_openLibrary.baseUrl().toString();
        build.googleBooksBaseUrl = m_googleBooks.baseUrl().toString();
        m_settings = CatalogueSettings::fromBuildSettings(build);
        // Long enough for the delayed answers of 300, 400 and 800 ms in the tests below to arrive
        // in time; the failure cases shorten it.
        m_settings.deadline = std::chrono::milliseconds(1500);
        // Both catalogues start out answering that they know no book, so a test sets just the
        // answers it cares about.
        notFound();
        // The builder runs when the route is opened, not here, so a test can still change
        // m_settings up to its call of openIsbn.
        m_pages.registerPage(Route::CookbookAddBook, [this](const RouteMatch& match, const QVariant&, QWidget* parent) {
            CookbookIsbnServices services;
            HttpClient* http = &m_context->http();
            // The look-up captures a copy of the settings and a plain client pointer, so a page
            // that is already open keeps the deadline it was built with.
            const CatalogueSettings settings = m_settings;
            services.lookupBook = [http, settings](QString isbn) {
                return IsbnLookupService::lookup(*http, settings, std::move(isbn));
            };
            // Stands in for the import sheet: the id is noted in m_imports and no sheet opens.
            services.openImport = [this](QWidget*, QString cookbookId) { m_imports.append(cookbookId); };
            // A route without the isbn parameter gives a null string, which opens the empty entry
            // stage.
            return new Screen(*m_context, services, match.query(QStringLiteral("isbn")).value_or(QString()), parent);
        });
        // The current toast is reached through static functions, so one left from before could be
        // read by toastText as this test's own.
        AppSnackbar::dismiss();
    }

    void TearDown() override
    {
        // The toast goes before the base class tears the shell down.
        AppSnackbar::dismiss();
        ShellTest::TearDown();
    }

    // An empty object from the first catalogue and zero items from the second are ordinary
    // successful answers, unlike the failures in CatalogueFailures. Tests may call this again
    // midway to make a known book unknown.
    void notFound()
    {
        m_openLibrary.on("GET", u"/api/books", HttpResponse::json("{}"));
        m_googleBooks.on("GET", u"/books/v1/volumes", HttpResponse::json(R"({"totalItems": 0})"));
    }

    // Opens the page on top of the cookbooks page, so going back has somewhere to land. A null
    // isbn leaves the parameter out of the route, while a text, even an empty one, is passed on.
    // The result can be null after a failed expectation, so callers assert on it before use.
    Screen* openIsbn(const QString& isbn = {}, int width = 1280)
    {
        m_window->resize(width, 900);
        go(routeLocation(Route::Cookbooks));
        // The page of an earlier opening goes first, so the one found is the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<QPair<QString, QString>> query;
        if (!isbn.isNull())
            query.append({QStringLiteral("isbn"), isbn});
        m_router.push(routeLocation(Route::CookbookAddBook, {}, query));
        settle();
        auto* screen = m_window->findChild<Screen*>();
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // Gives false when the stage is not reached before waitUntil gives up, so callers wrap it in
    // ASSERT_TRUE.
    bool waitForStage(Screen* screen, Stage stage)
    {
        return waitUntil([&] { return screen->stage() == stage; });
    }

    // Types and looks up, as a user would, and waits for the details.
    void lookUp(Screen* screen, const QString& typed)
    {
        // Key clicks add to what the field already holds, so the field has to be empty when this
        // is called.
        QTest::keyClicks(screen->isbnField(), typed);
        QTest::mouseClick(screen->lookUpButton(), Qt::LeftButton);
        // A failed assertion here leaves just this helper; the calling test runs on into its own
        // checks.
        ASSERT_TRUE(waitForStage(screen, Stage::details));
        settle();
    }

    // Writes the row directly, past the page. A deleted cookbook stays in the table with its
    // deletedAt set, which is what the duplicate rule has to see through.
    void addCookbook(const QString& id, const QString& name, std::optional<QString> description, bool deleted = false)
    {
        auto row = CookbooksCompanion::insert(id, name);
        row.description = std::move(description);
        if (deleted)
            row.deletedAt = std::optional(QDateTime::fromMSecsSinceEpoch(kNowMs));
        static_cast<void>(await(m_context->database().cookbookDao().insertCookbook(row)));
    }

    // Tests compare the size before and after an action instead of expecting a fixed number, since
    // the library does not start empty.
    QList<Cookbook> cookbooks() { return await(m_context->database().cookbookDao().getAllCookbooks()); }

    // Reads the new cookbook back from the database, so the checks see what was stored and not
    // what the page believes it stored. Empty until the page has an added id.
    std::optional<Cookbook> added(const Screen* screen)
    {
        if (!screen->addedCookbookId())
            return std::nullopt;
        return await(m_context->database().cookbookDao().getCookbookById(*screen->addedCookbookId()));
    }

    // Empty when no toast is showing.
    QString toastText() const
    {
        SnackbarToast* toast = AppSnackbar::current();
        return toast ? toast->message() : QString();
    }

    // Each server counts its own requests, which lets a test tell whether the second catalogue was
    // asked at all.
    LoopbackHttpServer m_openLibrary;
    LoopbackHttpServer m_googleBooks;
    CatalogueSettings m_settings;
    // The cookbook ids the page handed to the import sheet, in order.
    QStringList m_imports;
};

// The suite bears the page's own name and so hides quillmere::CookbookIsbnScreen inside this
// namespace. The Screen and Stage aliases above keep the page class within reach.
class CookbookIsbnScreen : public CookbookIsbnScreenTest {};

TEST_F(CookbookIsbnScreen, OpensOnTheEntryWithTheBookAndTheFieldFocused)
{
    Screen* screen = openIsbn();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->stage(), Stage::entry);
    EXPECT_EQ(screen->titleLabel()->text(), "Add a cookbook by barcode");
    EXPECT_EQ(screen->isbnField()->placeholderText(), "978-0-00-000000-0");
    // Focus may arrive some events after the page is shown, so it is waited for.
    EXPECT_TRUE(waitUntil([&] { return screen->isbnField()->hasFocus(); }));
    EXPECT_NE(screen->findChild<QLabel*>(QStringLiteral("isbnEntryBook")), nullptr);
    // The window is 1280 wide here, so this checks that the content is capped and does not simply
    // fill the window.
    EXPECT_LE(screen->stages()->width(), Screen::kMaxWidth);
    EXPECT_EQ(m_openLibrary.requestCount(), 0);
}

TEST_F(CookbookIsbnScreen, AFoundBookWithACoverBecomesTheCookbookAsTyped)
{
    // The cover address is given as http on purpose: the page is expected to show and store it as
    // https.
    const QByteArray book = openLibraryBook(R"({"title": "Salt", "authors": [{"name": "Ann Apple"}, {"name": "Bo Bean"}],
        "publishers": [{"name": "Acme"}], "publish_date": "2004", "number_of_pages": 320,
        "cover": {"large": "http://127.0.0.1:9/covers/l.jpg"}})");
    m_openLibrary.on("GET", u"/api/books", HttpResponse::json(book));
    // Taken before the page opens, to compare with the selection after adding.
    const std::optional<QString> selected = m_context->cookbooks().selectedCookbookId().value();
    Screen* screen = openIsbn();
    ASSERT_NE(screen, nullptr);
    lookUp(screen, QStringLiteral("978-0-306-40615-7"));
    // Open Library knew the book, so the second catalogue is not asked.
    EXPECT_EQ(m_googleBooks.requestCount(), 0);
    ASSERT_TRUE(screen->book());
    EXPECT_FALSE(screen->notFoundNotice()->isVisible());
    EXPECT_FALSE(screen->alreadyAddedNotice()->isVisible());
    EXPECT_EQ(screen->titleField()->text(), "Salt");
    EXPECT_EQ(screen->authorField()->text(), "Ann Apple, Bo Bean");
    // The facts line carries the page count; the stored description further down leaves it out.
    EXPECT_EQ(screen->factsLine()->text(), "Acme · 2004 · 320 pages · ISBN 9780306406157");
    EXPECT_EQ(screen->detailsCover()->coverUrl(), "https://127.0.0.1:9/covers/l.jpg");
    EXPECT_TRUE(screen->addButton()->isVisible());
    EXPECT_TRUE(screen->addButton()->isEnabled());
    EXPECT_FALSE(screen->openExistingButton()->isVisible());

    // The record is what the fields say now: the authors split at commas, empty parts dropped.
    screen->titleField()->setText(QStringLiteral("  Salt, Fat  "));
    // Splitting at commas gives "Ann Apple", an empty part, "Cleo Corn" and another empty part;
    // two names remain for the "By" line.
    screen->authorField()->setText(QStringLiteral("Ann Apple, , Cleo Corn,"));
    QTest::mouseClick(screen->addButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForStage(screen, Stage::added));
    const std::optional<Cookbook> made = added(screen);
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->id.startsWith("cookbook_"));
    // The spaces around the typed title are trimmed, while the comma inside stays: it separates
    // authors, not titles.
    EXPECT_EQ(made->name, "Salt, Fat");
    // One line each for the authors, for publisher and year, and for the ISBN. The ISBN line is
    // what a later look-up uses to recognise the book as already added.
    EXPECT_EQ(made->description, "By Ann Apple, Cleo Corn\nAcme · 2004\nISBN 9780306406157");
    EXPECT_EQ(made->imagePath, "https://127.0.0.1:9/covers/l.jpg");
    EXPECT_FALSE(made->deletedAt);
    EXPECT_FALSE(made->sharedOwnerId);
    // Adding selects nothing.
    EXPECT_EQ(m_context->cookbooks().selectedCookbookId().value(), selected);
    EXPECT_EQ(screen->addedCover()->coverUrl(), "https://127.0.0.1:9/covers/l.jpg");
}

TEST_F(CookbookIsbnScreen, ABookWithoutPublisherAndYearGivesTwoLines)
{
    // The first catalogue has nothing, so this book comes from the second one.
    m_openLibrary.on("GET", u"/api/books", HttpResponse::json("{}"));
    m_googleBooks.on("GET", u"/books/v1/volumes",
        HttpResponse::json(R"({"items": [{"volumeInfo": {"title": "Plain Food", "authors": ["Dee Dill"]}}]})"));
    Screen* screen = openIsbn();
    ASSERT_NE(screen, nullptr);
    lookUp(screen, kIsbn);
    // Missing publisher, year and page count drop out together with their separators.
    EXPECT_EQ(screen->factsLine()->text(), "ISBN 9780306406157");
    EXPECT_EQ(screen->authorField()->text(), "Dee Dill");
    QTest::mouseClick(screen->addButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForStage(screen, Stage::added));
    const std::optional<Cookbook> made = added(screen);
    ASSERT_TRUE(made);
    // With neither publisher nor year the middle line is left out instead of staying blank.
    EXPECT_EQ(made->description, "By Dee Dill\nISBN 9780306406157");
    // No cover in the answer means no image path at all.
    EXPECT_FALSE(made->imagePath);
}

TEST_F(CookbookIsbnScreen, NotFoundStartsEmptyAndTheButtonFollowsTheTitle)
{
    Screen* screen = openIsbn();
    ASSERT_NE(screen, nullptr);
    lookUp(screen, kIsbn);
    EXPECT_FALSE(screen->book());
    EXPECT_TRUE(screen->notFoundNotice()->isVisible());
    EXPECT_EQ(screen->notFoundNotice()->textLabel()->text(),
        "We couldn't find this book in the catalogues. Fill in the details and we'll add it anyway.");
    EXPECT_TRUE(screen->titleField()->text().isEmpty());
    EXPECT_TRUE(screen->authorField()->text().isEmpty());
    EXPECT_FALSE(screen->addButton()->isEnabled());
    EXPECT_FALSE(screen->detailsCover()->showsPicture());
    // Spaces alone do not count as a title.
    QTest::keyClicks(screen->titleField(), QStringLiteral("  "));
    EXPECT_FALSE(screen->addButton()->isEnabled());
    QTest::keyClicks(screen->titleField(), QStringLiteral("Grandma's Book"));
    EXPECT_TRUE(screen->addButton()->isEnabled());
    screen->titleField()->clear();
    EXPECT_FALSE(screen->addButton()->isEnabled());
    // Calls add directly, past the disabled button: it has to refuse an empty title by itself, or
    // a nameless cookbook would be written.
    screen->add();
    settle();
    EXPECT_EQ(screen->stage(), Stage::details);
    QTest::keyClicks(screen->titleField(), QStringLiteral("Grandma's Book"));
    QTest::mouseClick(screen->addButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForStage(screen, Stage::added));
    const std::optional<Cookbook> made = added(screen);
    ASSERT_TRUE(made);
    // Without authors no "By" line.
    EXPECT_EQ(made->description, "ISBN 9780306406157");
}

// One way for a catalogue to let the user down; both servers give the same answer.
struct FailureCase {
    const char* name;
    HttpResponse answer;
};

// Parameterised tests need their own class, so the plain tests above stay free of a parameter.
class CatalogueFailures : public CookbookIsbnScreenTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CatalogueFailures, CountAsNotFound)
{
    // Set before openIsbn, because the page's builder copies the settings when it runs.
    m_settings.deadline = std::chrono::milliseconds(300);
    m_openLibrary.on("GET", u"/api/books", GetParam().answer);
    m_googleBooks.on("GET", u"/books/v1/volumes", GetParam().answer);
    Screen* screen = openIsbn();
    ASSERT_NE(screen, nullptr);
    lookUp(screen, kIsbn);
    EXPECT_FALSE(screen->book());
    EXPECT_TRUE(screen->notFoundNotice()->isVisible());
    // A failing catalogue must not block the user: the book can still be added by hand.
    EXPECT_TRUE(screen->addButton()->isVisible());
}

// The late answer is a valid book, held back 1500 ms against a deadline of 300 ms, so it is the
// deadline that makes it count as not found. The other three fail by their content or status.
INSTANTIATE_TEST_SUITE_P(CookbookIsbnScreen, CatalogueFailures, ::testing::Values(
    FailureCase{"PastAShortDeadline", HttpResponse::json(openLibraryBook(R"({"title": "Late"})")).withDelay(1500)},
    FailureCase{"Garbage", HttpResponse::failing(HttpFailure::Garbage)},
    FailureCase{"NotJson", HttpResponse::text("<html>busy</html>")},
    FailureCase{"ServerError", HttpResponse::json("{}", 500)}),
    ParamName());

TEST_F(CookbookIsbnScreen, TypedFormsOfOneIsbnAskForItsIsbn13)
{
    // Covers hyphens, spaces, a lower-case x and the ten-digit form. For 080442957x the check
    // character is dropped and 978 put in front; the twelve digits then sum to 117 with weights 1
    // and 3, so the new check digit is 3.
    const struct {
        const char* typed;
        const char* isbn13;
    } cases[] = {
        {"0-8044-2957-X", "9780804429573"},
        {"080442957x", "9780804429573"},
        {"978 0-306 40615 7", "9780306406157"},
        {"0306406152", "9780306406157"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The servers live as long as the test, so earlier requests are cleared to let each case
        // expect exactly one.
        m_openLibrary.clearRequests();
        Screen* screen = openIsbn();
        ASSERT_NE(screen, nullptr);
        lookUp(screen, QString::fromLatin1(c.typed));
        EXPECT_EQ(screen->isbn(), QString::fromLatin1(c.isbn13));
        ASSERT_EQ(m_openLibrary.requestCount(), 1);
        // The catalogue is asked for the 13-digit form, whatever was typed.
        EXPECT_EQ(m_openLibrary.requests().constFirst().queryItem(u"bibkeys"), QStringLiteral("ISBN:") + QLatin1String(c.isbn13));
        // No book is found in these cases, yet the facts line still shows the ISBN.
        EXPECT_TRUE(screen->factsLine()->text().endsWith(QStringLiteral("ISBN ") + QLatin1String(c.isbn13)));
    }
}

TEST_F(CookbookIsbnScreen, AnInvalidIsbnShowsTheErrorUntilTypingAndAsksNobody)
{
    Screen* screen = openIsbn();
    ASSERT_NE(screen, nullptr);
    // In turn: nothing, a wrong 13-digit check digit, a wrong 10-digit one (2 would be right), a
    // 13-digit barcode whose check digit fits but which lacks the 978 or 979 prefix of books, and
    // plain letters.
    for (const char* typed : {"", "9780306406158", "0-306-40615-3", "4006381333931", "cookbook"}) {
        SCOPED_TRACE(typed);
        // setText replaces the text, including the "9" typed at the end of the round before.
        screen->isbnField()->setText(QString::fromLatin1(typed));
        QTest::mouseClick(screen->lookUpButton(), Qt::LeftButton);
        settle();
        EXPECT_EQ(screen->stage(), Stage::entry);
        EXPECT_TRUE(screen->isbnError()->isVisible());
        EXPECT_EQ(screen->isbnError()->text(),
            "That doesn't look like a valid ISBN. Check the 10 or 13 digits and try again.");
        // Typing clears it.
        QTest::keyClicks(screen->isbnField(), QStringLiteral("9"));
        EXPECT_FALSE(screen->isbnError()->isVisible());
    }
    // Submitting the field looks up as the button does.
    screen->isbnField()->setText(QStringLiteral("123"));
    QTest::keyClick(screen->isbnField(), Qt::Key_Return);
    EXPECT_TRUE(screen->isbnError()->isVisible());
    // The sum over both servers shows that no invalid input reached a catalogue.
    EXPECT_EQ(m_openLibrary.requestCount() + m_googleBooks.requestCount(), 0);
}

TEST_F(CookbookIsbnScreen, AnInvalidIsbnParameterOpensTheEntryWithTheTextAndTheError)
{
    // The check digit is wrong: 7 would be right.
    Screen* screen = openIsbn(QStringLiteral("978-0-306-40615-8"));
    ASSERT_NE(screen, nullptr);
    settle();
    EXPECT_EQ(screen->stage(), Stage::entry);
    EXPECT_EQ(screen->isbnField()->text(), "978-0-306-40615-8");
    EXPECT_TRUE(screen->isbnError()->isVisible());
    EXPECT_EQ(m_openLibrary.requestCount(), 0);
}

TEST_F(CookbookIsbnScreen, TheAppsOwnRouteBuildsThePageWithItsParameter)
{
    // The registry's builder, as the barcode scanner's hand-over reaches it.
    registerScreens(m_pages, *m_context);
    // Too short for an ISBN, so the page stops at the error and the test needs no catalogue
    // answer.
    Screen* screen = openIsbn(QStringLiteral("12345"));
    ASSERT_NE(screen, nullptr);
    settle();
    EXPECT_EQ(screen->isbnField()->text(), "12345");
    EXPECT_TRUE(screen->isbnError()->isVisible());
}

TEST_F(CookbookIsbnScreen, AnIsbnParameterIsLookedUpRightAfterTheFirstFrame)
{
    // The delay keeps the page in the looking-up stage long enough to be checked; 400 ms is still
    // well within the deadline.
    m_openLibrary.on("GET", u"/api/books", HttpResponse::json(openLibraryBook(R"({"title": "Salt"})")).withDelay(400));
    Screen* screen = openIsbn(QStringLiteral("0-306-40615-2"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->stage(), Stage::lookingUp);
    // The field keeps the text as it was passed, while the looking-up label shows the 13-digit
    // form.
    EXPECT_EQ(screen->isbnField()->text(), "0-306-40615-2");
    EXPECT_EQ(screen->lookingUpIsbnLabel()->text(), kIsbn);
    EXPECT_FALSE(screen->isbnField()->hasFocus());
    ASSERT_TRUE(waitForStage(screen, Stage::details));
    EXPECT_EQ(screen->titleField()->text(), "Salt");
}

TEST_F(CookbookIsbnScreen, ABookAlreadyInALiveCookbookOffersOnlyToOpenIt)
{
    // The page finds this cookbook by the ISBN line of its description; its name has nothing to do
    // with the match.
    addCookbook(QStringLiteral("cb_salt"), QStringLiteral("My Salt"), QStringLiteral("By Ann\nISBN 9780306406157"));
    Screen* screen = openIsbn();
    ASSERT_NE(screen, nullptr);
    lookUp(screen, kIsbn);
    ASSERT_TRUE(screen->existingCookbook());
    EXPECT_EQ(screen->existingCookbook()->id, "cb_salt");
    EXPECT_TRUE(screen->alreadyAddedNotice()->isVisible());
    EXPECT_EQ(screen->alreadyAddedNotice()->textLabel()->text(), "This book is already in your cookbooks.");
    // Not found in the catalogues: the title is the cookbook's name.
    EXPECT_TRUE(screen->notFoundNotice()->isVisible());
    EXPECT_EQ(screen->titleField()->text(), "My Salt");
    EXPECT_FALSE(screen->addButton()->isVisible());
    EXPECT_TRUE(screen->openExistingButton()->isVisible());
    // The catalogues are asked all the same.
    EXPECT_EQ(m_openLibrary.requestCount(), 1);

    // Opening an existing cookbook must not create another, so the size is compared afterwards.
    const qsizetype before = cookbooks().size();
    QTest::mouseClick(screen->openExistingButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(m_context->cookbooks().selectedCookbookId().value(), QStringLiteral("cb_salt"));
    EXPECT_EQ(m_shell->state().currentNavIndex.value(), 0);
    // Home replaces the whole stack: neither the ISBN page nor the cookbooks page is left below
    // it.
    EXPECT_EQ(m_router.stack().size(), 1);
    EXPECT_EQ(m_router.current().match->id(), Route::Home);
    EXPECT_EQ(cookbooks().size(), before);
}

TEST_F(CookbookIsbnScreen, TheDuplicateRuleCountsLiveCookbooksByTheirFirstIsbn)
{
    struct Case {
        const char* what;
        const char* description;
        bool deleted;
        bool counts;
    };
    // Each case is a stored description and whether it makes the looked-up ISBN a duplicate. In
    // the third, the first ISBN is 9780804429573, so the searched one on the next line is not
    // considered.
    const QList<Case> cases = {
        {"live, the ISBN line last", "By Ann\nAcme\nISBN 9780306406157", false, true},
        {"deleted", "ISBN 9780306406157", true, false},
        {"a second ISBN in the description", "ISBN 9780804429573\nISBN 9780306406157", false, false},
        {"the ISBN without its label", "9780306406157", false, false},
    };
    m_openLibrary.on("GET", u"/api/books", HttpResponse::json(openLibraryBook(R"({"title": "Salt"})")));
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The id takes n before it grows and the name takes it after, so the first case is cb_0
        // with the name "Book 1".
        const QString id = QStringLiteral("cb_%1").arg(n++);
        addCookbook(id, QStringLiteral("Book %1").arg(n), QString::fromUtf8(c.description), c.deleted);
        Screen* screen = openIsbn();
        ASSERT_NE(screen, nullptr);
        lookUp(screen, kIsbn);
        EXPECT_EQ(screen->existingCookbook().has_value(), c.counts);
        if (screen->existingCookbook())
            EXPECT_EQ(screen->existingCookbook()->id, id);
        EXPECT_EQ(screen->alreadyAddedNotice()->isVisible(), c.counts);
        // The found title wins over the cookbook's name.
        EXPECT_EQ(screen->titleField()->text(), "Salt");
        // Removed so that a match in the next case can come from that case's own cookbook alone.
        await(m_context->database().cookbookDao().deleteCookbook(id));
    }
}

TEST_F(CookbookIsbnScreen, AddingTwiceQuicklyMakesOneCookbook)
{
    m_openLibrary.on("GET", u"/api/books", HttpResponse::json(openLibraryBook(R"({"title": "Salt"})")));
    Screen* screen = openIsbn();
    ASSERT_NE(screen, nullptr);
    lookUp(screen, kIsbn);
    const qsizetype before = cookbooks().size();
    // The checks below run straight after the click, while the write is still under way.
    screen->addButton()->click();
    EXPECT_TRUE(screen->isAdding());
    EXPECT_FALSE(screen->addButton()->isEnabled());
    // The second call goes past the disabled button, so add itself has to ignore it while a write
    // is running.
    screen->add();
    ASSERT_TRUE(waitForStage(screen, Stage::added));
    EXPECT_EQ(cookbooks().size(), before + 1);
    EXPECT_FALSE(screen->isAdding());
}

TEST_F(CookbookIsbnScreen, AFailedWriteShowsTheErrorAndStaysOnTheDetails)
{
    m_openLibrary.on("GET", u"/api/books", HttpResponse::json(openLibraryBook(R"({"title": "Salt"})")));
    Screen* screen = openIsbn();
    ASSERT_NE(screen, nullptr);
    lookUp(screen, kIsbn);
    // Makes the database refuse each new cookbook through a trigger set on the same file. It is
    // created after the look-up, so just the write fails.
    RawSqlite(m_context->databasePath())
        .exec(QStringLiteral("CREATE TRIGGER refuse_cookbooks BEFORE INSERT ON cookbooks BEGIN SELECT RAISE(ABORT, 'disk is full'); END;"));
    QTest::mouseClick(screen->addButton(), Qt::LeftButton);
    // Waits for the write to end, not for a stage, since a failed write leaves the stage as it
    // was.
    ASSERT_TRUE(waitUntil([&] { return !screen->isAdding(); }));
    settle();
    // The trigger's own text stays in the log.
    EXPECT_EQ(toastText(), "Something went wrong: This change was refused, so nothing was saved.");
    EXPECT_EQ(screen->stage(), Stage::details);
    // The button works again, so the user can try once more without typing anything anew.
    EXPECT_TRUE(screen->addButton()->isEnabled());
    EXPECT_FALSE(screen->addedCookbookId());
}

TEST_F(CookbookIsbnScreen, TheAddedStageLeadsToRecipesTheCookbookOrAnotherBook)
{
    m_openLibrary.on("GET", u"/api/books", HttpResponse::json(openLibraryBook(R"({"title": "Salt"})")));
    Screen* screen = openIsbn();
    ASSERT_NE(screen, nullptr);
    lookUp(screen, kIsbn);
    QTest::mouseClick(screen->addButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForStage(screen, Stage::added));
    // Copied now, because scanning another book clears the page's added id.
    const QString id = *screen->addedCookbookId();

    QTest::mouseClick(screen->addRecipesButton(), Qt::LeftButton);
    EXPECT_EQ(m_imports, QStringList{id});
    // Adding alone selects nothing; going on to add recipes selects the new cookbook.
    EXPECT_EQ(m_context->cookbooks().selectedCookbookId().value(), id);

    // Scan another book: everything cleared, the entry again.
    QTest::mouseClick(screen->addedScanAnotherButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(screen->stage(), Stage::entry);
    EXPECT_TRUE(screen->isbnField()->text().isEmpty());
    EXPECT_TRUE(screen->titleField()->text().isEmpty());
    EXPECT_TRUE(screen->authorField()->text().isEmpty());
    EXPECT_FALSE(screen->isbn());
    EXPECT_FALSE(screen->book());
    EXPECT_FALSE(screen->existingCookbook());
    EXPECT_FALSE(screen->addedCookbookId());
    EXPECT_FALSE(screen->isbnError()->isVisible());

    // The same book again is now in the library; Open cookbook goes home with it selected.
    m_context->cookbooks().selectedCookbookId().set(QStringLiteral("starter"));
    // Selection and navigation index are moved away first, so the checks at the end can tell that
    // opening the cookbook set them.
    m_shell->state().currentNavIndex.set(2);
    lookUp(screen, kIsbn);
    ASSERT_TRUE(screen->existingCookbook());
    EXPECT_EQ(screen->existingCookbook()->id, id);
    // The details stage has its own way back to the entry, and it must forget the existing
    // cookbook as well.
    QTest::mouseClick(screen->detailsScanAnotherButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(screen->stage(), Stage::entry);
    EXPECT_FALSE(screen->existingCookbook());
    lookUp(screen, kIsbn);
    QTest::mouseClick(screen->openExistingButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(m_context->cookbooks().selectedCookbookId().value(), id);
    EXPECT_EQ(m_shell->state().currentNavIndex.value(), 0);
    EXPECT_EQ(m_router.current().match->id(), Route::Home);
}

TEST_F(CookbookIsbnScreen, TheAddedStagesOpenCookbookGoesHomeWithIt)
{
    Screen* screen = openIsbn();
    ASSERT_NE(screen, nullptr);
    lookUp(screen, kIsbn);
    // The catalogues know no book here, so the title has to be typed before the button is enabled.
    QTest::keyClicks(screen->titleField(), QStringLiteral("Notes"));
    QTest::mouseClick(screen->addButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForStage(screen, Stage::added));
    const QString id = *screen->addedCookbookId();
    QTest::mouseClick(screen->openAddedButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(m_context->cookbooks().selectedCookbookId().value(), id);
    EXPECT_EQ(m_router.stack().size(), 1);
    EXPECT_EQ(m_router.current().match->id(), Route::Home);
}

TEST_F(CookbookIsbnScreen, StagesChangeWithAShortCrossFade)
{
    Screen* screen = openIsbn();
    ASSERT_NE(screen, nullptr);
    // Pins the duration, so changing the constant is a deliberate step.
    EXPECT_EQ(CrossFadeStack::kDurationMs, 200);
    QTest::keyClicks(screen->isbnField(), kIsbn);
    QTest::mouseClick(screen->lookUpButton(), Qt::LeftButton);
    // Checked right after the click without settling, as the fade lasts just 200 ms.
    EXPECT_TRUE(screen->stages()->isFading());
    EXPECT_EQ(screen->stages()->animation()->duration(), 200);
    ASSERT_TRUE(waitForStage(screen, Stage::details));
    EXPECT_TRUE(waitUntil([&] { return !screen->stages()->isFading(); }));
}

TEST_F(CookbookIsbnScreen, APageLeftDuringTheLookUpStopsQuietly)
{
    m_openLibrary.on("GET", u"/api/books", HttpResponse::json(openLibraryBook(R"({"title": "Salt"})")).withDelay(300));
    // With the ISBN as a parameter the look-up starts by itself.
    Screen* screen = openIsbn(kIsbn);
    ASSERT_NE(screen, nullptr);
    // Turns null once the page is destroyed, which is how the test knows the page is really gone.
    QPointer<Screen> page(screen);
    // Leaving before the request has arrived would not test a look-up in progress.
    ASSERT_TRUE(m_openLibrary.waitForRequests(1));
    m_router.back();
    // Deferred deletions are carried out now, so the page is gone before the answer comes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(page.isNull());
    // Outlasts the 300 ms delay, so the late answer arrives while no page is there to take it.
    QTest::qWait(500);
    settle();
    EXPECT_EQ(m_router.current().match->id(), Route::Cookbooks);
}

// Pictures of every stage in both themes at three widths, for review.
TEST_F(CookbookIsbnScreen, EveryStageInEveryThemeAndWidth)
{
    const QByteArray book = openLibraryBook(R"({"title": "Salt, Fat, Acid, Heat", "authors": [{"name": "Samin Nosrat"}],
        "publishers": [{"name": "Simon & Schuster"}], "publish_date": "2017", "number_of_pages": 480})");
    // Two themes, three widths and five pictures each make thirty screenshots.
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        for (const int width : {940, 1280, 1920}) {
            SCOPED_TRACE(width);
            // For example 1280_dark, which gives cookbook_isbn_entry_1280_dark for the entry
            // stage.
            const QString suffix = QStringLiteral("%1_%2").arg(width).arg(mode == ThemeMode::light ? "light" : "dark");
            const auto shoot = [&](Screen* screen, const char* stage) {
                // Jumps a running fade to its end, so no picture shows two stages mixed.
                if (screen->stages()->animation())
                    screen->stages()->animation()->setCurrentTime(CrossFadeStack::kDurationMs);
                settle();
                EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("cookbook_isbn_%1_%2").arg(stage, suffix)).isEmpty());
            };
            // Set again in each round, because the round before ended with the book unknown.
            m_openLibrary.on("GET", u"/api/books", HttpResponse::json(book));
            Screen* screen = openIsbn(QString(), width);
            ASSERT_NE(screen, nullptr);
            // An invalid ISBN, so that the entry is pictured with its error message.
            screen->isbnField()->setText(QStringLiteral("978-0-306-40615-8"));
            QTest::mouseClick(screen->lookUpButton(), Qt::LeftButton);
            shoot(screen, "entry");
            // Holds the answer back while the looking-up picture is taken, still inside the 1500
            // ms deadline.
            m_openLibrary.on("GET", u"/api/books", HttpResponse::json(book).withDelay(800));
            screen->isbnField()->setText(kIsbn);
            QTest::mouseClick(screen->lookUpButton(), Qt::LeftButton);
            shoot(screen, "looking_up");
            ASSERT_TRUE(waitForStage(screen, Stage::details));
            shoot(screen, "details");
            QTest::mouseClick(screen->addButton(), Qt::LeftButton);
            ASSERT_TRUE(waitForStage(screen, Stage::added));
            shoot(screen, "added");
            // The same book again: in the library, and not found this time.
            notFound();
            QTest::mouseClick(screen->addedScanAnotherButton(), Qt::LeftButton);
            lookUp(screen, kIsbn);
            shoot(screen, "details_already_added");
            // Empties the library down to the starter cookbook; otherwise the next round would
            // find the book already added and could not reach the added stage.
            for (const Cookbook& cookbook : cookbooks()) {
                if (cookbook.id != QLatin1String("starter"))
                    await(m_context->database().cookbookDao().deleteCookbook(cookbook.id));
            }
        }
    }
}

} // namespace cookbook_isbn_screen_test

} // namespace quillmere::test
