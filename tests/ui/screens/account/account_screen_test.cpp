/*
 * Drives the account page in the shell window over the fake service and checks which of its two
 * bodies is shown for a given session. A test changes the session either by publishing an
 * AuthState straight into the auth notifier or by running a real sign-in or sign-out through it,
 * then settles before it reads widgets. The swap of bodies happens inside the same screen object,
 * so a pointer to the screen stays good across it. The parameterised suite at the end takes
 * pictures of three states in each theme.
 */
#include "account_page_fixture.h"

#include "support/param_name.h"
#include "support/screenshot.h"
#include "ui/screens/account/community_stats_section.h"
#include "ui/screens/account/signed_out_body.h"
#include "ui/shell/account_row.h"
#include "ui/shell/desktop_sidebar.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/sign_in_buttons.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace account_screen_test {

using namespace quillmere;
using namespace quillmere::test;
using Screen = quillmere::AccountScreen;

// The fixture has the same name as the widget and hides it in this namespace, so the tests name
// the page through the Screen alias.
class AccountScreen : public AccountPageTest {};

TEST_F(AccountScreen, TheSidebarsAccountRowOpensThePageWithItsTitle)
{
    ASSERT_NE(m_shell->sidebar(), nullptr);
    ASSERT_NE(m_shell->sidebar()->accountRow(), nullptr);
    m_shell->sidebar()->accountRow()->click();
    settle();
    EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::Account));
    auto* screen = m_window->findChild<Screen*>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->signedOutBody(), nullptr);
    EXPECT_EQ(screen->signedInBody(), nullptr);
    auto* header = screen->findChild<PageHeader*>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->titleLabel()->text(), QStringLiteral("Account"));
}

TEST_F(AccountScreen, AUserWithoutATokenIsShownTheSignInBody)
{
    AuthUser user;
    user.id = QStringLiteral("u1");
    user.email = QStringLiteral("ann@example.org");
    // The second member, the token, is left empty: a user alone does not count as a session.
    // Publishing before the page opens means that its first body is already chosen from this
    // state.
    m_context->auth().publish(AuthState{user, std::nullopt, false, std::nullopt});
    Screen* screen = openAccount();
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->signedOutBody(), nullptr);
    EXPECT_EQ(screen->signedInBody(), nullptr);
}

TEST_F(AccountScreen, WhileLoadingBothButtonsAreDisabledAndTheGoogleButtonSpins)
{
    Screen* screen = openAccount();
    ASSERT_NE(screen, nullptr);
    SignedOutBody* body = screen->signedOutBody();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->buttons()->googleButton()->isEnabled());
    EXPECT_FALSE(body->buttons()->progressRing()->isVisible());

    // Only the loading flag is set. The body pointer is compared afterwards because the page must
    // change its buttons in place and not build a new body.
    m_context->auth().publish(AuthState{{}, {}, true, {}});
    settle();
    ASSERT_EQ(screen->signedOutBody(), body); // no separate loading page
    EXPECT_FALSE(body->buttons()->googleButton()->isEnabled());
    EXPECT_FALSE(body->buttons()->appleButton()->isEnabled());
    EXPECT_TRUE(body->buttons()->progressRing()->isVisible());
    EXPECT_FALSE(body->errorBox()->isVisible());
}

TEST_F(AccountScreen, ClosingTheErrorBoxClearsTheSharedErrorSoItDoesNotComeBack)
{
    // The error is published before the page exists, so the page has to read the current state
    // when it is built and not only later changes.
    m_context->auth().publish(AuthState::failed(QStringLiteral("Google sign-in failed: access_denied")));
    Screen* screen = openAccount();
    ASSERT_NE(screen, nullptr);
    SignedOutBody* body = screen->signedOutBody();
    ASSERT_TRUE(body->errorBox()->isVisible());
    EXPECT_EQ(body->errorText()->text(), QStringLiteral("Google sign-in failed: access_denied"));
    body->closeErrorButton()->click();
    settle();
    // The button must reset the error in the notifier; hiding the box alone would let the next
    // visit show it again.
    EXPECT_FALSE(m_context->auth().value().error.has_value());
    EXPECT_FALSE(body->errorBox()->isVisible());

    // Leave and come back to read the shared state afresh. The screen pointer is taken again,
    // since the first page need not outlive the navigation.
    go(routeLocation(Route::Home));
    screen = open<Screen>(routeLocation(Route::Account));
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->signedOutBody()->errorBox()->isVisible());
}

