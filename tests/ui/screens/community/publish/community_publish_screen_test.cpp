// The publish wizard over the fake service: its ways of opening, the cookbook step, the form, the
// progress step following the shared run, the chooser and the recipe picker, with pictures of
// each in both themes at a phone's and a desktop's width.
#include "../../../account_shell_fixture.h"

#include "database/cookbook_dao.h"
#include "database/recipe_dao.h"
#include "providers/database_providers.h"
#include "router/route_table.h"
#include "support/await_task.h"
#include "support/image_bytes.h"
#include "support/screenshot.h"
#include "ui/screens/community/publish/community_publish_screen.h"
#include "ui/screens/community/publish/cookbook_select_tile.h"
#include "ui/screens/community/publish/publish_chooser.h"
#include "ui/screens/community/publish/publish_progress_view.h"
#include "ui/screens/community/publish/publish_step_indicator.h"
#include "ui/screens/community/publish/single_recipe_picker.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/clickable.h"
#include "ui/widgets/community/community_tag_picker.h"
#include "ui/widgets/toggle_switch.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace quillmere::test {

namespace community_publish_screen_test {

using Screen = quillmere::CommunityPublishScreen;
using Phase = PublishProgress::Phase;

// Shared ground for the wizard tests. The helpers seed cookbooks, sign in, open the wizard through
// the router and read back what it shows, working on the base class's window, router, database and
// fake service. Seeding comes before openWizard(), which waits until each tile has loaded its
// count. A publish run reports through the context's shared progress value, so tests both read it
// with progress() and set it by hand to put a screen into a given phase.
class CommunityPublishScreenTest : public AccountShellTest {
protected:
    // Recipe ids count from 0 and titles from 1: id "cb_a", name "Soups" and one recipe give the
    // row "cb_a_r0" titled "Soups dish 1". Tests rely on both forms. Each insert is awaited, so
    // the rows are there when the helper returns.
    void addCookbook(const QString& id, const QString& name, int recipes, std::optional<QString> description = std::nullopt)
    {
        auto row = CookbooksCompanion::insert(id, name);
        row.description = description;
        static_cast<void>(await(m_context->database().cookbookDao().insertCookbook(row)));
        for (int i = 0; i < recipes; ++i) {
            auto recipe = RecipesCompanion::insert(QStringLiteral("%1_r%2").arg(id).arg(i), id,
                QStringLiteral("%1 dish %2").arg(name).arg(i + 1));
            static_cast<void>(await(m_context->database().recipeDao().insertRecipe(recipe)));
        }
    }

    // Signs in as "u1", the owner id a test must give a publication that should count as the
    // user's own. A failed assertion here leaves only this helper, not the calling test.
    void signIn()
    {
        auto restoring = m_context->auth().restoreFromTransfer(Secret(m_account.fake.mintToken(QStringLiteral("u1"))));
        ASSERT_TRUE(await(std::move(restoring)));
        settle();
        // A toast still up from signing in would otherwise be what toastText() returns to the
        // test.
        AppSnackbar::dismiss();
        settle();
    }

    // Goes to the publish route with the given query, which starts with "?", and returns the
    // screen once it has settled. Returns null, with a failed expectation, when no screen appears,
    // so callers assert on the result before using it.
    Screen* openWizard(const QString& query = {}, int width = 1280)
    {
        // The size is set before navigating, so the screen is built at the width under test.
        m_window->resize(width, 820);
        go(routeLocation(Route::CommunityPublish) + query);
        // Pages dropped by the navigation may still wait for deleteLater(). Deleting them now
        // keeps findChild() from returning the wizard of an earlier call, and also means that a
        // pointer from such a call may be gone afterwards.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* screen = m_window->findChild<Screen*>();
        EXPECT_NE(screen, nullptr);
        if (screen) {
            waitUntil([&] { return screen->isOpened(); });
            // Tiles load their counts on their own after the screen has opened, and a tile can't
            // be selected before that. With no tiles the loop falls through and the wait ends at
            // once.
            waitUntil([&] {
                for (CookbookSelectTile* tile : screen->cookbookTiles())
                    if (!tile->isLoaded())
                        return false;
                return true;
            });
        }
        settle();
        return screen;
    }

    // Gives the empty text when no toast is up, so a test can wait for a toast by waiting for a
    // non-empty result.
    QString toastText() const
    {
        SnackbarToast* toast = AppSnackbar::current();
        return toast ? toast->message() : QString();
    }

