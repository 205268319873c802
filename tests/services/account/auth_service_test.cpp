/*
 * Runs the account service against a fake HTTP server on the loopback address, with a store that
 * holds the saved session. Tests begin either by saving a session and calling initialize, or by
 * signing in through exchangeToken or restoreFromTransfer. They then compare up to three views of
 * the outcome: the returned state, what the service itself reports, and what is left in the store.
 * The fake's request log shows what was really sent, and its faults replace its normal answer for
 * a chosen method and path. Service calls are coroutines, which await runs to their end.
 */
#include "services/account/auth_service.h"

#include "support/account_harness.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/param_name.h"
#include "support/slowdown.h"

#include <QElapsedTimer>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace quillmere {

using test::AccountHarness;
using test::await;
using test::FakeFault;

namespace auth_service_test {

// The saved name differs from the "Ann" the fake server gives, so the display name reveals which
// copy of the user is in use.
const QByteArray kSavedAnn = R"js({"id":"u1","email":"ann@example.org","name":"Ann (saved)","avatarUrl":null,"discordId":null,"createdAt":null})js";

// A port on 127.0.0.1 where nothing listens.
quint16 closedPort()
{
    QTcpServer server;
    // Port 0 lets the system pick a free port.
    server.listen(QHostAddress::LocalHost, 0);
    // The number has to be read before close, because a server that is not listening reports port
    // 0.
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

QString stored(AccountHarness& h, const QString& key)
{
    return await(h.store.read(key)).value.value_or(QStringLiteral("<none>"));
}

// One saved session and one kind of server answer, with the expected outcome. displayName may be
// null when signedIn is false, and a null logPart means that no particular log line is expected.
struct StartupCase {
    const char* name;
    int meStatus;           // 0: the fake's own answer for the token
    QByteArray meBody;      // with meStatus
    bool refusedPort;       // the server is not there at all
    bool signedIn;
    const char* displayName; // of the session's user
    bool entriesKept;
    const char* logPart;
};

class AuthStartup : public testing::TestWithParam<StartupCase> {};

} // namespace auth_service_test

using namespace auth_service_test;

TEST_P(AuthStartup, EndsTheSavedSessionOnlyWhenTheServerRefusesTheToken)
{
    const StartupCase& c = GetParam();
    std::optional<QUrl> base;
    if (c.refusedPort)
        base = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
    // Without a base the harness talks to its own fake. With the closed port the fake still mints
    // the token but never sees a request.
    AccountHarness h(base);
    const QString token = h.fake.mintToken(QStringLiteral("u1"));
    h.saveSession(token, kSavedAnn);
    if (c.meStatus != 0)
        h.fake.setMeStatus(c.meStatus, c.meBody);

    // Has to exist before initialize, or the lines written during startup would be missed.
    const test::LogCapture log;
    const AuthState state = await(h.auth->initialize());
    EXPECT_FALSE(state.isLoading);
    // Stops on a mismatch, since the user and token are dereferenced below.
    ASSERT_EQ(state.isSignedIn(), c.signedIn);
    EXPECT_EQ(h.auth->isSignedIn(), c.signedIn);
    if (c.signedIn) {
        EXPECT_EQ(state.user->displayName(), QString::fromUtf8(c.displayName));
        EXPECT_EQ(state.token->reveal(), token);
    }
    // Token and provider must share one fate: both stay or both go, so that no half session
    // remains in the store.
    EXPECT_EQ(stored(h, AuthService::kTokenKey) == token, c.entriesKept);
    EXPECT_EQ(stored(h, AuthService::kProviderKey) == u"google", c.entriesKept);
    if (c.logPart)
        EXPECT_TRUE(log.contains(QString::fromUtf8(c.logPart))) << log.lines().join(u'\n').toStdString();
    // Holds for each outcome, including the failures whose texts are logged.
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains(token)) << line.toStdString();
}

