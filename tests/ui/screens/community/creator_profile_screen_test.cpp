/*
 * Drives a creator's profile page through the real shell and router against a fake account
 * service, and checks what a viewer sees and what gets sent. A test prepares the fake's users,
 * follow counts or a canned reply, then opens the page by its route and reads the widgets once
 * loading has ended. The window, router and fake live for a whole test, so loops that visit the
 * page repeatedly reset faults, sign-in or toasts between passes. Preparation must come before the
 * page is opened, because the profile is fetched on opening. Follow and report checks also look at
 * the requests or records the fake holds, not just at the screen.
 */
#include "../family/family_fixture.h"

#include "services/community/avatar_url.h"
#include "ui/screens/community/creator_cookbook_grid.h"
#include "ui/screens/community/creator_profile_screen.h"
#include "ui/screens/community/creator_report_sheet.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/network_image_view.h"
#include "ui/widgets/person_avatar.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "ui/widgets/touch_row.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace quillmere::test {
namespace creator_profile_screen_test {

// A creator page as the server sends it, for the faces the fake's own users cannot show.
QByteArray profileJson(const QString& name, const QString& avatar, const QString& memberSince = QStringLiteral("2024-03-01T00:00:00Z"),
    int publications = 0)
{
    // Ids and titles count from zero while recipeCount starts at one: the second entry is pub1,
    // "Book 1", with 2 recipes. With no publications the array is empty, which is what brings up
    // the page's empty label.
    QJsonArray list;
    for (int i = 0; i < publications; ++i)
        list.append(QJsonObject{{"id", QStringLiteral("pub%1").arg(i)}, {"title", QStringLiteral("Book %1").arg(i)}, {"recipeCount", i + 1}});
    // The id is fixed to u2, the same user whose route serveProfile answers for.
    QJsonObject user{{"id", "u2"}, {"name", name}, {"memberSince", memberSince}};
    // Without an avatar the key is left out altogether, not sent as an empty string.
    if (!avatar.isEmpty())
        user.insert("avatarUrl", avatar);
    // The four figures all differ, so a value shown in the wrong place fails the comparison in the
    // header test.
    return QJsonDocument(QJsonObject{{"user", user},
                             {"stats", QJsonObject{{"totalRecipes", 12}, {"totalDownloads", 40}, {"followerCount", 9}, {"followingCount", 3}}},
                             {"publications", list}, {"isFollowing", false}})
        .toJson(QJsonDocument::Compact);
}

// Adds profile navigation, canned profile replies and follow counting to the family fixture. Its
// helpers rely on the window, router and fake account that the base sets up for each test.
class CreatorProfileTest : public FamilyTest {
protected:
    // Sizes the window, pushes the creator's route and returns the visible page once it has
    // finished loading. It returns null when no such page shows, so callers assert on the result
    // before using it.
    CreatorProfileScreen* openProfile(const QString& userId, int width = 1200)
    {
        // The size is applied and settled before the push, so the page is first laid out at the
        // width under test.
        m_window->resize(width, 800);
        settle();
        m_router.push(QStringLiteral("/community/creator/") + userId);
        settle();
        CreatorProfileScreen* screen = nullptr;
        // Pages from earlier pushes can still be children of the window. Visibility picks out the
        // current one, and if several were visible the last one found would win.
        for (CreatorProfileScreen* page : m_window->findChildren<CreatorProfileScreen*>()) {
            if (page->isVisible())
                screen = page;
        }
        // EXPECT is used because GoogleTest's ASSERT macros return without a value and so do not
        // compile in a function that returns a pointer.
        EXPECT_NE(screen, nullptr);
        if (screen)
            EXPECT_TRUE(waitUntil([screen] { return !screen->isLoading(); }));
        settle();
        return screen;
    }

    // Makes the fake answer u2's profile request with this body and status 200. Call it before
    // openProfile, and clear the faults before serving a different body in the same test.
    void serveProfile(const QByteArray& body)
    {
        m_account.fake.addFault("GET", QStringLiteral("/v1/community/creator/u2"), 0, FakeFault{200, body});
    }

