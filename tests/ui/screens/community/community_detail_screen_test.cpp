/*
 * Tests the detail page of a community publication from its route down to the rows it writes in
 * the local database, against a fake service that records requests and can be slowed or made to
 * fail. The fixture adds the publications, and openPublication clears older pages, pushes the
 * route and returns the loaded screen. From there the tests work the page as a user would: they
 * click, pick rows in the sheets, answer the sub-recipe question and wait for the busy or
 * downloading state to end before they compare toasts, requests and rows. Two plain tests cover
 * the star and tag rules, and a parameterised walk saves pictures of the page's states.
 */
#include "../../account_shell_fixture.h"

#include "database/app_database.h"
#include "providers/database_providers.h"
#include "router/route_table.h"
#include "services/community/community_service.h"
#include "support/await_task.h"
#include "support/fake_service/fake_community_shapes.h"
#include "support/image_bytes.h"
#include "support/screenshot.h"
#include "ui/screens/community/community_detail_screen.h"
#include "ui/screens/community/community_recipe_preview_dialog.h"
#include "ui/screens/community/community_detail_tag_chips.h"
#include "ui/screens/community/community_download_section.h"
#include "ui/screens/community/community_rating_section.h"
#include "ui/screens/community/community_recipe_card_model.h"
#include "ui/screens/community/community_star_rating.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/community/meta_line.h"
#include "ui/widgets/person_avatar.h"
#include "ui/widgets/community/community_tag_picker.h"
#include "ui/widgets/touch_row.h"

#include <QAbstractItemModelTester>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace quillmere::test {
namespace community_detail_screen_test {

namespace shapes = fake_community_shapes;

// Most helpers here call settle() first, because sheets and pages open and close through the event
// loop and would otherwise be looked for too early.
class CommunityDetailScreenTest : public AccountShellTest {
protected:
    void SetUp() override
    {
        // The base goes first: the shapes below are added to the fake account service that it
        // provides.
        AccountShellTest::SetUp();
        shapes::addPicturedCookbook(m_account.fake.community(), QStringLiteral("u2"),
            encodedImage(QImage(16, 12, QImage::Format_RGB32), "JPEG"));
        shapes::addLinkShapes(m_account.fake.community(), QStringLiteral("u2"));
    }

    void TearDown() override
    {
        // Open sheets are finished while the window still exists, before the base takes its things
        // down.
        closeSheets();
        AccountShellTest::TearDown();
    }

    void closeSheets()
    {
        // Finishes all sheets under the window, hidden ones included, so it can be called when
        // none is open.
        for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>())
            sheet->finish();
        settle();
    }

    void signIn(const QString& userId)
    {
        // A failed ASSERT leaves this helper, not the test that called it; the test goes on, still
        // signed out.
        ASSERT_TRUE(await(m_context->auth().restoreFromTransfer(Secret(m_account.fake.mintToken(userId)))));
    }

    // Opens the page afresh, even when the same publication was already open. Returns null, with a
    // failure noted, when no page of that id turned up, so callers must check the result.
    CommunityDetailScreen* openPublication(const QString& id, int width = 1200)
    {
        m_window->resize(width, 800);
        // Going home drops the pages opened before, so the new one is not stacked on an old page
        // of the same id.
        m_router.go(routeLocation(Route::Home));
        settle();
        // Objects given to deleteLater() can outlive settle(). Sending the delete events by hand
        // removes the old page now, so the search below cannot return it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_router.push(routeLocation(Route::CommunityDetail, {id}));
        settle();
        CommunityDetailScreen* screen = nullptr;
        for (CommunityDetailScreen* page : m_window->findChildren<CommunityDetailScreen*>())
            if (page->publicationId() == id)
                screen = page;
        EXPECT_NE(screen, nullptr);
        // Loading also ends for a publication that does not exist; the screen is then returned
        // with its not-found label.
        if (screen)
            EXPECT_TRUE(waitUntil([screen] { return !screen->isLoading(); }));
        settle();
        return screen;
    }

    // Empty when no toast is up, so it can be polled from the first moment.
    QString toast() const { return AppSnackbar::current() ? AppSnackbar::current()->message() : QString(); }

    // The shown widget of that name (a closed sheet may linger until it is deleted).
    QWidget* shown(const QString& name)
    {
        settle();
        // Removes closed sheets that still wait for deletion, which carry the same object names as
        // a newly opened one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* widget : m_window->findChildren<QWidget*>(name))
            if (widget->isVisible())
                return widget;
        return nullptr;
    }

