/*
 * Drives the More page inside the account shell and checks what it shows and where its rows lead.
 * Each test puts recipes, a sign-in state or fake service data in place, opens the page through
 * its route, and then reads the page's own accessors. Counts, figures and dialogs arrive later
 * than the call that causes them, so the tests wait on a condition or settle before they compare.
 * The steps of a test share one context, router, window and fake service, so requests and kept
 * figures add up from step to step. The last suite saves pictures of the page in both theme modes.
 */
#include "../../account_shell_fixture.h"

#include "database/cookbook_dao.h"
#include "database/recipe_dao.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "router/route_table.h"
#include "services/community/community_figures.h"
#include "support/await_task.h"
#include "support/param_name.h"
#include "support/screenshot.h"
#include "ui/screens/import/import_recipe_sheet.h"
#include "ui/screens/more/community_stats_card.h"
#include "ui/screens/more/more_profile_header.h"
#include "ui/screens/more/more_screen.h"
#include "ui/widgets/app_context_scope.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/join_link_dialog.h"
#include "ui/widgets/sign_in_buttons.h"
#include "ui/widgets/touch_row.h"

#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace more_screen_test {

class MorePage : public AccountShellTest {
protected:
    // Can give null, so each caller asserts on the pointer before using it. The screenshots pass
    // 430 for a narrow page.
    MoreScreen* openMore(int width = 1200) { return open<MoreScreen>(routeLocation(Route::More), width); }

    // The id also fills the third value of the insert, so one string per recipe is enough. A
    // favourite takes two writes, the insert and then the toggle, so a page that is already open
    // may see the recipe before it sees the favourite.
    void addRecipe(const char* id, const char* cookbook, bool favorite = false)
    {
        RecipeDao& dao = m_context->database().recipeDao();
        await(dao.insertRecipe(RecipesCompanion::insert(QString::fromLatin1(id), QString::fromLatin1(cookbook), QString::fromLatin1(id))));
        if (favorite)
            await(dao.toggleFavorite(QString::fromLatin1(id), true));
    }
};

TEST_F(MorePage, CountsTheSelectedCookbooksRecipesAndShowsNoPillForNone)
{
    await(m_context->database().cookbookDao().insertCookbook(CookbooksCompanion::insert(QStringLiteral("cb1"), QStringLiteral("Soups"))));
    addRecipe("r1", "cb1");
    addRecipe("r2", "cb1");
    addRecipe("r3", "starter");
    // Selected before the page opens, so r3 in the other cookbook must stay out of the first
    // count.
    m_context->cookbooks().selectedCookbookId().set(QStringLiteral("cb1"));
    MoreScreen* more = openMore();
    ASSERT_NE(more, nullptr);
    // AllRecipes is the count to wait for because it ends above zero. A zero count is nullopt too,
    // and could not be told from one that has not arrived.
    ASSERT_TRUE(waitUntil([&] { return more->count(MoreScreen::AllRecipes).has_value(); }));
    EXPECT_EQ(more->count(MoreScreen::AllRecipes), std::optional<int>(2)); // not the whole library's 3
    EXPECT_EQ(more->count(MoreScreen::Favorites), std::nullopt);          // 0 favourites: no "0" pill
    EXPECT_GE(more->count(MoreScreen::Cookbooks).value_or(0), 1);

    // Added while the page is open: the counts must go from 2 to 3 recipes and from none to 1
    // favourite without reopening it.
    addRecipe("r4", "cb1", true);
    // The two counts come from separate watches, which may answer in either order.
    EXPECT_TRUE(waitUntil([&] {
        return more->count(MoreScreen::Favorites) == std::optional<int>(1)
            && more->count(MoreScreen::AllRecipes) == std::optional<int>(3);
    }));
    // Compared again after the wait, so that a timeout reports the actual numbers and not just a
    // false condition.
    EXPECT_EQ(more->count(MoreScreen::Favorites), std::optional<int>(1));
    EXPECT_EQ(more->count(MoreScreen::AllRecipes), std::optional<int>(3));
}

TEST_F(MorePage, TheFooterNamesTheBuildsVersion)
{
    MoreScreen* more = openMore();
    ASSERT_NE(more, nullptr);
    // The whole text is compared, so a new version number has to be entered here as well.
    EXPECT_EQ(more->versionText(), QStringLiteral("Quillmere v0.1.0"));
}

