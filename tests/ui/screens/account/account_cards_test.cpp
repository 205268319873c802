/*
 * Exercises the cards of the signed-in account page against a fake server: community figures,
 * cloud sync, the Discord link, account deletion and sign-out. A test first prepares accounts and
 * faults on the fake, then opens the page, because the cards start asking as soon as it opens. It
 * clicks rows and buttons, waits until the card or toast settles, and compares the widgets with
 * what the server recorded. Dialogs and sheets are opened through their rows and fetched by type.
 */
#include "account_page_fixture.h"

#include "providers/database_providers.h"
#include "services/sync/sync_service.h"
#include "support/param_name.h"
#include "ui/screens/account/card_section.h"
#include "ui/screens/account/cloud_sync_card.h"
#include "ui/screens/account/community_stats_section.h"
#include "ui/screens/account/danger_zone_card.h"
#include "ui/screens/account/delete_account_dialog.h"
#include "ui/screens/account/discord_sheet.h"
#include "ui/screens/account/integrations_card.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/touch_row.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace account_cards_test {

using namespace quillmere;
using namespace quillmere::test;

// Adds to the page fixture the two steps most tests here share. Sync is attached only by tests
// that press its button, and it has to happen before the press.
class AccountCards : public AccountPageTest {
protected:
    // As start-up hands the library to the sync engine after the first frame.
    void attachSync() { m_context->syncService().setDatabase(&m_context->database().database()); }

    // Reports a missing page without stopping, because a function with a return value cannot use a
    // fatal assertion. Callers therefore check for null again before they go on.
    SignedInBody* page()
    {
        SignedInBody* body = signedInPage();
        EXPECT_NE(body, nullptr);
        return body;
    }
};

// One community card scenario. The downloads become publications, and the two faults break the
// creator profile and the publication list independently, so each can fail while the other
// answers.
struct StatsCase {
    const char* name;
    std::vector<qint64> downloads; // one publication each
    std::optional<FakeFault> creatorFault;
    std::optional<FakeFault> publicationsFault;
    QStringList figures;           // empty: the publish prompt
};

class AccountCardsStats : public AccountCards, public ::testing::WithParamInterface<StatsCase> {};

} // namespace account_cards_test

using namespace account_cards_test;

TEST_P(AccountCardsStats, ShowsTheSummedDownloadsAndFollowsOrThePrompt)
{
    const StatsCase& c = GetParam();
    // Each publication gets its own id, p0, p1 and so on, so equal download counts still make
    // separate entries.
    for (std::size_t i = 0; i < c.downloads.size(); ++i) {
        QJsonObject publication{{QStringLiteral("id"), QStringLiteral("p%1").arg(i)}, {QStringLiteral("title"), QStringLiteral("Book")},
            {QStringLiteral("downloadCount"), c.downloads[i]}};
        m_account.fake.addPublication(QStringLiteral("u1"), publication);
    }
    // Set in every case, so the case without publications shows that followers alone do not
    // replace the prompt.
    m_account.fake.setFollowCounts(QStringLiteral("u1"), 7, 3);
    if (c.creatorFault)
        m_account.fake.addFault("GET", QStringLiteral("/v1/community/creator/u1"), 0, *c.creatorFault);
    if (c.publicationsFault)
        m_account.fake.addFault("GET", QStringLiteral("/v1/community/me/publications"), 0, *c.publicationsFault);
    SignedInBody* body = page();
    ASSERT_NE(body, nullptr);
    CommunityStatsSection* stats = body->stats();
    ASSERT_TRUE(waitUntil([&] { return !stats->isLoading(); }));
    // The figures are downloads, followers and following. For 12 and 30 downloads with 7 and 3
    // follows they read 42, 7 and 3; with an unusable profile the last two read 0.
    EXPECT_EQ(stats->figureTexts(), c.figures);
    // The prompt and the figures exclude each other: the prompt exists exactly when no figures are
    // expected.
    EXPECT_EQ(stats->prompt() != nullptr, c.figures.isEmpty());
    if (!c.figures.isEmpty())
        EXPECT_EQ(stats->labelTexts(), (QStringList{QStringLiteral("downloads"), QStringLiteral("followers"), QStringLiteral("following")}));
    if (!c.publicationsFault) // a dropped connection may be tried again below the client
        EXPECT_EQ(m_account.fake.callCount("GET", u"/v1/community/me/publications"), 1); // once for the card's life
}