    // Clicks the row of the open sheet; false when there is none.
    bool choose(const QString& rowName)
    {
        settle();
        for (TouchRow* row : m_window->findChildren<TouchRow*>(rowName)) {
            // Rows of a closed sheet are skipped, so the result tells whether the row is really on
            // offer. Tests also use the false to prove that a sheet did not open.
            if (row->isVisible()) {
                QTest::mouseClick(row, Qt::LeftButton);
                settle();
                return true;
            }
        }
        return false;
    }
    // Answers the question whether linked recipes should come along; false when no question is
    // shown. The cast relies on both names belonging to push buttons.
    bool answerQuestion(bool include)
    {
        settle();
        auto* button = static_cast<QPushButton*>(shown(include ? QStringLiteral("choiceDialogConfirm") : QStringLiteral("choiceDialogDecline")));
        if (!button)
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        return true;
    }
    // Ends at once when no download is running, so call it after the download has started.
    bool waitForDownload(CommunityDetailScreen* screen)
    {
        return waitUntil([screen] { return !screen->isDownloading(); });
    }
    // Counts just the titles that begin with "Recipe ", which leaves other recipes in the library
    // out. Sorted, so that comparisons do not depend on the order of the rows.
    QStringList libraryTitles()
    {
        QStringList titles;
        for (const Recipe& recipe : await(m_context->database().recipeDao().getAllRecipes()))
            if (recipe.title.startsWith(u"Recipe "))
                titles.append(recipe.title);
        titles.sort();
        return titles;
    }
    // Gives -1 when the query returns no row, which no COUNT can produce. The first column must be
    // an integer, or std::get throws.
    qint64 scalar(const QString& sql)
    {
        const ResultSet rows = await(m_context->database().database().customSelect(sql));
        return rows.isEmpty() ? -1 : std::get<qint64>(rows.constFirst().at(0));
    }
    int requestsTo(const QByteArray& method, const QString& path) { return m_account.fake.callCount(method, path); }
    // The body of the last matching request. It is an empty object when there was none or the body
    // was not a JSON object, so a comparison with expected fields fails in both cases.
    QJsonObject lastBody(const QByteArray& method, const QString& path)
    {
        QJsonObject body;
        for (const HttpRequest& request : m_account.fake.requests())
            if (request.method == method && request.path == path)
                body = QJsonDocument::fromJson(request.body).object();
        return body;
    }
};

} // namespace community_detail_screen_test

using namespace community_detail_screen_test;

// The full page as someone other than the publisher sees it in a wide window: report but no edit
// button, the rating box, the totals and the nested recipe list.
TEST_F(CommunityDetailScreenTest, ShowsThePublicationWithItsSectionsForAVisitor)
{
    signIn(QStringLiteral("u1"));
    CommunityDetailScreen* screen = openPublication(QStringLiteral("pictured"), 1200);
    ASSERT_TRUE(screen && screen->detail());
    EXPECT_FALSE(screen->isOwner());
    EXPECT_EQ(screen->editButton(), nullptr);
    ASSERT_NE(screen->reportButton(), nullptr);
    EXPECT_EQ(screen->reportButton()->toolTip(), QStringLiteral("Report"));
    EXPECT_EQ(screen->bylineLabel()->text(), QStringLiteral("by Ben"));
    EXPECT_EQ(screen->ageLabel()->text(), QStringLiteral("9 days ago"));
    const QStringList chips = screen->findChild<CommunityDetailTagChips*>()->labels();
    // A curated key gets its emoji and label, while a tag of the publisher's own is shown as it
    // was written.
    EXPECT_EQ(chips, (QStringList{QStringLiteral("🌱 Vegan"), QStringLiteral("weeknight")}));
    auto* meta = screen->findChild<MetaLine*>(QStringLiteral("communityDetailMeta"));
    EXPECT_EQ(meta->text(), QStringLiteral("5 recipes  ·  3 photos  ·  3.5 MB"));
    EXPECT_TRUE(screen->ratingSection()->isVisible());
    EXPECT_EQ(screen->ratingSection()->promptLabel()->text(), QStringLiteral("Rate this"));
    EXPECT_EQ(screen->downloadSection()->downloadAllButton()->text(), QStringLiteral("Download all 5 recipes"));
    EXPECT_TRUE(screen->downloadSection()->optionsButton()->isVisible());
    EXPECT_EQ(screen->recipesHeading()->text(), QStringLiteral("Recipes"));
    EXPECT_FALSE(screen->previewHint()->isVisible()); // wide window
    // 0 → 2 → 4 nests three deep; 3 sits under 1.
    QList<QPair<int, int>> cards;
    // Collects recipe number and depth in row order. A sub-recipe follows its parent directly, so
    // row and recipe number differ: row 1 holds recipe 2.
    for (const CommunityRecipeCard& card : screen->recipeModel()->cards())
        cards.append({card.index, card.depth});
    EXPECT_EQ(cards, (QList<QPair<int, int>>{{0, 0}, {2, 1}, {4, 2}, {1, 0}, {3, 1}}));
    // Opened by its route, a tap on a card previews that recipe in the dialog.
    EXPECT_TRUE(screen->recipeList()->toolTip().isEmpty());
    // Takes the recipe's number in the publication, not its row. The call with 2 further down
    // reports 2, although row 2 shows recipe 4.
    screen->activateRecipe(0);
    EXPECT_FALSE(screen->isSelectionMode());
    ASSERT_TRUE(waitUntil([this] { return m_window->findChild<CommunityRecipePreviewDialog*>() != nullptr; }));
    closeSheets();
    int previewed = -1;
    // Takes the place of the dialog, so the chosen number can be read without opening anything.
    screen->setRecipePreviewHandler([&previewed](QWidget*, const CommunityDetail&, int index) { previewed = index; });
    EXPECT_TRUE(screen->recipeList()->toolTip().isEmpty());
    screen->activateRecipe(2);
    EXPECT_EQ(previewed, 2);
    // The byline opens the publisher's creator page on top.
    QTest::mouseClick(screen->bylineLabel(), Qt::LeftButton);
    settle();
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/community/creator/u2"));
}