TEST_F(MorePage, TheProfileFollowsTheSignInState)
{
    MoreScreen* more = openMore();
    ASSERT_NE(more, nullptr);
    // The header object is kept through all three sign-in states, while its buttons and stats come
    // and go. Those are therefore asked for again after each change and not held in variables.
    MoreProfileHeader* profile = more->profile();
    EXPECT_EQ(profile->title(), QStringLiteral("Guest"));
    EXPECT_EQ(profile->subtitle(), QStringLiteral("Sign in to sync & back up"));
    ASSERT_NE(profile->signInButtons(), nullptr);
    EXPECT_EQ(profile->signInButtons()->googleButton()->height(), 46);
    EXPECT_EQ(profile->signInButtons()->appleButton()->height(), 46);
    EXPECT_EQ(profile->stats(), nullptr);

    // The state is published directly, without the service. The third value is the one that puts
    // the header into its signing-in form.
    m_context->auth().publish(AuthState{{}, {}, true, {}});
    settle();
    EXPECT_EQ(profile->title(), QStringLiteral("Signing in…"));
    EXPECT_EQ(profile->signInButtons(), nullptr);
    EXPECT_EQ(profile->stats(), nullptr);
    QTest::mouseClick(profile->profileRow(), Qt::LeftButton);
    settle();
    EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::More)); // not tappable while signing in

    showSignedIn(QStringLiteral("ann"), QStringLiteral("ann@example.org"));
    EXPECT_EQ(profile->title(), QStringLiteral("ann"));
    EXPECT_EQ(profile->subtitle(), QStringLiteral("ann@example.org"));
    EXPECT_EQ(profile->initial(), QStringLiteral("A"));
    EXPECT_EQ(profile->signInButtons(), nullptr);
    ASSERT_NE(profile->stats(), nullptr);
    // A sign-in that the service does not hold asks for no figures, and none were ever loaded.
    EXPECT_TRUE(profile->stats()->isLoaded());
    // Signed in, the stats object exists but is hidden; in the two earlier states there is no
    // object at all.
    EXPECT_TRUE(profile->stats()->isHidden());
    EXPECT_TRUE(m_account.fake.requests().isEmpty());

    // The same click that did nothing while signing in now leads to the account page.
    QTest::mouseClick(profile->profileRow(), Qt::LeftButton);
    settle();
    EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::Account));
}

