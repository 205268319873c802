// The page the grocery sign-in comes back to, against the fake service: which links make it
// ask the server at all, what each ending shows, what stays stored, the 2 s way on to the
// shopping list, and Try Again in a build without a grocery client.
#include <gtest/gtest.h>

#include "../../theme_fixture.h"

#include "router/app_router.h"
#include "router/navigation_guard.h"
#include "router/navigator_scope.h"
#include "services/shopping/grocery_service.h"
#include "support/account_harness.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/manual_ticker.h"
#include "support/param_name.h"
#include "support/screenshot.h"
#include "support/test_database.h"
#include "ui/screens/shopping/kroger_callback_screen.h"
#include "utils/build_settings.h"
#include "utils/clock.h"

#include <QPushButton>
#include <QUrlQuery>

using namespace quillmere;
using namespace quillmere::test;

namespace {

// Runs KrogerCallbackScreen on a GroceryService whose sign-in page and code exchange are answered
// by the harness's fake server. The constructor signs an app user in and attaches the router to a
// host widget. startedSignIn() makes the service begin a sign-in and returns the query the browser
// was sent back with, and open() builds the screen from such values with a hand-driven ticker.
// Both go through grocery(), so the screen meets the sign-in its own service started. Settings
// therefore have to be changed before the first call that reaches grocery().
class KrogerCallbackTest : public ThemedTest {
protected:
    KrogerCallbackTest()
    {
        m_settings.groceryClientId = QString::fromLatin1(FakeGroceryStore::kClientId);
        m_settings.groceryAuthorizeUrl = m_h.fake.url(QString::fromLatin1(FakeGroceryStore::kAuthorizePath)).toString();
        // Stands in for the browser: it fetches the authorize page with redirects left unfollowed,
        // because the Location header is itself the result wanted here. That address carries the
        // code and state, and the visit keeps it for startedSignIn().
        m_h.browser = [this](QUrl url, BrowserVisit& visit) -> QCoro::Task<void> {
            quillmere::HttpRequest page = quillmere::HttpRequest::get(url);
            page.redirects = HttpRedirectMode::Manual;
            const HttpResult answer = co_await m_h.http.sendToService(std::move(page));
            visit.redirectedTo = QUrl(QString::fromUtf8(answer.header("location")));
        };
        // The session has to be in place before initialize() runs, since that call is expected to
        // come back already signed in. The grocery service is built on this same auth object.
        m_h.saveSession(m_h.fake.mintToken(QStringLiteral("u1")), R"({"id":"u1","email":"ann@example.org"})");
        EXPECT_TRUE(await(m_h.auth->initialize()).isSignedIn());
        Navigator::attach(&m_host, m_router, m_guard);
        m_host.resize(390, 700);
    }

    GroceryService& grocery()
    {
        // Built on first use rather than in the constructor, so a test can still alter m_settings,
        // as the one without a client id does. Later calls return the same service, so a screen
        // shares it with the sign-in started before.
        if (!m_grocery)
            m_grocery = std::make_unique<GroceryService>(m_h.store, *m_h.auth, m_settings, *m_h.launcher, m_clock);
        return *m_grocery;
    }

    // The code and state of a sign-in this app started, as the browser brings them back.
    QUrlQuery startedSignIn()
    {
        // Three steps in fixed order: start the sign-in, let the browser visit finish, then read
        // the newest visit. Before finishBrowsing() returns, redirectedTo may still be empty and
        // the query would hold neither code nor state.
        EXPECT_TRUE(await(grocery().krogerStartOAuthLogin()));
        m_h.finishBrowsing();
        return QUrlQuery(m_h.visits.back().redirectedTo);
    }

    // Shows a new screen in the host and points m_ticker at its timer. Earlier screens are not
    // removed, so a test that opens several either deletes them or lets the host do it.
    KrogerCallbackScreen* open(KrogerCallbackScreen::Params params)
    {
        auto ticker = std::make_unique<ManualTicker>();
        // The raw pointer is taken before the unique_ptr is moved into the screen; afterwards the
        // local one is null. The screen owns the ticker from then on.
        m_ticker = ticker.get();
        auto* screen = new KrogerCallbackScreen(grocery(), std::move(params), std::move(ticker), &m_host);
        screen->resize(m_host.size());
        m_host.show();
        screen->show();
        return screen;
    }

    // Counts only the POSTs that trade a code for a token, so zero proves that a link was turned
    // down without asking the server.
    int exchanges() const { return m_h.fake.callCount("POST", u"/v1/grocery/kroger/exchange-code"); }
    std::optional<QString> stored(const char* key) { return await(m_h.store.read(QString::fromLatin1(key))).value; }