    // Takes the first tile whose cookbook has this name, or null, so the cookbooks of one test
    // need different names.
    CookbookSelectTile* tile(Screen* screen, const QString& name) const
    {
        for (CookbookSelectTile* tile : screen->cookbookTiles())
            if (tile->cookbook().name == name)
                return tile;
        return nullptr;
    }

    // The wizard for one recipe that the window shows (pages below it may linger).
    Screen* recipeWizard() const
    {
        for (Screen* screen : m_window->findChildren<Screen*>())
            if (screen->isSingleRecipeMode() && screen->isVisible())
                return screen;
        return nullptr;
    }

    // Returns a snapshot that doesn't follow the run. Waits therefore call this inside their
    // lambda, and check that it holds a value before looking into it, since it is empty until a
    // run has begun.
    std::optional<PublishProgress> progress() const { return m_context->publishProgress().value(); }

    // Settles first so that pending layout and painting are in the picture. An empty result from
    // saveScreenshot() counts as a failure.
    void shoot(const QString& name)
    {
        settle();
        EXPECT_FALSE(saveScreenshot(m_window.get(), name).isEmpty());
    }
};

// Gives the tests their suite name. Inside this namespace it hides the widget class of the same
// name, which is why the tests reach that one through the Screen alias, declared with its full
// name.
class CommunityPublishScreen : public CommunityPublishScreenTest {};

// The form is step 2 by the screen's own numbering however the wizard was opened. The indicator
// counts only the steps this way of opening has, so without the cookbook step the form shows as 1
// of 2. A single recipe is enough here; the minimum of five holds for cookbooks.
TEST_F(CommunityPublishScreen, OpenedWithARecipeStartsOnTheFormAsTheFirstOfTwoStepsWithoutBack)
{
    signIn();
    addCookbook(QStringLiteral("cb_a"), QStringLiteral("Soups"), 1);
    // Only the description is set in the companion, so the title stays "Soups dish 1" and both
    // fields of the form can be checked against the row.
    static_cast<void>(await(m_context->database().recipeDao().updateRecipeFields(QStringLiteral("cb_a_r0"),
        [] {
            RecipesCompanion fields;
            fields.description = std::optional<QString>(QStringLiteral("Thick and green"));
            return fields;
        }())));
    Screen* screen = openWizard(QStringLiteral("?recipe=cb_a_r0"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->step(), 2);
    EXPECT_EQ(screen->titleField()->text(), "Soups dish 1");
    EXPECT_EQ(screen->descriptionField()->toPlainText(), "Thick and green");
    EXPECT_EQ(screen->indicatorSteps(), std::make_pair(1, 2));
    EXPECT_EQ(screen->stepIndicator()->total(), 2);
    EXPECT_FALSE(screen->showsBackArrow());
    EXPECT_EQ(screen->headerTitle(), "Publish recipe");
    EXPECT_EQ(screen->summaryTexts().first(), "1 recipe will be published");
}

// Home is opened first and the wizard pushed on top of it, so that closing has a page to return
// to. The toast has to outlive the closing page to be of use, and the location is checked after
// it.
TEST_F(CommunityPublishScreen, ARecipeThatIsGoneSaysSoAndCloses)
{
    signIn();
    go(routeLocation(Route::Home));
    m_router.push(routeLocation(Route::CommunityPublish) + QStringLiteral("?recipe=nowhere"));
    ASSERT_TRUE(waitUntil([&] { return !toastText().isEmpty(); }));
    EXPECT_EQ(toastText(), "Something went wrong");
    ASSERT_TRUE(waitUntil([&] { return m_router.currentLocation() == routeLocation(Route::Home); }));
}

// Covers both sides of the limit: with 5 recipes the cookbook step is skipped and the form shows
// as 2 of 3, with 4 the wizard stays on step 1 and a toast names the count.
TEST_F(CommunityPublishScreen, APreselectedCookbookOfFiveGoesToTheFormAndOneOfFourStaysWithTheCount)
{
    signIn();
    addCookbook(QStringLiteral("cb_5"), QStringLiteral("Five"), 5);
    addCookbook(QStringLiteral("cb_4"), QStringLiteral("Four"), 4);
    Screen* five = openWizard(QStringLiteral("?cookbook=cb_5"));
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->step(), 2);
    EXPECT_EQ(five->titleField()->text(), "Five");
    EXPECT_EQ(five->descriptionField()->toPlainText(), "") << "no description gives the empty text";
    EXPECT_EQ(five->indicatorSteps(), std::make_pair(2, 3));
    EXPECT_TRUE(five->showsBackArrow());

    // The second opening replaces the first screen, so nothing may use the earlier pointer from
    // here on.
    Screen* four = openWizard(QStringLiteral("?cookbook=cb_4"));
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->step(), 1);
    EXPECT_EQ(toastText(), "Need at least 5 recipes to publish (has 4)");
    EXPECT_EQ(four->indicatorSteps(), std::make_pair(1, 3));
    EXPECT_FALSE(four->showsBackArrow());
}

