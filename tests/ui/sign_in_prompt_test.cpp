/*
 * Runs promptSignIn as a coroutine from a page of the shell and checks the yes or no it gives
 * after a sign-in, a dismissal, a failure or the loss of its caller. keep() stores the answer in
 * an Outcome, which the tests read after letting the event loop run. A second group tests
 * waitForAuthReady on its own, with a timer function passed in so that the time limit can be
 * triggered by hand. The last group takes pictures of the prompt, wide and narrow, in light and
 * dark.
 */
#include "account_shell_fixture.h"

#include "support/param_name.h"
#include "support/screenshot.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/sign_in_buttons.h"
#include "ui/widgets/sign_in_prompt.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace sign_in_prompt_test {

class SignInPrompt : public AccountShellTest {
protected:
    void TearDown() override
    {
        // Ends sheets that a test left open and lets the waiting coroutines finish while the
        // window and the context still exist; the base tear-down comes after that.
        for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>())
            sheet->finish();
        settle();
        AccountShellTest::TearDown();
    }

    // Looks for a visible sheet, since a finished one may still be a child of the window. A null
    // result is how the tests tell that no sheet is shown.
    AdaptiveSheet* sheet() const
    {
        for (AdaptiveSheet* shown : m_window->findChildren<AdaptiveSheet*>()) {
            if (shown->isVisible())
                return shown;
        }
        return nullptr;
    }

    // Starts the prompt from the page and lets it show; the answer arrives in `answer`.
    QCoro::Task<bool> start()
    {
        return promptSignIn(m_routerView, *m_context, QStringLiteral(":/icons/family_restroom_outlined.svg"),
            QStringLiteral("Families share lists and cookbooks."));
    }
};

// Three states: empty while the prompt is still waiting, then true or false once it has answered.
struct Outcome {
    std::optional<bool> answer;
};

// Takes the task by value so that it lives in this coroutine's frame while it is awaited. The
// outcome is only referred to and must outlive the run, which is why tests declare it before
// `running`.
QCoro::Task<void> keep(QCoro::Task<bool> task, Outcome& outcome)
{
    outcome.answer = co_await std::move(task);
}

TEST_F(SignInPrompt, AnswersYesAtOnceWhenSomebodyIsSignedIn)
{
    await(m_context->auth().signInWithGoogle());
    m_account.finishBrowsing();
    ASSERT_TRUE(m_context->authService().isSignedIn());
    Outcome outcome;
    auto running = keep(start(), outcome);
    settle();
    EXPECT_EQ(outcome.answer, std::optional<bool>(true));
    EXPECT_EQ(sheet(), nullptr);
}

TEST_F(SignInPrompt, DismissingTheSheetAnswersNoAndStartsNoSignIn)
{
    Outcome outcome;
    auto running = keep(start(), outcome);
    settle();
    ASSERT_NE(sheet(), nullptr);
    // Finishing without a result stands for a dismissal; the failing case below passes "apple"
    // instead.
    sheet()->finish();
    settle();
    EXPECT_EQ(outcome.answer, std::optional<bool>(false));
    EXPECT_TRUE(m_account.visits.empty());
    EXPECT_TRUE(m_account.fake.requests().isEmpty());
}

TEST_F(SignInPrompt, ContinueWithGoogleRunsTheRealSignInAndAnswersYes)
{
    Outcome outcome;
    auto running = keep(start(), outcome);
    settle();
    ASSERT_NE(sheet(), nullptr);
    sheet()->findChild<SignInButtons*>()->googleButton()->click();
    // The sign-in takes several turns of the event loop, so the test waits for the answer itself
    // and not for a single settle.
    ASSERT_TRUE(waitUntil([&] { return outcome.answer.has_value(); }));
    m_account.finishBrowsing();
    EXPECT_EQ(outcome.answer, std::optional<bool>(true));
    EXPECT_EQ(m_context->authService().currentUser()->id, QStringLiteral("u1"));
    EXPECT_EQ(m_account.fake.authorizeQueries().size(), 1);
}

TEST_F(SignInPrompt, AFailedSignInAnswersNoAndShowsItsReason)
{
    Outcome outcome;
    auto running = keep(start(), outcome);
    settle();
    ASSERT_NE(sheet(), nullptr);
    EXPECT_FALSE(sheet()->findChild<SignInButtons*>()->appleButton()->isEnabled()) << "not on this desktop";
    // The button is disabled, so a click would do nothing. Finishing the sheet with its result
    // reaches the sign-in attempt and its error message all the same.
    sheet()->finish(QStringLiteral("apple"));
    ASSERT_TRUE(waitUntil([&] { return outcome.answer.has_value(); }));
    EXPECT_EQ(outcome.answer, std::optional<bool>(false));
    ASSERT_NE(AppSnackbar::current(), nullptr);
    EXPECT_EQ(AppSnackbar::current()->message(),
        QStringLiteral("Apple sign-in failed: Sign in with Apple is not available on this computer"));
}

