// The Kroger cart connection against the fake service: the sign-in's state (random, stored,
// single use, ten minutes, compared whole), the exchange's answers checked before anything is
// stored, the write order that never leaves a token beside another's expiry, and the tokens kept
// in the secure store and out of the log.
#include <gtest/gtest.h>

#include "platform/memory_secure_store.h"
#include "services/shopping/grocery_service.h"
#include "support/account_harness.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/param_name.h"
#include "utils/build_settings.h"
#include "utils/clock.h"
#include "utils/iso8601.h"

#include <QUrlQuery>

using namespace quillmere;
using namespace quillmere::test;

namespace {

// The clock in these tests starts here and moves only when a test advances it, so the expected
// expiries are exact sums: 20:26:40 plus 1800 seconds is 20:56:40, and plus 3600 seconds is
// 21:26:40. The old expiry that some tests store, 20:00:00, lies before this moment and can't be
// mistaken for a new one.
constexpr qint64 kNow = 1'780'000'000'000; // 2026-05-28T20:26:40Z

// A secure store whose writes of one key fail, over a memory store.
class FailingStore final : public SecureStore {
public:
    QCoro::Task<SecretReadResult> read(QString key) override { return m_inner.read(std::move(key)); }
    QCoro::Task<SecretWriteResult> write(QString key, QString secret) override
    {
        // A refused write returns before it reaches the inner store, so whatever the key held
        // earlier can still be read. Removing the key still works.
        if (key == failWrites)
            co_return SecretWriteResult{false, QStringLiteral("the keyring is locked")};
        co_return co_await m_inner.write(std::move(key), std::move(secret));
    }
    QCoro::Task<SecretWriteResult> remove(QString key) override { return m_inner.remove(std::move(key)); }
    bool isPersistent() const override { return false; }

    // Null at first, which equals no key with text in it, so writes pass through until a test
    // names a key here.
    QString failWrites;

private:
    MemorySecureStore m_inner;
};

class GroceryServiceTest : public ::testing::Test {
protected:
    // Points the settings at the fake service and replaces the browser, so that a start of the
    // sign-in ends in a recorded visit instead of a window.
    GroceryServiceTest()
    {
        m_settings.groceryClientId = QString::fromLatin1(FakeGroceryStore::kClientId);
        m_settings.groceryAuthorizeUrl = m_h.fake.url(QString::fromLatin1(FakeGroceryStore::kAuthorizePath)).toString();
        // The test browser opens the page and keeps where it sends the user back to.
        m_h.browser = [this](QUrl url, BrowserVisit& visit) -> QCoro::Task<void> {
            quillmere::HttpRequest page = quillmere::HttpRequest::get(url);
            page.redirects = HttpRedirectMode::Manual;
            const HttpResult answer = co_await m_h.http.sendToService(std::move(page));
            visit.authorizeStatus = answer.status;
            visit.redirectedTo = QUrl(QString::fromUtf8(answer.header("location")));
        };
    }

    void signIn()
    {
        // The session is saved before initialize runs, because the sign-in asserted below has to
        // come from it. A failed ASSERT leaves only this helper, and the calling test goes on.
        m_h.saveSession(m_h.fake.mintToken(QStringLiteral("u1")), R"({"id":"u1","email":"ann@example.org"})");
        ASSERT_TRUE(await(m_h.auth->initialize()).isSignedIn());
    }

    // Gives a new service for each call. What a start leaves for the later exchange therefore has
    // to travel through m_store, as it would if the app were restarted between the two. The
    // service is a temporary that lives to the end of the full expression, so its task must be
    // awaited in that same expression.
    GroceryService service(std::chrono::milliseconds timeout = std::chrono::seconds(15))
    {
        return GroceryService(m_store, *m_h.auth, m_settings, *m_h.launcher, m_clock, timeout);
    }

    // An optional without a value means that nothing is stored under the key, which the tests keep
    // apart from a stored text.
    std::optional<QString> stored(const char* key) { return await(m_store.read(QString::fromLatin1(key))).value; }

    void put(const char* key, const QString& value) { (void)await(m_store.write(QString::fromLatin1(key), value)); }