// Only 401 and 403 count as a refusal of the token. Other statuses, a missing connection and an
// answer without a user id all leave the saved user in place. The answer may wrap the user in
// "user" or be the user object itself.
INSTANTIATE_TEST_SUITE_P(Cases, AuthStartup, testing::Values(
    StartupCase{"answer_200_refreshes_the_user", 0, {}, false, true, "Ann", true, nullptr},
    StartupCase{"bare_user_object_is_accepted", 200, R"js({"id":"u1","email":"ann@example.org","name":"Ann (bare)"})js", false, true, "Ann (bare)", true, nullptr},
    StartupCase{"user_without_id_keeps_the_saved_copy", 200, R"({"user":{"email":"ann@example.org"}})", false, true, "Ann (saved)", true, "[Auth] Refresh user failed: "},
    StartupCase{"status_401_ends_it", 401, R"({"error":"unauthorized"})", false, false, nullptr, false, nullptr},
    StartupCase{"status_403_ends_it", 403, R"({"error":"forbidden"})", false, false, nullptr, false, nullptr},
    StartupCase{"status_500_keeps_it", 500, "oops", false, true, "Ann (saved)", true, "[Auth] Server answered 500 — using saved session for Ann (saved)"},
    StartupCase{"status_429_keeps_it", 429, R"({"error":"slow down"})", false, true, "Ann (saved)", true, "[Auth] Server answered 429 — using saved session for Ann (saved)"},
    StartupCase{"refused_port_keeps_it_offline", 0, {}, true, true, "Ann (saved)", true, "[Auth] Offline — using saved session for Ann (saved)"}),
    test::ParamName{});

TEST(AuthStartupStore, HalfASavedSessionStartsSignedOutAndDeletesNothing)
{
    AccountHarness h;
    // Only the token is written, without the user entry. That is not enough to sign in, but it is
    // no reason to delete the entry or to ask the server either.
    ASSERT_TRUE(await(h.store.write(AuthService::kTokenKey, QStringLiteral("lonely"))).ok);
    EXPECT_FALSE(await(h.auth->initialize()).isSignedIn());
    EXPECT_EQ(stored(h, AuthService::kTokenKey), QStringLiteral("lonely"));
    EXPECT_EQ(h.fake.callCount("GET", u"/v1/auth/me"), 0);
}

TEST(AuthStartupStore, ASavedUserThatIsNotValidClearsTheSession)
{
    // The first value is not JSON at all; the second is valid JSON but lacks the id. Both end the
    // same way, unlike a bad answer from the server, which leaves the saved session alone.
    for (const QByteArray& saved : {QByteArray("{not json"), QByteArray(R"({"email":"no-id@example.org"})")}) {
        SCOPED_TRACE(saved.toStdString());
        AccountHarness h;
        h.saveSession(QStringLiteral("t"), saved);
        const test::LogCapture log;
        EXPECT_FALSE(await(h.auth->initialize()).isSignedIn());
        EXPECT_TRUE(log.contains(u"Auth init error: "));
        EXPECT_EQ(stored(h, AuthService::kTokenKey), QStringLiteral("<none>"));
        EXPECT_EQ(stored(h, AuthService::kUserKey), QStringLiteral("<none>"));
    }
}

TEST(AuthRequests, SendOnlyTheJsonTypeAndTheBearerAndNoBodyOnGetOrDelete)
{
    AccountHarness h;
    h.saveSession(h.fake.mintToken(QStringLiteral("u1")), kSavedAnn);
    ASSERT_TRUE(await(h.auth->initialize()).isSignedIn());
    // Drops the request made by initialize, so that the log holds only those of the loop.
    h.fake.clearRequests();

    for (const QByteArray method : {"GET", "DELETE", "POST", "PATCH", "PUT"}) {
        SCOPED_TRACE(method.toStdString());
        // The query is already encoded and must arrive unchanged: "a%20b" may be neither decoded
        // nor encoded a second time. The same body is passed for each method, and the service
        // decides whether it is sent.
        const ServiceResponse response = await(h.auth->request(method, QStringLiteral("/v1/echo?q=a%20b"), Json{{"k", 1}}));
        EXPECT_FALSE(response.failed()) << response.errorText.toStdString();
        EXPECT_EQ(response.status, 404); // returned, not judged
        const test::HttpRequest seen = h.fake.requests().constLast();
        EXPECT_EQ(seen.method, method);
        EXPECT_EQ(seen.path, QStringLiteral("/v1/echo"));
        EXPECT_EQ(seen.query, QStringLiteral("q=a%20b"));
        EXPECT_EQ(seen.header("Content-Type"), "application/json");
        // Only the beginning is compared, because the rest of a minted token varies.
        EXPECT_TRUE(seen.header("Authorization").startsWith("Bearer fake-u1-"));
        const bool carriesBody = method != "GET" && method != "DELETE";
        EXPECT_EQ(seen.body, carriesBody ? QByteArray(R"({"k":1})") : QByteArray());
    }
}