TEST_F(CommunityDetailScreenTest, ThePublisherSeesTheEditButtonAndNoRatingBoxWithoutRatings)
{
    signIn(QStringLiteral("u2"));
    // The width of 390 makes the window narrow, which brings up the preview hint that the wide
    // window of the visitor test hides.
    CommunityDetailScreen* screen = openPublication(QStringLiteral("pictured"), 390);
    ASSERT_TRUE(screen && screen->detail());
    EXPECT_TRUE(screen->isOwner());
    ASSERT_NE(screen->editButton(), nullptr);
    // The publisher cannot rate here and nobody else has yet, so the box would have nothing to
    // show.
    EXPECT_FALSE(screen->ratingSection()->isVisible());
    EXPECT_TRUE(screen->previewHint()->isVisible()); // narrow window
}

// Three ways a route can end: a publication of kind recipe leads on to its one recipe, the same
// kind without recipes stays on the detail page, and an unknown id shows the not-found text.
TEST_F(CommunityDetailScreenTest, ASingleRecipeReplacesThePageAndAMissingOneSaysSo)
{
    FakePublication single = shapes::publication(QStringLiteral("solo"), QStringLiteral("u2"), QStringLiteral("Solo"),
        {shapes::recipe(QStringLiteral("solo_r"), QStringLiteral("Soup"))});
    single.kind = QStringLiteral("recipe");
    m_account.fake.community().add(single);
    // With no recipe 0 to go to, a redirect would lead nowhere, so the page has to stay.
    FakePublication empty = shapes::publication(QStringLiteral("solo_empty"), QStringLiteral("u2"), QStringLiteral("Empty"), {});
    empty.kind = QStringLiteral("recipe");
    m_account.fake.community().add(empty);

    // Pushed directly and not through openPublication, which would look for a detail page that has
    // already been replaced.
    m_router.push(routeLocation(Route::CommunityDetail, {QStringLiteral("solo")}));
    EXPECT_TRUE(waitUntil([this] { return m_router.currentLocation() == u"/community/solo/recipe/0"; }))
        << m_router.currentLocation().toStdString();

    // This variable hides the fixture's shown() for the rest of the test.
    CommunityDetailScreen* shown = openPublication(QStringLiteral("solo_empty"));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->detail());

    CommunityDetailScreen* missing = openPublication(QStringLiteral("nobody"));
    ASSERT_TRUE(missing);
    ASSERT_NE(missing->notFoundLabel(), nullptr);
    EXPECT_EQ(missing->notFoundLabel()->text(), QStringLiteral("Publication not found"));
}

TEST_F(CommunityDetailScreenTest, AnAnonymousPublisherShowsTheLetterA)
{
    // No name is known for this publisher id, so the byline falls back to "Anonymous Chef" and the
    // avatar to its first letter.
    m_account.fake.community().add(shapes::publication(QStringLiteral("anon"), QStringLiteral("ghost"), QStringLiteral("Anon"),
        {shapes::recipe(QStringLiteral("anon_r"), QStringLiteral("Bread"))}));
    CommunityDetailScreen* screen = openPublication(QStringLiteral("anon"));
    ASSERT_TRUE(screen && screen->detail());
    EXPECT_EQ(screen->bylineLabel()->text(), QStringLiteral("by Anonymous Chef"));
    EXPECT_EQ(static_cast<PersonAvatar*>(screen->avatar())->letter(), QStringLiteral("A"));
    // The options offer a choice about pictures, which means nothing for a publication without
    // any.
    EXPECT_FALSE(screen->downloadSection()->optionsButton()->isVisible()); // no photos
}