    // The shown figures as text, in the order followers, following, recipes, downloads. Index 0 is
    // therefore the follower count that the follow tests watch.
    static QStringList stats(const CreatorProfileScreen* screen)
    {
        QStringList values;
        for (const QLabel* label : screen->statValues())
            values.append(label->text());
        return values;
    }

    // Counts follow and unfollow requests together, so an unwanted second tap shows up whether it
    // would have sent a POST or a DELETE.
    int follows() const
    {
        return calls("POST", u"/v1/community/creator/u2/follow") + calls("DELETE", u"/v1/community/creator/u2/follow");
    }
};

// Checks the three relations between viewer and creator: the same user, nobody signed in, and two
// different users. Only the last one gives the page its actions, along with a header 50 taller,
// 290 against 240.
TEST_F(CreatorProfileTest, OnlyASignedInViewerOfSomeoneElseGetsTheFollowButtonAndTheMenu)
{
    const struct {
        const char* name;
        const char* viewer; // none: signed out
        const char* creator;
        bool actions;
    } cases[] = {
        {"own profile", "u1", "u1", false},
        {"signed out", nullptr, "u2", false},
        {"someone else's", "u1", "u2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts signed out. Otherwise the second case, which has no viewer, would still
        // run as u1 from the first. The result is dropped because there may be nobody to sign out.
        static_cast<void>(await(m_context->auth().signOut()));
        if (c.viewer)
            signIn(QString::fromLatin1(c.viewer));
        CreatorProfileScreen* screen = openProfile(QString::fromLatin1(c.creator));
        ASSERT_NE(screen, nullptr);
        // The profile must have arrived before a missing button means anything, since a page that
        // failed to load has no follow button either.
        ASSERT_TRUE(screen->profile());
        EXPECT_EQ(screen->followButton() != nullptr, c.actions);
        EXPECT_EQ(screen->menuButton() != nullptr, c.actions);
        EXPECT_EQ(screen->headerHeight(), c.actions ? 290 : 240);
        // Compares the real height of the header widget as well, so the reported number and the
        // layout cannot drift apart.
        EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("creatorProfileHeader"))->height(), c.actions ? 290 : 240);
    }
}

// Follows the button and count through three stages: the guess shown on the click, the wait for
// the reply, and the figures from the reply. The guess is checked right after the click, before
// any wait lets the event loop deliver an answer.
TEST_F(CreatorProfileTest, AFollowMovesAtOnceThenTakesTheServersFigures)
{
    // Sets 9 followers before u1 follows. The follow then makes 10, so here the guess and the
    // server's figure agree.
    m_account.fake.setFollowCounts(QStringLiteral("u2"), 9, 3);
    signIn();
    // The answer waits, so the state before it can be read.
    m_account.fake.addFault("POST", QStringLiteral("/v1/community/creator/u2/follow"), 1, FakeFault{0, {}, 300});
    CreatorProfileScreen* screen = openProfile(QStringLiteral("u2"));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->followButton(), nullptr);
    EXPECT_EQ(screen->followButton()->text(), QStringLiteral("Follow"));
    EXPECT_EQ(stats(screen).value(0), QStringLiteral("9"));

    // The click handler itself has to change the text and the count, from 9 to 10, because nothing
    // between the click and the checks runs the event loop.
    QTest::mouseClick(screen->followButton(), Qt::LeftButton);
    EXPECT_EQ(screen->followButton()->text(), QStringLiteral("Following"));
    EXPECT_EQ(stats(screen).value(0), QStringLiteral("10"));
    EXPECT_TRUE(screen->isFollowBusy());
    // A second tap while the request runs does nothing.
    QTest::mouseClick(screen->followButton(), Qt::LeftButton);
    EXPECT_EQ(screen->followButton()->text(), QStringLiteral("Following"));
    ASSERT_TRUE(waitUntil([screen] { return !screen->isFollowBusy(); }));
    // One request in total: had the second tap got through as an unfollow, the sum would be 2.
    EXPECT_EQ(follows(), 1);
    EXPECT_EQ(screen->followButton()->text(), QStringLiteral("Following"));
    EXPECT_EQ(stats(screen).value(0), QStringLiteral("10"));

    // The server's figures win over the guess: someone else followed meanwhile.
    m_account.fake.setFollowCounts(QStringLiteral("u2"), 11, 3);
    // The unfollow first shows the guess, 10 - 1 = 9, and then 11 from the reply. The two numbers
    // differ on purpose, since a page that kept its own guess would stay at 9.
    QTest::mouseClick(screen->followButton(), Qt::LeftButton);
    EXPECT_EQ(stats(screen).value(0), QStringLiteral("9"));
    ASSERT_TRUE(waitUntil([screen] { return !screen->isFollowBusy(); }));
    EXPECT_EQ(screen->followButton()->text(), QStringLiteral("Follow"));
    EXPECT_EQ(stats(screen).value(0), QStringLiteral("11"));
}