// The tile for four recipes carries the hint "(need 5+)" in its count and ignores a click, while
// the one for five moves the wizard on and hands over its recipe count.
TEST_F(CommunityPublishScreen, TilesSayTheirCountsAndOnlyOnesOfFiveOrMoreSelect)
{
    signIn();
    addCookbook(QStringLiteral("cb_5"), QStringLiteral("Five"), 5);
    addCookbook(QStringLiteral("cb_4"), QStringLiteral("Four"), 4);
    Screen* screen = openWizard();
    ASSERT_NE(screen, nullptr);
    CookbookSelectTile* four = tile(screen, QStringLiteral("Four"));
    CookbookSelectTile* five = tile(screen, QStringLiteral("Five"));
    ASSERT_TRUE(four && five);
    EXPECT_EQ(four->countText(), "4 recipes (need 5+)");
    EXPECT_EQ(five->countText(), "5 recipes");
    QTest::mouseClick(four, Qt::LeftButton);
    // Nothing is expected to change, so there is no condition to wait for. Settling gives a wrong
    // reaction the time to show before the step is checked.
    settle();
    EXPECT_EQ(screen->step(), 1);
    QTest::mouseClick(five, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return screen->step() == 2; }));
    EXPECT_EQ(screen->recipeCount(), 5);
}

// Builds a tile directly, because openWizard() would wait until the loading state under test has
// passed. The tile is a local with the window as parent; it is destroyed first and takes itself
// off the parent's list, so it isn't deleted twice.
TEST_F(CommunityPublishScreen, ATileWhileItsCountLoadsReadsZeroAndCannotBeTapped)
{
    signIn();
    addCookbook(QStringLiteral("cb_5"), QStringLiteral("Five"), 5);
    int selected = 0;
    CookbookSelectTile tile(*await(m_context->database().cookbookDao().getCookbookById(QStringLiteral("cb_5"))),
        m_context->database().recipeDao(), [&selected](const Cookbook&) { ++selected; }, m_window.get());
    // These checks must come right after construction, before a wait lets the event loop deliver
    // the count. Until then the count reads as 0, which falls under the minimum and so shows the
    // same hint as a small cookbook.
    EXPECT_FALSE(tile.isLoaded());
    EXPECT_FALSE(tile.isSelectable());
    EXPECT_EQ(tile.countText(), "0 recipes (need 5+)");
    tile.click();
    EXPECT_EQ(selected, 0);
    ASSERT_TRUE(waitUntil([&] { return tile.isLoaded(); }));
    EXPECT_TRUE(tile.isSelectable());
    tile.click();
    EXPECT_EQ(selected, 1);
}