    AccountHarness m_h;
    BuildSettings m_settings;
    ManualClock m_clock{1'780'000'000'000};
    std::unique_ptr<GroceryService> m_grocery;
    AppRouter m_router{QStringLiteral("/kroger-callback")};
    NavigationGuard m_guard;
    // Declared after the service, router and guard, so it is destroyed before them. Screens still
    // parented to it thus go while the objects they use are alive.
    QWidget m_host;
    // Not owned: it points into the screen opened last, is null before the first open(), and must
    // not be used once that screen is deleted.
    ManualTicker* m_ticker = nullptr;
};

// One row describes a link, the server's set-up and the expected ending. For the link's values,
// nullopt means the parameter is absent, while "" means present but empty. The difference matters
// for the error: an empty one still counts as a denial, whereas an absent one lets the code be
// looked at.
struct CallbackCase {
    const char* name;
    std::optional<const char*> error;
    // "$" takes the started sign-in's code or state; absent when std::nullopt.
    std::optional<const char*> code;
    std::optional<const char*> state;
    // Has to be true in a row that uses "$", because the code and state are looked up in the query
    // of that sign-in, which stays empty otherwise.
    bool startFirst;
    int exchangeStatus; // 0 for the store's good answer
    bool requestSent;
    KrogerCallbackScreen::View view;
    const char* message;
    bool tokenStored;
};

// Adds the parameter to the plain fixture by a second base, so the TEST_F cases below can keep
// using KrogerCallbackTest without one.
class KrogerCallbackCases : public KrogerCallbackTest, public ::testing::WithParamInterface<CallbackCase> {};

TEST_P(KrogerCallbackCases, ShowsHowTheCallbackEnded)
{
    const CallbackCase& c = GetParam();
    QUrlQuery back;
    if (c.startFirst)
        back = startedSignIn();
    // The fault is set before the screen opens, so that it is already waiting when the exchange
    // request arrives. It names only the exchange path and leaves the rest of the fake server as
    // it was.
    if (c.exchangeStatus != 0) {
        FakeFault fault;
        fault.status = c.exchangeStatus;
        fault.body = R"({"error":"nope"})";
        m_h.fake.addFault("POST", QStringLiteral("/v1/grocery/kroger/exchange-code"), 0, fault);
    }
    // Turns a table value into a screen parameter: nullopt stays absent, "$" is replaced by the
    // real value, and other text passes unchanged. Full decoding matters because a state still
    // holding percent escapes would not equal the one the service stored.
    const auto pick = [&back](const std::optional<const char*>& value, const char* key) -> std::optional<QString> {
        if (!value)
            return std::nullopt;
        const QString text = QString::fromUtf8(*value);
        return text == u"$" ? back.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded) : text;
    };
    // Capturing starts before open(), since a refusal needs no server answer and could be logged
    // while the screen is being built.
    const LogCapture log;
    KrogerCallbackScreen* screen = open({pick(c.code, "code"), c.error ? std::optional(QString::fromUtf8(*c.error)) : std::nullopt,
        pick(c.state, "state")});
    ASSERT_TRUE(waitUntil([&] { return screen->view() != KrogerCallbackScreen::View::processing; }));
    EXPECT_EQ(exchanges(), c.requestSent ? 1 : 0);
    EXPECT_EQ(screen->view(), c.view);
    EXPECT_EQ(screen->messageText(), QString::fromUtf8(c.message));
    EXPECT_EQ(stored(GroceryService::kTokenKey).has_value(), c.tokenStored);
    // Three rows reach this check: the code nobody asked for, the one without a state and the one
    // with another state. Rows with an error or without a usable code end earlier with a message
    // of their own, so no refusal is expected in the log.
    if (c.code && !c.requestSent && !c.error && QString::fromUtf8(*c.code) != u"")
        EXPECT_TRUE(log.contains(u"[KrogerCallback] Refused")) << log.lines().join(u'\n').toStdString();
}

