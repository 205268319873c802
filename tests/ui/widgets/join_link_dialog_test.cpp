/*
 * Tests the dialog that turns a pasted link, a message or a bare code into a place in the app.
 * open() sets the clipboard, starts the dialog's coroutine and finds the dialog; a test then
 * drives its controls and awaits m_task, which yields the target or nothing after a cancel. A bare
 * code can need a request to the fake server, so faults set up before Continue decide the answer,
 * and the recorded requests show how often it was asked. A dialog must be ended and its task
 * awaited before the next is opened.
 */
#include "../account_shell_fixture.h"

#include "router/route.h"
#include "support/await_task.h"
#include "support/screenshot.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_context_scope.h"
#include "ui/widgets/join_link_dialog.h"
#include "ui/widgets/progress_ring.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace quillmere::test {
namespace join_link_dialog_test {

class JoinLinkDialogTest : public AccountShellTest {
protected:
    void SetUp() override
    {
        AccountShellTest::SetUp();
        AppContextScope::attach(m_window.get(), *m_context);
        // The places opened stand still: only the dialog's own requests reach the fake.
        for (const Route route : {Route::ShareViewer, Route::FamilyJoin, Route::CommunityDetail})
            m_pages.registerPage(route, [](const RouteMatch&, const QVariant&, QWidget* parent) { return new QWidget(parent); });
        // What the fake returns for this share serves as a bare code that the server knows; the
        // route expected for it is /s/ followed by the same text.
        m_link = m_account.fake.shares().add(FakeShare{});
        go(QStringLiteral("/"));
    }

    // Ends a dialog that a failed ASSERT left open, and lets its coroutine run out before the base
    // class takes the shell down.
    void TearDown() override
    {
        for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>())
            sheet->finish();
        settle();
        AccountShellTest::TearDown();
    }

    // Opens the dialog over the window with this on the clipboard, and finds it.
    JoinLinkDialog* open(const QString& clipboard, JoinLinkPurpose purpose = JoinLinkPurpose::Any, bool replace = false)
    {
        // The clipboard is set first because the dialog looks at it while opening to prefill its
        // field. An empty string matters too: it removes the text an earlier dialog was opened
        // with.
        QGuiApplication::clipboard()->setText(clipboard);
        m_task.emplace(showJoinWithLinkDialog(m_routerView, purpose, replace));
        settle();
        return m_window->findChild<JoinLinkDialog*>();
    }

    // Counts the requests that asked about a share code since the record was last cleared. Other
    // paths do not count.
    int probes() const
    {
        int count = 0;
        for (const HttpRequest& request : m_account.fake.requests())
            count += request.path.startsWith(u"/v1/share/") ? 1 : 0;
        return count;
    }

    QString m_link;
    std::optional<QCoro::Task<std::optional<InviteTarget>>> m_task;
};

// One row of the table below: what the dialog finds and is given, how the server answers, and what
// must be seen before and after Continue.
struct Case {
    const char* name;
    QString clipboard;
    JoinLinkPurpose purpose;
    std::optional<QString> typed; // none: submit what the dialog opened with
    int probeStatus;              // for a bare code: 0 none asked for, -1 the connection drops
    QString prefill;
    // Whether the dialog opens with its note showing; in the table this goes together with a
    // prefilled field.
    bool note;
    // How many times the server must have been asked about the code by the end.
    int requests;
    QString routeOrError; // the location opened, or the error shown
};

const QString kInvalid = QStringLiteral("That doesn't look like an invite link or code");
const QString kOffline = QStringLiteral("Couldn't check that code. Check your connection and try again.");
// The link stands in the middle of the text, and the ends carry no spaces. The first case wraps it
// in spaces and a line break, so a prefill equal to this constant shows that the clipboard text
// was trimmed and otherwise kept whole.
const QString kFamilyMessage = QStringLiteral("Join us!  https://quillmere.app/family/join/ab12cd34 see you");

