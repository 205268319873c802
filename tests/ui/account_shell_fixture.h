#pragma once

#include "shell_fixture.h"

#include "support/account_harness.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/app_snackbar.h"

namespace quillmere::test {

// The shell over a context whose service is the harness's fake: the app's own sign-in flows
// (Google through the test browser, Apple through the harness's plugin) and feedback reach it.
class AccountShellTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerScreens(m_pages, *m_context);
    }

    void TearDown() override
    {
        AppSnackbar::dismiss();
        m_account.finishBrowsing();
        ShellTest::TearDown();
    }

    void makeContext() override { m_context = makeTestContext(m_dir, kNowMs, m_account); }

    template <typename Screen>
    Screen* open(const QString& location, int windowWidth = 1200)
    {
        m_window->resize(windowWidth, 800);
        settle();
        m_router.push(location);
        settle();
        auto* screen = m_window->findChild<Screen*>();
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // As if a sign-in had ended for this user; the service itself holds no session.
    void showSignedIn(const QString& name, const QString& email)
    {
        AuthUser user;
        user.id = QStringLiteral("u1");
        user.email = email;
        user.name = name;
        m_context->auth().publish(AuthState::signedIn(user, Secret(QStringLiteral("token-u1"))));
        settle();
    }

    AccountHarness m_account;
};

} // namespace quillmere::test