// Edits the title, picks a tag and turns pictures off, then goes back and picks another cookbook.
// Title and description belong to the cookbook and are replaced, the description with the empty
// text as Beta has none. The tag and the picture choice belong to the publication and stay.
TEST_F(CommunityPublishScreen, BackKeepsTheValuesAndAnotherCookbookReplacesTitleAndDescriptionOnly)
{
    signIn();
    addCookbook(QStringLiteral("cb_a"), QStringLiteral("Alpha"), 5, QStringLiteral("First"));
    addCookbook(QStringLiteral("cb_b"), QStringLiteral("Beta"), 6);
    Screen* screen = openWizard(QStringLiteral("?cookbook=cb_a"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->descriptionField()->toPlainText(), "First");
    screen->titleField()->setText(QStringLiteral("My alpha"));
    screen->tagPicker()->toggle(QStringLiteral("vegan"));
    screen->imagesSwitch()->click();
    settle();
    EXPECT_EQ(screen->summaryTexts(), (QStringList{"5 recipes will be published", "1 tag", "Text only, no images"}));
    screen->goBack();
    settle();
    EXPECT_EQ(screen->step(), 1);
    EXPECT_EQ(screen->titleField()->text(), "My alpha");
    // Awaiting the selection directly, rather than clicking the tile, means the new cookbook's
    // recipe count and texts have been taken over when the call returns.
    await(screen->selectCookbook(*await(m_context->database().cookbookDao().getCookbookById(QStringLiteral("cb_b")))));
    settle();
    EXPECT_EQ(screen->step(), 2);
    EXPECT_EQ(screen->titleField()->text(), "Beta");
    EXPECT_EQ(screen->descriptionField()->toPlainText(), "");
    EXPECT_EQ(screen->publicationTags(), QStringList{QStringLiteral("vegan")});
    EXPECT_FALSE(screen->includeImages());
    EXPECT_EQ(screen->recipeCount(), 6);
}

// A title of three spaces counts as blank. The click must leave no trace in any of three places:
// the step, the shared progress, which stays empty, and the requests the fake has counted.
TEST_F(CommunityPublishScreen, ABlankTitleDoesNothing)
{
    signIn();
    addCookbook(QStringLiteral("cb_a"), QStringLiteral("Alpha"), 5);
    Screen* screen = openWizard(QStringLiteral("?cookbook=cb_a"));
    ASSERT_NE(screen, nullptr);
    screen->titleField()->setText(QStringLiteral("   "));
    QTest::mouseClick(screen->publishButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(screen->step(), 2);
    EXPECT_FALSE(progress());
    EXPECT_EQ(m_account.fake.callCount("POST", u"/v1/community"), 0);
}

// Text set from code is cut as well as typed text: of 2100 characters 2000 stay, and the counter
// shows the length after the cut.
TEST_F(CommunityPublishScreen, TheDescriptionKeepsTwoThousandCharactersAndCountsThem)
{
    signIn();
    addCookbook(QStringLiteral("cb_a"), QStringLiteral("Alpha"), 5);
    Screen* screen = openWizard(QStringLiteral("?cookbook=cb_a"));
    ASSERT_NE(screen, nullptr);
    screen->descriptionField()->setPlainText(QString(2100, u'x'));
    EXPECT_EQ(screen->descriptionField()->toPlainText().size(), 2000);
    EXPECT_EQ(screen->descriptionCounter()->text(), "2000/2000");
}

// Runs without signIn() at first. The preselected cookbook would lead to the form, so the prompt
// is checked there first and then again after goBack(), which is why the loop runs from 2 to 1.
TEST_F(CommunityPublishScreen, SignedOutEveryStepShowsTheSignInPromptAndTheStepComesBack)
{
    addCookbook(QStringLiteral("cb_a"), QStringLiteral("Alpha"), 5);
    Screen* screen = openWizard(QStringLiteral("?cookbook=cb_a"));
    ASSERT_NE(screen, nullptr);
    for (const int step : {2, 1}) {
        SCOPED_TRACE(step);
        if (step == 1)
            screen->goBack();
        EXPECT_TRUE(screen->showsSignInPrompt());
        EXPECT_EQ(screen->headerTitle(), "Publish Cookbook");
        EXPECT_NE(m_window->findChild<QWidget*>(QStringLiteral("publishSignInPrompt")), nullptr);
        EXPECT_TRUE(m_window->findChild<QWidget*>(QStringLiteral("publishSignInPrompt"))->isVisible());
    }
    signIn();
    EXPECT_FALSE(screen->showsSignInPrompt());
    EXPECT_FALSE(m_window->findChild<QWidget*>(QStringLiteral("publishSignInPrompt"))->isVisible());
    // Signing in brings the form back with its title field in view, even though goBack() was
    // called while the prompt was up.
    EXPECT_EQ(screen->step(), 2);
    EXPECT_TRUE(screen->titleField()->isVisible());
}

// Without a cookbook in the query there is nothing to fill the form from, so the wizard starts on
// step 1 but still remembers which publication to replace.
TEST_F(CommunityPublishScreen, ARepublishWithoutASourceStartsOnTheCookbooksAndReplacesThatPublication)
{
    signIn();
    addCookbook(QStringLiteral("cb_a"), QStringLiteral("Alpha"), 5);
    FakePublication mine;
    mine.id = QStringLiteral("pub_mine");
    // Has to be the user that signIn() mints the token for, so that the publication is the user's
    // own.
    mine.ownerId = QStringLiteral("u1");
    mine.title = QStringLiteral("Old");
    m_account.fake.community().add(mine);
    Screen* screen = openWizard(QStringLiteral("?republish=pub_mine"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->step(), 1);
    QTest::mouseClick(tile(screen, QStringLiteral("Alpha")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return screen->step() == 2; }));
    QTest::mouseClick(screen->publishButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return progress() && !progress()->isRunning(); }));
    // The run ends with the id it was given, not a new one. None of the recipes has a picture,
    // hence the two zeros. The five recipes now held under that id and the count of 0 POST
    // requests below show an update in place.
    EXPECT_EQ(*progress(), PublishProgress::finished(0, 0, QStringLiteral("pub_mine")));
    EXPECT_EQ(toastText(), "Published version updated");
    EXPECT_EQ(m_account.fake.community().publication(QStringLiteral("pub_mine"))->recipes.size(), 5);
    EXPECT_EQ(m_account.fake.callCount("POST", u"/v1/community"), 0);
}