// A failed unfollow once read as "not following, 0 followers" and was shown as such.
TEST_F(CreatorProfileTest, AFailedFollowOrUnfollowPutsBackWhatWasShown)
{
    // The base of 9 plus the follow stored for u1 on the next line gives the 10 that the page
    // opens with.
    m_account.fake.setFollowCounts(QStringLiteral("u2"), 9, 3);
    m_account.fake.community().follow(QStringLiteral("u1"), QStringLiteral("u2"));
    signIn();
    CreatorProfileScreen* screen = openProfile(QStringLiteral("u2"));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->followButton(), nullptr);
    EXPECT_EQ(screen->followButton()->text(), QStringLiteral("Following"));
    EXPECT_EQ(stats(screen).value(0), QStringLiteral("10"));
    // Both methods are made to fail, so the outcome does not depend on which one the button sends.
    // The click here is an unfollow.
    for (const char* method : {"DELETE", "POST"}) {
        SCOPED_TRACE(method);
        m_account.fake.addFault(method, QStringLiteral("/v1/community/creator/u2/follow"), 0, FakeFault{503, R"({"error":"down"})"});
    }
    // Removes any earlier toast, so the empty toast checked at the end speaks for this click
    // alone.
    AppSnackbar::dismiss();
    QTest::mouseClick(screen->followButton(), Qt::LeftButton);
    // The guess still appears first, "Follow" and 9. Only after the 503 has come back do
    // "Following" and 10 return, which shows that the earlier state was kept for the way back.
    EXPECT_EQ(screen->followButton()->text(), QStringLiteral("Follow"));
    EXPECT_EQ(stats(screen).value(0), QStringLiteral("9"));
    ASSERT_TRUE(waitUntil([screen] { return !screen->isFollowBusy(); }));
    EXPECT_EQ(screen->followButton()->text(), QStringLiteral("Following"));
    EXPECT_EQ(stats(screen).value(0), QStringLiteral("10"));
    EXPECT_EQ(toast(), QString()); // no toast for a failed follow
}