// A new rating shows at once and is saved afterwards. Until the save ends further ratings are
// dropped, and if it fails the page returns to the rating held before, not to none.
TEST_F(CommunityDetailScreenTest, RatingIsIgnoredWhileBusyAndAFailureRestoresTheRatingHeldBefore)
{
    signIn(QStringLiteral("u1"));
    // Rated through the service before the page opens, so the page has an earlier rating to find
    // and later to replace.
    await(m_context->community().rate(QStringLiteral("pictured"), 2));
    CommunityDetailScreen* screen = openPublication(QStringLiteral("pictured"));
    ASSERT_TRUE(screen);
    // The own rating can arrive after the page itself has loaded, so it gets a wait of its own.
    ASSERT_TRUE(waitUntil([screen] { return screen->ownRating() == 2; }));
    EXPECT_EQ(screen->ratingSection()->promptLabel()->text(), QStringLiteral("Your rating"));

    FakeFault slow;
    slow.delayMs = 300;
    m_account.fake.addFault("POST", QStringLiteral("/v1/community/pictured/rate"), 1, slow);
    QTest::mouseClick(screen->ratingSection()->starButton(4), Qt::LeftButton);
    EXPECT_TRUE(screen->isRatingBusy());
    EXPECT_EQ(screen->ownRating(), 4); // at once
    // Tried by a click and by a direct call, so that the guard is proved to sit in rate() and not
    // just in the buttons.
    QTest::mouseClick(screen->ratingSection()->starButton(3), Qt::LeftButton);
    screen->rate(3);
    ASSERT_TRUE(waitUntil([screen] { return !screen->isRatingBusy(); }));
    // The total would be 3 or 4 if one or both of the ratings of 3 had gone out.
    EXPECT_EQ(requestsTo("POST", QStringLiteral("/v1/community/pictured/rate")), 2); // the seed and the 4
    EXPECT_EQ(screen->ownRating(), 4);
    // The 4 replaces the 2 of the same user. The count stays 1 and the average is 4.0; had both
    // been kept, it would be 2 and 3.0.
    EXPECT_EQ(screen->ratingCount(), 1);
    EXPECT_DOUBLE_EQ(screen->averageRating(), 4.0);

    // Regression: a failed save set the own rating to 0, so the user's 4 read as "never rated".
    m_account.fake.addFault("POST", QStringLiteral("/v1/community/pictured/rate"), 0, FakeFault{500, "{}"});
    screen->rate(5);
    ASSERT_TRUE(waitUntil([screen] { return !screen->isRatingBusy(); }));
    EXPECT_EQ(screen->ownRating(), 4);
    EXPECT_EQ(toast(), QStringLiteral("Failed to save rating. Please try again."));
    // The average goes back together with the own rating; a 5 left in it would disagree with the
    // stars.
    EXPECT_DOUBLE_EQ(screen->averageRating(), 4.0);
}

// The owner is refused on the page without a request, while a signed-out user's report does go out
// and its refusal decides the toast. A server error must not be mistaken for a missing sign-in.
TEST_F(CommunityDetailScreenTest, ReportsGoOutOnlyFromOthersAndAFailureSaysWhy)
{
    struct Case {
        const char* name;
        const char* user; // "" signed out
        // Without a value no fault is added and the service answers by its own rules.
        std::optional<int> status;
        bool sent;
        const char* toast;
    };
    const Case cases[] = {
        {"visitor", "u1", std::nullopt, true, "Report submitted. Thank you!"},
        {"owner", "u2", std::nullopt, false, "You cannot report your own publication"},
        // Regression: every failure read "Sign in to report content", signed in or not.
        {"signed in, server fails", "u1", 500, true, "Something went wrong"},
        {"signed out", "", std::nullopt, true, "Sign in to report content"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_account.fake.clearFaults();
        // Every case starts signed out, so the account of the case before cannot carry over.
        await(m_context->auth().signOut());
        // Looks at the first character, so the empty string means that nobody signs in.
        if (*c.user)
            signIn(QString::fromLatin1(c.user));
        if (c.status)
            m_account.fake.addFault("POST", QStringLiteral("/v1/community/pictured/report"), 0, FakeFault{*c.status, "{}"});
        CommunityDetailScreen* screen = openPublication(QStringLiteral("pictured"));
        ASSERT_TRUE(screen);
        const int before = requestsTo("POST", QStringLiteral("/v1/community/pictured/report"));
        QTest::mouseClick(screen->reportButton(), Qt::LeftButton);
        // The reason sheet opens for all four users; the owner is turned away after choosing a
        // reason, not before.
        ASSERT_TRUE(choose(QStringLiteral("communityReportReason_stolen")));
        // Waits for the exact text, because the toast of the case before may still be up.
        ASSERT_TRUE(waitUntil([&] { return toast() == QString::fromUtf8(c.toast); })) << toast().toStdString();
        EXPECT_EQ(requestsTo("POST", QStringLiteral("/v1/community/pictured/report")) - before, c.sent ? 1 : 0);
        m_router.back();
        settle();
    }
    // Three of the four cases send a request, but one report is kept: the server error and the
    // signed-out user leave none.
    EXPECT_EQ(m_account.fake.community().reports().size(), 1);
    EXPECT_EQ(m_account.fake.community().reports().constFirst().second, QStringLiteral("stolen"));
}

// Title and description are sent when they changed, the tags in all cases. The order of the edits
// matters, since each one starts from what the last one saved.
TEST_F(CommunityDetailScreenTest, TheOwnersEditSendsWhatChangedAndAlwaysTheTags)
{
    signIn(QStringLiteral("u2"));
    CommunityDetailScreen* screen = openPublication(QStringLiteral("pictured"));
    ASSERT_TRUE(screen && screen->editButton());
    const QString path = QStringLiteral("/v1/community/pictured");
    // Opens the sheet, lets the caller change it, saves and waits for the success toast. A failed
    // ASSERT inside leaves just this lambda.
    const auto editAndSave = [&](const std::function<void(QWidget* sheet)>& change) {
        QTest::mouseClick(screen->editButton(), Qt::LeftButton);
        settle();
        QWidget* sheet = shown(QStringLiteral("communityEditSheet"));
        ASSERT_NE(sheet, nullptr);
        change(sheet);
        QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("communityEditSave")), Qt::LeftButton);
        const bool updated = waitUntil([&] { return toast() == u"Cookbook updated"; });
        ASSERT_TRUE(updated) << toast().toStdString();
        // The next save produces the same text, so a toast left standing would end its wait before
        // anything was sent.
        AppSnackbar::dismiss();
        settle();
    };
    editAndSave([](QWidget*) {});
    EXPECT_EQ(lastBody("PATCH", path), (QJsonObject{{"tags", "vegan,weeknight"}}));

    // An emptied title is treated as unchanged and left out, so a publication cannot lose its
    // title.
    editAndSave([](QWidget* sheet) { sheet->findChild<QLineEdit*>(QStringLiteral("communityEditTitleField"))->clear(); });
    EXPECT_EQ(lastBody("PATCH", path), (QJsonObject{{"tags", "vegan,weeknight"}}));

    // The title is trimmed. The cleared description is sent as an empty string, unlike a cleared
    // title, because it may be removed. Switching weeknight off and adding "Quick" turns
    // "vegan,weeknight" into "vegan,quick", in lower case.
    editAndSave([](QWidget* sheet) {
        sheet->findChild<QLineEdit*>(QStringLiteral("communityEditTitleField"))->setText(QStringLiteral("  Fresh kitchen "));
        sheet->findChild<QPlainTextEdit*>(QStringLiteral("communityEditDescriptionField"))->clear();
        auto* picker = sheet->findChild<CommunityTagPicker*>();
        picker->toggle(QStringLiteral("weeknight"));
        picker->field()->setText(QStringLiteral("Quick"));
        picker->addCustomTag();
    });
    EXPECT_EQ(lastBody("PATCH", path), (QJsonObject{{"title", "Fresh kitchen"}, {"description", ""}, {"tags", "vegan,quick"}}));
    // The page takes up the saved values a little after the toast, so the new title is waited for.
    ASSERT_TRUE(waitUntil([screen] { return screen->detail() && screen->detail()->title == u"Fresh kitchen"; }));
    EXPECT_EQ(screen->detail()->tagList(), (QStringList{"vegan", "quick"}));

    // A refused edit changes nothing on the page.
    m_account.fake.addFault("PATCH", path, 0, FakeFault{403, "{}"});
    // Done by hand, since editAndSave expects the edit to succeed.
    QTest::mouseClick(screen->editButton(), Qt::LeftButton);
    settle();
    QTest::mouseClick(shown(QStringLiteral("communityEditSheet"))->findChild<QPushButton*>(QStringLiteral("communityEditSave")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return toast() == u"Failed to update"; }));
    EXPECT_EQ(screen->detail()->title, QStringLiteral("Fresh kitchen"));
}