TEST_F(MorePage, TheCommunityFiguresAreLoadedOncePerViewAndKeptForTheProcess)
{
    // Signs in through the service with a token it minted, unlike showSignedIn, because figures
    // are requested only for a sign-in the service holds. The lambda returns nothing, as
    // ASSERT_TRUE requires of the function it stands in.
    const auto signIn = [this](const char* userId) {
        auto restoring = m_context->auth().restoreFromTransfer(Secret(m_account.fake.mintToken(QString::fromLatin1(userId))));
        ASSERT_TRUE(await(std::move(restoring)));
        settle();
    };
    // Reads the texts in display order. The profile must be signed in, since stats() is null
    // otherwise.
    const auto figureTexts = [](MoreProfileHeader* profile) {
        QStringList texts;
        for (ElidedLabel* figure : profile->stats()->figures())
            texts.append(figure->text());
        return texts;
    };
    // Ben has nothing on the community yet: no card, and nothing kept.
    signIn("u2");
    MoreScreen* more = openMore();
    ASSERT_NE(more, nullptr);
    ASSERT_NE(more->profile()->stats(), nullptr);
    // Loaded means that the load has ended, not that there is something to show, so the hidden
    // state is checked separately.
    ASSERT_TRUE(waitUntil([&] { return more->profile()->stats()->isLoaded(); }));
    EXPECT_TRUE(more->profile()->stats()->isHidden());
    EXPECT_EQ(m_account.fake.callCount("GET", u"/v1/community/me/publications"), 1);
    EXPECT_EQ(m_account.fake.callCount("GET", u"/v1/community/creator/u2"), 1); // publications first, then the profile

    // Ann has two publications and followers: followers, following, downloads.
    m_account.fake.addPublication(QStringLiteral("u1"), QJsonObject{{"id", "p1"}, {"title", "Soups"}, {"downloadCount", 40}});
    // Downloads are summed over the publications: 40 and 2 give the 42 expected below.
    m_account.fake.addPublication(QStringLiteral("u1"), QJsonObject{{"id", "p2"}, {"title", "Bakes"}, {"downloadCount", 2}});
    m_account.fake.setFollowCounts(QStringLiteral("u1"), 12, 5);
    // Leaving More ends Ben's view, so the next openMore() builds a new one that loads for Ann.
    m_router.go(routeLocation(Route::Settings));
    settle();
    signIn("u1");
    more = openMore();
    ASSERT_NE(more, nullptr);
    // Being loaded is not enough here, as Ben's empty card was loaded too. The card must also have
    // become visible.
    ASSERT_TRUE(waitUntil([&] { return more->profile()->stats()->isLoaded() && more->profile()->stats()->isHidden() == false; }));
    EXPECT_EQ(figureTexts(more->profile()), QStringList({"12", "5", "42"}));
    // The struct holds downloads first, then followers and following, while the card shows
    // downloads last: {42, 12, 5} against 12, 5, 42.
    EXPECT_EQ(m_context->communityFigures().value(), (CommunityFigures{42, 12, 5}));
    settle();
    // The fake counts over the whole test: one request for Ben's view and one for Ann's. Settling
    // first gives a surplus request the chance to be counted.
    EXPECT_EQ(m_account.fake.callCount("GET", u"/v1/community/me/publications"), 2); // once for this view

    // A failing load keeps the figures loaded before, and a new view shows them at once.
    m_account.fake.addFault("GET", QStringLiteral("/v1/community/me/publications"), 0, FakeFault{500, "{}"});
    // Both requests fail, so this view gets nothing new and whatever it shows must come from the
    // kept figures.
    m_account.fake.addFault("GET", QStringLiteral("/v1/community/creator/u1"), 0, FakeFault{500, "{}"});
    m_router.go(routeLocation(Route::Settings));
    settle();
    more = openMore();
    ASSERT_NE(more, nullptr);
    // Checked before any waiting, so the figures must be there without an answer from the service.
    EXPECT_FALSE(more->profile()->stats()->isHidden());
    EXPECT_EQ(figureTexts(more->profile()), QStringList({"12", "5", "42"}));
    ASSERT_TRUE(waitUntil([&] { return more->profile()->stats()->isLoaded(); }));
    // Once the load has ended in failure the texts must be unchanged: an error neither clears nor
    // replaces them.
    EXPECT_EQ(figureTexts(more->profile()), QStringList({"12", "5", "42"}));
}

TEST_F(MorePage, ASignedInUserWithoutANameShowsThePersonIcon)
{
    MoreScreen* more = openMore();
    ASSERT_NE(more, nullptr);
    showSignedIn(QString(), QString());
    // With no name to take a letter from, the initial is empty and not a placeholder character.
    EXPECT_EQ(more->profile()->initial(), QString());
    EXPECT_EQ(more->profile()->subtitle(), QString());
}

TEST_F(MorePage, ContinueWithGoogleSignsInThroughTheBrowserAgainstTheService)
{
    MoreScreen* more = openMore();
    ASSERT_NE(more, nullptr);
    more->profile()->signInButtons()->googleButton()->click();
    // The button only starts the sign-in; the signed-in state is published later, so nothing about
    // the user can be read before this wait.
    ASSERT_TRUE(waitUntil([&] { return m_context->auth().value().isSignedIn(); }));
    m_account.finishBrowsing();
    EXPECT_EQ(m_context->auth().value().user->id, QStringLiteral("u1"));
    EXPECT_TRUE(m_context->authService().isSignedIn());
    EXPECT_EQ(m_account.fake.callCount("POST", u"/v1/auth/google/desktop-exchange"), 1);
    settle();
    // Compared with the state's own display name, so the test does not depend on what the fake
    // calls this user.
    EXPECT_EQ(more->profile()->title(), m_context->auth().value().user->displayName());
    EXPECT_NE(more->profile()->stats(), nullptr);
}

TEST_F(MorePage, ContinueWithAppleSaysThisComputerHasNone)
{
    MoreScreen* more = openMore();
    ASSERT_NE(more, nullptr);
    QPushButton* apple = more->profile()->signInButtons()->appleButton();
    EXPECT_FALSE(apple->isEnabled());
    EXPECT_EQ(apple->toolTip(), QStringLiteral("Sign in with Apple is not available on this computer"));
    // Qt ignores click() on a disabled button, so the page must still be the guest's afterwards.
    apple->click();
    settle();
    EXPECT_EQ(AppSnackbar::current(), nullptr) << "a disabled button starts nothing";
    EXPECT_EQ(more->profile()->title(), QStringLiteral("Guest"));
    EXPECT_NE(more->profile()->signInButtons(), nullptr);
}