TEST_F(JoinLinkDialogTest, TurnsWhatTheUserHasIntoThePlaceItOpens)
{
    // The text is 3031 characters long and ends in a valid share link. An empty field therefore
    // shows that the length kept it out, not the lack of a link.
    const QString longText = QString(3000, u'x') + QStringLiteral(" https://quillmere.app/s/abc123");
    // Links carry their kind, so they open without a request, and so does a bare code under the
    // Family purpose. Otherwise the server is asked: 404 means a family, 200 and 410 mean a share.
    // A 500 settles nothing, so the form of the code decides: ab12cd34, eight hex digits, goes to
    // the family page and xk42pq to the share page. Without any answer the code is sent a second
    // time, hence 2 requests, and then the offline error shows.
    const Case cases[] = {
        {"family link inside a message", QStringLiteral("  ") + kFamilyMessage + u'\n', JoinLinkPurpose::Any, std::nullopt,
            0, kFamilyMessage, true, 0, QStringLiteral("/family/join/ab12cd34")},
        {"bare code on the clipboard is not used", QStringLiteral("ab12cd34"), JoinLinkPurpose::Any, std::nullopt, 0, {},
            false, 0, kInvalid},
        {"a clipboard too long to look at", longText, JoinLinkPurpose::Any, std::nullopt, 0, {}, false, 0, kInvalid},
        {"family purpose asks nothing", {}, JoinLinkPurpose::Family, QStringLiteral("ab12cd34"), 0, {}, false, 0,
            QStringLiteral("/family/join/ab12cd34")},
        {"bare code answered 404 is a family's", {}, JoinLinkPurpose::Any, QStringLiteral("xk42pq"), 404, {}, false, 1,
            QStringLiteral("/family/join/xk42pq")},
        {"bare code answered 410 is a share", {}, JoinLinkPurpose::Any, QStringLiteral("xk42pq"), 410, {}, false, 1,
            QStringLiteral("/s/xk42pq")},
        {"bare code answered 200 is a share", {}, JoinLinkPurpose::Cookbook, QStringLiteral("xk42pq"), 200, {}, false, 1,
            QStringLiteral("/s/xk42pq")},
        {"eight hex answered 500 is a family's", {}, JoinLinkPurpose::Any, QStringLiteral("ab12cd34"), 500, {}, false, 1,
            QStringLiteral("/family/join/ab12cd34")},
        {"six characters answered 500 are a share", {}, JoinLinkPurpose::Any, QStringLiteral("xk42pq"), 500, {}, false, 1,
            QStringLiteral("/s/xk42pq")},
        {"no answer is the offline error", {}, JoinLinkPurpose::Any, QStringLiteral("xk42pq"), -1, {}, false, 2, kOffline},
        {"community link in a list dialog", {}, JoinLinkPurpose::ShoppingList,
            QStringLiteral("https://quillmere.app/community/pub_42"), 0, {}, false, 0, QStringLiteral("/community/pub_42")},
        {"share link asks nothing", {}, JoinLinkPurpose::Any, QStringLiteral("quillmere.app/s/abc123"), 0, {}, false, 0,
            QStringLiteral("/s/abc123")},
        {"text without an invitation", {}, JoinLinkPurpose::Any, QStringLiteral("see you at dinner"), 0, {}, false, 0,
            kInvalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that succeeded has moved the router, and the failing cases expect to be still at
        // the root.
        go(QStringLiteral("/"));
        // Faults and recorded requests outlive a case, so both are cleared; otherwise an old fault
        // could answer this probe and probes() would count earlier ones.
        m_account.fake.clearFaults();
        m_account.fake.clearRequests();
        // A status of 0 adds no fault, a positive one becomes the answer to the probe, and -1
        // drops the connection before the server handles the request.
        if (c.probeStatus > 0) {
            m_account.fake.addFault("GET", QStringLiteral("/v1/share/:code"), 0, FakeFault{c.probeStatus, "{}"});
        } else if (c.probeStatus < 0) {
            FakeFault drop;
            drop.drop = FakeFault::Drop::beforeProcessing;
            m_account.fake.addFault("GET", QStringLiteral("/v1/share/:code"), 0, drop);
        }
        JoinLinkDialog* dialog = open(c.clipboard, c.purpose);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->field()->text(), c.prefill);
        EXPECT_EQ(dialog->note()->isVisible(), c.note);
        // Without typed text the prefill itself is submitted, which is how the family message on
        // the clipboard gets opened.
        if (c.typed)
            dialog->field()->setText(*c.typed);
        dialog->continueButton()->click();
        // Locations start with a slash and error messages do not, so one field can hold either
        // outcome.
        const bool opens = c.routeOrError.startsWith(u'/');
        if (opens) {
            // The target is checked twice: as the value the task returns, and after settling as
            // the location the router really reached.
            const std::optional<InviteTarget> target = await(std::move(*m_task));
            ASSERT_TRUE(target);
            EXPECT_EQ(target->route(), c.routeOrError);
            settle();
            EXPECT_EQ(m_router.currentLocation(), c.routeOrError);
        } else {
            // An error may come after a probe, so the test waits for it, and also for the busy
            // state to end, because Cancel is disabled while the dialog is busy.
            ASSERT_TRUE(waitUntil([&] { return dialog->error()->isVisible() && !dialog->isBusy(); }));
            EXPECT_EQ(dialog->error()->text(), c.routeOrError);
            EXPECT_EQ(dialog->field()->text(), c.typed.value_or(c.prefill)); // the text stays for another try
            EXPECT_FALSE(dialog->note()->isVisible());
            dialog->cancelButton()->click();
            // A cancelled dialog yields no target and leaves the router where it was.
            EXPECT_FALSE(await(std::move(*m_task)));
            EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/"));
        }
        EXPECT_EQ(probes(), c.requests);
        // The probe must go out without the account's credentials and without a content type. In
        // cases that ask nothing this loop has nothing to check.
        for (const HttpRequest& request : m_account.fake.requests()) {
            EXPECT_TRUE(request.header("Authorization").isEmpty());
            EXPECT_TRUE(request.header("Content-Type").isEmpty());
        }
    }
}