// Runs four canned profiles through the header. A bare file name becomes a picture address under
// the API base, and a full link is used unchanged. The letter is the upper-cased initial, or a
// question mark without a name.
TEST_F(CreatorProfileTest, TheHeaderShowsTheAvatarOrTheInitialAndTheMonthInEnglish)
{
    // Taken from the running build settings, so the expected address follows whatever base the
    // test context uses.
    const QString base = m_context->buildSettings().apiBaseUrl;
    const struct {
        const char* name;
        QString creator;
        QString avatar;
        QString letter;
        QString picture; // empty: no picture loads
    } cases[] = {
        {"a stored avatar", QStringLiteral("Ben"), QStringLiteral("ben.png"), QStringLiteral("B"), base + QStringLiteral("/v1/web/avatar/ben.png")},
        {"a full link", QStringLiteral("Ben"), QStringLiteral("https://pics.example.org/b.png"), QStringLiteral("B"),
            QStringLiteral("https://pics.example.org/b.png")},
        {"no avatar, a lower-case name", QStringLiteral("mia"), {}, QStringLiteral("M"), {}},
        {"no avatar, no name", QString(), {}, QStringLiteral("?"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's reply; each pass must be answered with its own profile.
        m_account.fake.clearFaults();
        serveProfile(profileJson(c.creator, c.avatar));
        CreatorProfileScreen* screen = openProfile(QStringLiteral("u2"));
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->avatar(), nullptr);
        // The letter is expected in the picture cases too, so it is set whether or not an avatar
        // exists.
        EXPECT_EQ(screen->avatar()->letter(), c.letter);
        // The picture widget may be absent; that case is mapped to an empty string so that one
        // comparison covers both.
        EXPECT_EQ(screen->avatar()->picture() ? screen->avatar()->picture()->source() : QString(), c.picture);
        EXPECT_EQ(screen->memberSinceLabel()->text(), QStringLiteral("Member since Mar 2024"));
        EXPECT_NE(screen->emptyLabel(), nullptr);
        EXPECT_EQ(screen->emptyLabel()->text(), QStringLiteral("No published cookbooks yet"));
        // Maps the reply to the page: followerCount 9, followingCount 3, totalRecipes 12,
        // totalDownloads 40.
        EXPECT_EQ(stats(screen), (QStringList{"9", "3", "12", "40"}));
    }
}

// Tests the static formatter without a window. It must use the date's own month and give an empty
// text for an invalid date.
TEST(CreatorProfileDate, IsTheEnglishMonthOfTheDateAsGiven)
{
    EXPECT_EQ(CreatorProfileScreen::formatDate(QDateTime::fromString(QStringLiteral("2024-03-01T00:00:00Z"), Qt::ISODate)),
        QStringLiteral("Mar 2024"));
    // Late on the last day of a month in UTC stays in that month whatever the local zone.
    EXPECT_EQ(CreatorProfileScreen::formatDate(QDateTime::fromString(QStringLiteral("2023-12-31T23:30:00Z"), Qt::ISODate)),
        QStringLiteral("Dec 2023"));
    // A default QDateTime is invalid, as a missing or unreadable memberSince would be.
    EXPECT_EQ(CreatorProfileScreen::formatDate(QDateTime()), QString());
}

// Runs the same fixture with German as the interface language, through the language() hook of the
// base.
class CreatorProfileInGerman : public CreatorProfileTest {
protected:
    QString language() const override { return QStringLiteral("de"); }
};

// Separates the two halves of the label: the wording around the date must be translated, while the
// month must not. German would abbreviate March with an umlaut, so the "Mar" ending tells the two
// apart.
TEST_F(CreatorProfileInGerman, TheMonthStaysEnglish)
{
    serveProfile(profileJson(QStringLiteral("Ben"), {}));
    CreatorProfileScreen* screen = openProfile(QStringLiteral("u2"));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->memberSinceLabel()->text().endsWith(QStringLiteral(" Mar 2024")));
    EXPECT_FALSE(screen->memberSinceLabel()->text().startsWith(QStringLiteral("Member")));
}

// An unknown user and a server error end in the same state: no profile, the not-found label and no
// follow button.
TEST_F(CreatorProfileTest, AMissingCreatorOrAFailedFetchShowsNotFound)
{
    // The unknown user goes first, while no fault is set; the second pass then adds the 500 for
    // u2.
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "a failed fetch" : "an unknown user");
        if (failing)
            m_account.fake.addFault("GET", QStringLiteral("/v1/community/creator/u2"), 0, FakeFault{500, R"({"error":"x"})"});
        CreatorProfileScreen* screen = openProfile(failing ? QStringLiteral("u2") : QStringLiteral("nobody"));
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(screen->profile());
        ASSERT_NE(screen->notFoundLabel(), nullptr);
        EXPECT_EQ(screen->notFoundLabel()->text(), QStringLiteral("Creator not found"));
        EXPECT_EQ(screen->followButton(), nullptr);
    }
}

