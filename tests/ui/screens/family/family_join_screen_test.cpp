/*
 * Opens the family invite page through the router against the fake server and checks its panel,
 * the requests sent and the location reached. What the preview should answer is set up before
 * openJoin, because a signed-in user's preview is read as the page opens. Presses go through the
 * panel's buttons, and waitUntil covers the answers that arrive later. The panel's accessors give
 * null for a part the current face lacks, which the text helpers turn into an empty string. The
 * last test saves a screenshot of the faces in two widths and two themes.
 */
#include "family_fixture.h"

#include "ui/screens/family/family_join_screen.h"
#include "ui/screens/family/family_screen.h"
#include "ui/widgets/join_link_dialog.h"
#include "ui/widgets/person_avatar.h"
#include "ui/widgets/progress_ring.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace quillmere::test {
namespace family_join_screen_test {

using Preview = FakeFamilyStore::PreviewFace;

// Adds to the family fixture a way to open the invite page by code and to count the preview
// requests it caused.
class FamilyJoinScreenTest : public FamilyTest {
protected:
    // Gives the visible invite page once it has stopped loading, or null if none is shown, so
    // callers assert on the result. With pushed false the location replaces the stack, as when a
    // link opens the app with nothing underneath.
    FamilyJoinScreen* openJoin(const QString& code, bool pushed = true, int width = 1200)
    {
        m_window->resize(width, 800);
        settle();
        const QString location = QStringLiteral("/family/join/") + code;
        if (pushed)
            m_router.push(location);
        else
            m_router.go(location);
        settle();
        FamilyJoinScreen* screen = nullptr;
        // An earlier invite page may still exist as a hidden child of the window, so findChild
        // alone could return the wrong one.
        for (FamilyJoinScreen* page : m_window->findChildren<FamilyJoinScreen*>()) {
            if (page->isVisible())
                screen = page;
        }
        EXPECT_NE(screen, nullptr);
        if (screen)
            EXPECT_TRUE(waitUntil([screen] { return !screen->isLoading(); }));
        return screen;
    }

    static QString text(const QLabel* label) { return label ? label->text() : QString(); }
    // The accessible name wins over the button's own text when it is set, so a button that draws
    // its label by other means can still be compared.
    static QString text(const QPushButton* button) { return button ? button->accessibleName().isEmpty() ? button->text() : button->accessibleName() : QString(); }

