/*
 * Exercises the signed-in user's list of publications over the fake service, from loading and card
 * texts to editing, unpublishing, pushing an update and the publish button. Tests seed
 * publications in the fake, open the page, act through its buttons and dialogs, and then compare
 * the widgets with what the fake stored. The page's load counter is the usual signal that an
 * action has finished: a test notes it before acting and waits for it to rise. Publish progress
 * comes from the shared app context, so a test can play a run without uploading anything. Seeding
 * has to come before the opening or reload that is meant to show it.
 */
#include "my_publications_fixture.h"

#include "router/app_router.h"
#include "services/community/publish_progress.h"
#include "ui/screens/community/my_publications/community_my_publications_screen.h"
#include "ui/screens/community/my_publications/publication_card.h"
#include "ui/screens/community/my_publications/publication_edit_dialog.h"
#include "ui/screens/community/my_publications/upload_progress_banner.h"
#include "ui/widgets/app_refresh_indicator.h"
#include "ui/widgets/community/community_tag_picker.h"
#include "ui/widgets/empty_state.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace quillmere::test {

// Adds opening the page, finding a card and answering the choice dialog to the community fixture,
// which does the seeding and closes sheets left open.
class MyPublicationsScreenTest : public CommunityPageTest {
protected:
    // Opens the page at the given width and waits until it has loaded. It returns null if the page
    // is not shown, so callers assert on it first. Past the first few cards the list may still be
    // growing when this returns.
    CommunityMyPublicationsScreen* openPage(int width = 1280)
    {
        open<CommunityMyPublicationsScreen>(QStringLiteral("/community/my-publications"), width);
        auto* screen = shown<CommunityMyPublicationsScreen>();
        if (screen)
            EXPECT_TRUE(waitUntil([screen] { return !screen->isLoading(); }));
        return screen;
    }

    // The first card with exactly this title, or null. Titles must be unique within a test for
    // this to be reliable. Look the card up again after a reload, as the unpublish test does,
    // instead of keeping the pointer.
    static PublicationCard* card(CommunityMyPublicationsScreen* screen, const QString& title)
    {
        for (PublicationCard* c : screen->cards()) {
            if (c->publication().title == title)
                return c;
        }
        return nullptr;
    }

    // Waits for the dialog's button to show, clicks it and lets the event loop settle, so the
    // direct effects of the answer can be checked on the next line.
    void answerChoice(bool yes) { press(yes ? "choiceDialogConfirm" : "choiceDialogDecline"); }
};

// Tries both sides of the limit: 4 publications still get the invitation and 5 do not. An empty
// list gets the empty state instead, and the largest case passes the first batch of cards.
TEST_F(MyPublicationsScreenTest, TheInvitationEndsAListOfFewerThanFivePublicationsOnly)
{
    const struct {
        int count;
        bool invitation;
    } cases[] = {{0, false}, {4, true}, {5, false}, {CommunityMyPublicationsScreen::kFirstCards + 5, false}};
    signIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // Unpublishes through the service as the owner, which is why the sign-in comes before the
        // loop.
        clearOwned();
        for (int i = 0; i < c.count; ++i)
            own(QStringLiteral("Book %1").arg(i));
        // Leaves the page before opening it again, so that each case is a new visit and loads the
        // list just seeded.
        go(QStringLiteral("/"));
        CommunityMyPublicationsScreen* screen = openPage();
        ASSERT_NE(screen, nullptr);
        // Past the first few, cards come on later turns of the event loop.
        EXPECT_TRUE(waitUntil([&] { return screen->cards().size() == c.count; }));
        EXPECT_EQ(screen->inviteCard() != nullptr, c.invitation);
        // The empty state may be absent or merely hidden when there are cards; the null check
        // comes first so that both count as not shown.
        EXPECT_EQ(screen->emptyState() && screen->emptyState()->isVisible(), c.count == 0);
        if (c.count == 0)
            EXPECT_EQ(screen->emptyState()->titleLabel()->text(), u"No publications yet");
    }
}