// Reopens the page at four widths with seven publications, then taps one. The column count falls
// from 5 to 2 as the window narrows, while all seven stay in the grid.
TEST_F(CreatorProfileTest, TheGridListsThePublicationsAndATapOpensOne)
{
    serveProfile(profileJson(QStringLiteral("Ben"), {}, QStringLiteral("2024-03-01T00:00:00Z"), 7));
    const struct {
        int width;
        int columns;
    } widths[] = {{1280, 5}, {1000, 4}, {700, 3}, {390, 2}};
    for (const auto& w : widths) {
        SCOPED_TRACE(w.width);
        CreatorProfileScreen* screen = openProfile(QStringLiteral("u2"), w.width);
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->grid(), nullptr);
        EXPECT_EQ(screen->grid()->count(), 7);
        EXPECT_EQ(screen->grid()->columns(), w.columns);
        const QRect cell = screen->grid()->cellRect(0);
        // Cells keep a height of 0.78 times their width, so 200 wide means 156 high. The tolerance
        // of 1 allows for rounding to whole pixels.
        EXPECT_NEAR(cell.height(), cell.width() * 0.78, 1.0);
    }
    // Uses the page from the final pass, at width 390. Cell 1 is the second cell and holds pub1,
    // since the ids count from zero, hence the location expected below.
    CreatorCookbookGrid* grid = m_window->findChildren<CreatorProfileScreen*>().last()->grid();
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(1).center());
    settle();
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/community/pub1"));
}

// Sends one report per case and compares the toast with the one that reply calls for. Known server
// messages get the app's own wording, other server text is shown literally with its markup, and a
// reply without text falls back to a general message.
TEST_F(CreatorProfileTest, AReportShowsTheToastTheServersAnswerCallsFor)
{
    // Drops the request before the fake processes it, so the page gets no reply at all, unlike the
    // cases with an error status.
    FakeFault drop;
    drop.drop = FakeFault::Drop::beforeProcessing;
    const struct {
        const char* name;
        std::optional<FakeFault> fault;
        QString toast;
    } cases[] = {
        {"accepted", std::nullopt, QStringLiteral("Thanks for your report. We'll review it shortly.")},
        {"already reported", FakeFault{429, R"({"error":"Already reported recently"})"},
            QStringLiteral("You already reported this account recently")},
        {"oneself", FakeFault{400, R"({"error":"Cannot report yourself"})"}, QStringLiteral("You cannot report yourself")},
        {"another server text", FakeFault{400, R"({"error":"<b>Slow down</b>"})"}, QStringLiteral("<b>Slow down</b>")},
        // Once "Failed to update profile", a text of the account page.
        {"no text", FakeFault{500, R"({})"}, QStringLiteral("Something went wrong")},
        {"no connection", drop, QStringLiteral("Connection error")},
    };
    signIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed because the sign-in and the fake are shared by all cases, and a fault left over
        // would answer the next report.
        m_account.fake.clearFaults();
        if (c.fault)
            m_account.fake.addFault("POST", QStringLiteral("/v1/community/creator/u2/report"), 0, *c.fault);
        CreatorProfileScreen* screen = openProfile(QStringLiteral("u2"));
        ASSERT_NE(screen, nullptr);
        // Clears the last case's toast so that the wait below can only end on a new one.
        AppSnackbar::dismiss();
        screen->showReportSheet();
        ASSERT_TRUE(waitUntil([this] { return sheetContent<CreatorReportSheet>() != nullptr; }));
        CreatorReportSheet* sheet = sheetContent<CreatorReportSheet>();
        ASSERT_EQ(sheet->rows().size(), 5);
        EXPECT_EQ(sheet->rows()[2]->titleLabel()->text(), QStringLiteral("Stolen recipes / copyright"));
        // The first row stands for the reason "spam", as the queue check after the loop confirms.
        // The click sends the report, with no further confirmation.
        sheet->rows()[0]->click();
        ASSERT_TRUE(waitUntil([this, &c] { return toast() == c.toast; })) << toast().toStdString();
    }
    // The accepted report joined the account queue with the reason sent.
    const QList<QJsonObject> queued = m_account.fake.moderation().queue(FakeModerationStore::Queue::accountReports);
    // Of the six reports only the accepted one is stored; the four error replies and the dropped
    // request leave nothing in the queue.
    ASSERT_EQ(queued.size(), 1);
    EXPECT_EQ(queued[0].value(u"reason").toString(), QStringLiteral("spam"));
}