    // Counts requests by path prefix, since the code is part of the path. The number grows until
    // clearRequests, so tests compare it with an earlier reading.
    int previews() const
    {
        int count = 0;
        for (const HttpRequest& request : m_account.fake.requests())
            count += request.path.startsWith(u"/v1/family/invite/") ? 1 : 0;
        return count;
    }
};

// One row of the table: how to bring the server into a state, and what the panel must then show.
// An empty string means that the part is either missing or blank.
struct FaceCase {
    const char* name;
    // Runs after the clean-up of the previous case, so it must build all the server state that its
    // own case needs.
    std::function<QString()> seed; // gives the code to open
    QString icon;  // a resource path; "avatar" for the owner's avatar
    QString title;
    QString message;
    QString detail;
    QString primary;
    // Checked only when there is a primary button; the "full" row has none, so its false is never
    // compared.
    bool primaryEnabled;
    QString secondary;
};

// Walks the table of states in one harness. Per case the order is fixed: leave the page, clear the
// faults, empty the families, seed, sign in, then open.
TEST_F(FamilyJoinScreenTest, ShowsTheFaceTheStateCallsFor)
{
    const QString family = QStringLiteral(":/icons/family_restroom_outlined.svg");
    const QString description = QStringLiteral("Share cookbooks, shopping lists, and meal plans with your family.");
    auto annsAlone = [this] {
        return m_account.fake.families().addFamily(QStringLiteral("Home"), m_account.fake.person(QStringLiteral("u1")));
    };
    const FaceCase cases[] = {
        {"signed out", [&] { return annsAlone(); }, family, "Family invite",
            "Sign in to join this family. You'll join as soon as you're signed in.", {}, "Sign in", true, "Cancel"},
        {"no preview on this server",
            [&] {
                // With previews not served, the page has only the code to go by and shows it in
                // upper case.
                m_account.fake.families().setPreviewServed(false);
                return QStringLiteral("ab12cd34");
            },
            family, "Join the family with invite code AB12CD34?", description, {}, "Join family", true, "Cancel"},
        {"already a member",
            [&] { return annsFamily(); }, QStringLiteral(":/icons/check_circle_outlined.svg"),
            "You're already in Home.", {}, {}, "Open family", true, {}},
        {"full",
            [&] {
                // The owner counts as a member: Ann and two others make 3 of 3.
                return m_account.fake.families().addFamily(QStringLiteral("Home"), m_account.fake.person(QStringLiteral("u1")),
                    {someone("a", "A"), someone("b", "B")}, 3);
            },
            QStringLiteral(":/icons/groups_outlined.svg"), "This family is full.",
            "Home is full (3 of 3 members). Ask the owner to remove someone to make room.", {}, {}, false, "Close"},
        {"the invitation", [&] { return annsAlone(); }, QStringLiteral("avatar"), "Join Home?",
            "Ann invited you to share cookbooks, shopping lists and meal plans.", "1 of 5 members", "Join family", true, "Cancel"},
        {"in another family, also full",
            [&] {
                // Ben owns another family while Home has Ann and one more, 2 of 2. Both refusals
                // apply, and the expected face shows that the other family is named before the
                // lack of room.
                m_account.fake.families().addFamily(QStringLiteral("The Smiths"), m_account.fake.person(QStringLiteral("u2")));
                return m_account.fake.families().addFamily(QStringLiteral("Home"), m_account.fake.person(QStringLiteral("u1")),
                    {someone("a", "A")}, 2);
            },
            family, "Join Home?", "You're already in The Smiths. Leave that family first to join this one.", {}, "Open family", true,
            "Cancel"},
        {"invalid code", [&] { return QStringLiteral("ffff0000"); }, QStringLiteral(":/icons/link_off.svg"),
            "This family invite isn't valid anymore",
            "The invite code may have been changed. Ask for a new link, or paste another one.", {}, "Try another link", true,
            "Go Home"},
        {"expired session",
            [&] {
                // The count 0 keeps the fault in force until clearFaults, so a repeated read would
                // be refused as well.
                m_account.fake.addFault("GET", QStringLiteral("/v1/family/invite/:code"), 0, FakeFault{401, R"({"error":"x"})"});
                return annsAlone();
            },
            QStringLiteral(":/icons/schedule.svg"), "Family invite", "Your session has expired. Sign in again to continue.", {},
            "Sign in", true, "Cancel"},
        {"no connection",
            [&] {
                FakeFault drop;
                // The request is dropped before the server handles it, so no status comes back and
                // the page must tell this from a refusal.
                drop.drop = FakeFault::Drop::beforeProcessing;
                m_account.fake.addFault("GET", QStringLiteral("/v1/family/invite/:code"), 0, drop);
                return annsAlone();
            },
            QStringLiteral(":/icons/wifi_off.svg"), "Family invite", "No connection. Check your internet and try again.", {}, "Retry",
            true, "Cancel"},
        {"any other refusal",
            [&] {
                m_account.fake.addFault("GET", QStringLiteral("/v1/family/invite/:code"), 0, FakeFault{403, R"({"error":"no"})"});
                return annsAlone();
            },
            QStringLiteral(":/icons/error_outlined.svg"), "Failed to join family", {}, {}, "Retry", true, "Cancel"},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case over a fresh server state: a new harness is too dear, so the families are emptied by leaving.
        go(QStringLiteral("/"));
        m_account.fake.clearFaults();
        m_account.fake.families().setPreviewServed(true);
        // Both people have to be emptied out, as either may own a family or be a member after the
        // previous case.
        for (const char* user : {"u1", "u2"}) {
            static_cast<void>(await(m_context->auth().signOut()));
            signIn(QString::fromLatin1(user));
            // Deleting serves an owner and leaving serves a member. The one that does not fit may
            // be refused, so both results are ignored.
            static_cast<void>(await(m_context->family().deleteFamily()));
            static_cast<void>(await(m_context->family().leaveFamily()));
        }
        static_cast<void>(await(m_context->auth().signOut()));
        const QString code = c.seed();
        if (std::string(c.name) != "signed out")
            signIn(QStringLiteral("u2"));
        // Forgets the requests of the clean-up and of earlier cases, so that previews() below
        // counts this case alone.
        m_account.fake.clearRequests();
        FamilyJoinScreen* screen = openJoin(code);
        ASSERT_NE(screen, nullptr);
        FamilyJoinPanel* panel = screen->panel();
        ASSERT_NE(panel, nullptr);
        // The invitation shows the owner's avatar in place of an icon label; the other faces show
        // an icon label, compared by its resource path.
        if (c.icon == u"avatar") {
            ASSERT_NE(panel->avatar(), nullptr);
            EXPECT_EQ(panel->avatar()->icon(), family) << "an owner without a picture: the family icon";
            EXPECT_EQ(panel->iconLabel(), nullptr);
        } else {
            ASSERT_NE(panel->iconLabel(), nullptr);
            EXPECT_EQ(panel->iconLabel()->property("iconPath").toString(), c.icon);
        }
        EXPECT_EQ(text(panel->titleLabel()), c.title);
        EXPECT_EQ(text(panel->messageLabel()), c.message);
        EXPECT_EQ(text(panel->detailLabel()), c.detail);
        EXPECT_EQ(text(panel->primaryButton()), c.primary);
        if (panel->primaryButton())
            EXPECT_EQ(panel->primaryButton()->isEnabled(), c.primaryEnabled);
        EXPECT_EQ(text(panel->secondaryButton()), c.secondary);
        // Family and person names come from other people, so a label must show markup in them as
        // plain characters.
        for (QLabel* label : panel->findChildren<QLabel*>()) {
            if (!label->text().isEmpty())
                EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }
        if (std::string(c.name) == "signed out")
            EXPECT_EQ(previews(), 0) << "nothing is asked before sign-in";
    }
}

// Follows the whole path from a signed-out link to membership: no request, sign-in, preview, and a
// join only after a second press.
TEST_F(FamilyJoinScreenTest, SignedOutItAsksNothingThenPreviewsAfterSignInAndWaitsForJoin)
{
    const QString code = m_account.fake.families().addFamily(QStringLiteral("Home"), m_account.fake.person(QStringLiteral("u1")));
    // The Google button of the prompt now signs in Ben, because Ann already owns the family.
    m_account.fake.setGoogleUser(QStringLiteral("u2"));
    FamilyJoinScreen* screen = openJoin(code);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->state().needsSignIn);
    EXPECT_EQ(previews(), 0);
    screen->panel()->primaryButton()->click();
    signInThroughPrompt();
    // No press happens between the sign-in and this wait: the page reads the preview by itself
    // once the user is known.
    ASSERT_TRUE(waitUntil([screen] { return screen->state().preview.has_value() && !screen->isLoading(); }));
    EXPECT_EQ(screen->panel()->titleLabel()->text(), QStringLiteral("Join Home?"));
    EXPECT_EQ(calls("POST", u"/v1/family/join"), 0) << "joining takes a press";
    screen->panel()->primaryButton()->click();
    ASSERT_TRUE(waitUntil([this] { return m_router.currentLocation() == u"/settings/family"; }));
    EXPECT_EQ(toast(), QStringLiteral("Joined Home!"));
    // Asks the fake's store as well, so the toast and the new location alone cannot pass for a
    // real join.
    EXPECT_EQ(m_account.fake.families().familyOf(QStringLiteral("u2"))->value(u"name").toString(), QStringLiteral("Home"));
}