// No sign-in here, so the same widget that reports an empty list has to ask for an account
// instead.
TEST_F(MyPublicationsScreenTest, SignedOutTheEmptyStateAsksToSignIn)
{
    CommunityMyPublicationsScreen* screen = openPage();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->emptyState(), nullptr);
    EXPECT_EQ(screen->emptyState()->titleLabel()->text(), u"Sign in to publish");
    EXPECT_EQ(screen->emptyState()->messageLabel()->text(), u"You need an account to share cookbooks with the community.");
}

// Plays a publish run step by step through the shared progress object. While it runs, the banner
// shows and both publish buttons are disabled without any reload; its end, by success or by error,
// reloads the list once.
TEST_F(MyPublicationsScreenTest, ARunShowsTheBannerAndDisablesPublishUntilItEndsWhichReloadsOnce)
{
    signIn();
    own(QStringLiteral("Soups"));
    CommunityMyPublicationsScreen* screen = openPage();
    ASSERT_NE(screen, nullptr);
    const int loads = screen->loadCount();
    // The fraction is done over total, so 3 of 8 gives 0.375. A total of 0 gives no fraction, as
    // there is nothing to divide by, and the publishing phase counts as 1.0. These values are
    // exact in binary, so they can be compared with EXPECT_EQ.
    const struct {
        PublishProgress progress;
        const char* phase;
        std::optional<double> fraction;
    } steps[] = {
        {PublishProgress::preparing(), "Preparing...", std::nullopt},
        {PublishProgress::uploading(0, 0, 0), "Uploading images (0/0)...", std::nullopt},
        {PublishProgress::uploading(3, 8, 0), "Uploading images (3/8)...", 0.375},
        {PublishProgress::publishing(8, 0), "Publishing...", 1.0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.phase);
        m_context->publishProgress().set(step.progress);
        settle();
        EXPECT_TRUE(screen->banner()->isVisible());
        EXPECT_EQ(screen->banner()->phaseLabel()->text(), QString::fromUtf8(step.phase));
        EXPECT_EQ(screen->banner()->fraction(), step.fraction);
        EXPECT_FALSE(screen->headerPublishButton()->isEnabled());
        EXPECT_EQ(screen->headerPublishButton()->text(), u"Uploading...");
        EXPECT_FALSE(screen->floatingPublishButton()->isEnabled());
        // A change of phase must not fetch the list again.
        EXPECT_EQ(screen->loadCount(), loads);
    }
    // Added behind the page's back during the run, so the second card at the end proves that the
    // reload really fetched.
    own(QStringLiteral("Bakes"));
    m_context->publishProgress().set(PublishProgress::finished(8, 0, QStringLiteral("x")));
    ASSERT_TRUE(waitUntil([&] { return screen->loadCount() == loads + 1; }));
    settle();
    // Checked again after settling: the wait ends as soon as the first reload is counted, and a
    // second one would only show up here.
    EXPECT_EQ(screen->loadCount(), loads + 1);
    EXPECT_FALSE(screen->banner()->isVisible());
    EXPECT_TRUE(screen->headerPublishButton()->isEnabled());
    EXPECT_EQ(screen->headerPublishButton()->text(), u"Publish");
    EXPECT_EQ(screen->cards().size(), 2);

    // An error ends a run too, so the counter moves on from loads + 1 to loads + 2.
    m_context->publishProgress().set(PublishProgress::error(QStringLiteral("boom")));
    ASSERT_TRUE(waitUntil([&] { return screen->loadCount() == loads + 2; }));
}

// Starts the refresh through the indicator's refresh() instead of a simulated drag, and awaits it.
// The reload has then been counted, while the cards are checked after one more settle.
TEST_F(MyPublicationsScreenTest, PullingTheListDownReloadsIt)
{
    signIn();
    own(QStringLiteral("Soups"));
    CommunityMyPublicationsScreen* screen = openPage();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->cards().size(), 1);
    ASSERT_TRUE(screen->listRefresh()->isVisible());
    // The page does not know of this one yet; only a reload can bring up the second card.
    own(QStringLiteral("Bakes"));
    const int loads = screen->loadCount();
    await(screen->listRefresh()->refresh());
    EXPECT_EQ(screen->loadCount(), loads + 1);
    settle();
    EXPECT_EQ(screen->cards().size(), 2);
}