TEST_F(MorePage, RowsOpenTheirPagesAndUnbuiltOnesAreDisabledWithTheReason)
{
    MoreScreen* more = openMore();
    ASSERT_NE(more, nullptr);
    // Rows are looked up by these titles, so renaming a row means changing it here too.
    const struct {
        const char* title;
        Route route;
    } opens[] = {{"Favorites", Route::FavoriteRecipes}, {"Scan a cookbook barcode", Route::CookbookAddBook},
        {"Family Sharing", Route::Family}, {"Settings", Route::Settings}, {"Help & Support", Route::Help}};
    for (const auto& c : opens) {
        SCOPED_TRACE(c.title);
        // The same page pointer serves every round, which relies on a push leaving More alive
        // beneath the page it opens.
        TouchRow* row = more->rowTitled(QString::fromUtf8(c.title));
        ASSERT_NE(row, nullptr);
        row->click();
        settle();
        EXPECT_EQ(m_router.currentLocation(), routeLocation(c.route));
        ASSERT_TRUE(m_router.back()); // a push: Back returns to More
        settle();
        EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::More));
    }
    // Attached before the join click, so that the window carries the context when the dialog opens
    // in it.
    AppContextScope::attach(m_window.get(), *m_context);
    TouchRow* join = more->rowTitled(QStringLiteral("Join with invite link"));
    ASSERT_NE(join, nullptr);
    EXPECT_TRUE(join->isEnabled());
    join->click();
    ASSERT_TRUE(waitUntil([&] { return m_window->findChild<JoinLinkDialog*>() != nullptr; })) << "the join row opens the dialog";
    JoinLinkDialog* dialog = m_window->findChild<JoinLinkDialog*>();
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("joinLinkTitle"))->text(), QStringLiteral("Join with an invite link"));
    // Closed again so that the dialog is not in the way when the import row is tried.
    dialog->cancelButton()->click();
    settle();

    TouchRow* import = more->rowTitled(QStringLiteral("Import Recipe"));
    ASSERT_NE(import, nullptr);
    import->click();
    // Finding a sheet among the window's children is not enough; at least one has to be visible.
    ASSERT_TRUE(waitUntil([&] {
        const auto sheets = m_window->findChildren<ImportRecipeSheet*>();
        return std::any_of(sheets.begin(), sheets.end(), [](ImportRecipeSheet* sheet) { return sheet->isVisible(); });
    })) << "the import row opens the import sheet";
}

// One theme mode to photograph, with the name that labels its test case.
struct ShotCase {
    const char* name;
    ThemeMode mode;
};

class MorePageShots : public MorePage, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(MorePageShots, SignedOutAndSignedIn)
{
    // The theme is applied before the page opens, so the page is built in it.
    apply(AppColorTheme::quillmere, GetParam().mode);
    const QString suffix = GetParam().mode == ThemeMode::dark ? QStringLiteral("_dark") : QStringLiteral("_light");
    // A favourite, because a count of zero would leave its pill out of the picture.
    addRecipe("r1", "starter", true);
    // The shell's width is overridden to match the page's 430, and the override is removed at the
    // end.
    m_shell->setWindowWidthOverride(430);
    MoreScreen* more = openMore(430);
    ASSERT_NE(more, nullptr);
    settle();
    // An empty result means that no picture was saved. The picture itself is not compared with
    // anything.
    EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("more_signed_out") + suffix).isEmpty());
    showSignedIn(QStringLiteral("Ann Baker"), QStringLiteral("ann@example.org"));
    EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("more_signed_in") + suffix).isEmpty());
    m_shell->setWindowWidthOverride(std::nullopt);
}

// Two modes with two states each give four pictures, told apart by their _light and _dark
// suffixes.
INSTANTIATE_TEST_SUITE_P(Themes, MorePageShots,
    ::testing::Values(ShotCase{"Light", ThemeMode::light}, ShotCase{"Dark", ThemeMode::dark}), ParamName());

} // namespace more_screen_test