// The last two rows send the same valid code and state and differ only in the 401, which shows
// that a refused exchange stores no token. The other rows must fail without a request, including
// those where a sign-in was really started but the state is absent or different.
INSTANTIATE_TEST_SUITE_P(KrogerCallbackScreen, KrogerCallbackCases,
    ::testing::Values(
        CallbackCase{"errorWinsOverTheCode", "access_denied", "abc", std::nullopt, false, 0, false,
            KrogerCallbackScreen::View::failed, "Kroger login was denied: access_denied", false},
        CallbackCase{"emptyError", "", "abc", std::nullopt, false, 0, false, KrogerCallbackScreen::View::failed,
            "Kroger login was denied: ", false},
        CallbackCase{"emptyCode", std::nullopt, "", std::nullopt, false, 0, false, KrogerCallbackScreen::View::failed,
            "No authorization code received from Kroger.", false},
        CallbackCase{"noParameters", std::nullopt, std::nullopt, std::nullopt, false, 0, false,
            KrogerCallbackScreen::View::failed, "No authorization code received from Kroger.", false},
        CallbackCase{"aCodeNoSignInAskedFor", std::nullopt, "kroger-code-forged", std::nullopt, false, 0, false,
            KrogerCallbackScreen::View::failed, "Failed to connect Kroger. Please try again.", false},
        CallbackCase{"aCodeWithoutTheState", std::nullopt, "$", std::nullopt, true, 0, false,
            KrogerCallbackScreen::View::failed, "Failed to connect Kroger. Please try again.", false},
        CallbackCase{"aCodeWithAnotherState", std::nullopt, "$", "AAAAAAAAAAAAAAAAAAAAAA", true, 0, false,
            KrogerCallbackScreen::View::failed, "Failed to connect Kroger. Please try again.", false},
        CallbackCase{"theStartedSignIn", std::nullopt, "$", "$", true, 0, true, KrogerCallbackScreen::View::connected,
            "Kroger connected! You can now send items directly to your cart.", true},
        CallbackCase{"theServerRefuses", std::nullopt, "$", "$", true, 401, true, KrogerCallbackScreen::View::failed,
            "Failed to connect Kroger. Please try again.", false}),
    ParamName{});

TEST_F(KrogerCallbackTest, AnErrorFromTheLinkIsCutToAHundredCharactersOfPlainText)
{
    const QString long_ = QStringLiteral("<b>x</b>\n") + QString(200, u'e');
    KrogerCallbackScreen* screen = open({std::nullopt, long_, std::nullopt});
    const QString shown = screen->messageText();
    EXPECT_EQ(shown, QStringLiteral("Kroger login was denied: ") + KrogerCallbackScreen::shownError(long_));
    // The input has 9 + 200 = 209 characters; the first 100 are kept and one ellipsis is added,
    // which gives 101.
    EXPECT_EQ(KrogerCallbackScreen::shownError(long_).size(), 101);
    // The line break has become a space, while the tags are kept as typed. That is why the label's
    // format matters below: with rich text they would be rendered instead of shown.
    EXPECT_TRUE(KrogerCallbackScreen::shownError(long_).startsWith(u"<b>x</b> e"));
    const auto labels = screen->findChildren<QLabel*>(QStringLiteral("krogerMessage"));
    ASSERT_FALSE(labels.isEmpty());
    for (QLabel* label : labels)
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    // A cut never splits a pair of surrogates.
    const QString emoji = QString(99, u'a') + QStringLiteral("😀😀");
    // Each emoji takes two UTF-16 units, so position 100 falls between the halves of the first
    // one. The cut moves back to 99 units, and with the ellipsis the result is 100 long, not 101.
    EXPECT_EQ(KrogerCallbackScreen::shownError(emoji), QString(99, u'a') + QChar(0x2026));
}

TEST_F(KrogerCallbackTest, AConnectionGoesOnToTheShoppingListAfterTwoSecondsUnlessTheUserLeftFirst)
{
    const QUrlQuery back = startedSignIn();
    KrogerCallbackScreen* screen = open({back.queryItemValue(QStringLiteral("code")), std::nullopt,
        back.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded)});
    ASSERT_TRUE(waitUntil([&] { return screen->view() == KrogerCallbackScreen::View::connected; }));
    ASSERT_TRUE(m_ticker->isActive());
    EXPECT_EQ(m_ticker->interval(), std::chrono::milliseconds(2'000));
    EXPECT_EQ(m_router.currentLocation(), u"/kroger-callback");
    // Fires the timer by hand, so the test needs no real wait. The location checked just before
    // shows that the screen does not move on until the tick.
    m_ticker->tick();
    EXPECT_EQ(m_router.currentLocation(), u"/shopping");
    EXPECT_FALSE(m_router.canGoBack()); // replaced, not pushed

    // Leaving first by the button ends the wait.
    const QUrlQuery again = startedSignIn();
    // The first screen still exists under the host, but m_ticker now belongs to this second one,
    // so the checks below concern its timer alone.
    KrogerCallbackScreen* second = open({again.queryItemValue(QStringLiteral("code")), std::nullopt,
        again.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded)});
    ASSERT_TRUE(waitUntil([&] { return second->view() == KrogerCallbackScreen::View::connected; }));
    second->shoppingButton()->click();
    EXPECT_FALSE(m_ticker->isActive());
}