// Feeds raw list entries to the page, so that missing and unknown fields can be tried as well as
// normal ones.
TEST_F(MyPublicationsScreenTest, CardsShowKindStateRatingAndTheModeratorsNotice)
{
    signIn();
    addListed(R"({"id":"a","title":"Defaults"})");
    addListed(R"({"id":"b","title":"Rated","averageRating":4.5,"ratingCount":2,"kind":"recipe","status":"published"})");
    addListed(R"({"id":"c","title":"Rounded","averageRating":4.26,"ratingCount":9,"status":"pending_review"})");
    addListed(R"({"id":"d","title":"Gone","status":"removed"})");
    addListed(R"({"id":"e","title":"Odd","status":"archived","createdAt":"2025-12-15T10:00:00Z"})");
    CommunityMyPublicationsScreen* screen = openPage();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([screen] { return screen->cards().size() == 5; }));
    // A missing kind reads as Cookbook, a missing status as LIVE and a missing rating as "Not
    // rated". A rating is rounded to one decimal, so 4.26 becomes 4.3. The unknown status
    // "archived" shows as IN REVIEW but without the moderators' notice, which belongs to
    // pending_review.
    const struct {
        const char* title;
        const char* kind;
        const char* state;
        const char* rating;
        const char* notice;
    } cases[] = {
        {"Defaults", "Cookbook", "LIVE", "Not rated", ""},
        {"Rated", "Recipe", "LIVE", "4.5", ""},
        {"Rounded", "Cookbook", "IN REVIEW", "4.3", "This cookbook is under review by our moderation team."},
        {"Gone", "Cookbook", "REMOVED", "Not rated", "This cookbook was removed by a moderator."},
        {"Odd", "Cookbook", "IN REVIEW", "Not rated", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        PublicationCard* found = card(screen, QString::fromUtf8(c.title));
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->kindText(), QString::fromUtf8(c.kind));
        EXPECT_EQ(found->stateText(), QString::fromUtf8(c.state));
        EXPECT_EQ(found->ratingText(), QString::fromUtf8(c.rating));
        EXPECT_EQ(found->noticeText(), QString::fromUtf8(c.notice));
    }
    // Only the two ends are compared, because the age in the middle depends on the current time.
    EXPECT_TRUE(card(screen, QStringLiteral("Odd"))->updatedText().startsWith(u"Updated "));
    EXPECT_TRUE(card(screen, QStringLiteral("Odd"))->updatedText().endsWith(u" ago"));
}

// Edits a publication through the dialog and reads the result from the fake's store, so the check
// covers what was sent and not just what the page shows.
TEST_F(MyPublicationsScreenTest, EditSendsTheTrimmedDescriptionAndTheTagsJoinedNeverTheTitle)
{
    // In "emptied", three spaces trim to nothing and toggling vegan removes the only tag. In
    // "changed", " vegan , ,miso" is read as vegan and miso, the blank piece is dropped, and
    // toggling quick adds it at the end: "vegan,miso,quick".
    const struct {
        const char* name;
        std::optional<QString> description;
        QString tags;
        QString typed;
        QStringList toggles;
        QString sentDescription;
        QString sentTags;
    } cases[] = {
        {"emptied", QStringLiteral("Old"), QStringLiteral("vegan"), QStringLiteral("   "), {QStringLiteral("vegan")}, QString(), QString()},
        {"changed", std::nullopt, QStringLiteral(" vegan , ,miso"), QStringLiteral("  Warm soups \n"), {QStringLiteral("quick")},
            QStringLiteral("Warm soups"), QStringLiteral("vegan,miso,quick")},
    };
    signIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = own(QStringLiteral("Soups"), [&](FakePublication& p) {
            p.description = c.description;
            p.tags = c.tags;
        });
        go(QStringLiteral("/"));
        CommunityMyPublicationsScreen* screen = openPage();
        ASSERT_NE(screen, nullptr);
        PublicationCard* found = nullptr;
        for (PublicationCard* each : screen->cards()) {
            // Matched by id, since both cases use the same title.
            if (each->publication().id == id)
                found = each;
        }
        ASSERT_NE(found, nullptr);
        const int loads = screen->loadCount();
        found->editButton()->click();
        QPlainTextEdit* text = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            // An edit dialog from the previous case may linger until it is deleted, so only a
            // visible field is taken.
            for (QPlainTextEdit* each : m_window->findChildren<QPlainTextEdit*>(QStringLiteral("publicationEditDescription")))
                text = each->isVisible() ? each : text;
            return text != nullptr;
        }));
        EXPECT_EQ(text->toPlainText(), c.description.value_or(QString()));
        text->setPlainText(c.typed);
        // Searched from the text field's parent, so the picker belongs to the same dialog as the
        // field.
        auto* picker = text->parentWidget()->findChild<CommunityTagPicker*>(QStringLiteral("publicationEditTags"));
        ASSERT_NE(picker, nullptr);
        for (const QString& tag : c.toggles)
            picker->toggle(tag);
        press("publicationEditSave");
        // The reload follows a successful save, so the store can be read once the counter has
        // risen.
        ASSERT_TRUE(waitUntil([&] { return screen->loadCount() > loads; }));
        const std::optional<FakePublication> stored = m_account.fake.community().publication(id);
        ASSERT_TRUE(stored);
        // The stored description is optional, and an absent one does not equal an empty string.
        // The "emptied" case therefore requires that an empty text was really sent.
        EXPECT_EQ(stored->description, c.sentDescription);
        EXPECT_EQ(stored->tags, c.sentTags);
        EXPECT_EQ(stored->title, u"Soups");
        EXPECT_EQ(toast(), u"Publication updated");
        clearOwned();
    }
}

