/*
 * Checks the family page at two levels. FamilyView is built directly from hand-made FamilyInfo
 * values to test what a role, a member count or a missing name shows, without any request.
 * FamilyScreen is opened through the router over the fake server to test loading, dialogs,
 * sign-in, requests and toasts. An action there runs from a button through a dialog, if it has
 * one, to a request and then a fresh read of the family. Those tests compare call counts with
 * earlier readings, because the fake keeps counting for the whole test.
 */
#include "family_fixture.h"

#include "theme/theme_context.h"
#include "ui/widgets/name_dialog.h"
#include "ui/screens/family/family_role_rules.h"
#include "ui/screens/family/family_screen.h"
#include "ui/screens/family/family_view.h"
#include "ui/widgets/app_refresh_indicator.h"
#include "ui/widgets/dialog_footer.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/person_avatar.h"

#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace quillmere::test {
namespace family_screen_test {

using Face = FamilyScreen::Face;

// A missing name and an empty one are different inputs here: nullopt lets the view fall back to
// the email, while an empty string is taken as the name.
FamilyMemberInfo member(const QString& id, std::optional<QString> name, std::optional<QString> email = std::nullopt,
    const QString& role = QStringLiteral("member"))
{
    FamilyMemberInfo info;
    info.userId = id;
    info.name = std::move(name);
    info.email = std::move(email);
    info.role = role;
    return info;
}

// Owner u1, the viewer u_me with the role under test (or the owner), an admin and a member.
FamilyInfo familyWithRole(const QString& role)
{
    // maxMembers is left at its default, and the count test below expects that to be 5.
    FamilyInfo family;
    family.id = QStringLiteral("fam_1");
    family.name = QStringLiteral("Home");
    family.ownerId = QStringLiteral("u1");
    family.inviteCode = QStringLiteral("ab12cd34");
    family.myRole = role;
    family.members = {member(QStringLiteral("u1"), QStringLiteral("Ann"), QStringLiteral("ann@example.org"), QStringLiteral("owner")),
        member(QStringLiteral("u_admin"), QStringLiteral("Ada"), std::nullopt, QStringLiteral("admin")),
        member(QStringLiteral("u_plain"), QStringLiteral("Pia"))};
    // The owner views the family as u1, who is already in the list, so there are 3 members for the
    // owner and 4 for other roles, with the viewer at index 3.
    if (role != u"owner")
        family.members.append(member(QStringLiteral("u_me"), QStringLiteral("Me"), std::nullopt, role));
    return family;
}

// Offers both ways in: view() for a bare FamilyView and openPage() for the routed page, along with
// helpers for the dialogs that the page opens.
class FamilyScreenTest : public FamilyTest {
protected:
    // Replaces the view of the previous call, so pointers to that view or its buttons must not be
    // used afterwards.
    FamilyView* view(const FamilyInfo& family, FamilyView::Viewer viewer)
    {
        delete m_view;
        m_view = new FamilyView(family, std::move(viewer), {}, m_context->networkImages(), m_context->buildSettings().apiBaseUrl,
            m_routerView);
        return m_view.data();
    }

    // Waits until the first read is over, whatever its outcome, so a test can check the face at
    // once. Null means that the page did not open.
    FamilyScreen* openPage(int width = 1200)
    {
        auto* screen = open<FamilyScreen>(QStringLiteral("/settings/family"), width);
        if (screen)
            EXPECT_TRUE(waitUntil([screen] { return screen->face() != Face::loading; }));
        return screen;
    }

    // Finds the confirm button by object name in whichever sheet is visible. A failed wait ends
    // this helper but not the calling test.
    void confirmChoice()
    {
        ASSERT_TRUE(waitUntil([this] { return visibleSheet() && visibleSheet()->findChild<QPushButton*>("choiceDialogConfirm"); }));
        visibleSheet()->findChild<QPushButton*>("choiceDialogConfirm")->click();
    }