// Cancels while pictures are going up and checks that no publication is created, even after the
// request already under way has reached the fake.
TEST_F(CommunityPublishScreen, CancelDuringUploadsShowsTheErrorAndTryAgainKeepsTheValues)
{
    signIn();
    addCookbook(QStringLiteral("cb_a"), QStringLiteral("Alpha"), 5);
    QImage image(6, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString photo = m_dir.write(QStringLiteral("a.jpg"), encodedImage(image, "JPEG"));
    // Gives all five recipes the same real picture file, since a run without pictures would have
    // no uploads to cancel.
    static_cast<void>(await(m_context->database().database().customStatement(
        QStringLiteral("UPDATE recipes SET image_path = '%1' WHERE cookbook_id = 'cb_a'").arg(photo))));
    m_account.fake.addFault("POST", QStringLiteral("/v1/images/community-upload"), 1, FakeFault{0, {}, 400});
    Screen* screen = openWizard(QStringLiteral("?cookbook=cb_a"));
    ASSERT_NE(screen, nullptr);
    screen->tagPicker()->toggle(QStringLiteral("dinner"));
    QTest::mouseClick(screen->publishButton(), Qt::LeftButton);
    // The cancel button exists only in the uploading phase, so it can be looked up only after this
    // wait.
    ASSERT_TRUE(waitUntil([&] { return progress() && progress()->phase == Phase::uploading; }));
    EXPECT_EQ(screen->step(), 3);
    EXPECT_FALSE(screen->stepIndicator()->isVisible()) << "hidden while publishing";
    auto* cancel = screen->progressView()->findChild<QPushButton*>(QStringLiteral("publishCancelButton"));
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    settle();
    EXPECT_EQ(*progress(), PublishProgress::error(QStringLiteral("Upload cancelled")));
    EXPECT_EQ(toastText(), "Upload cancelled");
    // The shared progress turns to the error without waiting for the upload. This wait lets the
    // request arrive, so the checks below also show that its late answer neither changes the
    // message nor leads on to publishing.
    ASSERT_TRUE(waitUntil([&] { return m_account.fake.callCount("POST", u"/v1/images/community-upload") >= 1; }));
    settle();
    auto* message = screen->progressView()->findChild<QLabel*>(QStringLiteral("publishErrorMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), "Upload cancelled");
    EXPECT_EQ(m_account.fake.callCount("POST", u"/v1/community"), 0);
    screen->progressView()->findChild<QPushButton*>(QStringLiteral("publishTryAgainButton"))->click();
    settle();
    EXPECT_EQ(screen->step(), 2);
    EXPECT_EQ(screen->titleField()->text(), "Alpha");
    EXPECT_EQ(screen->publicationTags(), QStringList{QStringLiteral("dinner")});
    EXPECT_TRUE(screen->publishButton()->isEnabled());
}

// Feeds states straight into the view without a run, which makes short-lived phases and the
// cancelling state easy to hold still.
TEST_F(CommunityPublishScreen, TheProgressStepFollowsEachPhase)
{
    PublishProgressView view(m_window.get());
    // The last two flags say whether the upload bar and the cancel button should exist at all, as
    // the view leaves them out rather than hiding them.
    struct Case {
        const char* name;
        std::optional<PublishProgress> progress;
        bool cancelled;
        const char* label;
        bool bar;
        bool cancel;
    };
    // The bar depends on the total: 0 of 0 gives none, 2 of 5 gives one. The cancel button goes
    // away once cancelling has begun, while the phase label keeps its text.
    const QList<Case> cases = {
        {"no run yet reads as preparing", std::nullopt, false, "Preparing...", false, false},
        {"uploading without pictures shows no bar", PublishProgress::uploading(0, 0, 0), false, "Uploading images (0/0)...", false, true},
        {"uploading with failures", PublishProgress::uploading(2, 5, 1), false, "Uploading images (2/5)...", true, true},
        {"cancelling", PublishProgress::uploading(2, 5, 0), true, "Uploading images (2/5)...", true, false},
        {"publishing", PublishProgress::publishing(3, 0), false, "Publishing...", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.showProgress(c.progress, c.cancelled);
        EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("publishPhaseLabel"))->text(), QString::fromUtf8(c.label));
        EXPECT_EQ(view.findChild<QProgressBar*>(QStringLiteral("publishUploadBar")) != nullptr, c.bar);
        EXPECT_EQ(view.findChild<QPushButton*>(QStringLiteral("publishCancelButton")) != nullptr, c.cancel);
        EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("publishCancellingLabel")) != nullptr, c.cancelled);
        // Widgets of the state just shown may still wait for deletion. Left in place, findChild()
        // could find a cancel button or bar from this case and fail the next one, which expects
        // none.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    view.showProgress(PublishProgress::uploading(2, 5, 1), false);
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("publishRejectedLabel"))->text(), "1 image failed to upload");
    // Two pictures uploaded and three failed: the note counts only the failures.
    view.showProgress(PublishProgress::finished(2, 3, QStringLiteral("p")), false);
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("publishImagesSkipped"))->text(),
        "3 images could not be uploaded (upload failed or rejected)");
    // Built field by field to get an error that carries no message, for which the view falls back
    // to "Unknown error".
    view.showProgress(PublishProgress{Phase::error, 0, 0, 0, std::nullopt, std::nullopt}, false);
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("publishErrorMessage"))->text(), "Unknown error");
    view.showProgress(PublishProgress::error(QStringLiteral("<b>Title</b> is taken")), false);
    auto* reason = view.findChild<QLabel*>(QStringLiteral("publishErrorMessage"));
    EXPECT_EQ(reason->textFormat(), Qt::PlainText) << "the server's words are no markup";
}