// Opens the edit dialog and closes it unchanged.
TEST_F(MyPublicationsScreenTest, ClosingTheEditDialogSendsNothing)
{
    signIn();
    own(QStringLiteral("Soups"));
    CommunityMyPublicationsScreen* screen = openPage();
    ASSERT_NE(screen, nullptr);
    screen->cards().first()->editButton()->click();
    press("publicationEditClose");
    // Calls are counted under the route pattern, so a PATCH to whichever publication would be
    // seen.
    EXPECT_EQ(calls("PATCH", QStringLiteral("/v1/community/:id")), 0);
}

// Goes through declining, confirming and a refusal by the server. The local record of publish
// sources must lose exactly the entry of the publication that was removed.
TEST_F(MyPublicationsScreenTest, UnpublishAsksThenRemovesThePublicationAndOnlyItsSourceEntry)
{
    signIn();
    const QString soups = own(QStringLiteral("Soups"));
    const QString bakes = own(QStringLiteral("Bakes"));
    // The record maps a publication's id to the cookbook or recipe it was made from. Two entries
    // are needed to show that the other one survives.
    setSources(QStringLiteral(R"({"%1":{"kind":"cookbook","sourceId":"c1"},"%2":{"kind":"cookbook","sourceId":"c2"}})")
                   .arg(soups, bakes).toUtf8().constData());
    CommunityMyPublicationsScreen* screen = openPage();
    ASSERT_NE(screen, nullptr);

    card(screen, QStringLiteral("Soups"))->unpublishButton()->click();
    answerChoice(false);
    // Declining leaves the publication on the server.
    EXPECT_TRUE(m_account.fake.community().publication(soups));

    const int loads = screen->loadCount();
    card(screen, QStringLiteral("Soups"))->unpublishButton()->click();
    answerChoice(true);
    ASSERT_TRUE(waitUntil([&] { return screen->loadCount() > loads; }));
    EXPECT_FALSE(m_account.fake.community().publication(soups));
    EXPECT_TRUE(m_account.fake.community().publication(bakes));
    // The whole text is compared, so the Soups entry must be gone and the Bakes entry unchanged.
    EXPECT_EQ(sources(), QStringLiteral(R"({"%1":{"kind":"cookbook","sourceId":"c2"}})").arg(bakes));
    EXPECT_EQ(toast(), u"\"Soups\" unpublished");
    EXPECT_EQ(screen->cards().size(), 1);

    // Refused by the server: the list and the record stay.
    m_account.fake.addFault("DELETE", QStringLiteral("/v1/community/:id"), 0, FakeFault{500, "{}"});
    card(screen, QStringLiteral("Bakes"))->unpublishButton()->click();
    answerChoice(true);
    // Waits for the toast here, not for the load counter, as the failure is what the page reports.
    ASSERT_TRUE(waitUntil([&] { return toast() == u"Failed to unpublish"; }));
    // The entry must outlive a refused unpublish, since the publication still exists and a later
    // update needs its source.
    EXPECT_TRUE(sources()->contains(bakes));
    EXPECT_EQ(screen->cards().size(), 1);
}