TEST_F(JoinLinkDialogTest, AnEditClearsTheNoteAndTheErrorAndPasteFillsTheFieldTrimmed)
{
    JoinLinkDialog* dialog = open(kFamilyMessage);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->note()->isVisible());
    // A key press counts as an edit by the user. QLineEdit::setText() does not emit textEdited, so
    // setting the text from code would not stand in for typing.
    QTest::keyClick(dialog->field(), Qt::Key_X);
    EXPECT_FALSE(dialog->note()->isVisible());

    dialog->field()->setText(QStringLiteral("nothing here"));
    dialog->continueButton()->click();
    // No wait is needed: text that holds neither link nor code is refused without asking the
    // server, so the error is there when click() returns.
    ASSERT_TRUE(dialog->error()->isVisible());
    QTest::keyClick(dialog->field(), Qt::Key_Y);
    EXPECT_FALSE(dialog->error()->isVisible());

    dialog->field()->setText(QStringLiteral("nothing here"));
    dialog->continueButton()->click();
    // The clipboard changes while the dialog is open, so the paste action has to read it afresh.
    // The spaces and the line break around the link must go.
    QGuiApplication::clipboard()->setText(QStringLiteral("  https://quillmere.app/s/abc123 \n"));
    dialog->pasteAction()->trigger();
    EXPECT_EQ(dialog->field()->text(), QStringLiteral("https://quillmere.app/s/abc123"));
    EXPECT_FALSE(dialog->error()->isVisible());
    // The note stays away although the field now holds a link from the clipboard, because the user
    // asked for this paste.
    EXPECT_FALSE(dialog->note()->isVisible());
    dialog->cancelButton()->click();
    EXPECT_FALSE(await(std::move(*m_task)));
}

TEST_F(JoinLinkDialogTest, WhileACodeIsAskedEveryControlRestsAndContinueSpins)
{
    FakeFault slow;
    // The delay keeps the probe unanswered long enough to look at the busy state.
    slow.delayMs = 600;
    m_account.fake.addFault("GET", QStringLiteral("/v1/share/:code"), 0, slow);
    JoinLinkDialog* dialog = open({});
    ASSERT_NE(dialog, nullptr);
    dialog->field()->setText(m_link);
    dialog->continueButton()->click();
    // The dialog must be busy as soon as click() returns; a gap here would let a second click
    // start another probe.
    ASSERT_TRUE(dialog->isBusy());
    EXPECT_FALSE(dialog->field()->isEnabled());
    EXPECT_FALSE(dialog->pasteAction()->isEnabled());
    EXPECT_FALSE(dialog->cancelButton()->isEnabled());
    EXPECT_FALSE(dialog->continueButton()->isEnabled());
    // The label is emptied while the ring turns in the button.
    EXPECT_TRUE(dialog->continueButton()->text().isEmpty());
    EXPECT_TRUE(dialog->continueButton()->findChild<ProgressRing*>()->isVisible());
    // Calling submit() directly goes round the disabled button, so the dialog itself has to refuse
    // it. The single probe counted at the end proves that it did.
    dialog->submit(); // ignored while busy
    const std::optional<InviteTarget> target = await(std::move(*m_task));
    ASSERT_TRUE(target);
    EXPECT_EQ(target->route(), QStringLiteral("/s/") + m_link);
    EXPECT_EQ(probes(), 1);
}