    // Starts a sign-in and follows it in the browser: the code and state the callback brings.
    std::pair<QString, QString> signInAtKroger()
    {
        EXPECT_TRUE(await(service().krogerStartOAuthLogin()));
        // The browser's visit has to be finished before its redirect is read, since it is filled
        // in by a coroutine that waits for the page's answer.
        m_h.finishBrowsing();
        const QUrlQuery back(m_h.visits.back().redirectedTo);
        // The state is fully decoded so that it can be compared with the stored text character by
        // character.
        return {back.queryItemValue(QStringLiteral("code")), back.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded)};
    }

    // Counts the requests that reached the fake service, so a test can tell a callback refused
    // inside the app (0) from an exchange that was sent and failed (1).
    int exchanges() const { return m_h.fake.callCount("POST", u"/v1/grocery/kroger/exchange-code"); }

    AccountHarness m_h;
    FailingStore m_store;
    BuildSettings m_settings;
    ManualClock m_clock{kNow};
};

TEST_F(GroceryServiceTest, SignInRunsThroughTheAuthorizationPageAndBackWithTheStateItCarried)
{
    signIn();
    const auto [code, state] = signInAtKroger();
    ASSERT_EQ(m_h.visits.size(), 1u);
    const QUrl launched = m_h.visits[0].launched;
    const QUrlQuery query(launched);
    EXPECT_EQ(launched.path(), QString::fromLatin1(FakeGroceryStore::kAuthorizePath));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("client_id")), QString::fromLatin1(FakeGroceryStore::kClientId));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded), u"quillmere://kroger-callback");
    EXPECT_EQ(m_h.visits[0].authorizeStatus, 302);
    EXPECT_EQ(m_h.visits[0].redirectedTo.scheme(), u"quillmere");
    // Base64url carries 6 bits a character, so 128 bits take 21 full characters and a 22nd for the
    // last 2 bits, without padding.
    EXPECT_EQ(state.size(), 22); // 128 bits, base64url
    EXPECT_EQ(m_h.fake.grocery().stateOf(code), state);
    // The stored value is the state, a space and more text. Including the space in the prefix
    // proves that the state is stored whole and ends there.
    EXPECT_TRUE(stored(GroceryService::kStateKey)->startsWith(state + u' '));
    // A started sign-in alone doesn't count as a connection; the same question is answered with
    // yes once the exchange has stored the tokens.
    EXPECT_FALSE(await(service().isConfigured()));

    const LogCapture log;
    EXPECT_EQ(await(service().krogerExchangeAuthCode(code, state)), GroceryExchange::connected);
    EXPECT_TRUE(await(service().isConfigured()));
    EXPECT_EQ(stored(GroceryService::kTokenKey), m_h.fake.grocery().issuedAccessTokens().last());
    EXPECT_EQ(stored(GroceryService::kExpiryKey), QStringLiteral("2026-05-28T20:56:40Z"));
    EXPECT_FALSE(stored(GroceryService::kStateKey));
    // Nothing of a token reaches the log.
    EXPECT_TRUE(log.contains(u"[Kroger] Exchanging auth code via proxy..."));
    EXPECT_TRUE(log.contains(u"[Kroger] Token exchange → 200"));
    EXPECT_TRUE(log.contains(u"[Kroger] Cart tokens saved, expires 2026-05-28T20:56:40Z"));
    // The lines are joined so that one search covers the whole log, and the log is printed if a
    // token does turn up.
    EXPECT_FALSE(log.lines().join(u'\n').contains(u"cart-access")) << log.lines().join(u'\n').toStdString();
    EXPECT_FALSE(log.lines().join(u'\n').contains(u"cart-refresh"));

    // A state is good for one callback.
    EXPECT_EQ(await(service().krogerExchangeAuthCode(code, state)), GroceryExchange::refusedState);
    EXPECT_EQ(exchanges(), 1);
}

TEST_F(GroceryServiceTest, EveryStartMakesADifferentState)
{
    // A set drops duplicates, so it reaches 8 entries only if all eight states differ.
    QSet<QString> states;
    for (int i = 0; i < 8; ++i)
        states.insert(GroceryService::newState());
    EXPECT_EQ(states.size(), 8);
}

