/*
 * Checks the PKCE helpers and the authorization URL, then runs Google and Apple sign-in end to end
 * against a fake server, with a coroutine standing in for the browser. signInWithGoogle listens on
 * a local port and launches the authorization URL; h.browser receives it and calls the port back,
 * and the code in that redirect is exchanged for a session. The sign-in tests set up browser or
 * platform replies first, then look at the AuthState, the recorded visits, the log and the
 * server's calls. Where a visit's page is checked, finishBrowsing runs first, because the browser
 * fills it in after its own wait.
 */
#include "services/account/desktop_google_auth.h"

#include "services/account/auth_service.h"
#include "support/account_harness.h"
#include "support/await_task.h"
#include "support/log_capture.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

#include <qcoro/qcoroabstractsocket.h>

#include <gtest/gtest.h>

namespace quillmere {

using test::AccountHarness;
using test::await;
using test::BrowserVisit;

namespace google_auth_test {

// Whether something still listens on the port of 127.0.0.1.
bool portIsFree(quint16 port)
{
    QTcpServer probe;
    // Listening succeeds when nothing else holds the port, so true means the sign-in has closed
    // its listener. The probe closes as it goes out of scope and leaves the port free again.
    return probe.listen(QHostAddress::LocalHost, port);
}

// The browser reaches the listener with this query instead of the fake's answer.
AccountHarness::Browser browserSending(AccountHarness& h, std::function<QString(const QUrlQuery& asked)> query)
{
    // The captures live in this closure and not in the coroutine's frame, so both the closure and
    // the harness it refers to must outlast the visit. The url is taken by value because the
    // coroutine still runs after its caller has moved on.
    return [&h, query](QUrl url, BrowserVisit& visit) -> QCoro::Task<void> {
        const QUrlQuery asked(url);
        // The redirect address is itself a parameter of the authorization URL and percent-encoded
        // there, so it is decoded in full before it can be parsed as a URL.
        QUrl back(asked.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
        back.setQuery(query(asked));
        // Recorded before the request goes out, so the redirect can be inspected even when no page
        // comes back.
        visit.redirectedTo = back;
        const HttpResult page = co_await h.browse(back);
        visit.pageStatus = page.status;
        visit.page = page.body;
    };
}

} // namespace google_auth_test

using namespace google_auth_test;

TEST(DesktopGoogleAuthPkce, MatchesTheExampleOfRfc7636AppendixB)
{
    // The challenge is the SHA-256 of the verifier in base64url without padding. A known pair
    // catches a slip in the hash, the alphabet or the padding, which a check of the length would
    // miss.
    EXPECT_EQ(DesktopGoogleAuth::codeChallenge(u"dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
}

TEST(DesktopGoogleAuthPkce, MakesFreshUrlSafeVerifiersAndStatesOfTheirLengths)
{
    const QString first = DesktopGoogleAuth::generateCodeVerifier();
    // Unpadded base64 turns 64 bytes into 86 characters and 32 bytes into 43. The challenge has 43
    // whatever the verifier's length, because a SHA-256 digest is 32 bytes.
    EXPECT_EQ(first.size(), 86);
    EXPECT_EQ(DesktopGoogleAuth::generateState().size(), 43);
    EXPECT_EQ(DesktopGoogleAuth::codeChallenge(first).size(), 43);
    EXPECT_NE(first, DesktopGoogleAuth::generateCodeVerifier());
    // These characters would need escaping in a query; the URL-safe alphabet writes - and _ in
    // place of + and /, and the padding is left off.
    EXPECT_FALSE(first.contains(u'=') || first.contains(u'+') || first.contains(u'/'));
}

TEST(DesktopGoogleAuthUrl, CarriesTheNineParametersInOrder)
{
    AccountHarness h;
    const QUrl url = h.google->authorizationUrl(QStringLiteral("http://localhost:4242"), QStringLiteral("st"), QStringLiteral("ch"));
    EXPECT_EQ(url.path(), QStringLiteral("/o/oauth2/v2/auth"));
    // Collected as a list and not a map, so that the comparison also covers the order and would
    // show a repeated key. The values are decoded, which is why the scope has plain spaces.
    QStringList keys;
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        keys.append(key + u'=' + value);
    EXPECT_EQ(keys, (QStringList{"client_id=desktop-client", "redirect_uri=http://localhost:4242", "response_type=code",
                                 "scope=openid email profile", "state=st", "code_challenge=ch",
                                 "code_challenge_method=S256", "access_type=offline", "prompt=select_account"}));
}

TEST(DesktopGoogleSignIn, ARoundTripThroughTheBrowserSignsInAsTheFakesUser)
{
    AccountHarness h;
    // Created before the sign-in starts, so the checks on the log below see the lines of the whole
    // flow.
    const test::LogCapture log;
    const AuthState state = await(h.auth->signInWithGoogle());
    h.finishBrowsing();
    ASSERT_TRUE(state.isSignedIn()) << state.error.value_or(QString()).toStdString();
    EXPECT_EQ(state.user->id, QStringLiteral("u1"));
    EXPECT_EQ(await(h.store.read(AuthService::kProviderKey)).value, std::optional<QString>(QStringLiteral("google")));

    ASSERT_EQ(h.visits.size(), 1u);
    const BrowserVisit& visit = h.visits.front();
    EXPECT_EQ(visit.authorizeStatus, 302);
    EXPECT_EQ(visit.faviconStatus, 404); // and the wait went on
    EXPECT_EQ(visit.pageStatus, 200);
    EXPECT_TRUE(visit.page.contains("Signed in successfully! You can close this tab and return to Quillmere."));
    EXPECT_TRUE(visit.page.contains("<title>Quillmere</title>"));
    EXPECT_FALSE(visit.page.contains(visit.redirectedTo.query().toUtf8())); // nothing echoed

    const QList<QUrlQuery> asked = h.fake.authorizeQueries();
    ASSERT_EQ(asked.size(), 1);
    // The listener's port is not returned by the sign-in; the redirect_uri the server was asked
    // with is where the test learns it.
    const QString redirect = asked.front().queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded);
    EXPECT_TRUE(redirect.startsWith(u"http://localhost:"));
    EXPECT_TRUE(portIsFree(quint16(QUrl(redirect).port())));
    EXPECT_TRUE(log.contains(QStringLiteral("[DesktopGoogleAuth] Listening on ") + redirect));
    // The exchange carried the verifier that matches the challenge (the fake checked it) once.
    EXPECT_EQ(h.fake.callCount("POST", u"/v1/auth/google/desktop-exchange"), 1);
    // Neither the session token nor an authorization header may end up in a log line, even after a
    // successful sign-in.
    for (const QString& line : log.lines()) {
        EXPECT_FALSE(line.contains(state.token->reveal())) << line.toStdString();
        EXPECT_FALSE(line.contains(u"Bearer ")) << line.toStdString();
    }
}

TEST(DesktopGoogleSignIn, AnExchangeOfTheSameCodeTwiceIsRefused)
{
    AccountHarness h;
    ASSERT_TRUE(await(h.auth->signInWithGoogle()).isSignedIn());
    h.finishBrowsing();
    const QString code = QUrlQuery(h.visits.front().redirectedTo).queryItemValue(QStringLiteral("code"));
    // Calls the exchange directly, without a browser, with the code the first sign-in has already
    // spent. The server's error text arrives in the state as it is, with no "Google sign-in
    // failed" in front.
    const AuthState again = await(h.auth->exchangeToken(
        Json{{"code", code.toStdString()}, {"code_verifier", "guess"}, {"redirect_uri", "http://localhost:1"}},
        QStringLiteral("/v1/auth/google/desktop-exchange"), QStringLiteral("google")));
    EXPECT_EQ(again.error, std::optional<QString>(QStringLiteral("invalid_grant")));
}

TEST(DesktopGoogleSignIn, TheFirstRedirectDecidesWithTheErrorBeforeTheStateBeforeTheCode)
{
    // Each row differs from a good redirect in the point it tests. The two state rows carry a
    // code, so a missing code can't be what stops them; the last two echo the state that was asked
    // for, so they pass the state check and end on the error or on the missing code.
    const struct {
        const char* name;
        std::function<QString(const QUrlQuery&)> query;
        const char* page;
        const char* logPart;
    } cases[] = {
        {"wrong state", [](const QUrlQuery&) { return QStringLiteral("code=c1&state=forged"); },
         "Sign-in failed (state mismatch). Please try again.", "[DesktopGoogleAuth] State mismatch — possible CSRF"},
        {"no state", [](const QUrlQuery&) { return QStringLiteral("code=c1"); },
         "Sign-in failed (state mismatch). Please try again.", "State mismatch"},
        {"error and code", [](const QUrlQuery& asked) {
             return QStringLiteral("error=access_denied&code=c1&state=") + asked.queryItemValue(QStringLiteral("state"));
         }, "Sign-in was cancelled or failed. You can close this tab.", "[DesktopGoogleAuth] OAuth error: access_denied"},
        {"no code", [](const QUrlQuery& asked) { return QStringLiteral("state=") + asked.queryItemValue(QStringLiteral("state")); },
         "Sign-in failed. Please try again.", "[DesktopGoogleAuth] No auth code in redirect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AccountHarness h;
        h.browser = browserSending(h, c.query);
        const test::LogCapture log;
        const AuthState state = await(h.auth->signInWithGoogle());
        h.finishBrowsing();
        EXPECT_FALSE(state.isSignedIn());
        EXPECT_FALSE(state.error.has_value()); // the page told the user
        ASSERT_EQ(h.visits.size(), 1u);
        EXPECT_EQ(h.visits.front().pageStatus, 200);
        EXPECT_TRUE(h.visits.front().page.contains(c.page)) << h.visits.front().page.toStdString();
        EXPECT_FALSE(h.visits.front().page.contains("forged"));
        EXPECT_TRUE(log.contains(QString::fromUtf8(c.logPart)));
        // The code must not be sent to the server once the redirect has been refused.
        EXPECT_EQ(h.fake.callCount("POST", u"/v1/auth/google/desktop-exchange"), 0);
        EXPECT_TRUE(portIsFree(quint16(h.visits.front().redirectedTo.port())));
    }
}

TEST(DesktopGoogleSignIn, NoRedirectWithinTheWaitEndsSilentlyAndFreesThePort)
{
    // The second argument shortens the wait for the redirect to 300 ms, so the timeout is reached
    // quickly.
    AccountHarness h(std::nullopt, std::chrono::milliseconds(300));
    h.browser = [](QUrl, BrowserVisit&) -> QCoro::Task<void> { co_return; }; // the user walks away
    const test::LogCapture log;
    const AuthState state = await(h.auth->signInWithGoogle());
    EXPECT_FALSE(state.isSignedIn());
    EXPECT_FALSE(state.error.has_value());
    EXPECT_TRUE(log.contains(u"[DesktopGoogleAuth] Timed out waiting for redirect"));
    // No redirect was followed, so redirectedTo is empty here; the port is taken from the URL the
    // browser was launched with.
    const QUrl redirect(QUrlQuery(h.visits.front().launched).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    EXPECT_TRUE(portIsFree(quint16(redirect.port())));
}

TEST(DesktopGoogleSignIn, ABrowserThatCannotOpenEndsSilentlyAndAFailingOneReportsIt)
{
    AccountHarness h;
    // The launcher can fail in two ways. A plain false leaves an empty AuthState and a log line,
    // while an error reply puts its message into the state for the user. Both attempts share one
    // harness, so the first must also leave the service able to start again.
    h.plugins.channel(QStringLiteral("quillmere/url_launcher"))->setHandler([](const QString&, const QVariant&) {
        return ChannelReply::success(false);
    });
    const test::LogCapture log;
    EXPECT_EQ(await(h.auth->signInWithGoogle()), AuthState{});
    EXPECT_TRUE(log.contains(u"[DesktopGoogleAuth] Failed to launch browser"));

    h.plugins.channel(QStringLiteral("quillmere/url_launcher"))->setHandler([](const QString&, const QVariant&) {
        return ChannelReply::error(QStringLiteral("launch_failed"), QStringLiteral("No browser is installed"));
    });
    EXPECT_EQ(await(h.auth->signInWithGoogle()).error,
              std::optional<QString>(QStringLiteral("Google sign-in failed: No browser is installed")));
}

TEST(DesktopGoogleSignIn, AnOversizedHeadIsDroppedAndTheWaitGoesOn)
{
    AccountHarness h;
    h.browser = [&h](QUrl url, BrowserVisit& visit) -> QCoro::Task<void> {
        const QUrl redirect(QUrlQuery(url).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
        QTcpSocket flood;
        flood.connectToHost(QHostAddress::LocalHost, quint16(redirect.port()));
        if (co_await qCoro(flood).waitForConnected(std::chrono::seconds(5))) {
            // About 9 KB of request line with no blank line to end the head. The listener has to
            // hang up by itself; otherwise the wait for the disconnect runs out after five
            // seconds.
            flood.write("GET /?" + QByteArray(9000, 'a') + " HTTP/1.1\r\n");
            const bool dropped = co_await qCoro(flood).waitForDisconnected(std::chrono::seconds(5));
            // faviconStatus is borrowed as a flag here: -1 says the listener closed the
            // connection, 0 that it did not.
            visit.faviconStatus = dropped ? -1 : 0;
        }
        // The real redirect comes after the flood, so signing in proves that the dropped
        // connection neither ended the wait nor closed the listener.
        co_await h.followRedirect(url, visit, false);
    };
    const AuthState state = await(h.auth->signInWithGoogle());
    h.finishBrowsing();
    EXPECT_TRUE(state.isSignedIn());
    EXPECT_EQ(h.visits.front().faviconStatus, -1);
}

TEST(AppleSignIn, IsNotAvailableOnThisComputer)
{
    // With no appleReply set, the sign-in ends with an error before anything is posted to the
    // server.
    AccountHarness h;
    const AuthState state = await(h.auth->signInWithApple());
    EXPECT_EQ(state.error, std::optional<QString>(QStringLiteral("Apple sign-in failed: Sign in with Apple is not available on this computer")));
    EXPECT_EQ(h.fake.callCount("POST", u"/v1/auth/apple"), 0);
}

TEST(AppleSignIn, ACredentialOfTheSheetIsExchangedWithTheNamesItShares)
{
    // givenName and familyName are sent as firstName and lastName. When the sheet shares no names,
    // the two keys are left out of the body and not sent as null.
    const struct {
        const char* name;
        QVariantMap credential;
        QStringList keys;
    } cases[] = {
        {"with names", {{"identityToken", "id-token"}, {"authorizationCode", "auth-code"}, {"givenName", "Ben"}, {"familyName", "Bell"}},
         {"authorizationCode", "firstName", "identityToken", "lastName"}},
        {"without names", {{"identityToken", "id-token"}, {"authorizationCode", "auth-code"}},
         {"authorizationCode", "identityToken"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AccountHarness h;
        h.appleReply = ChannelReply::success(c.credential);
        const AuthState state = await(h.auth->signInWithApple());
        ASSERT_TRUE(state.isSignedIn()) << state.error.value_or(QString()).toStdString();
        EXPECT_EQ(state.user->id, QStringLiteral("u2"));
        // ASSERT, because front() on an empty list is undefined.
        ASSERT_EQ(h.fake.appleBodies().size(), 1);
        EXPECT_EQ(h.fake.appleBodies().front().keys(), c.keys) << "(QJsonObject sorts its keys)";
        EXPECT_EQ(h.fake.appleBodies().front().value(QStringLiteral("authorizationCode")).toString(), QStringLiteral("auth-code"));
    }
}

TEST(AppleSignIn, ACancelledSheetEndsWithoutAnError)
{
    AccountHarness h;
    // Unlike the launcher's error reply above, a cancel is the user's own choice and its message
    // is not shown: the state equals a default one, with neither user nor error.
    h.appleReply = ChannelReply::error(QStringLiteral("canceled"), QStringLiteral("The user canceled the authorization"));
    EXPECT_EQ(await(h.auth->signInWithApple()), AuthState{});
}

} // namespace quillmere