// The selection has its own heading and download button in place of the download section. The
// button stays disabled while nothing is chosen, and leaving the mode clears the choice.
TEST_F(CommunityDetailScreenTest, ChoosingCountsTheSelectionAndSelectAllTurnsIntoDeselectAll)
{
    CommunityDetailScreen* screen = openPublication(QStringLiteral("pictured"));
    ASSERT_TRUE(screen);
    // Checks the model's rules at each change from here on and aborts the run when one is broken.
    QAbstractItemModelTester tester(screen->recipeModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QTest::mouseClick(screen->downloadSection()->selectButton(), Qt::LeftButton);
    EXPECT_TRUE(screen->isSelectionMode());
    EXPECT_FALSE(screen->downloadSection()->isVisible());
    EXPECT_TRUE(screen->floatingDownload()->isVisible());
    EXPECT_FALSE(screen->floatingDownload()->isEnabled());
    EXPECT_EQ(screen->recipesHeading()->text(), QStringLiteral("0 of 5 selected"));
    EXPECT_EQ(screen->selectAllButton()->text(), QStringLiteral("Select all"));
    QTest::mouseClick(screen->selectAllButton(), Qt::LeftButton);
    EXPECT_EQ(screen->recipesHeading()->text(), QStringLiteral("5 of 5 selected"));
    EXPECT_EQ(screen->selectAllButton()->text(), QStringLiteral("Deselect All"));
    EXPECT_EQ(screen->floatingDownload()->text(), QStringLiteral("Download 5 Recipes"));
    QTest::mouseClick(screen->selectAllButton(), Qt::LeftButton);
    EXPECT_TRUE(screen->selectedIndices().isEmpty());
    EXPECT_FALSE(screen->floatingDownload()->isEnabled());
    // A tap on a card chooses it; every card of the same recipe shows it chosen.
    const QRect first = screen->recipeList()->visualRect(screen->recipeModel()->index(0));
    // visualRect() is in viewport coordinates, so the click goes to the viewport and not to the
    // list. Row 0 is also recipe 0, which is why the expected set holds 0.
    QTest::mouseClick(screen->recipeList()->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(screen->selectedIndices(), QSet<int>{0});
    EXPECT_TRUE(screen->recipeModel()->index(0).data(CommunityRecipeCardModel::SelectedRole).toBool());
    QTest::mouseClick(screen->cancelSelectionButton(), Qt::LeftButton);
    EXPECT_FALSE(screen->isSelectionMode());
    EXPECT_TRUE(screen->selectedIndices().isEmpty());
}

// Goes through the sheets in order: new or existing cookbook, which cookbook if existing, pictures
// or text. The question about linked recipes follows when a chosen recipe links to one that was
// not chosen.
TEST_F(CommunityDetailScreenTest, DownloadsLandInTheLibraryThroughTheSheets)
{
    struct Case {
        const char* name;
        QList<int> chosen; // empty: everything
        // No value means that no question is expected, as when everything is downloaded and
        // nothing could be missing.
        std::optional<bool> include;
        bool existing;
        bool images;
        QStringList titles;
        // Links between recipes stored in the library, counted by their source recipe.
        qint64 links;
        const char* toast;
    };
    // Recipe 0 links to 2 and 2 to 4. Choosing just 0 and including the rest saves three recipes
    // with two links; skipping them saves one recipe and no link, as its target is absent.
    const Case cases[] = {
        {"include", {0}, true, false, false, {"Recipe 0", "Recipe 2", "Recipe 4"}, 2, "3 recipes saved from \"Pictured kitchen\""},
        {"skip", {0}, false, false, false, {"Recipe 0"}, 0, "1 recipe saved from \"Pictured kitchen\""},
        {"all into starter with pictures", {}, std::nullopt, true, true,
            {"Recipe 0", "Recipe 1", "Recipe 2", "Recipe 3", "Recipe 4"}, 2, "Downloaded \"Pictured kitchen\", 5 recipes added!"},
    };
    CommunityDetailScreen* screen = openPublication(QStringLiteral("pictured"));
    ASSERT_TRUE(screen);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases save recipes with the same titles, so those of the case before are removed
        // first. The cookbooks stay and are counted at the end.
        await(m_context->database().database().customStatement(QStringLiteral("DELETE FROM recipes WHERE title LIKE 'Recipe %'")));
        if (c.chosen.isEmpty()) {
            QTest::mouseClick(screen->downloadSection()->downloadAllButton(), Qt::LeftButton);
        } else {
            // The same screen serves all cases, so selection mode is entered anew for this one.
            screen->enterSelectionMode();
            for (const int index : c.chosen)
                screen->activateRecipe(index);
            QTest::mouseClick(screen->floatingDownload(), Qt::LeftButton);
        }
        ASSERT_TRUE(choose(c.existing ? QStringLiteral("communityExistingCookbookRow") : QStringLiteral("communityNewCookbookRow")));
        if (c.existing)
            ASSERT_TRUE(choose(QStringLiteral("communityCookbookRow")));
        // This sheet comes up in all three cases because the publication has photos.
        ASSERT_TRUE(choose(c.images ? QStringLiteral("communityWithImagesRow") : QStringLiteral("communityTextOnlyRow")));
        if (c.include) {
            // The question appears while the download is running, after the service has answered.
            // The page therefore already counts as downloading and shows its status text.
            ASSERT_TRUE(waitUntil([&] { return m_window->findChild<QPushButton*>(QStringLiteral("choiceDialogConfirm")) != nullptr; }));
            EXPECT_TRUE(screen->isDownloading());
            EXPECT_EQ(screen->statusText(), QStringLiteral("Downloading cookbook..."));
            ASSERT_TRUE(answerQuestion(*c.include));
        }
        ASSERT_TRUE(waitForDownload(screen));
        EXPECT_EQ(libraryTitles(), c.titles);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM recipe_links l JOIN recipes r ON r.id = l.source_recipe_id"
                                        " WHERE r.title LIKE 'Recipe %'")), c.links);
        EXPECT_EQ(toast(), QString::fromUtf8(c.toast));
        EXPECT_TRUE(screen->statusText().isEmpty());
        // Four of the five recipes have a picture, so the fifth must be saved without a path.
        if (c.images)
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE title LIKE 'Recipe %' AND image_path IS NOT NULL")), 4);
        if (c.existing)
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT cookbook_id) FROM recipes WHERE title LIKE 'Recipe %'")), 1);
        AppSnackbar::dismiss();
    }
    // The first two cases each made a new cookbook, and the third used an existing one, so two are
    // left.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM cookbooks WHERE id LIKE 'community_%' AND name = 'Pictured kitchen'")), 2);
}

