/*
 * Tests the help page from its cards to what leaves the app: links handed to the desktop and
 * feedback sent to a fake service. A typical test opens the page, clicks a card by its position,
 * fills in the form that appears, then checks the recorded request, the toast and whether the form
 * is still there. Link tests replace the handler of the launcher channel, and failure tests plant
 * a fault in the fake service before sending. Replies arrive later, so the tests wait for a
 * visible change before they check the result.
 */
#include "../../account_shell_fixture.h"

#include "platform/plugin_registry.h"
#include "router/route_table.h"
#include "support/await_task.h"
#include "support/param_name.h"
#include "support/screenshot.h"
#include "ui/screens/help/feedback_dialog.h"
#include "ui/screens/help/help_links.h"
#include "ui/screens/help/help_support_screen.h"
#include "ui/screens/help/support_card.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/touch_row.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrlQuery>
#include <QVariantMap>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace help_support_test {

class HelpPage : public AccountShellTest {
protected:
    // Several tests end with the form still open. Its sheet is finished while the window still
    // exists, and only then does the base class take the rest down.
    void TearDown() override
    {
        for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>())
            sheet->finish();
        settle();
        AccountShellTest::TearDown();
    }

    HelpSupportScreen* openHelp(int width = 1200) { return open<HelpSupportScreen>(routeLocation(Route::Help), width); }

    // The feedback form on screen, or null once it has closed.
    FeedbackDialog* dialog() const
    {
        // Looks inside the first visible sheet and nowhere else, so two open sheets would make the
        // answer depend on their order. Tests close one form before opening the next.
        for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>()) {
            if (sheet->isVisible())
                return sheet->findChild<FeedbackDialog*>();
        }
        return nullptr;
    }

    FeedbackDialog* openForm(HelpSupportScreen* help, FeedbackDialog::Kind kind)
    {
        // The suggestion card is the sixth and the bug report card the seventh. The result is null
        // if the click opened no form, so callers assert on it.
        SupportCard* card = help->cards()[kind == FeedbackDialog::Kind::Suggestion ? 5 : 6];
        card->click();
        settle();
        return dialog();
    }
};

TEST_F(HelpPage, UsesCardsFromTheExpandedSidebarWidthOn)
{
    // 899 is the last width with the touch list and 900 the first with cards. The same page is
    // resized across the limit, which shows that it changes over without being opened again.
    HelpSupportScreen* help = openHelp(899);
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->showsCards());
    m_window->resize(900, 800);
    settle();
    EXPECT_TRUE(help->showsCards());
    ASSERT_EQ(help->cards().size(), 7u);
    // Cards and rows both exist whichever of them is shown, and the FAQ has index 3 in either
    // list.
    ASSERT_EQ(help->rows().size(), 7u);
    EXPECT_TRUE(help->cards()[3]->isEnabled()); // the FAQ
    EXPECT_TRUE(help->rows()[3]->isEnabled());
}

TEST(HelpCardColumn, KeepsTheColumnAtMost720WideAndTheRightPaddingAtLeast28)
{
    // 1000 less the 720 column and another 28 leaves 252. At 700 the same sum is negative, so the
    // minimum of 28 applies.
    EXPECT_EQ(HelpSupportScreen::cardRightPadding(1000), 252);
    EXPECT_EQ(HelpSupportScreen::cardRightPadding(700), 28);
}

TEST(SupportMail, AddressesSupportWithTheSubject)
{
    const QUrl mail = supportMailUrl(QStringLiteral("support@quillmere.app"));
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail.path(), QStringLiteral("support@quillmere.app"));
    // The subject contains spaces and a dash that a URL carries in encoded form, so it is decoded
    // fully before the comparison.
    EXPECT_EQ(QUrlQuery(mail).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Quillmere — Support Request"));
}

TEST_F(HelpPage, ALinkTheDesktopCannotOpenSaysWhy)
{
    // A launcher can answer false or fail with an error, and both must lead to the same message.
    // For web links the message contains the address, for mail it does not.
    const struct {
        const char* name;
        int card;
        ChannelReply reply;
        const char* toast;
    } cases[] = {
        {"browser says no", 0, ChannelReply::success(false), "Could not open https://discord.gg/quillmere"},
        {"browser fails", 4, ChannelReply::error(QStringLiteral("failed"), QStringLiteral("no browser")), "Could not open https://quillmere.app"},
        {"mail says no", 1, ChannelReply::success(false), "Could not open email client"},
        {"mail fails", 1, ChannelReply::error(QStringLiteral("failed"), QStringLiteral("no mail program")), "Could not open email client"},
    };
    QStringList asked;
    HelpSupportScreen* help = openHelp();
    ASSERT_NE(help, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The handler stays registered after this round, so it keeps its own copy of the reply.
        // The list of requests is captured by reference and is declared outside the loop for that
        // reason.
        const ChannelReply reply = c.reply;
        m_account.plugins.ensureChannel(QStringLiteral("quillmere/url_launcher"))
            .setHandler([&asked, reply](const QString&, const QVariant& arguments) {
                asked.append(arguments.toMap().value(QStringLiteral("url")).toString());
                return reply;
            });
        // The two mail cases expect the same words. If the third case's toast were still up, the
        // fourth would pass without showing one of its own.
        AppSnackbar::dismiss();
        settle();
        help->cards()[std::size_t(c.card)]->click();
        const QString expected = QString::fromUtf8(c.toast);
        // The reply is handled after the click returns, so the toast is waited for. If it does not
        // come, the output shows the toast that was there instead.
        EXPECT_TRUE(waitUntil([&expected] {
            const SnackbarToast* toast = AppSnackbar::current();
            return toast && toast->message() == expected;
        })) << (AppSnackbar::current() ? AppSnackbar::current()->message().toStdString() : std::string("no toast"));
    }
    ASSERT_EQ(asked.size(), 4);
    // The cases use cards 0, 4, 1 and 1, so the third request is the first mail one.
    EXPECT_TRUE(asked[2].startsWith(QStringLiteral("mailto:support@quillmere.app?subject="))) << asked[2].toStdString();
}