// Checks which address the wizard is opened with. A recorded source is used only if its kind
// matches the publication's. Without a match a cookbook opens the wizard with no source, while a
// recipe does not open it and shows the toast instead.
TEST_F(MyPublicationsScreenTest, PushUpdateOpensTheWizardOnTheRecordedSourceOrSaysItIsMissing)
{
    // The ids contain characters that have a meaning in an address, so each must arrive
    // percent-encoded: "p&x" as p%26x, "c 1#" as c%201%23 and "r&1" as r%261. Unencoded, the &
    // would end the republish value after "p".
    const struct {
        const char* name;
        const char* kind;
        const char* source; // the recorded entry, or none
        const char* location; // none: the toast
    } cases[] = {
        {"cookbook without a source", "cookbook", nullptr, "/community/publish?republish=p%26x"},
        {"cookbook from a cookbook", "cookbook", R"({"kind":"cookbook","sourceId":"c 1#"})", "/community/publish?republish=p%26x&cookbook=c%201%23"},
        {"cookbook from a recipe", "cookbook", R"({"kind":"recipe","sourceId":"r1"})", "/community/publish?republish=p%26x"},
        {"recipe from a recipe", "recipe", R"({"kind":"recipe","sourceId":"r&1"})", "/community/publish?republish=p%26x&recipe=r%261"},
        {"recipe recorded as a cookbook", "recipe", R"({"kind":"cookbook","sourceId":"c1"})", nullptr},
        {"recipe without a source", "recipe", nullptr, nullptr},
    };
    signIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearOwned();
        own(QStringLiteral("Mine"), [&](FakePublication& p) {
            // Overrides the id so that the record and the expected address can name it in advance.
            p.id = QStringLiteral("p&x");
            p.kind = QString::fromLatin1(c.kind);
        });
        // The record is written in both branches, so no entry of an earlier case can decide this
        // one.
        if (c.source)
            setSources(QStringLiteral(R"({"p&x":%1})").arg(QString::fromUtf8(c.source)).toUtf8().constData());
        else
            setSources("{}");
        go(QStringLiteral("/"));
        CommunityMyPublicationsScreen* screen = openPage();
        ASSERT_NE(screen, nullptr);
        AppSnackbar::dismiss();
        screen->cards().first()->pushUpdateButton()->click();
        // Declining first must leave the router where it is.
        answerChoice(false);
        EXPECT_EQ(m_router.current().location, u"/community/my-publications");
        // The wizard may leave at once (the recipe is not in this library): what was opened counts.
        QStringList opened;
        // Connected only after the declined attempt, so the list holds just what the confirmed one
        // opens. The lambda refers to the local list and must be disconnected before that goes out
        // of scope.
        const QMetaObject::Connection watching = QObject::connect(&m_router, &AppRouter::stackChanged, &m_router,
            [&] { opened.append(m_router.current().location); });
        screen->cards().first()->pushUpdateButton()->click();
        answerChoice(true);
        QObject::disconnect(watching);
        if (c.location) {
            ASSERT_FALSE(opened.isEmpty());
            // The first change of the stack is the wizard's opening; later entries may come from
            // it leaving again.
            EXPECT_EQ(opened.first(), QString::fromLatin1(c.location));
        } else {
            EXPECT_TRUE(opened.isEmpty());
            EXPECT_EQ(toast(), u"Couldn't find the original recipe on this device. Publish it again from the recipe to share an updated version.");
        }
    }
}