TEST_F(JoinLinkDialogTest, TitlesFollowThePurpose)
{
    const std::pair<JoinLinkPurpose, const char*> titles[] = {{JoinLinkPurpose::Any, "Join with an invite link"},
        {JoinLinkPurpose::ShoppingList, "Join a shared list"}, {JoinLinkPurpose::Cookbook, "Join a shared cookbook"},
        {JoinLinkPurpose::Family, "Join a family"}};
    // Each dialog is cancelled and awaited before the next opens, so the lookup in open() cannot
    // return one with the previous title.
    for (const auto& [purpose, title] : titles) {
        SCOPED_TRACE(title);
        JoinLinkDialog* dialog = open({}, purpose);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("joinLinkTitle"))->text(), QString::fromUtf8(title));
        dialog->cancelButton()->click();
        EXPECT_FALSE(await(std::move(*m_task)));
    }
}

TEST_F(JoinLinkDialogTest, ReplacingPutsTheOpenedLinkInThePlaceOfTheCallersPage)
{
    go(QStringLiteral("/"));
    // The history is now / and then /s/dead. With replace set, the opened link takes the place of
    // the second entry, leaving / and /s/fresh, so one step back reaches the root. A plain push
    // would lead back to /s/dead.
    m_router.push(QStringLiteral("/s/dead"));
    settle();
    JoinLinkDialog* dialog = open({}, JoinLinkPurpose::Any, true);
    ASSERT_NE(dialog, nullptr);
    dialog->field()->setText(QStringLiteral("https://quillmere.app/s/fresh"));
    dialog->continueButton()->click();
    ASSERT_TRUE(await(std::move(*m_task)));
    settle();
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/s/fresh"));
    ASSERT_TRUE(m_router.back());
    settle();
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/"));
}

// Five states in two themes give ten pictures, named like join_link_dialog_offline_dark. The
// states after the first share one dialog, each reached from the one before.
TEST_F(JoinLinkDialogTest, Screenshots)
{
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        const QString theme = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        // Settling first lets pending layout and painting finish before the window is captured.
        const auto shoot = [&](const QString& name) {
            settle();
            saveScreenshot(m_window.get(), QStringLiteral("join_link_dialog_%1_%2").arg(name, theme));
        };
        JoinLinkDialog* dialog = open({});
        ASSERT_NE(dialog, nullptr);
        shoot(QStringLiteral("empty"));
        dialog->cancelButton()->click();
        static_cast<void>(await(std::move(*m_task)));

        dialog = open(kFamilyMessage);
        shoot(QStringLiteral("prefilled"));
        dialog->field()->setText(QStringLiteral("see you at dinner"));
        dialog->continueButton()->click();
        shoot(QStringLiteral("invalid"));
        // The dropped connection is what brings up the offline error; the code itself is well
        // formed.
        FakeFault drop;
        drop.drop = FakeFault::Drop::beforeProcessing;
        m_account.fake.addFault("GET", QStringLiteral("/v1/share/:code"), 0, drop);
        dialog->field()->setText(QStringLiteral("xk42pq"));
        dialog->continueButton()->click();
        ASSERT_TRUE(waitUntil([&] { return dialog->error()->isVisible(); }));
        shoot(QStringLiteral("offline"));
        // The drop has to be removed before the slow answer is added, or it could still meet the
        // next probe.
        m_account.fake.clearFaults();
        FakeFault slow;
        slow.delayMs = 400;
        m_account.fake.addFault("GET", QStringLiteral("/v1/share/:code"), 0, slow);
        // The field still holds xk42pq after the failure, so pressing Continue again is enough to
        // ask once more.
        dialog->continueButton()->click();
        shoot(QStringLiteral("busy"));
        // Where the code leads does not matter here. The await ends the dialog, and going back to
        // the root gives the next theme the same start.
        static_cast<void>(await(std::move(*m_task)));
        m_account.fake.clearFaults();
        go(QStringLiteral("/"));
    }
}

} // namespace join_link_dialog_test
} // namespace quillmere::test