TEST_F(SignInPrompt, ASignInThatSucceedsAfterTheCallerClosedStillAnswersYes)
{
    // A caller of its own, so that it can be deleted while the router view and the window live on.
    auto* caller = new QWidget(m_routerView);
    caller->show();
    Outcome outcome;
    auto running = keep(promptSignIn(caller, *m_context, QStringLiteral(":/icons/group_outlined.svg"), QStringLiteral("Why")), outcome);
    settle();
    ASSERT_NE(sheet(), nullptr);
    sheet()->findChild<SignInButtons*>()->googleButton()->click();
    // Goes away before the answer is awaited: the rest of the sign-in must not depend on the
    // widget that asked.
    delete caller;
    ASSERT_TRUE(waitUntil([&] { return outcome.answer.has_value(); }));
    m_account.finishBrowsing();
    EXPECT_EQ(outcome.answer, std::optional<bool>(true));
}

TEST(WaitForAuthReady, ReturnsAtOnceWhenNothingIsLoading)
{
    Observable<AuthState> auth;
    bool asked = false;
    // The function passed in takes the place of the timer; it only records whether a time limit
    // was requested.
    await(waitForAuthReady(auth, [&asked](std::chrono::milliseconds, std::function<void()>) { asked = true; }));
    EXPECT_FALSE(asked);
}

TEST(WaitForAuthReady, WaitsForTheFirstStateThatIsNotLoading)
{
    // The third field is isLoading, so the wait starts out with something to wait for.
    Observable<AuthState> auth(AuthState{{}, {}, true, {}});
    std::chrono::milliseconds bound{0};
    bool done = false;
    // A named lambda: the coroutine reads its captures through the closure after it resumes.
    const auto waitThenMark = [&]() -> QCoro::Task<void> {
        // Records the limit but never calls the timeout, so only a change of state can end this
        // wait.
        co_await waitForAuthReady(auth, [&bound](std::chrono::milliseconds wait, std::function<void()>) { bound = wait; });
        done = true;
    };
    auto waiting = waitThenMark();
    settle();
    EXPECT_EQ(bound, std::chrono::milliseconds(15'000));
    EXPECT_FALSE(done);
    // A new state that is still loading: a change alone must not end the wait.
    auth.set(AuthState{{}, {}, true, QStringLiteral("still")});
    settle();
    EXPECT_FALSE(done);
    auth.set(AuthState{});
    EXPECT_TRUE(waitUntil([&] { return done; }));
}

TEST(WaitForAuthReady, GivesUpWhenTheBoundPasses)
{
    Observable<AuthState> auth(AuthState{{}, {}, true, {}});
    std::function<void()> timeUp;
    bool done = false;
    const auto waitThenMark = [&]() -> QCoro::Task<void> {
        // Keeps the timeout callback so the test can let the time run out without waiting 15
        // seconds.
        co_await waitForAuthReady(auth, [&timeUp](std::chrono::milliseconds, std::function<void()> onTimeout) { timeUp = onTimeout; });
        done = true;
    };
    auto waiting = waitThenMark();
    settle();
    ASSERT_TRUE(timeUp);
    EXPECT_FALSE(done);
    timeUp();
    EXPECT_TRUE(waitUntil([&] { return done; }));
    // Running out of time ends the wait but leaves the state alone, so a caller can get control
    // back while loading is still true.
    EXPECT_TRUE(auth.value().isLoading);
    timeUp(); // a late second call does nothing
}

struct ShotCase {
    const char* name;
    ThemeMode mode;
};

class SignInPromptShots : public SignInPrompt, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(SignInPromptShots, WideAndNarrow)
{
    apply(AppColorTheme::quillmere, GetParam().mode);
    const QString suffix = GetParam().mode == ThemeMode::dark ? QStringLiteral("_dark") : QStringLiteral("_light");
    {
        // The block ends the first prompt, with its outcome and task, before the window is resized
        // and the second one starts.
        Outcome outcome;
        auto running = keep(start(), outcome);
        settle();
        EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("sign_in_prompt_dialog") + suffix).isEmpty());
        sheet()->finish();
        settle();
    }
    // The second prompt starts after the resize, so it is laid out for a width of 430.
    m_window->resize(430, 800);
    settle();
    Outcome outcome;
    auto running = keep(start(), outcome);
    settle();
    EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("sign_in_prompt_sheet") + suffix).isEmpty());
    sheet()->finish();
    settle();
}

INSTANTIATE_TEST_SUITE_P(Themes, SignInPromptShots,
    ::testing::Values(ShotCase{"Light", ThemeMode::light}, ShotCase{"Dark", ThemeMode::dark}), ParamName());

} // namespace sign_in_prompt_test