// Covers a family that fills up between the preview and the press.
TEST_F(FamilyJoinScreenTest, AJoinRefusedAsFullSaysSoAndReadsThePreviewAgain)
{
    const QString code = m_account.fake.families().addFamily(QStringLiteral("Home"), m_account.fake.person(QStringLiteral("u1")));
    signIn(QStringLiteral("u2"));
    FamilyJoinScreen* screen = openJoin(code);
    ASSERT_NE(screen, nullptr);
    // The join is refused once. Home really has 1 of 5 members, so the preview face has to be
    // forced to full to agree with that refusal.
    m_account.fake.addFault("POST", QStringLiteral("/v1/family/join"), 1,
        FakeFault{409, R"({"error":"Family is full","code":"family_full"})"});
    m_account.fake.families().setPreviewFace(Preview::full);
    // Read after the page has loaded, so exactly one more preview means that the refusal caused
    // the second read.
    const int before = previews();
    screen->panel()->primaryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return previews() == before + 1 && !screen->isLoading(); }));
    EXPECT_EQ(toast(), QStringLiteral("This family is full."));
    EXPECT_EQ(screen->panel()->titleLabel()->text(), QStringLiteral("This family is full."));
    EXPECT_EQ(screen->panel()->primaryButton(), nullptr);
}