    // Waits for the dialog, as it may open only after a sign-in. It gives null after a failed
    // wait, so callers assert before using it.
    NameDialog* nameDialog()
    {
        EXPECT_TRUE(waitUntil([this] { return sheetContent<NameDialog>() != nullptr; }));
        return sheetContent<NameDialog>();
    }

    // Becomes null if the view is destroyed elsewhere, which keeps the delete in view() from
    // freeing it twice.
    QPointer<FamilyView> m_view;
};

// Builds the view once per role and compares the presence of its buttons with the table. An action
// that is not allowed has no button at all, rather than a disabled one.
TEST_F(FamilyScreenTest, EachRoleSeesTheActionsItsRowOfTheTableAllows)
{
    // One row per role: the expected buttons, and the ids of the members who can be removed in the
    // order of their rows.
    struct RoleCase {
        const char* role;
        bool invite, regenerate, rename, deleteFamily, leave;
        QStringList removable; // rows with a remove button
    };
    const RoleCase cases[] = {
        {"owner", true, true, true, true, false, {"u_admin", "u_plain"}},
        {"admin", true, false, false, false, true, {"u_admin", "u_plain"}},
        {"member", true, false, false, false, true, {}},
    };
    for (const RoleCase& c : cases) {
        SCOPED_TRACE(c.role);
        const QString role = QString::fromLatin1(c.role);
        // The owner's row in the fixture family is u1 itself; the other roles look at the family
        // as u_me.
        const QString me = role == u"owner" ? QStringLiteral("u1") : QStringLiteral("u_me");
        FamilyView* shown = view(familyWithRole(role), {me, QStringLiteral("u1")});
        EXPECT_EQ(shown->inviteButton() != nullptr, c.invite);
        EXPECT_EQ(shown->copyCodeButton() != nullptr, c.invite);
        EXPECT_EQ(shown->copyLinkButton() != nullptr, c.invite);
        EXPECT_EQ(shown->regenerateButton() != nullptr, c.regenerate);
        EXPECT_EQ(shown->renameButton() != nullptr, c.rename);
        EXPECT_EQ(shown->deleteButton() != nullptr, c.deleteFamily);
        EXPECT_EQ(shown->leaveButton() != nullptr, c.leave);
        QStringList removable;
        // The row's remove pointer is null where the rule forbids removal, so this collects
        // exactly the removable ids.
        for (const FamilyView::MemberRow& row : shown->memberRows()) {
            if (row.remove)
                removable.append(row.member.userId);
        }
        EXPECT_EQ(removable, c.removable);
        EXPECT_EQ(shown->roleBadge()->text(), role.toUpper());
        // While an action runs nothing of the view can be pressed; after it, all of it again.
        const QList<QAbstractButton*> buttons = shown->findChildren<QAbstractButton*>();
        // Without this check an empty list would let both loops below pass without testing
        // anything.
        ASSERT_FALSE(buttons.isEmpty());
        shown->setBusy(true);
        for (QAbstractButton* button : buttons)
            EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
        shown->setBusy(false);
        for (QAbstractButton* button : buttons)
            EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    }
}

// Asks the rule directly, with the members taken by their index in the admin's family: the owner,
// Pia and the viewer.
TEST_F(FamilyScreenTest, TheRemoveRuleSparesOwnersTheViewerAndTheOwnerLastRead)
{
    FamilyInfo family = familyWithRole(QStringLiteral("admin"));
    const FamilyMemberInfo owner = family.members[0];
    const FamilyMemberInfo plain = family.members[2];
    const FamilyMemberInfo me = family.members[3];
    const std::optional<QString> viewer = QStringLiteral("u_me");
    EXPECT_FALSE(FamilyRoleRules::canRemove(family, owner, viewer, std::nullopt));
    EXPECT_FALSE(FamilyRoleRules::canRemove(family, me, viewer, std::nullopt));
    EXPECT_TRUE(FamilyRoleRules::canRemove(family, plain, viewer, std::nullopt));
    // The service's last read names Pia the owner (the family changed hands): her row keeps its place.
    EXPECT_FALSE(FamilyRoleRules::canRemove(family, plain, viewer, QStringLiteral("u_plain")));
    // The same member and viewer as before; only the viewer's role changes, so the refusal comes
    // from that role alone.
    family.myRole = QStringLiteral("member");
    EXPECT_FALSE(FamilyRoleRules::canRemove(family, plain, viewer, std::nullopt));
}

// Checks the label, the seats left, the card and the bar around the limit of 5, including the
// singular "1 spot left".
TEST_F(FamilyScreenTest, CountsTheMembersOverTheLimit)
{
    const struct {
        int members;
        bool full;
        const char* count;
        const char* seats;
    } cases[] = {{5, true, "5 of 5 members", nullptr}, {4, false, "4 of 5 members", "1 spot left"},
        {3, false, "3 of 5 members", "2 spots left"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members);
        FamilyInfo family = familyWithRole(QStringLiteral("owner"));
        // The fixture family starts with 3 members, so the case of 5 adds u_3 and u_4 and the case
        // of 3 adds nobody.
        while (family.members.size() < c.members)
            family.members.append(member(QStringLiteral("u_%1").arg(family.members.size()), QStringLiteral("N")));
        while (family.members.size() > c.members)
            family.members.removeLast();
        FamilyView* shown = view(family, {QStringLiteral("u1"), std::nullopt});
        EXPECT_EQ(shown->countLabel()->text(), QString::fromLatin1(c.count));
        // A null text in the table becomes an empty string, which matches the missing seats label
        // of a full family.
        EXPECT_EQ(shown->seatsLabel() ? shown->seatsLabel()->text() : QString(), QString::fromLatin1(c.seats));
        EXPECT_EQ(shown->fullCard() != nullptr, c.full);
        EXPECT_EQ(shown->inviteCard() != nullptr, !c.full);
        // One member of five is worth 200, so 3 members give 600 and a full family gives 1000.
        EXPECT_EQ(shown->bar()->value(), c.members * 200);
        const AppColors colors = appColors(shown);
        EXPECT_EQ(shown->bar()->property("barColor").value<QColor>(), c.full ? colors.error : colors.accent);
        if (c.full)
            EXPECT_TRUE(shown->fullBody()->text().startsWith(u"All 5 spots are taken. Remove a member"));
    }
    FamilyInfo tiny = familyWithRole(QStringLiteral("member"));
    // A limit of zero cannot be divided by; the rule counts such a family as full and gives 1.0.
    tiny.maxMembers = 0;
    EXPECT_DOUBLE_EQ(FamilyRoleRules::fill(tiny), 1.0);
    // A plain member cannot remove anyone, so the text says to ask, where the owner above is told
    // to remove a member.
    EXPECT_TRUE(view(tiny, {QStringLiteral("u_me"), std::nullopt})->fullBody()->text().startsWith(u"All 0 spots are taken. Ask"));
}

TEST_F(FamilyScreenTest, MembersShowTheirLetterYouMarkOwnerBadgeAndEmail)
{
    FamilyInfo family = familyWithRole(QStringLiteral("member"));
    // Four kinds of member: with a name, with only an email, with neither, and with an empty name.
    // They show "mia", "zoe" from the part before the at sign, "Unknown", and nothing.
    family.members = {member(QStringLiteral("u1"), QStringLiteral("mia"), QStringLiteral("mia@example.org"), QStringLiteral("owner")),
        member(QStringLiteral("u_me"), std::nullopt, QStringLiteral("zoe@example.org")),
        member(QStringLiteral("u_x"), std::nullopt, std::nullopt), member(QStringLiteral("u_y"), QString(), std::nullopt)};
    FamilyView* shown = view(family, {QStringLiteral("u_me"), std::nullopt});
    const QList<FamilyView::MemberRow>& rows = shown->memberRows();
    ASSERT_EQ(rows.size(), 4);
    const struct {
        const char* letter;
        const char* name;
        bool you;
        bool owner;
        const char* email;
    } expected[] = {{"M", "mia", false, true, "mia@example.org"}, {"Z", "zoe", true, false, "zoe@example.org"},
        {"U", "Unknown", false, false, ""}, {"", "", false, false, ""}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].avatar->letter(), QString::fromLatin1(expected[i].letter));
        EXPECT_EQ(rows[i].name->text(), QString::fromLatin1(expected[i].name));
        EXPECT_EQ(rows[i].you != nullptr, expected[i].you);
        EXPECT_EQ(rows[i].owner != nullptr, expected[i].owner);
        EXPECT_EQ(rows[i].email->text(), QString::fromLatin1(expected[i].email));
    }
    EXPECT_EQ(rows[1].you->text(), QStringLiteral(" (You)"));
    EXPECT_EQ(rows[0].owner->text(), QStringLiteral("OWNER"));
    EXPECT_EQ(shown->aloneHint(), nullptr);
    // With the viewer as the only member left, the hint about being alone appears.
    family.members = {family.members[1]};
    EXPECT_NE(view(family, {QStringLiteral("u_me"), std::nullopt})->aloneHint(), nullptr);
}