TEST_F(KrogerCallbackTest, TryAgainWithoutAGroceryClientSaysPlainlyItIsNotAvailable)
{
    // Done before open(), which creates the service, so the service is built from settings without
    // a client id. Opening still works, because a denied link needs no client.
    m_settings.groceryClientId.clear();
    KrogerCallbackScreen* screen = open({std::nullopt, QStringLiteral("access_denied"), std::nullopt});
    ASSERT_EQ(screen->view(), KrogerCallbackScreen::View::failed);
    const LogCapture log;
    screen->tryAgainButton()->click();
    ASSERT_TRUE(waitUntil([&] { return screen->view() == KrogerCallbackScreen::View::failed; }));
    EXPECT_EQ(screen->messageText(), QStringLiteral("Not available in this version yet"));
    EXPECT_TRUE(log.contains(u"[Kroger] Missing KROGER_CLIENT_ID — cannot start OAuth flow"));
    // The sign-in has to stop before a browser is opened, not merely fail afterwards.
    EXPECT_TRUE(m_h.visits.empty());
    screen->skipButton()->click();
    EXPECT_EQ(m_router.currentLocation(), u"/shopping");
}

TEST_F(KrogerCallbackTest, TryAgainWithAClientStartsANewSignIn)
{
    KrogerCallbackScreen* screen = open({std::nullopt, QStringLiteral("access_denied"), std::nullopt});
    screen->tryAgainButton()->click();
    // The view alone would prove nothing, since it was already failed before the click. The
    // recorded visit shows that a new sign-in really began, and the view then has to come back
    // from whatever it showed meanwhile.
    ASSERT_TRUE(waitUntil([&] { return !m_h.visits.empty() && screen->view() == KrogerCallbackScreen::View::failed; }));
    EXPECT_EQ(screen->messageText(), QStringLiteral("Kroger login was denied: access_denied"));
    // The new sign-in's state must stay stored, because a link coming back with a state that does
    // not match is refused.
    EXPECT_TRUE(stored(GroceryService::kStateKey).has_value());
}

// Goes through two themes and two widths with three pictures each, twelve in all. The connected
// view is reached from the same screen as the processing one, while the failed view needs a screen
// of its own.
TEST_F(KrogerCallbackTest, ScreenshotsOfTheThreeViewsInBothThemesAndWidths)
{
    for (const bool dark : {false, true}) {
        apply(AppColorTheme::quillmere, dark ? ThemeMode::dark : ThemeMode::light);
        for (const int width : {390, 1280}) {
            m_host.resize(width, 760);
            const QString tag = QStringLiteral("%1_%2").arg(width).arg(dark ? QStringLiteral("dark") : QStringLiteral("light"));
            const QUrlQuery back = startedSignIn();
            // The exchange waits on the server, so the processing view can be looked at.
            FakeFault slow;
            slow.delayMs = 400;
            m_h.fake.addFault("POST", QStringLiteral("/v1/grocery/kroger/exchange-code"), 0, slow);
            KrogerCallbackScreen* waiting = open({back.queryItemValue(QStringLiteral("code")), std::nullopt,
                back.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded)});
            // One round of events lets the screen be laid out and painted without waiting for the
            // delayed answer, so the picture still shows the processing view.
            QCoreApplication::processEvents();
            saveScreenshot(&m_host, QStringLiteral("kroger_callback_processing_") + tag);
            ASSERT_TRUE(waitUntil([&] { return waiting->view() == KrogerCallbackScreen::View::connected; }));
            saveScreenshot(&m_host, QStringLiteral("kroger_callback_connected_") + tag);
            // Removes the delay so that it does not pile up with the one added in the next round.
            m_h.fake.clearFaults();
            // The host is reused, so a screen left behind would remain in the later pictures.
            // Deleting it also ends its pending move to the shopping list.
            delete waiting;
            KrogerCallbackScreen* denied = open({std::nullopt, QStringLiteral("access_denied"), std::nullopt});
            saveScreenshot(&m_host, QStringLiteral("kroger_callback_failed_") + tag);
            delete denied;
        }
    }
}

} // namespace