// This publication has no pictures to ask about, so the choice of cookbook leads straight to the
// download.
TEST_F(CommunityDetailScreenTest, WithoutPhotosTheImageSheetIsSkippedAndADoublePressStartsOneDownload)
{
    CommunityDetailScreen* screen = openPublication(QStringLiteral("shape_chain"));
    ASSERT_TRUE(screen);
    QTest::mouseClick(screen->downloadSection()->downloadAllButton(), Qt::LeftButton);
    ASSERT_TRUE(choose(QStringLiteral("communityNewCookbookRow")));
    // No image sheet: straight to the download.
    EXPECT_FALSE(choose(QStringLiteral("communityTextOnlyRow")));
    ASSERT_TRUE(waitForDownload(screen));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE cookbook_id LIKE 'community_%'")), 3);

    FakeFault slow;
    slow.delayMs = 200;
    // Keeps the first download open for 200 ms, so the second call meets it while it is running.
    m_account.fake.addFault("POST", QStringLiteral("/v1/community/shape_chain/download"), 0, slow);
    // The download above already sent one request, so the test compares the difference.
    const int before = requestsTo("POST", QStringLiteral("/v1/community/shape_chain/download"));
    // No list of recipes means all of them; the second argument is the id of the cookbook to write
    // to.
    screen->startDownload(std::nullopt, QStringLiteral("starter"), false);
    screen->startDownload(std::nullopt, QStringLiteral("starter"), false);
    EXPECT_TRUE(screen->downloadSection()->selectButton()->isEnabled() == false);
    ASSERT_TRUE(waitForDownload(screen));
    EXPECT_EQ(requestsTo("POST", QStringLiteral("/v1/community/shape_chain/download")) - before, 1);
    // Three rows and not six, so the second call did not write a second set.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE cookbook_id = 'starter' AND title IN ('A', 'B', 'C')")), 3);
}