TEST_F(HelpPage, ASuggestionReachesTheServiceAndThanksTheUser)
{
    HelpSupportScreen* help = openHelp();
    ASSERT_NE(help, nullptr);
    FeedbackDialog* form = openForm(help, FeedbackDialog::Kind::Suggestion);
    ASSERT_NE(form, nullptr);
    // A suggestion has no field for steps, so the accessor gives null. Code shared by both kinds
    // of form must check for that.
    EXPECT_EQ(form->stepsField(), nullptr);
    // The outer spaces are typed on purpose: the service must receive "Dark print".
    form->titleField()->setText(QStringLiteral("  Dark print  "));
    form->detailsField()->setPlainText(QStringLiteral("Print recipes on black paper"));
    form->sendButton()->click();
    // Checked straight after the click, before the reply can be processed. The disabled button is
    // what stops a second click from sending the same feedback twice.
    EXPECT_FALSE(form->sendButton()->isEnabled()); // until the answer comes
    // A successful send closes the form, so the pointer to it must not be used below this line.
    ASSERT_TRUE(waitUntil([&] { return dialog() == nullptr; }));
    ASSERT_EQ(m_account.fake.feedback().size(), 1);
    const QJsonObject sent = m_account.fake.feedback().front();
    EXPECT_EQ(sent.value(QStringLiteral("title")).toString(), QStringLiteral("Dark print"));
    EXPECT_EQ(sent.value(QStringLiteral("type")).toString(), QStringLiteral("suggestion"));
    // No contact was typed, and the key is left out altogether instead of being sent empty.
    EXPECT_FALSE(sent.contains(QStringLiteral("email")));
    ASSERT_NE(AppSnackbar::current(), nullptr);
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("Thanks! Your suggestion has been sent 💡"));
}

TEST_F(HelpPage, ATitleOfOnlySpacesSendsNothingAndKeepsTheText)
{
    HelpSupportScreen* help = openHelp();
    ASSERT_NE(help, nullptr);
    FeedbackDialog* form = openForm(help, FeedbackDialog::Kind::BugReport);
    ASSERT_NE(form, nullptr);
    form->titleField()->setText(QStringLiteral("   "));
    form->detailsField()->setPlainText(QStringLiteral("It broke"));
    form->sendButton()->click();
    settle();
    // The same pointer is expected, so the form stayed open and was not closed and built anew.
    EXPECT_EQ(dialog(), form);
    EXPECT_EQ(form->detailsField()->toPlainText(), QStringLiteral("It broke"));
    ASSERT_NE(AppSnackbar::current(), nullptr);
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("Please fill in the title and details"));
    // The list covers all requests to the fake service, so opening the help page must not cause
    // any either.
    EXPECT_TRUE(m_account.fake.requests().isEmpty());
}

// A send that failed closed the form and lost what the user typed.
struct FailureCase {
    const char* name;
    FakeFault fault;
    // The full text expected in the error label, read as UTF-8.
    const char* reason;
};

class HelpPageFailures : public HelpPage, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HelpPageFailures, AFailedSendKeepsTheFormWithEverythingTypedAndSaysWhy)
{
    // The fault has to be in place before the form is sent, or the fake service would accept the
    // feedback.
    m_account.fake.addFault("POST", QStringLiteral("/v1/feedback"), 0, GetParam().fault);
    HelpSupportScreen* help = openHelp();
    ASSERT_NE(help, nullptr);
    FeedbackDialog* form = openForm(help, FeedbackDialog::Kind::BugReport);
    ASSERT_NE(form, nullptr);
    form->titleField()->setText(QStringLiteral("Crash on print"));
    form->detailsField()->setPlainText(QStringLiteral("The app closes"));
    form->stepsField()->setPlainText(QStringLiteral("1. Print"));
    form->contactField()->setText(QStringLiteral("ann@example.org"));
    form->sendButton()->click();
    // A failed send leaves the form open, so the wait is for the end of sending and not for the
    // form to close as in the successful tests.
    ASSERT_TRUE(waitUntil([&] { return !form->isSending(); }));
    settle();
    EXPECT_EQ(dialog(), form);
    EXPECT_TRUE(form->errorLabel()->isVisible());
    EXPECT_EQ(form->errorLabel()->text(), QString::fromUtf8(GetParam().reason));
    EXPECT_EQ(form->titleField()->text(), QStringLiteral("Crash on print"));
    EXPECT_EQ(form->detailsField()->toPlainText(), QStringLiteral("The app closes"));
    EXPECT_EQ(form->stepsField()->toPlainText(), QStringLiteral("1. Print"));
    EXPECT_EQ(form->contactField()->text(), QStringLiteral("ann@example.org"));
    EXPECT_TRUE(form->sendButton()->isEnabled()); // the user may send again
}