// The publications decide whether there are figures at all, and the profile only fills in two of
// them. A server that drops the list request therefore ends in the prompt, while a missing or
// unreadable profile still shows the downloads.
INSTANTIATE_TEST_SUITE_P(AccountCards, AccountCardsStats,
    ::testing::Values(StatsCase{"PublicationsAndAProfile", {12, 30}, std::nullopt, std::nullopt, {"42", "7", "3"}},
        StatsCase{"PublicationsWithoutACreatorProfile", {12, 30}, FakeFault{404, R"({"error":"not_found"})"}, std::nullopt, {"42", "0", "0"}},
        StatsCase{"AnUnreadableCreatorProfile", {5}, FakeFault{200, R"({"user":{"id":"u1"},"stats":{}})"}, std::nullopt, {"5", "0", "0"}},
        StatsCase{"NoPublicationsDespiteFollowers", {}, std::nullopt, std::nullopt, {}},
        StatsCase{"AnUnreachableServer", {12}, std::nullopt, FakeFault{0, {}, 0, false, FakeFault::Drop::beforeProcessing}, {}}),
    ParamName());

TEST_F(AccountCards, ThePublishPromptOpensTheCommunityOnTopOfThePage)
{
    SignedInBody* body = page();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(waitUntil([&] { return body->stats()->prompt() != nullptr; }));
    EXPECT_EQ(body->stats()->prompt()->accessibleName(), QStringLiteral("Publish a cookbook to start building your stats here"));
    body->stats()->prompt()->click();
    settle();
    EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::Community));
    // Going back succeeds only because the community page was pushed on top; had it replaced the
    // account page, there would be no account page to return to.
    ASSERT_TRUE(m_router.back());
    settle();
    EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::Account));
}

TEST_F(AccountCards, SyncNowRunsOneWholeSyncAndToastsWhatItMoved)
{
    // The engine needs its library before the button is pressed, as the sync reads from it.
    attachSync();
    SignedInBody* body = page();
    ASSERT_NE(body, nullptr);
    CloudSyncCard* card = body->cloudSync();
    EXPECT_EQ(card->row()->accessibleName(), QStringLiteral("Sync Now"));
    EXPECT_EQ(card->row()->subtitleLabel()->text(), QStringLiteral("Keep your recipes synced across devices."));
    ASSERT_TRUE(card->syncButton()->isEnabled());
    // The server answers late, so the press can be seen while it runs and a second press ignored.
    m_account.fake.addFault("POST", QStringLiteral("/v1/sync/push"), 1, FakeFault{0, {}, 400});
    card->syncButton()->click();
    // These checks come straight after the click, without waiting, so the card has to show the
    // running state at once.
    EXPECT_TRUE(card->isSyncing());
    EXPECT_EQ(card->row()->subtitleLabel()->text(), QStringLiteral("Syncing..."));
    EXPECT_TRUE(card->syncButton()->isHidden());
    EXPECT_FALSE(card->ring()->isHidden());
    // Hiding a button does not stop click() from acting, so this is a real second attempt. The
    // push count of 1 further down shows that it started nothing.
    card->syncButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !card->isSyncing(); }));
    // Only the fixed parts of the text are compared, since the counts depend on what the library
    // holds. The toast may come after the card has stopped syncing, hence the separate wait.
    EXPECT_TRUE(waitUntil([&] {
        const QString text = toastText();
        return text.startsWith(QStringLiteral("Synced: ")) && text.contains(QStringLiteral(" pushed, ")) && text.endsWith(QStringLiteral(" pulled"));
    })) << toastText().toStdString();
    EXPECT_EQ(m_account.fake.callCount("POST", u"/v1/sync/push"), 1);
    EXPECT_EQ(card->row()->subtitleLabel()->text(), QStringLiteral("Keep your recipes synced across devices."));
    EXPECT_FALSE(card->syncButton()->isHidden());
}

TEST_F(AccountCards, AFailedSyncNowShowsTheRunsOwnError)
{
    attachSync();
    SignedInBody* body = page();
    ASSERT_NE(body, nullptr);
    // The server's own error word has to reach the toast, so a generic failure text would not
    // pass.
    m_account.fake.addFault("POST", QStringLiteral("/v1/sync/push"), 1, FakeFault{500, R"({"error":"Busy"})"});
    body->cloudSync()->syncButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !body->cloudSync()->isSyncing(); }));
    EXPECT_TRUE(waitUntil([&] { return toastText().startsWith(QStringLiteral("Sync failed")) && toastText().contains(QStringLiteral("Busy")); }))
        << toastText().toStdString();
}

TEST_F(AccountCards, TheSectionsCarryTheirTitlesInOrder)
{
    SignedInBody* body = page();
    ASSERT_NE(body, nullptr);
    QStringList titles;
    // findChildren() follows the order of the child lists, so the comparison covers the order of
    // the sections as well as their titles.
    for (CardSection* section : body->findChildren<CardSection*>())
        titles.append(section->accessibleName());
    EXPECT_EQ(titles, (QStringList{QStringLiteral("COMMUNITY"), QStringLiteral("Cloud Sync"), QStringLiteral("INTEGRATIONS"),
                          QStringLiteral("DANGER ZONE")}));
}