// The write must not depend on the page: once started, a download finishes after its screen has
// been deleted.
TEST_F(CommunityDetailScreenTest, ADownloadStillWritesWhenThePageIsClosedMeanwhile)
{
    // The 200 ms leave time to go away before the answer arrives; without them the write could be
    // done while the page still exists.
    FakeFault slow;
    slow.delayMs = 200;
    m_account.fake.addFault("POST", QStringLiteral("/v1/community/pictured/download"), 0, slow);
    CommunityDetailScreen* screen = openPublication(QStringLiteral("pictured"));
    ASSERT_TRUE(screen);
    // Recipe 3 belongs to recipe 1 and both are chosen, so no question is left that would need the
    // page.
    screen->startDownload(QList<int>{1, 3}, QStringLiteral("starter"), false);
    QPointer<CommunityDetailScreen> watched(screen);
    m_router.go(routeLocation(Route::Home));
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The page is known to be gone before the titles are looked at, so whatever arrives afterwards
    // was written without it.
    ASSERT_TRUE(waitUntil([&] { return watched.isNull(); }));
    ASSERT_TRUE(waitUntil([this] { return libraryTitles().size() == 2; }));
    EXPECT_EQ(libraryTitles(), (QStringList{"Recipe 1", "Recipe 3"}));
}

TEST_F(CommunityDetailScreenTest, AFailedDownloadRequestWritesNothingAndSaysSo)
{
    m_account.fake.addFault("POST", QStringLiteral("/v1/community/pictured/download"), 0, FakeFault{500, "{}"});
    CommunityDetailScreen* screen = openPublication(QStringLiteral("pictured"));
    ASSERT_TRUE(screen);
    screen->startDownload(std::nullopt, std::nullopt, true);
    ASSERT_TRUE(waitForDownload(screen));
    EXPECT_EQ(toast(), QStringLiteral("Download failed"));
    // A failed request must not leave a part of the recipes behind.
    EXPECT_TRUE(libraryTitles().isEmpty());
}

// The sections' own rules ---------------------------------------------------------------------

TEST(CommunityStarRating, FillsHalfAStarFromHalfWayBelowIt)
{
    using Star = CommunityStarRating::Star;
    struct Case {
        double rating;
        std::array<CommunityStarRating::Star, 5> stars;
    };
    // Star n is full from a rating of n and half from n minus 0.5. For 3.5 the fourth star is
    // half; for 3.49 it is empty, as the rating is not rounded first.
    const Case cases[] = {
        {0.0, {Star::empty, Star::empty, Star::empty, Star::empty, Star::empty}},
        {3.5, {Star::full, Star::full, Star::full, Star::half, Star::empty}},
        {3.49, {Star::full, Star::full, Star::full, Star::empty, Star::empty}},
        {4.5, {Star::full, Star::full, Star::full, Star::full, Star::half}},
        {5.0, {Star::full, Star::full, Star::full, Star::full, Star::full}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rating);
        // Stars count from 1 and the array from 0, hence n - 1.
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(CommunityStarRating::starFor(c.rating, n), c.stars[n - 1]) << n;
    }
}

// Keys match by exact case: "vegan" finds its curated label, while "Vegan" is no key and is shown
// as it stands. A label can differ from its key, as "budget" gives "Budget Friendly".
TEST(CommunityDetailTagChips, ACuratedKeyShowsItsEmojiAndLabelExactlyAsStored)
{
    EXPECT_EQ(CommunityDetailTagChips::labelFor(QStringLiteral("vegan")), QStringLiteral("🌱 Vegan"));
    EXPECT_EQ(CommunityDetailTagChips::labelFor(QStringLiteral("budget")), QStringLiteral("💰 Budget Friendly"));
    EXPECT_EQ(CommunityDetailTagChips::labelFor(QStringLiteral("Vegan")), QStringLiteral("Vegan"));
    EXPECT_EQ(CommunityDetailTagChips::labelFor(QStringLiteral("weeknight")), QStringLiteral("weeknight"));
}

// Screenshots ----------------------------------------------------------------------------------

struct ShotCase {
    // Ends up in the test's name and in the file names, so it must be unique and hold nothing but
    // letters, digits and underscores.
    const char* name;
    Brightness brightness;
    int width;
};