TEST_F(AccountScreen, ContinueWithGoogleSignsInAndTurnsThePageIntoTheSignedInBody)
{
    Screen* screen = openAccount();
    ASSERT_NE(screen, nullptr);
    screen->signedOutBody()->buttons()->googleButton()->click();
    ASSERT_TRUE(waitUntil([&] { return m_context->auth().value().isSignedIn(); }));
    m_account.finishBrowsing();
    settle();
    EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::Account)); // no navigation
    ASSERT_NE(screen->signedInBody(), nullptr);
    EXPECT_EQ(screen->signedOutBody(), nullptr);
    EXPECT_EQ(screen->signedInBody()->userId(), QStringLiteral("u1"));
    EXPECT_EQ(m_account.fake.callCount("POST", u"/v1/auth/google/desktop-exchange"), 1);
}

TEST_F(AccountScreen, AppleSignInIsShownDisabledWithItsReasonAndAFailedSignInShowsItsTextInTheErrorBox)
{
    Screen* screen = openAccount();
    ASSERT_NE(screen, nullptr);
    // This desktop has no Sign in with Apple: the button says so instead of failing when pressed.
    QPushButton* apple = screen->signedOutBody()->buttons()->appleButton();
    EXPECT_FALSE(apple->isEnabled());
    EXPECT_EQ(apple->toolTip(), QStringLiteral("Sign in with Apple is not available on this computer"));
    // Called on the notifier directly, because click() does nothing on a disabled button.
    auto signIn = m_context->auth().signInWithApple();
    ASSERT_TRUE(waitUntil([&] { return !m_context->auth().value().isLoading && m_context->auth().value().error; }));
    settle();
    ASSERT_NE(screen->signedOutBody(), nullptr);
    EXPECT_TRUE(screen->signedOutBody()->errorBox()->isVisible());
    EXPECT_EQ(screen->signedOutBody()->errorText()->text(),
        QStringLiteral("Apple sign-in failed: Sign in with Apple is not available on this computer"));
}

TEST_F(AccountScreen, SigningOutElsewhereTurnsThePageBackAndAnErrorHeldWhileSignedInIsNotShown)
{
    SignedInBody* body = signedInPage();
    ASSERT_NE(body, nullptr);
    auto* screen = m_window->findChild<Screen*>();
    m_context->auth().publish(m_context->auth().value().copyWith({}, {}, QStringLiteral("stale error")));
    settle();
    EXPECT_EQ(screen->signedInBody(), body); // the same body: its cards keep their state
    // Searches the whole widget tree, so a signed-out body that was merely hidden would be found
    // as well.
    EXPECT_EQ(screen->findChild<SignedOutBody*>(), nullptr);
    await(m_context->auth().signOut());
    settle();
    ASSERT_NE(screen->signedOutBody(), nullptr);
    EXPECT_EQ(screen->signedInBody(), nullptr);
}

struct ShotCase {
    const char* name;
    ThemeMode mode;
};

// AccountPageTest already brings the gtest base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class AccountScreenShots : public AccountPageTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(AccountScreenShots, SignedOutWithAnErrorAndSignedIn)
{
    apply(AppColorTheme::quillmere, GetParam().mode);
    const QString suffix = GetParam().mode == ThemeMode::dark ? QStringLiteral("_dark") : QStringLiteral("_light");
    // The figures are stored before signing in, so that the statistics have something to load for
    // the last picture.
    m_account.fake.addPublication(QStringLiteral("u1"), jsonObject(R"({"id":"p1","title":"Soups","downloadCount":42})"));
    m_account.fake.setFollowCounts(QStringLiteral("u1"), 12, 5);
    Screen* screen = openAccount();
    ASSERT_NE(screen, nullptr);
    // Only the saving is checked, by a non-empty result; the picture is not compared with another.
    EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("account_signed_out") + suffix).isEmpty());
    m_context->auth().publish(AuthState::failed(QStringLiteral("Google sign-in failed: the browser window was closed")));
    settle();
    EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("account_signed_out_error") + suffix).isEmpty());
    m_context->auth().clearError();
    signIn();
    ASSERT_NE(screen->signedInBody(), nullptr);
    // The statistics load after the body appears. Without this wait the picture could catch them
    // still loading.
    ASSERT_TRUE(waitUntil([&] { return !screen->signedInBody()->stats()->isLoading(); }));
    settle();
    EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("account_signed_in") + suffix).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(AccountScreen, AccountScreenShots,
    ::testing::Values(ShotCase{"Light", ThemeMode::light}, ShotCase{"Dark", ThemeMode::dark}), ParamName());

} // namespace account_screen_test