// The page reads the family even when nobody is signed in, and the request must then carry no
// Authorization header.
TEST_F(FamilyScreenTest, SignedOutTheFamilyIsAskedWithoutATokenAndCreateAsksForSignInFirst)
{
    FamilyScreen* screen = openPage();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->face(), Face::noFamily);
    ASSERT_EQ(calls("GET", u"/v1/family"), 1);
    for (const HttpRequest& request : m_account.fake.requests()) {
        if (request.path == u"/v1/family")
            EXPECT_TRUE(request.header("Authorization").isEmpty());
    }
    screen->createButton()->click();
    signInThroughPrompt();
    // The dialog follows the sign-in without a second press on Create, and nothing is posted
    // before a name is confirmed.
    NameDialog* dialog = nameDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(calls("POST", u"/v1/family"), 0);
}

// A failed read does not mean that there is no family. Offering Create or Join here would mislead
// Ann, who already owns one.
TEST_F(FamilyScreenTest, AFamilyThatCouldNotBeReadOffersRetryNotCreate)
{
    annsFamily();
    signIn();
    // The fault applies to one request, so the page's first read fails and the retry below gets
    // the real family.
    m_account.fake.addFault("GET", QStringLiteral("/v1/family"), 1, FakeFault{500, R"({"error":"boom"})"});
    FamilyScreen* screen = openPage();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->face(), Face::notRead);
    EXPECT_EQ(screen->createButton(), nullptr);
    EXPECT_EQ(screen->joinButton(), nullptr);
    ASSERT_NE(screen->notReadView(), nullptr);
    EXPECT_EQ(screen->notReadView()->titleLabel()->text(), QStringLiteral("Couldn't load your family"));
    screen->notReadView()->actionButton()->click();
    ASSERT_TRUE(waitUntil([screen] { return screen->face() == Face::family; }));
    EXPECT_EQ(screen->familyView()->nameLabel()->text(), QStringLiteral("Home"));
}