TEST_F(CommunityPublishScreen, TheIndicatorFillsReachedStepsAndRingsTheCurrentOne)
{
    PublishStepIndicator indicator(m_window.get());
    indicator.resize(400, 48);
    indicator.setSteps(2, 3);
    QImage picture(indicator.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before the widget is rendered into it.
    picture.fill(Qt::transparent);
    indicator.render(&picture);
    const AppColors colors = appColors(&indicator);
    // Half of the height of 48, the line on which the circles' centres lie.
    const int top = 24;
    // Circle centres at 32 + 14, the middle and 400 - 32 - 14; lines between them.
    const auto near = [](QColor a, QColor b) { return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 40; };
    // The probes stay inside the circles of radius 14 but off their middles, where the number or
    // mark is drawn. With centres at x 46, 200 and 354, the first lies 6 to the left, the second 7
    // left and 8 up, about 10.6 away, and the third 8 right and 8 up, about 11.3 away. The line
    // probes at 120 and 280 fall in the gaps from 60 to 186 and 214 to 340. The tolerance of 40,
    // summed over three channels, allows for blended edges.
    EXPECT_TRUE(near(picture.pixelColor(40, top), colors.accent));
    EXPECT_TRUE(near(picture.pixelColor(193, top - 8), colors.accent));
    EXPECT_TRUE(near(picture.pixelColor(362, top - 8), colors.surfaceHigh));
    EXPECT_TRUE(near(picture.pixelColor(120, top), colors.accent)) << "the line after step 1";
    EXPECT_TRUE(near(picture.pixelColor(280, top), colors.surfaceHigh)) << "the line after step 2";
}

// The search text is trimmed and compared without case, so "  SOUP " finds both soups and a text
// of spaces alone brings back all three titles.
TEST_F(CommunityPublishScreen, ThePickerNarrowsByTitleInAnyCaseAndAnEmptyLibrarySaysSo)
{
    QList<Recipe> recipes;
    for (const char* title : {"Tomato Soup", "Pea soup", "Bread"}) {
        Recipe recipe;
        recipe.id = QString::fromLatin1(title);
        recipe.title = QString::fromLatin1(title);
        recipes.append(recipe);
    }
    SingleRecipePicker picker(*m_context, recipes, {}, m_window.get());
    QTest::keyClicks(picker.searchField(), QStringLiteral("  SOUP "));
    EXPECT_EQ(picker.shownTitles(), (QStringList{"Tomato Soup", "Pea soup"}));
    picker.searchField()->setText(QStringLiteral("   "));
    EXPECT_EQ(picker.shownTitles().size(), 3);
    SingleRecipePicker empty(*m_context, {}, {}, m_window.get());
    // A child widget made after its parent was shown stays hidden until it is shown itself, and
    // isVisible() on the label inside would be false whatever the list holds.
    empty.show();
    settle();
    EXPECT_TRUE(empty.noResults()->isVisible());
}

// Follows both ways out of the chooser and back. The callback must run once for each wizard that
// closes, so the count is 1 after the first and 2 after the second.
TEST_F(CommunityPublishScreen, TheChooserOpensTheCookbookWizardAndTheRecipeWizardAboveTheShellAndReloadsAfterEach)
{
    signIn();
    addCookbook(QStringLiteral("cb_a"), QStringLiteral("Alpha"), 2);
    // Leaves one live recipe of two, which the picker's list is checked against further down.
    static_cast<void>(await(m_context->database().recipeDao().moveToTrash(QStringLiteral("cb_a_r1"))));
    go(routeLocation(Route::Home));
    int reloads = 0;
    QWidget* feed = m_routerView;
    showPublishChooser(feed, *m_context, [&reloads] { ++reloads; });
    settle();
    auto* cookbook = m_window->findChild<Clickable*>(QStringLiteral("publishChooserCookbook"));
    ASSERT_NE(cookbook, nullptr);
    QTest::mouseClick(cookbook, Qt::LeftButton);
    settle();
    EXPECT_TRUE(m_router.currentLocation().startsWith(u"/community/publish"));
    m_router.back();
    settle();
    EXPECT_EQ(reloads, 1);

    showPublishChooser(feed, *m_context, [&reloads] { ++reloads; });
    settle();
    QTest::mouseClick(m_window->findChild<Clickable*>(QStringLiteral("publishChooserRecipe")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return m_window->findChild<SingleRecipePicker*>() != nullptr; }));
    settle();
    SingleRecipePicker* picker = m_window->findChild<SingleRecipePicker*>();
    EXPECT_EQ(picker->shownTitles(), QStringList{QStringLiteral("Alpha dish 1")}) << "trashed recipes never show";
    EXPECT_TRUE(picker->searchField()->hasFocus());
    picker->choose(0);
    settle();
    // The recipe wizard is pushed as a page of its own and not through the route table, so the
    // router has no match for it. For the same reason it is fetched with recipeWizard() and not
    // openWizard().
    EXPECT_FALSE(m_router.current().match) << "a full page above the shell";
    Screen* wizard = recipeWizard();
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(waitUntil([&] { return wizard->step() == 2; }));
    m_router.back();
    settle();
    EXPECT_EQ(reloads, 2);
}