// Opens the sheet and closes it without choosing a row. The count is read after settling, so a
// request triggered by the closing itself would be seen.
TEST_F(CreatorProfileTest, ClosingTheReportSheetSendsNothing)
{
    signIn();
    CreatorProfileScreen* screen = openProfile(QStringLiteral("u2"));
    ASSERT_NE(screen, nullptr);
    screen->showReportSheet();
    ASSERT_TRUE(waitUntil([this] { return visibleSheet() != nullptr; }));
    closeSheets();
    settle();
    EXPECT_EQ(calls("POST", u"/v1/community/creator/u2/report"), 0);
}

// Saves each face of the page in both themes and at a narrow and a wide width, 5 x 2 x 2 = 20
// pictures. It checks that each file was saved, not what it looks like.
TEST_F(CreatorProfileTest, Screenshots)
{
    m_account.fake.setFollowCounts(QStringLiteral("u2"), 9, 3);
    for (int i = 0; i < 6; ++i) {
        FakePublication p;
        p.ownerId = QStringLiteral("u2");
        // The list is indexed by the loop counter, so it needs at least as many titles as the loop
        // has passes. The long title exercises the two-line wrap.
        p.title = QStringList{"Autumn soups", "Weekend bakes and a very long title that wraps onto two lines", "Curries",
            "Salads", "Pickles", "Breakfasts"}[i];
        p.recipes = QJsonArray{QJsonObject{{"id", QStringLiteral("r%1").arg(i)}, {"title", "Soup"}}};
        m_account.fake.community().add(p);
    }
    // Rows may leave out the last two flags, which then stay false.
    const struct {
        const char* name;
        const char* viewer;
        const char* creator;
        bool follow = false;
        bool report = false;
    } faces[] = {
        {"own", "u2", "u2"},
        {"other", "u1", "u2"},
        {"following", "u1", "u2", true},
        {"not_found", "u1", "nobody"},
        {"report_sheet", "u1", "u2", false, true},
    };
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        for (const int width : {390, 1280}) {
            for (const auto& face : faces) {
                static_cast<void>(await(m_context->auth().signOut()));
                signIn(QString::fromLatin1(face.viewer));
                CreatorProfileScreen* screen = openProfile(QString::fromLatin1(face.creator), width);
                ASSERT_NE(screen, nullptr);
                if (face.follow) {
                    // Goes through the page's own toggle and waits for the reply, so the picture
                    // shows the settled state.
                    screen->toggleFollow();
                    ASSERT_TRUE(waitUntil([screen] { return !screen->isFollowBusy(); }));
                }
                if (face.report) {
                    screen->showReportSheet();
                    ASSERT_TRUE(waitUntil([this] { return visibleSheet() != nullptr; }));
                }
                // A toast would otherwise end up in the picture.
                AppSnackbar::dismiss();
                settle();
                const QString file = QStringLiteral("creator_profile_%1_%2_%3").arg(QString::fromLatin1(face.name),
                    mode == ThemeMode::dark ? QStringLiteral("dark") : QStringLiteral("light")).arg(width);
                EXPECT_FALSE(saveScreenshot(m_window.get(), file).isEmpty());
                closeSheets();
                // Takes the follow back. The fake outlives the pass, so without this the next
                // "following" face would start out followed and its toggle would unfollow.
                if (face.follow) {
                    screen->toggleFollow();
                    ASSERT_TRUE(waitUntil([screen] { return !screen->isFollowBusy(); }));
                }
            }
        }
    }
}

} // namespace creator_profile_screen_test
} // namespace quillmere::test