TEST_F(FamilyScreenTest, TheCreateDialogIgnoresBlanksAndSendsTheNameTrimmed)
{
    signIn();
    FamilyScreen* screen = openPage();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->face(), Face::noFamily);
    screen->createButton()->click();
    NameDialog* dialog = nameDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>("nameDialogTitle")->text(), QStringLiteral("Create Family"));
    EXPECT_EQ(dialog->field()->placeholderText(), QStringLiteral("Family name"));
    // The blank name is tried by button and by Return, since both ways must pass the same check.
    dialog->field()->setText(QStringLiteral("   "));
    dialog->footer()->confirmButton()->click();
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    settle();
    EXPECT_EQ(sheetContent<NameDialog>(), dialog) << "a blank name keeps the dialog";
    dialog->field()->setText(QStringLiteral("  The <b>Parkers</b>  "));
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([screen] { return screen->face() == Face::family; }));
    // One request in total shows that the two blank attempts sent nothing.
    EXPECT_EQ(calls("POST", u"/v1/family"), 1);
    EXPECT_EQ(m_account.fake.families().familyOf(QStringLiteral("u1"))->value(u"name").toString(), QStringLiteral("The <b>Parkers</b>"));
    EXPECT_EQ(screen->familyView()->nameLabel()->text(), QStringLiteral("The <b>Parkers</b>"));
    // The name holds markup on purpose: it has to reach the server unchanged and appear as plain
    // characters.
    EXPECT_EQ(screen->familyView()->nameLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(toast(), QStringLiteral("Family created!"));
    EXPECT_NE(screen->familyView()->aloneHint(), nullptr);
}