TEST_F(AccountCards, TheDiscordRowOpensTheNotLinkedSheetWhileTheStatusIsStillComing)
{
    m_account.fake.linkDiscord(QStringLiteral("u1"), QStringLiteral("d-42"));
    // The delay holds the status answer back long enough to tap the row while the card is still
    // checking. The account is linked already, which makes the sheet's state below differ from the
    // final one.
    m_account.fake.addFault("GET", QStringLiteral("/v1/auth/discord/status"), 1, FakeFault{0, {}, 800});
    SignedInBody* body = page();
    ASSERT_NE(body, nullptr);
    IntegrationsCard* card = body->integrations();
    ASSERT_TRUE(card->isChecking());
    EXPECT_EQ(card->subtitle(), QStringLiteral("Checking..."));
    card->row()->click();
    auto* sheet = openSheetContent<DiscordSheet>();
    ASSERT_NE(sheet, nullptr);
    // The sheet goes by what the card knows at the tap, so an unanswered check counts as not
    // linked.
    EXPECT_FALSE(sheet->isLinked());
    EXPECT_EQ(sheet->actionRow()->accessibleName(), QStringLiteral("Link Discord Account"));
    // Closed before the answer is awaited, so the remaining checks concern the card alone.
    AdaptiveSheet::of(sheet)->finish();
    ASSERT_TRUE(sheetClosed<DiscordSheet>());
    ASSERT_TRUE(waitUntil([&] { return !card->isChecking(); }));
    EXPECT_TRUE(card->isLinked());
    EXPECT_EQ(card->subtitle(), QStringLiteral("Linked - Tap to manage"));
    EXPECT_EQ(card->trailingIcon(), QStringLiteral(":/icons/check_circle.svg"));
}

TEST_F(AccountCards, UnlinkingAsksTheServerAtOnceAndChecksAgain)
{
    m_account.fake.linkDiscord(QStringLiteral("u1"), QStringLiteral("d-42"));
    SignedInBody* body = page();
    ASSERT_NE(body, nullptr);
    IntegrationsCard* card = body->integrations();
    // The row must know the link before it is tapped; otherwise the sheet would offer linking
    // instead.
    ASSERT_TRUE(waitUntil([&] { return card->isLinked(); }));
    card->row()->click();
    auto* sheet = openSheetContent<DiscordSheet>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->isLinked());
    EXPECT_EQ(sheet->actionRow()->accessibleName(), QStringLiteral("Unlink Discord"));
    // There is no further question: this one click closes the sheet and sends the request.
    sheet->actionRow()->click();
    EXPECT_TRUE(sheetClosed<DiscordSheet>());
    ASSERT_TRUE(toastSays(QStringLiteral("Discord unlinked")));
    EXPECT_FALSE(card->isChecking()); // the second check keeps the row as it was until it answers
    ASSERT_TRUE(waitUntil([&] { return !card->isLinked(); }));
    EXPECT_EQ(card->subtitle(), QStringLiteral("Tap to link"));
    EXPECT_EQ(m_account.fake.user(QStringLiteral("u1"))->discordId, std::nullopt);
    // One check when the page opened and one after the unlink. The second is what turns the row
    // back to unlinked.
    EXPECT_EQ(m_account.fake.callCount("GET", u"/v1/auth/discord/status"), 2);
}

TEST_F(AccountCards, AFailedUnlinkSaysSoAndStaysLinked)
{
    m_account.fake.linkDiscord(QStringLiteral("u1"), QStringLiteral("d-42"));
    // Fails only the unlink request; the status check still answers, so the card can reach the
    // linked state first.
    m_account.fake.addFault("POST", QStringLiteral("/v1/auth/discord/unlink"), 0, FakeFault{500, "{}"});
    SignedInBody* body = page();
    ASSERT_NE(body, nullptr);
    IntegrationsCard* card = body->integrations();
    ASSERT_TRUE(waitUntil([&] { return card->isLinked(); }));
    card->row()->click();
    openSheetContent<DiscordSheet>()->actionRow()->click();
    ASSERT_TRUE(toastSays(QStringLiteral("Failed to unlink Discord")));
    // The card changes its state only on the server's word, so a refused unlink leaves the row as
    // it was.
    EXPECT_TRUE(card->isLinked());
}