// Adds one theme and width per run to the detail page fixture.
class CommunityDetailShots : public CommunityDetailScreenTest, public testing::WithParamInterface<ShotCase> {
protected:
    // Saves the window as it stands under a name such as community_detail_loading_light_390. The
    // short wait after settle() gives late repaints time, and an empty result means that saving
    // failed.
    void shot(const QString& what)
    {
        settle();
        QTest::qWait(30);
        EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("community_detail_%1_%2").arg(what, QString::fromUtf8(GetParam().name)))
                         .isEmpty());
    }
};

// One long walk whose order matters: the first pictures are taken signed out, then a visitor goes
// from selection through all the download sheets, and last the publisher sees the edit and report
// sheets.
TEST_P(CommunityDetailShots, EveryFace)
{
    const int width = GetParam().width;
    apply(AppColorTheme::quillmere, GetParam().brightness == Brightness::dark ? ThemeMode::dark : ThemeMode::light);
    FakeFault slow;
    // Holds the answer back for three seconds, so the page is still loading when its picture is
    // taken.
    slow.delayMs = 3000;
    m_account.fake.addFault("GET", QStringLiteral("/v1/community/slow"), 0, slow);
    m_window->resize(width, 800);
    // openPublication would wait for the loading to end, so the route is pushed directly here.
    m_router.push(routeLocation(Route::CommunityDetail, {QStringLiteral("slow")}));
    shot(QStringLiteral("loading"));
    CommunityDetailScreen* missing = openPublication(QStringLiteral("nobody"), width);
    ASSERT_TRUE(missing);
    shot(QStringLiteral("not_found"));

    signIn(QStringLiteral("u1"));
    await(m_context->community().rate(QStringLiteral("pictured"), 4));
    CommunityDetailScreen* visitor = openPublication(QStringLiteral("pictured"), width);
    ASSERT_TRUE(visitor);
    waitUntil([visitor] { return visitor->ownRating() == 4; });
    shot(QStringLiteral("visitor"));
    visitor->enterSelectionMode();
    // Recipe 0 is chosen without the recipes it links to, which later brings up the sub-recipe
    // question.
    visitor->activateRecipe(0);
    visitor->activateRecipe(3);
    visitor->scroller()->verticalScrollBar()->setValue(visitor->scroller()->verticalScrollBar()->maximum());
    shot(QStringLiteral("selection"));
    QTest::mouseClick(visitor->floatingDownload(), Qt::LeftButton);
    shot(QStringLiteral("destination_sheet"));
    // Choosing a row moves on to the next sheet, so each picture has to be taken before the
    // choice.
    ASSERT_TRUE(choose(QStringLiteral("communityExistingCookbookRow")));
    shot(QStringLiteral("cookbook_sheet"));
    ASSERT_TRUE(choose(QStringLiteral("communityCookbookRow")));
    shot(QStringLiteral("image_sheet"));
    FakeFault slowDownload;
    // Keeps the download running long enough for its picture. The wait for the question below must
    // allow for more than these three seconds.
    slowDownload.delayMs = 3000;
    m_account.fake.addFault("POST", QStringLiteral("/v1/community/pictured/download"), 0, slowDownload);
    ASSERT_TRUE(choose(QStringLiteral("communityTextOnlyRow")));
    // The list was scrolled to its end for the selection picture; back at the top, the page shows
    // the state of the download.
    visitor->scroller()->verticalScrollBar()->setValue(0);
    shot(QStringLiteral("downloading"));
    ASSERT_TRUE(waitUntil([this] { return m_window->findChild<QPushButton*>(QStringLiteral("choiceDialogConfirm")) != nullptr; }));
    shot(QStringLiteral("sub_recipe_question"));
    // The download stands still until the question is answered; it has to end before the user is
    // signed out.
    answerQuestion(true);
    waitForDownload(visitor);

    await(m_context->auth().signOut());
    signIn(QStringLiteral("u2"));
    CommunityDetailScreen* owner = openPublication(QStringLiteral("pictured"), width);
    ASSERT_TRUE(owner);
    shot(QStringLiteral("owner"));
    QTest::mouseClick(owner->editButton(), Qt::LeftButton);
    shot(QStringLiteral("edit_sheet"));
    // Without this the edit sheet would still be in the picture of the report sheet.
    closeSheets();
    QTest::mouseClick(owner->reportButton(), Qt::LeftButton);
    shot(QStringLiteral("report_sheet"));
    closeSheets();
}

// Light and dark, each narrow and wide. The last argument names the runs after the case, so a
// filter can pick one by a name like dark_390 and not by its number.
INSTANTIATE_TEST_SUITE_P(CommunityDetail, CommunityDetailShots,
    testing::Values(ShotCase{"light_390", Brightness::light, 390}, ShotCase{"dark_390", Brightness::dark, 390},
        ShotCase{"light_1280", Brightness::light, 1280}, ShotCase{"dark_1280", Brightness::dark, 1280}),
    [](const testing::TestParamInfo<ShotCase>& info) { return std::string(info.param.name); });

} // namespace quillmere::test