TEST(AuthRequests, AnUnsupportedMethodFailsBeforeAnythingIsSent)
{
    AccountHarness h;
    // The harness has no session here, and the refusal does not depend on one.
    const ServiceResponse response = await(h.auth->request("HEAD", QStringLiteral("/v1/auth/me")));
    EXPECT_EQ(response.failure, ServiceFailure::other);
    EXPECT_EQ(response.errorText, QStringLiteral("Unsupported method: HEAD"));
    EXPECT_EQ(h.fake.requests().size(), 0);
}

TEST(AuthRequests, AOneSecondTimeOutEndsTheCallAfterOneSecond)
{
    AccountHarness h;
    FakeFault slow;
    // Much longer than the one-second limit, so the answer cannot arrive first.
    slow.delayMs = 4000;
    h.fake.addFault("GET", QStringLiteral("/v1/auth/discord/status"), 0, slow);
    QElapsedTimer timer;
    timer.start();
    const ServiceResponse response = await(h.auth->get(QStringLiteral("/v1/auth/discord/status"), std::chrono::seconds(1)));
    EXPECT_EQ(response.failure, ServiceFailure::timeOut);
    EXPECT_EQ(friendlyError(response.failure, response.errorText), QStringLiteral("Connection timed out"));
    // The lower bound leaves 100 ms for coarse timers. The upper one stays below the 4000 ms delay
    // when kSlowdown is 1, so waiting for the late answer would fail the test; on slow set-ups it
    // stretches.
    EXPECT_GE(timer.elapsed(), 900);
    EXPECT_LT(timer.elapsed(), 3000 * test::kSlowdown);
}

TEST(AuthRequests, ARedirectIsReturnedNotFollowedSoTheBearerStaysHome)
{
    const QString token = QStringLiteral("redirected-token");
    test::LoopbackHttpServer elsewhere;
    // The target has a working answer, so a client that followed the redirect would succeed and
    // show up in the request count.
    elsewhere.on("GET", u"/steal", test::HttpResponse::json("{}"));
    // A 302 whose location points at another server: the client must hand it back as it is.
    test::LoopbackHttpServer redirecting;
    redirecting.on("GET", u"/v1/moved", test::HttpResponse::redirect(elsewhere.url(u"/steal").toString().toUtf8()));
    AccountHarness other(redirecting.baseUrl());
    // The result of initialize does not matter here, since this server has no handler for the user
    // request. What counts is that the saved token stays in use, which the Authorization check
    // below confirms.
    other.saveSession(token, kSavedAnn);
    (void)await(other.auth->initialize());

    const ServiceResponse response = await(other.auth->get(QStringLiteral("/v1/moved")));
    EXPECT_EQ(response.status, 302);
    EXPECT_EQ(redirecting.requests().constLast().header("Authorization"), "Bearer redirected-token");
    EXPECT_EQ(elsewhere.requestCount(), 0);
}