TEST_F(AccountCards, LinkingOpensTheServersPageWithTheTokenInTheFragment)
{
    SignedInBody* body = page();
    ASSERT_NE(body, nullptr);
    IntegrationsCard* card = body->integrations();
    // Waiting for the check makes sure that the sheet offers linking because the account is
    // unlinked, not because the answer is pending.
    ASSERT_TRUE(waitUntil([&] { return !card->isChecking(); }));
    EXPECT_EQ(card->subtitle(), QStringLiteral("Tap to link"));
    // Other visits may have been recorded earlier, so the launch is recognised by the count
    // growing.
    const std::size_t before = m_account.visits.size();
    card->row()->click();
    openSheetContent<DiscordSheet>()->actionRow()->click();
    ASSERT_TRUE(waitUntil([&] { return m_account.visits.size() > before; }));
    const QUrl launched = m_account.visits.back().launched;
    EXPECT_EQ(launched.path(), QStringLiteral("/v1/auth/discord/link"));
    // A browser keeps the fragment out of the request it sends, so the token does not appear in
    // the path or query the server receives.
    EXPECT_EQ(launched.fragment(), QStringLiteral("token=") + m_context->authService().token()->reveal());
    // Ends the pretended browser visit before the check that no message is showing.
    m_account.finishBrowsing();
    settle();
    EXPECT_EQ(AppSnackbar::current(), nullptr); // the launch worked: nothing to say
}

TEST_F(AccountCards, DeleteForeverIsEnabledOnlyForDeleteInCapitals)
{
    // Space around the word is ignored, but space inside it, extra characters and other letter
    // cases are not: "  DELETE  " passes and "DEL ETE" does not.
    const struct {
        const char* typed;
        bool enabled;
    } cases[] = {{"", false}, {"delete", false}, {"Delete", false}, {"DELETE!", false}, {"DELETEE", false}, {"DEL ETE", false},
        {"xDELETE", false}, {"DELETE", true}, {"  DELETE  ", true}, {"\tDELETE\n", true}};
    SignedInBody* body = page();
    ASSERT_NE(body, nullptr);
    body->dangerZone()->deleteRow()->click();
    auto* dialog = openSheetContent<DeleteAccountDialog>();
    ASSERT_NE(dialog, nullptr);
    // The button has to start disabled, before anything is typed.
    EXPECT_FALSE(dialog->deleteButton()->isEnabled());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // One dialog serves all cases, so the button must also switch back off when the text
        // becomes wrong again.
        dialog->field()->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(dialog->deleteButton()->isEnabled(), c.enabled);
    }
    dialog->cancelButton()->click();
    EXPECT_TRUE(sheetClosed<DeleteAccountDialog>());
    // Cancelling has to leave the session alone, although the last typed text had enabled
    // deletion.
    EXPECT_TRUE(m_context->auth().value().isSignedIn());
}

TEST_F(AccountCards, DeletingTheAccountRemovesItOnTheServerAndLeavesThePage)
{
    SignedInBody* body = page();
    ASSERT_NE(body, nullptr);
    body->dangerZone()->deleteRow()->click();
    auto* dialog = openSheetContent<DeleteAccountDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->field()->setText(QStringLiteral("DELETE"));
    dialog->deleteButton()->click();
    // Reaching the home page marks the end of the whole flow, so the server's record and the
    // session are read only afterwards.
    ASSERT_TRUE(waitUntil([&] { return m_router.currentLocation() == routeLocation(Route::Home); }));
    // The fake keeps the user's record and marks it, which allows the deletion to be checked on
    // the server side.
    EXPECT_TRUE(m_account.fake.user(QStringLiteral("u1"))->deleted);
    EXPECT_FALSE(m_context->auth().value().isSignedIn());
}

TEST_F(AccountCards, AFailedDeletionSaysSoAndStaysSignedIn)
{
    // The server refuses the deletion, so neither the session nor the current page may change.
    m_account.fake.addFault("DELETE", QStringLiteral("/v1/auth/account"), 0, FakeFault{500, "{}"});
    SignedInBody* body = page();
    ASSERT_NE(body, nullptr);
    body->dangerZone()->deleteRow()->click();
    auto* dialog = openSheetContent<DeleteAccountDialog>();
    dialog->field()->setText(QStringLiteral("DELETE"));
    dialog->deleteButton()->click();
    // Waiting for the toast also makes sure that the answer has arrived before the session is
    // inspected.
    ASSERT_TRUE(toastSays(QStringLiteral("Failed to delete account. Please try again.")));
    EXPECT_EQ(AppSnackbar::current()->accent(), QColor(0xFF1565C0)); // information
    EXPECT_TRUE(m_context->auth().value().isSignedIn());
    EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::Account));
}

TEST_F(AccountCards, SigningOutLeavesThePageAtOnce)
{
    SignedInBody* body = page();
    ASSERT_NE(body, nullptr);
    body->dangerZone()->signOutRow()->click();
    settle();
    // Checked before the session's end is awaited: leaving the page must not depend on sign-out
    // having finished.
    EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::Home));
    ASSERT_TRUE(waitUntil([&] { return !m_context->auth().value().isSignedIn(); }));
    // The published state and the service behind it must agree once sign-out is complete.
    EXPECT_FALSE(m_context->authService().isSignedIn());
}