// A refused session is handled in two steps: the page first shows the expired face, and the stored
// sign-in is dropped only when the user presses Sign in.
TEST_F(FamilyJoinScreenTest, AJoinRefusedForTheSessionSignsOutBeforeAskingAgain)
{
    const QString code = m_account.fake.families().addFamily(QStringLiteral("Home"), m_account.fake.person(QStringLiteral("u1")));
    signIn(QStringLiteral("u2"));
    FamilyJoinScreen* screen = openJoin(code);
    ASSERT_NE(screen, nullptr);
    m_account.fake.addFault("POST", QStringLiteral("/v1/family/join"), 1, FakeFault{401, R"({"error":"expired"})"});
    screen->panel()->primaryButton()->click();
    ASSERT_TRUE(waitUntil([screen] { return screen->state().error == InviteErrorKind::sessionExpired; }));
    EXPECT_EQ(screen->panel()->titleLabel()->text(), QStringLiteral("Family invite"));
    // Still signed in at this point, so the user can read the message before anything is taken
    // away.
    EXPECT_TRUE(m_context->authService().isSignedIn());
    screen->panel()->primaryButton()->click();
    ASSERT_TRUE(waitUntil([this] { return !m_context->authService().isSignedIn() && sheetContent<SignInButtons>(); }));
}