TEST_F(GroceryServiceTest, WithoutAClientIdNothingStartsAndTheReasonIsLogged)
{
    // Cleared before service() is called, so the service is built from settings that already lack
    // the id.
    m_settings.groceryClientId.clear();
    const LogCapture log;
    EXPECT_FALSE(await(service().krogerStartOAuthLogin()));
    EXPECT_TRUE(log.contains(u"[Kroger] Missing KROGER_CLIENT_ID — cannot start OAuth flow"));
    EXPECT_TRUE(m_h.visits.empty());
    // The refusal comes before a state is stored, so no later callback could find a sign-in
    // waiting.
    EXPECT_FALSE(stored(GroceryService::kStateKey));
}

struct StateCase {
    const char* name;
    bool startFirst;     // a sign-in of ours is waiting
    const char* state;   // what the callback brings; "$" for the waiting one's
    qint64 laterMs;      // time since the start
    GroceryExchange result;
    bool stateKept;      // the waiting state is still there afterwards
};

class GroceryCallbackState : public GroceryServiceTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(GroceryCallbackState, OnlyTheWaitingSignInsOwnFreshStateIsExchanged)
{
    const StateCase& c = GetParam();
    signIn();
    // Used as it stands when no sign-in was started; otherwise the tie below replaces it with the
    // code from the redirect.
    QString code = QStringLiteral("kroger-code-forged");
    QString waiting;
    if (c.startFirst)
        std::tie(code, waiting) = signInAtKroger();
    // Advanced after the start, so laterMs is exactly the age of the stored state when the
    // callback arrives.
    m_clock.advanceMs(c.laterMs);
    const QString state = QString::fromLatin1(c.state) == u"$" ? waiting : QString::fromLatin1(c.state);
    const LogCapture log;
    EXPECT_EQ(await(service().krogerExchangeAuthCode(code, state)), c.result);
    // A refused state must cost no request: the check comes before the code is sent anywhere.
    EXPECT_EQ(exchanges(), c.result == GroceryExchange::refusedState ? 0 : 1);
    EXPECT_EQ(stored(GroceryService::kStateKey).has_value(), c.stateKept);
    if (c.result == GroceryExchange::refusedState) {
        EXPECT_TRUE(log.contains(u"[Kroger] Refused a callback"));
        EXPECT_FALSE(stored(GroceryService::kTokenKey));
    }
}

// A state that doesn't match leaves the waiting one in place, so a stray link can't cancel a
// sign-in under way. A match uses it up, and so does a match that comes too late. The limit itself
// still counts as fresh: an age of 600,000 ms is accepted and 600,001 ms is refused.
INSTANTIATE_TEST_SUITE_P(GroceryService, GroceryCallbackState,
    ::testing::Values(StateCase{"noSignInWaiting", false, "anything", 0, GroceryExchange::refusedState, false},
        StateCase{"noStateInTheLink", true, "", 0, GroceryExchange::refusedState, true},
        StateCase{"anotherState", true, "AAAAAAAAAAAAAAAAAAAAAA", 0, GroceryExchange::refusedState, true},
        StateCase{"aPrefixOfTheState", true, "AAAA", 0, GroceryExchange::refusedState, true},
        StateCase{"theStateAtTenMinutes", true, "$", GroceryService::kStateLifetimeMs, GroceryExchange::connected, false},
        StateCase{"theStateTooLate", true, "$", GroceryService::kStateLifetimeMs + 1, GroceryExchange::refusedState, false}),
    ParamName{});

TEST_F(GroceryServiceTest, SameSecretComparesWholeTexts)
{
    EXPECT_TRUE(GroceryService::sameSecret(QStringLiteral("abc"), QStringLiteral("abc")));
    EXPECT_FALSE(GroceryService::sameSecret(QStringLiteral("abc"), QStringLiteral("abd")));
    // A text that is only the beginning of the other is no match, and neither is a null text, so
    // agreement over the shorter length isn't enough.
    EXPECT_FALSE(GroceryService::sameSecret(QStringLiteral("abc"), QStringLiteral("ab")));
    EXPECT_FALSE(GroceryService::sameSecret(QStringLiteral("abc"), QString()));
}

// One answer of the exchange: what the server does, and what the app makes of it.
struct AnswerCase {
    const char* name;
    // Left empty, the fake service gives its ordinary answer.
    std::function<void(FakeServiceServer&)> serve;
    bool signedIn;
    GroceryExchange result;
    const char* expiry; // the stored expiry afterwards
    const char* logged;
    // Last and with a default, so that only the case about slowness has to name it.
    std::chrono::milliseconds timeout = std::chrono::seconds(15);
};