// The page may sign out and retry after a 401, but a second 401 must end there instead of starting
// another round.
TEST_F(FamilyScreenTest, ACreationRefusedForTheSessionSignsOutAndRetriesExactlyOnce)
{
    signIn();
    FamilyScreen* screen = openPage();
    ASSERT_NE(screen, nullptr);
    // The count 0 keeps refusing, so the retry after the new sign-in meets the same 401.
    m_account.fake.addFault("POST", QStringLiteral("/v1/family"), 0, FakeFault{401, R"({"error":"Token expired"})"});
    screen->createButton()->click();
    NameDialog* dialog = nameDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->field()->setText(QStringLiteral("Home"));
    dialog->footer()->confirmButton()->click();
    ASSERT_TRUE(waitUntil([this] { return !m_context->authService().isSignedIn(); }));
    EXPECT_EQ(toast(), QStringLiteral("Your session has expired. Sign in again to continue."));
    signInThroughPrompt();
    // The second request goes out without the name being typed again. This time the toast is the
    // server's own text, which tells the last refusal from the first one.
    ASSERT_TRUE(waitUntil([this] { return calls("POST", u"/v1/family") == 2 && toast() == u"Token expired"; }))
        << toast().toStdString();
    settle();
    EXPECT_EQ(calls("POST", u"/v1/family"), 2);
    EXPECT_EQ(visibleSheet(), nullptr) << "no third sign-in";
}