TEST_F(FamilyJoinScreenTest, AJoinWithoutAnyNameSaysJoinedAndTheBang)
{
    signIn(QStringLiteral("u2"));
    // The preview gives an empty family name and no inviter, and the join answer below has only an
    // id, so no source offers a name.
    m_account.fake.addFault("GET", QStringLiteral("/v1/family/invite/:code"), 0,
        FakeFault{200, R"({"invite":{"familyName":"","memberCount":1,"maxMembers":5}})"});
    m_account.fake.addFault("POST", QStringLiteral("/v1/family/join"), 1, FakeFault{200, R"({"familyId":"fam_9"})"});
    FamilyJoinScreen* screen = openJoin(QStringLiteral("ab12cd34"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->panel()->messageLabel()->text(), QStringLiteral("Share cookbooks, shopping lists, and meal plans with your family."));
    screen->panel()->primaryButton()->click();
    ASSERT_TRUE(waitUntil([this] { return m_router.currentLocation() == u"/settings/family"; }));
    // The empty name is put between "Joined " and "!", which leaves the space standing.
    EXPECT_EQ(toast(), QStringLiteral("Joined !"));
}

TEST_F(FamilyJoinScreenTest, TheButtonsGoWhereTheySay)
{
    signIn(QStringLiteral("u2"));
    // Closing a page opened by a link, with nothing under it, goes home.
    FamilyJoinScreen* screen = openJoin(QStringLiteral("ffff0000"), false);
    ASSERT_NE(screen, nullptr);
    // A stack of one proves that there is nothing to go back to, which is the case the close
    // button has to handle here.
    ASSERT_EQ(m_router.stack().size(), 1);
    screen->closeButton()->click();
    settle();
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/"));

    // Go Home and Retry of the invalid code.
    screen = openJoin(QStringLiteral("ffff0000"));
    // Going home must not ask for the preview again, so the count is compared after the press.
    const int before = previews();
    screen->panel()->secondaryButton()->click();
    settle();
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/"));
    EXPECT_EQ(previews(), before);

    // Try another link asks for one and opens it in place of this page.
    go(QStringLiteral("/more"));
    screen = openJoin(QStringLiteral("ffff0000"));
    // An unchanged depth after the new link shows that the page was replaced; a push would have
    // made the stack one deeper.
    const qsizetype depth = m_router.stack().size();
    screen->panel()->primaryButton()->click();
    ASSERT_TRUE(waitUntil([this] { return sheetContent<JoinLinkDialog>() != nullptr; }));
    sheetContent<JoinLinkDialog>()->field()->setText(QStringLiteral("ab12cd35"));
    sheetContent<JoinLinkDialog>()->continueButton()->click();
    ASSERT_TRUE(waitUntil([this] { return m_router.currentLocation() == u"/family/join/ab12cd35"; }));
    EXPECT_EQ(m_router.stack().size(), depth);

    // Cancel goes back to where the page was opened from; Open family goes to the family page.
    const QString code = m_account.fake.families().addFamily(QStringLiteral("Home"), m_account.fake.person(QStringLiteral("u1")));
    go(QStringLiteral("/more"));
    screen = openJoin(code);
    screen->panel()->secondaryButton()->click();
    settle();
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/more"));
    // Ben is not in this family, so the face is forced to get the Open family button without
    // changing the store.
    m_account.fake.families().setPreviewFace(Preview::alreadyMember);
    screen = openJoin(code);
    screen->panel()->primaryButton()->click();
    settle();
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/settings/family"));
    EXPECT_NE(m_window->findChild<FamilyScreen*>(), nullptr);
}

// Saves 10 faces in 2 themes and 2 widths, 40 pictures in all, and checks only that each one was
// written. Ben is outside the family of Ann and Cleo, so the unforced preview is the invitation.
TEST_F(FamilyJoinScreenTest, EveryFaceInEveryWidthAndTheme)
{
    const QString code = m_account.fake.families().addFamily(QStringLiteral("Home"), m_account.fake.person(QStringLiteral("u1")),
        {someone(QStringLiteral("u_cleo"), "Cleo")});
    // A face is made by an optional change to the server's answers and by whether Ben is signed
    // in; the name goes into the picture's file name.
    const struct {
        const char* name;
        std::function<void()> seed;
        bool signedIn;
    } faces[] = {
        {"sign_in", [] {}, false},
        {"no_preview", [this] { m_account.fake.families().setPreviewFace(Preview::unsupported); }, true},
        {"already_member", [this] { m_account.fake.families().setPreviewFace(Preview::alreadyMember); }, true},
        {"full", [this] { m_account.fake.families().setPreviewFace(Preview::full); }, true},
        {"invitation", [] {}, true},
        {"other_family", [this] { m_account.fake.families().setPreviewFace(Preview::otherFamily); }, true},
        {"invalid", [this] { m_account.fake.families().setPreviewFace(Preview::invalidCode); }, true},
        {"session_expired",
            [this] { m_account.fake.addFault("GET", QStringLiteral("/v1/family/invite/:code"), 0, FakeFault{401, R"({"error":"x"})"}); },
            true},
        {"offline",
            [this] {
                FakeFault drop;
                drop.drop = FakeFault::Drop::beforeProcessing;
                m_account.fake.addFault("GET", QStringLiteral("/v1/family/invite/:code"), 0, drop);
            },
            true},
        {"failed",
            [this] { m_account.fake.addFault("GET", QStringLiteral("/v1/family/invite/:code"), 0, FakeFault{500, R"({"error":"x"})"}); },
            true},
    };
    for (const auto& face : faces) {
        SCOPED_TRACE(face.name);
        // Faults and a forced face outlast the page, so both are reset before the next seed or
        // they would leak into its pictures.
        m_account.fake.clearFaults();
        m_account.fake.families().setPreviewFace(Preview::real);
        face.seed();
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            apply(AppColorTheme::quillmere, mode);
            for (const int width : {390, 1280}) {
                // Leaving the page first makes openJoin build it anew, so it reads the preview
                // under the present theme, width and user.
                go(QStringLiteral("/"));
                static_cast<void>(await(m_context->auth().signOut()));
                if (face.signedIn)
                    signIn(QStringLiteral("u2"));
                FamilyJoinScreen* screen = openJoin(code, true, width);
                ASSERT_NE(screen, nullptr);
                // A snackbar left over from signing in or out would otherwise cover part of the
                // picture.
                AppSnackbar::dismiss();
                settle();
                // The two-argument arg fills the name and theme together and the second call fills
                // the width, as in family_join_full_dark_390.
                const QString file = QStringLiteral("family_join_%1_%2_%3").arg(QString::fromLatin1(face.name),
                    mode == ThemeMode::dark ? QStringLiteral("dark") : QStringLiteral("light")).arg(width);
                EXPECT_FALSE(saveScreenshot(m_window.get(), file).isEmpty());
            }
        }
    }
}

} // namespace family_join_screen_test
} // namespace quillmere::test