// Makes the fake service answer with this HTTP status and body in place of its normal reply.
FakeFault status(int code, const char* body)
{
    FakeFault fault;
    fault.status = code;
    fault.body = body;
    return fault;
}

// Makes the connection break before the service handles the request, so the app gets no status at
// all and has to use its message for an unreachable server.
FakeFault dropped()
{
    FakeFault fault;
    fault.drop = FakeFault::Drop::beforeProcessing;
    return fault;
}

// The status is put into the message, 500 or 413, while the body is not shown: the HTML of the
// first case must not appear in the label.
INSTANTIATE_TEST_SUITE_P(Answers, HelpPageFailures, ::testing::Values(
    FailureCase{"ServerError", status(500, "<html>oops</html>"), "Server error (500). Please try again later."},
    FailureCase{"TooLarge", status(413, "{}"), "Server error (413). Please try again later."},
    FailureCase{"ConnectionDropped", dropped(), "Could not reach server. Check your internet connection."}), ParamName());

TEST_F(HelpPage, ABugReportFromASignedOutUserLeavesTheComputersNameOut)
{
    HelpSupportScreen* help = openHelp();
    ASSERT_NE(help, nullptr);
    FeedbackDialog* form = openForm(help, FeedbackDialog::Kind::BugReport);
    ASSERT_NE(form, nullptr);
    form->titleField()->setText(QStringLiteral("Bug"));
    form->detailsField()->setPlainText(QStringLiteral("Broken"));
    form->sendButton()->click();
    ASSERT_TRUE(waitUntil([&] { return dialog() == nullptr; }));
    ASSERT_EQ(m_account.fake.feedback().size(), 1);
    const QString description = m_account.fake.feedback().front().value(QStringLiteral("description")).toString();
    // The typed details come first, then an empty line, then the device line. "macOS" must follow
    // "Device: " directly, so a computer name in front of it would fail here. The version after it
    // is left open.
    EXPECT_TRUE(description.startsWith(QStringLiteral("Broken\n\nDevice: macOS "))) << description.toStdString();
    EXPECT_EQ(m_account.fake.feedback().front().value(QStringLiteral("platform")).toString(), QStringLiteral("macos"));
}

struct ShotCase {
    const char* name;
    ThemeMode mode;
};

// The name of the case labels the test run, while the mode picks the theme and the ending of the
// picture names.
class HelpPageShots : public HelpPage, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(HelpPageShots, CardsTouchListAndBothForms)
{
    apply(AppColorTheme::quillmere, GetParam().mode);
    const QString suffix = GetParam().mode == ThemeMode::dark ? QStringLiteral("_dark") : QStringLiteral("_light");
    HelpSupportScreen* help = openHelp(1200);
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("help_cards") + suffix).isEmpty());
    FeedbackDialog* form = openForm(help, FeedbackDialog::Kind::Suggestion);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("help_suggestion") + suffix).isEmpty());
    // The suggestion form has to be gone before the bug report opens, because dialog() returns the
    // first form it finds on screen.
    form->cancelButton()->click();
    settle();
    // Planted after the first picture, so that the bug report fails and its form is shown with the
    // error and the typed text.
    m_account.fake.addFault("POST", QStringLiteral("/v1/feedback"), 0, status(500, "{}"));
    form = openForm(help, FeedbackDialog::Kind::BugReport);
    ASSERT_NE(form, nullptr);
    form->titleField()->setText(QStringLiteral("Crash on print"));
    form->detailsField()->setPlainText(QStringLiteral("The app closes when I print a recipe."));
    form->sendButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !form->isSending(); }));
    settle();
    EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("help_bug_report_failed") + suffix).isEmpty());
    // Closed so that the last picture shows the touch list without a form over it.
    form->cancelButton()->click();
    settle();
    // The shell override and the window size are both set to 430, well under the 900 from which
    // cards are used, and the page already open changes to its touch rows.
    m_shell->setWindowWidthOverride(430);
    m_window->resize(430, 800);
    settle();
    EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("help_touch") + suffix).isEmpty());
    m_shell->setWindowWidthOverride(std::nullopt);
}

// Four pictures are saved for each theme, eight in all, and the ending "_light" or "_dark" keeps
// the two sets apart.
INSTANTIATE_TEST_SUITE_P(Themes, HelpPageShots,
    ::testing::Values(ShotCase{"Light", ThemeMode::light}, ShotCase{"Dark", ThemeMode::dark}), ParamName());

} // namespace help_support_test