FakeFault answering(int status, const char* body)
{
    FakeFault fault;
    fault.status = status;
    fault.body = body;
    return fault;
}

// Applies the fault to the exchange's path alone, so the other requests of the test are answered
// as usual.
void onExchange(FakeServiceServer& fake, FakeFault fault)
{
    fake.addFault("POST", QStringLiteral("/v1/grocery/kroger/exchange-code"), 0, std::move(fault));
}

class GroceryExchangeAnswers : public GroceryServiceTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(GroceryExchangeAnswers, OnlyAWholeGoodAnswerReplacesTheStoredTokens)
{
    const AnswerCase& c = GetParam();
    if (c.signedIn)
        signIn();
    // An older connection is stored first, so a failed exchange can be seen to leave all three
    // values alone. Without them, a failure that wiped the store would look the same as one that
    // kept it.
    put(GroceryService::kTokenKey, QStringLiteral("old-access"));
    put(GroceryService::kRefreshTokenKey, QStringLiteral("old-refresh"));
    put(GroceryService::kExpiryKey, QStringLiteral("2026-05-28T20:00:00Z"));
    const auto [code, state] = signInAtKroger();
    if (c.serve)
        c.serve(m_h.fake);
    const LogCapture log;
    EXPECT_EQ(await(service(c.timeout).krogerExchangeAuthCode(code, state)), c.result);
    // One request in every case: a failure isn't tried again, and a signed-out user's request
    // still reaches the service, which answers 401.
    EXPECT_EQ(exchanges(), 1);
    EXPECT_EQ(stored(GroceryService::kExpiryKey), QString::fromLatin1(c.expiry));
    if (c.result == GroceryExchange::connected) {
        EXPECT_EQ(stored(GroceryService::kTokenKey), m_h.fake.grocery().issuedAccessTokens().last());
    } else {
        EXPECT_EQ(stored(GroceryService::kTokenKey), QStringLiteral("old-access"));
        EXPECT_EQ(stored(GroceryService::kRefreshTokenKey), QStringLiteral("old-refresh"));
    }
    EXPECT_TRUE(log.contains(QString::fromUtf8(c.logged))) << log.lines().join(u'\n').toStdString();
}