TEST(AuthRequests, ABaseUrlThatWouldSendTheTokenInTheClearSendsNothing)
{
    // Plain http is accepted only for the loopback names and addresses, https for a remote host as
    // well. A loopback address does not help a scheme other than these, as the ftp row shows.
    const struct {
        const char* base;
        bool allowed;
    } cases[] = {
        {"http://192.168.1.20:8787", false},
        {"http://api.example.org", false},
        {"ftp://127.0.0.1", false},
        {"https://api.example.org", true},
        {"http://127.0.0.1:1", true},
        {"http://localhost:1", true},
        {"http://[::1]:1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        AccountHarness h{QUrl(QString::fromLatin1(c.base))};
        // An empty refusal text means that the base may be used.
        EXPECT_EQ(h.caller->refusal().isEmpty(), c.allowed) << h.caller->refusal().toStdString();
        // An accepted base is not called, because that would open a real connection.
        if (c.allowed)
            continue;
        const ServiceResponse response = await(h.caller->call("GET", QStringLiteral("/v1/auth/me")));
        EXPECT_TRUE(response.failed());
        EXPECT_TRUE(response.errorText.startsWith(u"Not sent: ")) << response.errorText.toStdString();
    }
}

namespace auth_service_test {

// The server's answer to a token exchange and what the user gets to see. A null error means that
// the state must carry none.
struct ExchangeCase {
    const char* name;
    int status;
    QByteArray body;
    bool signedIn;
    const char* error;
};

class AuthExchange : public testing::TestWithParam<ExchangeCase> {};

} // namespace auth_service_test

TEST_P(AuthExchange, ReadsTheAnswer)
{
    const ExchangeCase& c = GetParam();
    AccountHarness h;
    // The fault takes the place of the fake's own sign-in answer, so each row controls exactly
    // what the service has to read.
    h.fake.addFault("POST", QStringLiteral("/v1/auth/apple"), 0, FakeFault{c.status, c.body});
    // The last argument is the provider name that is stored when the exchange succeeds.
    const AuthState state = await(h.auth->exchangeToken(Json{{"authorizationCode", "x"}}, QStringLiteral("/v1/auth/apple"),
                                                        QStringLiteral("apple")));
    EXPECT_EQ(state.isSignedIn(), c.signedIn);
    EXPECT_FALSE(state.isLoading);
    if (c.error)
        EXPECT_EQ(state.error, std::optional<QString>(QString::fromUtf8(c.error)));
    else
        EXPECT_FALSE(state.error.has_value());
    // A failed exchange must leave no provider behind, or a later start would find part of a
    // session.
    EXPECT_EQ(stored(h, AuthService::kProviderKey), c.signedIn ? QStringLiteral("apple") : QStringLiteral("<none>"));
    if (c.signedIn) {
        // The stored token comes from the answer, not from the authorization code that was sent.
        EXPECT_EQ(stored(h, AuthService::kTokenKey), QStringLiteral("t-201"));
        EXPECT_EQ(h.auth->currentUser()->id, QStringLiteral("u9"));
    }
}

// The message field is looked at first. If it exists but is not text, as with 42, the error field
// is not tried and the general text appears. A success status is not enough without a token, and
// the missing token gets its own text.
INSTANTIATE_TEST_SUITE_P(Cases, AuthExchange, testing::Values(
    ExchangeCase{"created_201_is_accepted", 201, R"({"token":"t-201","user":{"id":"u9","email":"nine@example.org"}})", true, nullptr},
    ExchangeCase{"error_401_shows_its_error_text", 401, R"({"error":"invalid_grant"})", false, "invalid_grant"},
    ExchangeCase{"message_wins_over_error", 400, R"({"error":"bad","message":"Account is locked"})", false, "Account is locked"},
    ExchangeCase{"html_500_reads_sign_in_failed", 500, "<html><body>Internal error</body></html>", false, "Sign-in failed"},
    ExchangeCase{"message_of_wrong_kind_reads_sign_in_failed", 400, R"({"message":42,"error":"x"})", false, "Sign-in failed"},
    ExchangeCase{"answer_200_without_token", 200, R"({"user":{"id":"u9"}})", false, "Sign-in failed: the answer carries no token"}),
    test::ParamName{});

TEST(AuthExchangeTransport, FailuresReadAsTheUserTexts)
{
    AccountHarness offline{QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()))};
    EXPECT_EQ(await(offline.auth->exchangeToken(Json::object(), QStringLiteral("/v1/auth/apple"), QStringLiteral("apple"))).error,
              std::optional<QString>(QStringLiteral("No internet connection")));

    AccountHarness dropped;
    // This fault reads as an answer that is not JSON, so it gets a different text from the refused
    // connection above.
    dropped.fake.addFault("POST", QStringLiteral("/v1/auth/apple"), 0, FakeFault{0, {}, 0, true});
    const AuthState bad = await(dropped.auth->exchangeToken(Json{{"authorizationCode", "x"}}, QStringLiteral("/v1/auth/apple"), QStringLiteral("apple")));
    EXPECT_EQ(bad.error, std::optional<QString>(QStringLiteral("Sign-in failed: the answer is not JSON")));
}