// Runs five actions, first accepted and then refused, which makes ten runs in one harness. Both
// outcomes must send one request, read the family again and free the buttons.
TEST_F(FamilyScreenTest, EachActionSendsItsRequestThenReadsAgainAndSays)
{
    // An action with the user who may do it, the request it must send and the toast on success; an
    // empty toast means that none is shown.
    struct ActionCase {
        const char* name;
        const char* user; // who is signed in
        QByteArray method;
        QString path;
        QString toast;
    };
    const ActionCase cases[] = {
        {"regenerate", "u1", "POST", QStringLiteral("/v1/family/regenerate-code"), QStringLiteral("New invite code generated")},
        {"remove", "u1", "DELETE", QStringLiteral("/v1/family/members/u2"), QStringLiteral("Ben removed")},
        {"rename", "u1", "PATCH", QStringLiteral("/v1/family"), QString()},
        {"delete", "u1", "DELETE", QStringLiteral("/v1/family"), QStringLiteral("Family deleted")},
        {"leave", "u2", "POST", QStringLiteral("/v1/family/leave"), QStringLiteral("Left family")},
    };
    for (bool fails : {false, true}) {
        for (const ActionCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (fails ? " refused" : ""));
            // A fresh family per case: Ann owns "Home" with Ben.
            m_account.fake.clearFaults();
            go(QStringLiteral("/"));
            static_cast<void>(await(m_context->auth().signOut()));
            signIn(QStringLiteral("u1"));
            // Ann has to be signed in to delete what the previous case left, whether that still
            // includes Ben or not.
            static_cast<void>(await(m_context->family().deleteFamily()));
            annsFamily();
            static_cast<void>(await(m_context->auth().signOut()));
            signIn(QString::fromLatin1(c.user));
            FamilyScreen* screen = openPage();
            ASSERT_NE(screen, nullptr);
            ASSERT_EQ(screen->face(), Face::family);
            // Clears any earlier toast, so the text checked at the end can only come from this
            // action.
            AppSnackbar::dismiss();
            if (fails)
                m_account.fake.addFault(c.method, c.path, 0, FakeFault{500, R"({"error":"boom"})"});
            // Both counts are taken after the page has loaded, because calls from earlier cases
            // and from the first read are included in them.
            const int before = calls(c.method, c.path);
            const int readsBefore = calls("GET", u"/v1/family");
            FamilyView* shown = screen->familyView();
            const QString name(QString::fromLatin1(c.name));
            if (name == u"regenerate") {
                shown->regenerateButton()->click();
            } else if (name == u"remove") {
                // Ann is at index 0 and Ben at index 1, which matches the u2 in the expected path.
                shown->memberRows()[1].remove->click();
                confirmChoice();
            } else if (name == u"rename") {
                shown->renameButton()->click();
                NameDialog* dialog = nameDialog();
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->field()->text(), QStringLiteral("Home"));
                // The spaces around the name must be gone when it is shown again as "Casa".
                dialog->field()->setText(QStringLiteral(" Casa "));
                dialog->footer()->confirmButton()->click();
            } else if (name == u"delete") {
                shown->deleteButton()->click();
                confirmChoice();
            } else {
                shown->leaveButton()->click();
                confirmChoice();
            }
            // Stops as soon as the request is seen, while the answer may still be on its way; by
            // then the page may also have moved on, hence the check of the face below.
            ASSERT_TRUE(waitUntil([&] { return calls(c.method, c.path) == before + 1; }));
            if (screen->face() == Face::family)
                EXPECT_TRUE(screen->isBusy()) << "the buttons wait for the answer";
            // Waits for a read newer than the action, which is due after a refusal too, so the
            // page shows what the server really holds.
            ASSERT_TRUE(waitUntil([&] { return calls("GET", u"/v1/family") > readsBefore && screen->face() != Face::loading; }));
            settle();
            EXPECT_FALSE(screen->isBusy());
            // The server's "boom" from a 500 is not shown to the user; a general text stands in
            // its place.
            EXPECT_EQ(toast(), fails ? QStringLiteral("Something went wrong") : c.toast);
            if (name == u"rename")
                EXPECT_EQ(screen->familyView()->nameLabel()->text(), fails ? QStringLiteral("Home") : QStringLiteral("Casa"));
            if (name == u"delete" || name == u"leave")
                EXPECT_EQ(screen->face(), fails ? Face::family : Face::noFamily);
            AppSnackbar::dismiss();
        }
    }
}

// Leaving is not harmless to repeat, so the button must be dead from the confirmation until the
// answer comes.
TEST_F(FamilyScreenTest, ASecondPressWhileLeavingSendsNothing)
{
    annsFamily();
    signIn(QStringLiteral("u2"));
    FamilyScreen* screen = openPage();
    ASSERT_NE(screen, nullptr);
    FakeFault slow;
    // Holds the answer back for 300 ms, which leaves time to press again while the first request
    // is running.
    slow.delayMs = 300;
    m_account.fake.addFault("POST", QStringLiteral("/v1/family/leave"), 1, slow);
    QPushButton* leave = screen->familyView()->leaveButton();
    leave->click();
    confirmChoice();
    ASSERT_TRUE(waitUntil([screen] { return screen->isBusy(); }));
    EXPECT_FALSE(leave->isEnabled());
    // A click on a disabled Qt button emits nothing, so neither a dialog nor a second request may
    // follow.
    leave->click();
    settle();
    EXPECT_EQ(visibleSheet(), nullptr) << "no second question";
    ASSERT_TRUE(waitUntil([screen] { return screen->face() == Face::noFamily; }));
    EXPECT_EQ(calls("POST", u"/v1/family/leave"), 1);
}