// A missing expires_in is allowed and counts as 1800 seconds, but one that is present must be a
// positive whole number: -5, 1.5 and the text "1800" each fail the whole answer. An empty access
// token is treated like a missing one.
INSTANTIATE_TEST_SUITE_P(GroceryService, GroceryExchangeAnswers,
    ::testing::Values(AnswerCase{"wholeAnswer", {}, true, GroceryExchange::connected, "2026-05-28T20:56:40Z", "[Kroger] Cart tokens saved"},
        AnswerCase{"withoutExpiresInLastsHalfAnHour",
            [](FakeServiceServer& fake) { fake.grocery().setAnswer({true, true, std::nullopt}); }, true,
            GroceryExchange::connected, "2026-05-28T20:56:40Z", "[Kroger] Cart tokens saved"},
        AnswerCase{"expiresInAnHour",
            [](FakeServiceServer& fake) { fake.grocery().setAnswer({true, true, 3600}); }, true,
            GroceryExchange::connected, "2026-05-28T21:26:40Z", "[Kroger] Cart tokens saved"},
        AnswerCase{"withoutAccessToken",
            [](FakeServiceServer& fake) { fake.grocery().setAnswer({false, true, 1800}); }, true,
            GroceryExchange::failed, "2026-05-28T20:00:00Z", "access_token is missing"},
        AnswerCase{"emptyAccessToken",
            [](FakeServiceServer& fake) { onExchange(fake, answering(200, R"({"access_token":""})")); }, true,
            GroceryExchange::failed, "2026-05-28T20:00:00Z", "access_token is missing"},
        AnswerCase{"refreshTokenANumber",
            [](FakeServiceServer& fake) { onExchange(fake, answering(200, R"({"access_token":"a","refresh_token":7})")); },
            true, GroceryExchange::failed, "2026-05-28T20:00:00Z", "refresh_token is not a text"},
        AnswerCase{"expiresInNegative",
            [](FakeServiceServer& fake) { onExchange(fake, answering(200, R"({"access_token":"a","expires_in":-5})")); },
            true, GroceryExchange::failed, "2026-05-28T20:00:00Z", "expires_in is not a positive whole number"},
        AnswerCase{"expiresInAFraction",
            [](FakeServiceServer& fake) { onExchange(fake, answering(200, R"({"access_token":"a","expires_in":1.5})")); },
            true, GroceryExchange::failed, "2026-05-28T20:00:00Z", "expires_in is not a positive whole number"},
        AnswerCase{"expiresInAText",
            [](FakeServiceServer& fake) { onExchange(fake, answering(200, R"({"access_token":"a","expires_in":"1800"})")); },
            true, GroceryExchange::failed, "2026-05-28T20:00:00Z", "expires_in is not a positive whole number"},
        AnswerCase{"status401", [](FakeServiceServer& fake) { onExchange(fake, answering(401, R"({"error":"no"})")); }, true,
            GroceryExchange::failed, "2026-05-28T20:00:00Z", "[Kroger] 401"},
        AnswerCase{"signedOut", {}, false, GroceryExchange::failed, "2026-05-28T20:00:00Z", "[Kroger] 401"},
        AnswerCase{"notJson",
            [](FakeServiceServer& fake) {
                FakeFault fault;
                fault.badBody = true;
                onExchange(fake, fault);
            },
            true, GroceryExchange::failed, "2026-05-28T20:00:00Z", "not a JSON object"},
        AnswerCase{"twoMegabytes",
            [](FakeServiceServer& fake) {
                FakeFault fault;
                // 2,097,152 bytes, which the app gives up on. It logs this with the same words as
                // a time-out and not as a bad JSON body.
                fault.hugeBodyBytes = 2 * 1024 * 1024;
                onExchange(fake, fault);
            },
            true, GroceryExchange::failed, "2026-05-28T20:00:00Z", "[Kroger] Token exchange error: "},
        AnswerCase{"pastTheTimeOut",
            [](FakeServiceServer& fake) {
                FakeFault fault;
                // Five times the 300 ms limit given to this case, so the time-out comes first
                // without a wait for the usual 15 seconds.
                fault.delayMs = 1500;
                onExchange(fake, fault);
            },
            true, GroceryExchange::failed, "2026-05-28T20:00:00Z", "[Kroger] Token exchange error: ",
            std::chrono::milliseconds(300)}),
    ParamName{});

struct WriteCase {
    const char* name;
    const char* failingKey;
    bool tokenLeft;        // an access token is stored afterwards
    const char* expiry;    // the stored expiry afterwards
};

class GroceryTokenWrites : public GroceryServiceTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(GroceryTokenWrites, AFailedWriteLeavesNoTokenBesideAnotherTokensExpiry)
{
    const WriteCase& c = GetParam();
    signIn();
    put(GroceryService::kTokenKey, QStringLiteral("old-access"));
    put(GroceryService::kExpiryKey, QStringLiteral("2026-05-28T20:00:00Z"));
    const auto [code, state] = signInAtKroger();
    // Set only after the old values are stored, because put() ignores the result of a write and a
    // failure there would go unnoticed.
    m_store.failWrites = QString::fromLatin1(c.failingKey);
    EXPECT_EQ(await(service().krogerExchangeAuthCode(code, state)), GroceryExchange::failed);
    EXPECT_EQ(stored(GroceryService::kTokenKey).has_value(), c.tokenLeft);
    if (c.tokenLeft)
        EXPECT_EQ(stored(GroceryService::kTokenKey), QStringLiteral("old-access"));
    EXPECT_EQ(stored(GroceryService::kExpiryKey), QString::fromLatin1(c.expiry));
}

// The cases pin the order of the writes. If the expiry fails, nothing has changed yet. If a later
// write fails, the new expiry 20:56:40 is already stored and the old access token is gone. Since a
// failed write leaves the old value in place, that token must have been removed first, so
// "old-access" never stands beside 20:56:40.
INSTANTIATE_TEST_SUITE_P(GroceryService, GroceryTokenWrites,
    ::testing::Values(WriteCase{"expiryNotWrittenKeepsTheOldPair", GroceryService::kExpiryKey, true, "2026-05-28T20:00:00Z"},
        WriteCase{"refreshTokenNotWritten", GroceryService::kRefreshTokenKey, false, "2026-05-28T20:56:40Z"},
        WriteCase{"accessTokenNotWritten", GroceryService::kTokenKey, false, "2026-05-28T20:56:40Z"}),
    ParamName{});

} // namespace