TEST(AuthTransfer, ATokenTheServerRefusesOrCannotCheckReadsAsExpired)
{
    AccountHarness h;
    // The fake never minted this token and therefore refuses it.
    EXPECT_EQ(await(h.auth->restoreFromTransfer(Secret(QStringLiteral("revoked")))).error,
              std::optional<QString>(QStringLiteral("Transfer sign-in failed — token expired")));
    AccountHarness offline{QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()))};
    // At startup a missing connection keeps the session because a saved user exists. A transfer
    // brings only a token, so without the server's answer there is no user to sign in with.
    EXPECT_EQ(await(offline.auth->restoreFromTransfer(Secret(QStringLiteral("t")))).error,
              std::optional<QString>(QStringLiteral("Transfer sign-in failed — token expired")));

    // The harness whose transfer just failed is used again, which shows that a failure does not
    // block the next attempt.
    const QString live = h.fake.mintToken(QStringLiteral("u2"));
    const AuthState state = await(h.auth->restoreFromTransfer(Secret(live)));
    ASSERT_TRUE(state.isSignedIn());
    EXPECT_EQ(state.user->id, QStringLiteral("u2"));
    EXPECT_EQ(stored(h, AuthService::kProviderKey), QStringLiteral("transfer"));
    EXPECT_EQ(stored(h, AuthService::kTokenKey), live);
}

TEST(AuthAccount, AProfileNameInItsCooldownGivesTheCallbackTheAnswerAndKeepsTheUser)
{
    AccountHarness h;
    ASSERT_TRUE(await(h.auth->restoreFromTransfer(Secret(h.fake.mintToken(QStringLiteral("u1"))))).isSignedIn());
    // The first rename succeeds and starts the cooldown that the second one runs into. Its effect
    // is checked in the returned user and on the server.
    const std::optional<AuthUser> renamed = await(h.auth->updateProfile({QStringLiteral("Annie"), std::nullopt}));
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->name, std::optional<QString>(QStringLiteral("Annie")));
    EXPECT_EQ(h.fake.user(QStringLiteral("u1"))->name, std::optional<QString>(QStringLiteral("Annie")));

    // Zero is no HTTP status, so a 429 afterwards proves that the callback ran.
    int status = 0;
    Json answer;
    // The callback gets the refused status and the parsed answer, which the empty return value
    // cannot carry. It captures locals by reference, which works because await returns only after
    // the call has ended.
    const std::optional<AuthUser> again = await(h.auth->updateProfile({QStringLiteral("Anna"), std::nullopt},
        [&](int s, const Json& a) { status = s; answer = a; }));
    EXPECT_FALSE(again);
    EXPECT_EQ(status, 429);
    EXPECT_EQ(answer.value("error", ""), "name_cooldown");
    EXPECT_TRUE(answer.contains("nextChangeAt"));
    // The refused name must not reach the current user either.
    EXPECT_EQ(h.auth->currentUser()->name, std::optional<QString>(QStringLiteral("Annie")));
}

TEST(AuthAccount, AProfileAnswerWithoutRoleKeepsTheCurrentRole)
{
    AccountHarness h;
    ASSERT_TRUE(await(h.auth->restoreFromTransfer(Secret(h.fake.mintToken(QStringLiteral("admin"))))).isSignedIn());
    // The answer leaves out both role and email, which are treated differently below.
    h.fake.addFault("PATCH", QStringLiteral("/v1/auth/profile"), 0, FakeFault{200, R"({"id":"admin","name":"Mod"})"});
    const std::optional<AuthUser> user = await(h.auth->updateProfile({QStringLiteral("Mod"), std::nullopt}));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->role, QStringLiteral("admin"));
    // Only the role is carried over; a missing email becomes empty rather than keeping the earlier
    // one.
    EXPECT_EQ(user->email, QString());
}