TEST_F(FamilyScreenTest, APullReadsTheFamilyAgainAndShowsWhatChanged)
{
    annsFamily();
    signIn();
    FamilyScreen* screen = openPage();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->familyView()->memberRows().size(), 2);
    const int reads = calls("GET", u"/v1/family");
    // Changes the store behind the page's back; the page can learn of it only through a new read.
    m_account.fake.families().setRole(QStringLiteral("u2"), QStringLiteral("admin"));
    auto pulling = screen->refresher()->refresh();
    await(std::move(pulling));
    ASSERT_TRUE(waitUntil([screen] { return screen->face() == Face::family; }));
    // Exactly one more read: the pull must not start the loading twice.
    EXPECT_EQ(calls("GET", u"/v1/family"), reads + 1);
    EXPECT_EQ(screen->family()->members[1].role, QStringLiteral("admin"));
}

// Saves 6 states in 2 themes and 2 widths, 24 pictures in all. The long name and the missing one
// are there to show cutting and the fallback to the email.
TEST_F(FamilyScreenTest, ThePageInEveryRoleStateWidthAndTheme)
{
    const QList<FakeFamilyStore::Person> others{someone(QStringLiteral("u_cleo"), "Cleo", "cleo@example.org"),
        someone(QStringLiteral("u_dan"), QJsonValue::Null, "dan@example.org"),
        someone(QStringLiteral("u_eve"), "Eve with a rather long name that has to be cut short")};
    // A state is the viewer, Ben's role, how many others belong to the family and whether reading
    // it fails.
    const struct {
        const char* name;
        const char* user;
        const char* bensRole; // empty: no family at all
        int others;           // how many of Cleo, Dan and Eve are in
        bool notRead;
    } states[] = {{"owner", "u1", "member", 1, false}, {"admin", "u2", "admin", 1, false}, {"member", "u2", "member", 0, false},
        {"full", "u1", "member", 3, false}, {"no_family", "u1", "", 0, false}, {"not_read", "u1", "member", 0, true}};
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        m_account.fake.families().clearFamilies();
        if (*state.bensRole) {
            // Ann and Ben are always in, so three others reach the limit of 5 and one other makes
            // 3 members.
            annsFamily(others.mid(0, state.others));
            m_account.fake.families().setRole(QStringLiteral("u2"), QString::fromLatin1(state.bensRole));
        }
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            apply(AppColorTheme::quillmere, mode);
            for (const int width : {390, 1280}) {
                go(QStringLiteral("/"));
                static_cast<void>(await(m_context->auth().signOut()));
                signIn(QString::fromLatin1(state.user));
                // Drops the fault of the previous round before the state decides whether its own
                // read should fail.
                m_account.fake.clearFaults();
                if (state.notRead)
                    m_account.fake.addFault("GET", QStringLiteral("/v1/family"), 0, FakeFault{503, R"({"error":"down"})"});
                FamilyScreen* screen = openPage(width);
                ASSERT_NE(screen, nullptr);
                AppSnackbar::dismiss();
                settle();
                // Gives names such as family_full_dark_390, so no two pictures of the run share a
                // file.
                const QString file = QStringLiteral("family_%1_%2_%3").arg(QString::fromLatin1(state.name),
                    mode == ThemeMode::dark ? QStringLiteral("dark") : QStringLiteral("light")).arg(width);
                EXPECT_FALSE(saveScreenshot(m_window.get(), file).isEmpty());
            }
        }
    }
}

} // namespace family_screen_test
} // namespace quillmere::test