// Below the width limit the publish button floats over the list instead of sitting in the header.
// Scrolling down hides it and scrolling up brings it back.
TEST_F(MyPublicationsScreenTest, BelowNineHundredThePublishButtonFloatsAndHidesWhileScrollingDown)
{
    signIn();
    for (int i = 0; i < 6; ++i)
        own(QStringLiteral("Book %1").arg(i));
    CommunityMyPublicationsScreen* screen = openPage(600);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->headerPublishButton()->isVisible());
    EXPECT_TRUE(screen->floatingPublishButton()->isVisible());
    QScrollBar* bar = screen->list()->verticalScrollBar();
    // The list must be long enough for the steps below, because a scroll bar limits setValue to
    // its maximum.
    ASSERT_GT(bar->maximum(), 200);
    bar->setValue(200);
    EXPECT_FALSE(screen->isFabVisible());
    EXPECT_FALSE(screen->floatingPublishButton()->isVisible());
    bar->setValue(250);
    EXPECT_FALSE(screen->floatingPublishButton()->isVisible());
    // Going from 250 back to 100 is a scroll up, and that alone is enough; the list need not
    // return to the top.
    bar->setValue(100);
    EXPECT_TRUE(screen->floatingPublishButton()->isVisible());

    // Widening the open page must move the button to the header without a new visit. There it
    // stays visible even at the end of the list.
    m_window->resize(1280, 800);
    settle();
    EXPECT_TRUE(screen->headerPublishButton()->isVisible());
    EXPECT_FALSE(screen->floatingPublishButton()->isVisible());
    bar->setValue(bar->maximum());
    EXPECT_TRUE(screen->headerPublishButton()->isVisible());
}

// No value and an empty text both give an empty list. " vegan, ,miso ," splits into four pieces,
// of which the blank one and the empty last one are dropped, leaving vegan and miso.
TEST(PublicationTagList, SplitsTrimsAndDropsEmptyPieces)
{
    EXPECT_EQ(publicationTagList(std::nullopt), QStringList());
    EXPECT_EQ(publicationTagList(QStringLiteral("")), QStringList());
    EXPECT_EQ(publicationTagList(QStringLiteral(" vegan, ,miso ,")), (QStringList{QStringLiteral("vegan"), QStringLiteral("miso")}));
}

// Saves the list with a running banner, and the edit dialog over it, for both themes and two
// widths. Only the saving is checked.
TEST_F(MyPublicationsScreenTest, Screenshots)
{
    signIn();
    own(QStringLiteral("Sunday soups"), [](FakePublication& p) {
        p.description = QStringLiteral("Warm bowls");
        p.tags = QStringLiteral("vegan,soup");
    });
    addListed(R"({"id":"l2","title":"One perfect loaf","kind":"recipe","status":"pending_review","recipeCount":1,"downloadCount":12,"averageRating":4.5,"ratingCount":2,"createdAt":"2025-12-10T10:00:00Z"})");
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        const QString theme = mode == ThemeMode::dark ? QStringLiteral("dark") : QStringLiteral("light");
        for (const int width : {390, 1280}) {
            const QString suffix = QStringLiteral("%1_%2").arg(theme).arg(width);
            // Set before the page opens, so this also covers a page that is opened in the middle
            // of a run.
            m_context->publishProgress().set(PublishProgress::uploading(3, 8, 0));
            go(QStringLiteral("/"));
            CommunityMyPublicationsScreen* screen = openPage(width);
            ASSERT_NE(screen, nullptr);
            EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("my_publications_banner_") + suffix).isEmpty());
            screen->cards().first()->editButton()->click();
            settle();
            EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("my_publications_edit_") + suffix).isEmpty());
            press("publicationEditClose");
            // Ends the run so that it does not carry on into the next pass or past the test.
            m_context->publishProgress().set(PublishProgress::finished(8, 0, std::nullopt));
            settle();
        }
    }
}

// Saves the empty page signed out and signed in. The signed-out pass has to come first in each
// theme, as the sign-in lasts until the end of the loop body.
TEST_F(MyPublicationsScreenTest, EmptyStateScreenshots)
{
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        const QString theme = mode == ThemeMode::dark ? QStringLiteral("dark") : QStringLiteral("light");
        for (const bool signedIn : {false, true}) {
            if (signedIn)
                signIn();
            for (const int width : {390, 1280}) {
                go(QStringLiteral("/"));
                ASSERT_NE(openPage(width), nullptr);
                EXPECT_FALSE(saveScreenshot(m_window.get(),
                    QStringLiteral("my_publications_empty_%1_%2_%3").arg(signedIn ? u"none" : u"signed_out", theme).arg(width)).isEmpty());
            }
        }
        // Without this the dark theme's signed-out pictures would show the signed-in state.
        static_cast<void>(await(m_context->auth().signOut()));
    }
}

} // namespace quillmere::test