// A cookbook and a single recipe published against the fake, with every step and result in
// both themes at a phone's and a desktop's width.
TEST_F(CommunityPublishScreen, EveryStepInEveryThemeAndWidth)
{
    signIn();
    addCookbook(QStringLiteral("cb_a"), QStringLiteral("Weeknight Soups"), 6, QStringLiteral("Quick bowls for busy evenings."));
    addCookbook(QStringLiteral("cb_b"), QStringLiteral("Breads"), 3);
    QImage image(6, 6, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString photo = m_dir.write(QStringLiteral("soup.jpg"), encodedImage(image, "JPEG"));
    // The fake turns down any community upload whose bytes contain this mark. It is appended after
    // the JPEG data, so the file can still be read as a picture and the run ends with exactly one
    // failed upload.
    m_account.fake.shares().refuseCommunityUploadsContaining("REFUSED");
    const QString refused = m_dir.write(QStringLiteral("refused.jpg"), encodedImage(image, "JPEG") + "REFUSED");
    static_cast<void>(await(m_context->database().database().customStatement(
        QStringLiteral("UPDATE recipes SET image_path = '%1' WHERE id = 'cb_a_r0'").arg(photo))));
    static_cast<void>(await(m_context->database().database().customStatement(
        QStringLiteral("UPDATE recipes SET image_path = '%1' WHERE id = 'cb_a_r1'").arg(refused))));
    // All rounds share one database, one fake and one progress value, so each round has to clear
    // what the one before it left behind.
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        for (const int width : {390, 1280}) {
            SCOPED_TRACE(width);
            const QString suffix = QStringLiteral("%1_%2").arg(width).arg(mode == ThemeMode::light ? "light" : "dark");
            Screen* screen = openWizard({}, width);
            ASSERT_NE(screen, nullptr);
            shoot(QStringLiteral("publish_step1_") + suffix);
            QTest::mouseClick(tile(screen, QStringLiteral("Weeknight Soups")), Qt::LeftButton);
            ASSERT_TRUE(waitUntil([&] { return screen->step() == 2; }));
            screen->tagPicker()->toggle(QStringLiteral("soup"));
            shoot(QStringLiteral("publish_step2_") + suffix);
            // Replaces the pause between upload attempts with a task that finishes at once, so the
            // refused picture doesn't slow down the rounds.
            screen->setRetryWait([](int) -> QCoro::Task<> { co_return; });
            // The last run's end is still held; this run starts over from it.
            m_context->publishProgress().set(PublishProgress::preparing());
            QTest::mouseClick(screen->publishButton(), Qt::LeftButton);
            // Without the reset above, the end state held from the previous round would meet this
            // condition before the new run had begun.
            ASSERT_TRUE(waitUntil([&] { return progress() && !progress()->isRunning(); }));
            settle();
            EXPECT_EQ(progress()->phase, Phase::done);
            EXPECT_EQ(progress()->failed, 1);
            shoot(QStringLiteral("publish_done_") + suffix);
            // No run stands behind this state or the error below. The screen follows the shared
            // value, so setting it is enough to have each phase drawn.
            m_context->publishProgress().set(PublishProgress::uploading(2, 5, 1));
            shoot(QStringLiteral("publish_uploading_") + suffix);
            m_context->publishProgress().set(PublishProgress::error(QStringLiteral("Title is too long")));
            shoot(QStringLiteral("publish_error_") + suffix);
            // Keeps a toast from this part out of the chooser and picker pictures.
            AppSnackbar::dismiss();

            go(routeLocation(Route::Home));
            showPublishChooser(m_routerView, *m_context, [] {});
            shoot(QStringLiteral("publish_chooser_") + suffix);
            QTest::mouseClick(m_window->findChild<Clickable*>(QStringLiteral("publishChooserRecipe")), Qt::LeftButton);
            ASSERT_TRUE(waitUntil([&] { return m_window->findChild<SingleRecipePicker*>() != nullptr; }));
            shoot(QStringLiteral("publish_picker_") + suffix);
            m_window->findChild<SingleRecipePicker*>()->choose(0);
            settle();
            Screen* single = recipeWizard();
            ASSERT_NE(single, nullptr);
            ASSERT_TRUE(waitUntil([&] { return single->step() == 2; }));
            shoot(QStringLiteral("publish_recipe_step2_") + suffix);
            // The pause is set for each screen, so the recipe wizard needs its own replacement.
            single->setRetryWait([](int) -> QCoro::Task<> { co_return; });
            m_context->publishProgress().set(PublishProgress::preparing());
            QTest::mouseClick(single->publishButton(), Qt::LeftButton);
            ASSERT_TRUE(waitUntil([&] { return progress() && !progress()->isRunning(); }));
            EXPECT_EQ(progress()->phase, Phase::done);
            m_router.back();
            settle();
            AppSnackbar::dismiss();
        }
    }
    const QList<QJsonObject> bodies = m_account.fake.communityPublications();
    // Two themes by two widths make four rounds, each publishing a cookbook and then a recipe: 8
    // bodies, with cookbooks at even positions and recipes at odd ones.
    ASSERT_EQ(bodies.size(), 8);
    EXPECT_EQ(bodies[0].value(u"kind").toString(), "cookbook");
    // The tags travel as one string, not as an array, for which toString() would give the empty
    // text.
    EXPECT_EQ(bodies[0].value(u"tags").toString(), "soup");
    EXPECT_EQ(bodies[1].value(u"kind").toString(), "recipe");
}

} // namespace community_publish_screen_test

} // namespace quillmere::test