TEST(AuthAccount, UnlinkingDiscordAsAModeratorClearsOnlyTheDiscordId)
{
    AccountHarness h;
    // Has to come before signing in, so that the restored user already carries the id that is
    // removed later.
    h.fake.linkDiscord(QStringLiteral("admin"), QStringLiteral("disc-7"));
    ASSERT_TRUE(await(h.auth->restoreFromTransfer(Secret(h.fake.mintToken(QStringLiteral("admin"))))).isSignedIn());
    const DiscordStatus before = await(h.auth->discordStatus());
    EXPECT_TRUE(before.linked);
    EXPECT_EQ(before.discordId, std::optional<QString>(QStringLiteral("disc-7")));

    EXPECT_TRUE(await(h.auth->unlinkDiscord()));
    // The user is changed in place of being replaced by a bare one: the role stays while the id
    // goes.
    EXPECT_EQ(h.auth->currentUser()->role, QStringLiteral("admin"));
    EXPECT_FALSE(h.auth->currentUser()->discordId);
    EXPECT_FALSE(await(h.auth->discordStatus()).linked);
    // The saved copy has to be rewritten too, or the next start without a connection would bring
    // the old id back.
    EXPECT_FALSE(stored(h, AuthService::kUserKey).contains(u"disc-7"));
}

TEST(AuthAccount, TheDiscordLinkCarriesTheTokenInTheFragmentOnly)
{
    AccountHarness h;
    // Signed out, there is no token to put in the link, so there is no link.
    EXPECT_FALSE(h.auth->discordLinkUrl());
    const QString token = h.fake.mintToken(QStringLiteral("u1"));
    ASSERT_TRUE(await(h.auth->restoreFromTransfer(Secret(token))).isSignedIn());
    const QUrl link(h.auth->discordLinkUrl()->reveal());
    EXPECT_EQ(link.path(), QStringLiteral("/v1/auth/discord/link"));
    // A browser keeps the fragment to itself when it requests a page, so the token does not appear
    // in the request line as a query would.
    EXPECT_EQ(link.fragment(), QStringLiteral("token=") + token);
    EXPECT_TRUE(link.query().isEmpty());
}

TEST(AuthAccount, DeletingTheAccountRevokesItsTokensAndSignsOut)
{
    AccountHarness h;
    // Without a session the call fails locally, which the empty request log confirms.
    EXPECT_FALSE(await(h.auth->deleteAccount()));
    EXPECT_EQ(h.fake.requests().size(), 0);

    const QString token = h.fake.mintToken(QStringLiteral("u1"));
    ASSERT_TRUE(await(h.auth->restoreFromTransfer(Secret(token))).isSignedIn());
    // Stored apart from the session entries, so that it can outlive them.
    await(h.auth->saveLastBoundUserId(QStringLiteral("u1")));
    EXPECT_TRUE(await(h.auth->deleteAccount()));
    EXPECT_FALSE(h.auth->isSignedIn());
    EXPECT_FALSE(h.fake.isLive(token));
    EXPECT_EQ(stored(h, AuthService::kTokenKey), QStringLiteral("<none>"));
    // Signing out removes the token but keeps the last bound user id.
    EXPECT_EQ(stored(h, AuthService::kLastBoundUserKey), QStringLiteral("u1"));
}

TEST(AuthAccount, ADeletionAnswered204SignsOutAndOtherAnswersKeepTheSession)
{
    // Both 200 and 204 count as deleted. A 401 keeps the session here, although the same status
    // ends it at startup.
    const struct {
        int status;
        bool deleted;
    } cases[] = {{204, true}, {200, true}, {500, false}, {401, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        AccountHarness h;
        ASSERT_TRUE(await(h.auth->restoreFromTransfer(Secret(h.fake.mintToken(QStringLiteral("u1"))))).isSignedIn());
        // The body is empty in each case, so the status alone decides.
        h.fake.addFault("DELETE", QStringLiteral("/v1/auth/account"), 0, FakeFault{c.status, {}});
        const test::LogCapture log;
        EXPECT_EQ(await(h.auth->deleteAccount()), c.deleted);
        EXPECT_EQ(h.auth->isSignedIn(), !c.deleted);
        if (!c.deleted)
            EXPECT_TRUE(log.contains(QStringLiteral("Delete account failed: %1").arg(c.status)));
    }
}

} // namespace quillmere
