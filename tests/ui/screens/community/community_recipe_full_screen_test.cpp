/*
 * Checks the full recipe page, its loader and the text rules behind both previews and page. A link
 * without a recipe goes through the loader, which fetches the publication and picks the recipe by
 * index; a recipe pushed along with the route is shown without that fetch. The page tests drive
 * the real router and window, then read widgets and the fake's call counts. The plain text tests
 * need neither window nor service. Answers arrive later than the action that asks for them, so the
 * tests wait for a state before they check it.
 */
#include "community_recipe_fixture.h"

#include "l10n/app_localizations_delegate.h"
#include "router/route_table.h"
#include "support/screenshot.h"
#include "ui/screens/community/community_recipe_full_screen.h"
#include "ui/screens/community/community_recipe_header.h"
#include "ui/screens/community/community_recipe_loader_screen.h"
#include "ui/screens/community/community_recipe_text.h"
#include "ui/screens/community/cooked_toggle.h"
#include "ui/screens/community/dark_circle_button.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/community/community_image.h"
#include "ui/widgets/touch_row.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace quillmere::test {

namespace community_recipe_full_screen_test {

namespace text = community_recipe_text;

// Supplies the English texts to the plain tests, which have no app context to take them from.
const AppLocalizations& english()
{
    return *lookupAppLocalizations(AppLocale(QStringLiteral("en")));
}

// Shortens the tables below. The sort order is 0 for each one, so use it where the order of rows
// doesn't matter.
CommunityIngredient ingredient(std::optional<QString> amount, std::optional<QString> unit, QString name,
    std::optional<QString> notes = std::nullopt)
{
    return {0, std::move(amount), std::move(unit), std::move(name), std::move(notes)};
}

// Opens the page in the two ways the router allows, with a recipe or by bare link, and finds the
// page that is showing.
class CommunityRecipePage : public CommunityRecipeTest {
protected:
    // The page on top: pages left by Back may wait for their deletion.
    template <typename Page>
    Page* top()
    {
        // Runs the pending deleteLater calls for all objects, so the search below doesn't meet
        // pages that are already on their way out. Pages still alive but covered are passed over
        // by the visibility check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (Page* page : m_window->findChildren<Page*>()) {
            if (page->isVisible())
                return page;
        }
        return nullptr;
    }

    // The window gets its width before the push, so the page is built for the layout under test.
    // The recipe travels as the route's extra value, which is why the index 0 in the path has no
    // say in what is shown. Returns null, with a failed check, when no page came up; callers
    // assert on it.
    CommunityRecipeFullScreen* openRecipe(const CommunityRecipe& recipe, int width = 1200)
    {
        m_window->resize(width, 800);
        settle();
        m_router.push(QStringLiteral("/community/p1/recipe/0"), QVariant::fromValue(recipe));
        settle();
        auto* screen = top<CommunityRecipeFullScreen>();
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // Pushes the path with no recipe attached, which leads to the loader. The index is text so
    // that a test can pass "x" or "-1". It returns once loading has ended, whether in a recipe or
    // in the error page.
    CommunityRecipeLoaderScreen* openLink(const QString& index)
    {
        m_router.push(QStringLiteral("/community/p1/recipe/") + index);
        settle();
        auto* loader = top<CommunityRecipeLoaderScreen>();
        EXPECT_NE(loader, nullptr);
        if (loader)
            EXPECT_TRUE(waitUntil([loader] { return !loader->isLoading(); }));
        return loader;
    }
};

} // namespace community_recipe_full_screen_test

using namespace community_recipe_full_screen_test;

// Valid indexes for three recipes are 0 to 2. Text that is no number falls back to 0, while a
// number outside the range gives the error page and is not clamped to the nearest recipe.
TEST_F(CommunityRecipePage, ALinkLoadsThePublicationAndShowsTheRecipeAtItsIndex)
{
    const struct {
        const char* name;
        const char* index;
        std::optional<QString> title; // none: the error page
    } cases[] = {
        {"unreadable index reads as 0", "x", QStringLiteral("Roasted tomato soup")},
        {"the last recipe", "2", QStringLiteral("Jam")},
        {"index equal to the count", "3", std::nullopt},
        {"7 of 3", "7", std::nullopt},
        {"negative", "-1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CommunityRecipeLoaderScreen* loader = openLink(QString::fromLatin1(c.index));
        ASSERT_NE(loader, nullptr);
        if (c.title) {
            ASSERT_NE(loader->fullScreen(), nullptr);
            EXPECT_EQ(loader->fullScreen()->recipe().title, *c.title);
            EXPECT_EQ(loader->fullScreen()->publicationId(), "p1");
        } else {
            ASSERT_NE(loader->errorPage(), nullptr);
            EXPECT_EQ(loader->errorPage()->findChild<QLabel*>(QStringLiteral("communityRecipeErrorText"))->text(), "Something went wrong");
        }
        // Leaves the page so that top() finds the next case's loader and not this one.
        m_router.back();
        settle();
    }
    // One request for each of the five cases: a second opening doesn't reuse the first answer, and
    // a bad index is found out only after the publication has been read.
    EXPECT_EQ(m_account.fake.callCount("GET", u"/v1/community/p1"), 5);

    // Here the index would do, but the fake has no such publication, so the error page comes from
    // the failed read.
    m_router.push(QStringLiteral("/community/nowhere/recipe/0"));
    settle();
    auto* missing = top<CommunityRecipeLoaderScreen>();
    ASSERT_NE(missing, nullptr);
    ASSERT_TRUE(waitUntil([missing] { return !missing->isLoading(); }));
    EXPECT_NE(missing->errorPage(), nullptr);
}

// The zero requests are the point: the page must live off the recipe it was given. The rest checks
// how the full soup is laid out.
TEST_F(CommunityRecipePage, ARecipeHandedAlongShowsWithoutAFetch)
{
    CommunityRecipeFullScreen* screen = openRecipe(CommunityRecipeTest::recipeFrom(soupJson()));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(m_account.fake.callCount("GET", u"/v1/community/p1"), 0);
    // Headings are left out of the counts: 6 ingredient rows less 2 give 4, and 5 step rows less 2
    // give 3.
    EXPECT_EQ(screen->sectionTitles(), (QStringList{"4 ingredients", "3 Steps", "Notes"}));
    // Numbers run on across headings. "Finish" takes none, so the step after it is 3 and not 4 or
    // 1.
    EXPECT_EQ(screen->stepRows(), (QStringList{"# Roast", "1. Roast the tomatoes and onions until soft.", "2. Stir in the salt.", "# Finish",
                                     "3. Blend and serve with basil."}));
    ASSERT_NE(screen->ratingLabel(), nullptr);
    EXPECT_EQ(screen->ratingLabel()->text(), "3/5");
    // A rating of 3 fills three stars and leaves two empty, five in total.
    EXPECT_EQ(screen->findChildren<QWidget*>(QStringLiteral("starFilled")).size(), 3);
    EXPECT_EQ(screen->findChildren<QWidget*>(QStringLiteral("starEmpty")).size(), 2);
    // A duration of 0 still shows; the step without a picture has no picture box.
    QStringList durations;
    for (const QLabel* label : screen->findChildren<QLabel*>(QStringLiteral("communityStepDuration")))
        durations << label->text();
    // Two labels for three steps: the last step has no duration at all, which differs from a
    // duration of 0.
    EXPECT_EQ(durations, (QStringList{"45 min", "0 min"}));
    EXPECT_EQ(screen->findChildren<CommunityImage*>(QStringLiteral("communityStepPicture")).size(), 1);
    // The source is text: no link, nothing happens on a click.
    ASSERT_NE(screen->sourceLabel(), nullptr);
    EXPECT_EQ(screen->sourceLabel()->textFormat(), Qt::PlainText);
    EXPECT_FALSE(screen->sourceLabel()->openExternalLinks());
    EXPECT_EQ(screen->sourceLabel()->textInteractionFlags(), Qt::NoTextInteraction);
}

// A recipe with a title, a rating of 0 and one heading. Sections and bars without content must be
// absent, not empty, so the accessors return null. A rating of 0 counts as no rating.
TEST_F(CommunityRecipePage, WhatTheRecipeLacksTakesNoRoom)
{
    CommunityRecipe bare;
    bare.title = QStringLiteral("Toast");
    bare.rating = 0;
    bare.ingredients = {ingredient({}, {}, QStringLiteral("Bread"), QStringLiteral("__header__"))};
    CommunityRecipeFullScreen* screen = openRecipe(bare);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->cookedToggle(), nullptr);
    EXPECT_EQ(screen->statsBar(), nullptr);
    EXPECT_EQ(screen->ratingLabel(), nullptr);
    EXPECT_EQ(screen->sourceLabel(), nullptr);
    // Only headings: the count is 0 and the rows still show the heading.
    EXPECT_EQ(screen->sectionTitles(), (QStringList{"0 ingredients"}));
    EXPECT_EQ(screen->findChildren<QLabel*>(QStringLiteral("communityIngredientHeading")).size(), 1);
    // Without an image path the header goes straight to its placeholder and asks the service for
    // nothing.
    EXPECT_EQ(screen->header()->picture()->state(), CommunityPicturePaint::State::placeholder);
    EXPECT_EQ(m_account.fake.callCount("GET", u"/v1/web/images/community/:p/:path"), 0);
}

// Minutes stay minutes on this bar: 20 and 70 add up to "90m", not to hours. The total appears
// only when both times are known, since with prep alone it would repeat the same number. Servings
// are shown as text, so "4-6" passes, but an empty text counts as none.
TEST(CommunityRecipeText, TheStatsBarShowsRawMinutesAndTheServingsAsGiven)
{
    const struct {
        const char* name;
        std::optional<qint64> prep;
        std::optional<qint64> cook;
        std::optional<QString> servings;
        QStringList values;
    } cases[] = {
        {"nothing", {}, {}, {}, {}},
        {"prep only, no total", 15, {}, {}, {"15m"}},
        {"both and a total in minutes", 20, 70, {}, {"20m", "70m", "90m"}},
        {"servings as written", {}, {}, QStringLiteral("4-6"), {"4-6"}},
        {"empty servings", {}, {}, QStringLiteral(""), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CommunityRecipe recipe;
        recipe.prepTimeMinutes = c.prep;
        recipe.cookTimeMinutes = c.cook;
        recipe.servings = c.servings;
        QStringList values;
        for (const text::StatItem& item : text::statItems(recipe, english()))
            values << item.value;
        EXPECT_EQ(values, c.values);
    }
}

// The three views join the same fields differently, so a shared helper would change at least one
// of them. The page joins as is: " 2 ", a space and " cups " give three spaces in the middle. The
// sheet trims both parts and drops a unit that has no amount. The dialog adds the name and puts
// notes in brackets, except for the heading marker.
TEST(CommunityRecipeText, AmountsAndLinesFollowEachViewsOwnRule)
{
    const struct {
        const char* name;
        CommunityIngredient ingredient;
        const char* page;
        const char* sheet;
        const char* dialog;
    } cases[] = {
        {"amount and unit", ingredient(QStringLiteral("2"), QStringLiteral("cups"), QStringLiteral("flour")), "2 cups", "2 cups", "2 cups flour"},
        {"spaces at the ends", ingredient(QStringLiteral(" 2 "), QStringLiteral(" cups "), QStringLiteral("flour")), " 2   cups ", "2 cups",
            " 2   cups  flour"},
        {"only a unit", ingredient({}, QStringLiteral("g"), QStringLiteral("salt")), "g", "", "g salt"},
        {"neither", ingredient({}, {}, QStringLiteral("basil"), QStringLiteral("torn")), "", "", "basil (torn)"},
        {"a heading", ingredient({}, {}, QStringLiteral("For the soup"), QStringLiteral("__header__")), "", "", "For the soup"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text::pageAmount(c.ingredient), QString::fromUtf8(c.page));
        EXPECT_EQ(text::sheetAmount(c.ingredient), QString::fromUtf8(c.sheet));
        EXPECT_EQ(text::dialogLine(c.ingredient), QString::fromUtf8(c.dialog));
    }
}

// Spaces around the number are allowed, anything else beside it is not. Zero is a valid result
// here and differs from no result; whether to show it is left to the view, and the sheet and the
// dialog decide differently.
TEST(CommunityRecipeText, ServingsCountOnlyAsAWholeNumber)
{
    const struct {
        std::optional<QString> text;
        std::optional<int> value;
    } cases[] = {{QStringLiteral("4"), 4}, {QStringLiteral(" 6 "), 6}, {QStringLiteral("0"), 0}, {QStringLiteral("4-6"), std::nullopt},
        {QStringLiteral("6 people"), std::nullopt}, {QStringLiteral(""), std::nullopt}, {std::nullopt, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or(QStringLiteral("none")).toStdString());
        EXPECT_EQ(text::wholeServings(c.text), c.value);
    }
}

// The toggle changes before the service has answered, and ignores taps while a request is under
// way.
TEST_F(CommunityRecipePage, TheCookedToggleFlipsAtOnceAndCountsTheServersAnswer)
{
    signInAnn();
    CommunityRecipe recipe = CommunityRecipeTest::recipeFrom(soupJson());
    recipe.cookCount = 0;
    CommunityRecipeFullScreen* screen = openRecipe(recipe);
    ASSERT_NE(screen, nullptr);
    CookedToggle* toggle = screen->cookedToggle();
    ASSERT_NE(toggle, nullptr);
    // The page's own question about the mark must be answered before the tap. An answer that came
    // in later could overwrite the state that the tap had just set.
    ASSERT_TRUE(waitUntil([this] { return m_account.fake.callCount("GET", u"/v1/community/recipes/r1/cooked") == 1; }));
    settle();
    // A count of 0 is left out of the label.
    EXPECT_EQ(toggle->label(), "I cooked this");

    // Two quick taps: the second one finds the first still busy.
    toggle->click();
    // These checks run without returning to the event loop, so they see the state set by the tap
    // itself: 0 + 1 gives "Cooked · 1" with the request still open.
    EXPECT_TRUE(toggle->isBusy());
    EXPECT_EQ(toggle->label(), "Cooked · 1");
    EXPECT_EQ(toggle->blend()->duration(), 180);
    toggle->click();
    ASSERT_TRUE(waitUntil([toggle] { return !toggle->isBusy(); }));
    // A second tap that got through would show up as a second POST, or would have turned the mark
    // off again.
    EXPECT_EQ(m_account.fake.callCount("POST", u"/v1/community/recipes/r1/cooked"), 1);
    EXPECT_TRUE(toggle->isCooked());
    EXPECT_EQ(toggle->label(), "Cooked · 1");
}

// Starts from a marked recipe, so the tap takes the mark away and the refused request has to bring
// it back.
TEST_F(CommunityRecipePage, AFailedMarkPutsTheToggleBackAndSaysSo)
{
    signInAnn();
    CommunityRecipe recipe = CommunityRecipeTest::recipeFrom(soupJson());
    recipe.cookCount = 4;
    // Ann marked it before; three others did too.
    m_account.fake.addFault("GET", QStringLiteral("/v1/community/recipes/r1/cooked"), 0,
        FakeFault{.status = 200, .body = R"({"cooked":true,"cookCount":4})"});
    // Both faults must be in place before the page opens, because it sends the GET on opening.
    m_account.fake.addFault("POST", QStringLiteral("/v1/community/recipes/r1/cooked"), 0, FakeFault{.status = 503});
    CommunityRecipeFullScreen* screen = openRecipe(recipe);
    ASSERT_NE(screen, nullptr);
    CookedToggle* toggle = screen->cookedToggle();
    // The recipe itself doesn't say that Ann marked it; that comes with the answer to the GET, so
    // the tap has to wait for it.
    ASSERT_TRUE(waitUntil([toggle] { return toggle->isCooked(); }));
    EXPECT_EQ(toggle->label(), "Cooked · 4");
    toggle->click();
    // 4 less Ann's own mark leaves the 3 others, shown at once while the POST is still open.
    EXPECT_EQ(toggle->label(), "I cooked this · 3");
    ASSERT_TRUE(waitUntil([toggle] { return !toggle->isBusy(); }));
    EXPECT_EQ(toggle->label(), "Cooked · 4");
    ASSERT_NE(AppSnackbar::current(), nullptr);
    EXPECT_EQ(AppSnackbar::current()->message(), "Something went wrong");
}

// The mark can't be read and can't be set, so the count moves only by the toggle's own steps,
// starting at the upper bound.
TEST_F(CommunityRecipePage, TheCountStaysWithinItsBounds)
{
    signInAnn();
    CommunityRecipe recipe = CommunityRecipeTest::recipeFrom(soupJson());
    recipe.cookCount = CookedToggle::kMaxCount;
    m_account.fake.addFault("GET", QStringLiteral("/v1/community/recipes/r1/cooked"), 0, FakeFault{.status = 500});
    m_account.fake.addFault("POST", QStringLiteral("/v1/community/recipes/r1/cooked"), 0, FakeFault{.status = 500});
    CommunityRecipeFullScreen* screen = openRecipe(recipe);
    CookedToggle* toggle = screen->cookedToggle();
    ASSERT_TRUE(waitUntil([this] { return m_account.fake.callCount("GET", u"/v1/community/recipes/r1/cooked") == 1; }));
    settle();
    toggle->click();
    // One more would pass the limit, so the count stays where it is.
    EXPECT_EQ(toggle->count(), CookedToggle::kMaxCount);
    ASSERT_TRUE(waitUntil([toggle] { return !toggle->isBusy(); }));
    // Undoing the mark takes one off the capped count, so it ends one below the number the recipe
    // came with.
    EXPECT_EQ(toggle->count(), CookedToggle::kMaxCount - 1);
}

// Follows a save from the page's button through the picker to the row in the library, with a
// second cookbook added so that there is a choice to make.
TEST_F(CommunityRecipePage, TheSavePickerCopiesTheRecipeWithItsPicturesIntoTheChosenCookbook)
{
    run(QStringLiteral("INSERT INTO cookbooks (id, name, created_at, updated_at) VALUES ('cb_b', 'Baking', 1, 1)"), {QStringLiteral("cookbooks")});
    // The starter cookbook and "cb_b" make two. Without this wait the picker could open on the old
    // list of one.
    ASSERT_TRUE(cookbooksLoaded(2));
    CommunityRecipeFullScreen* screen = openRecipe(CommunityRecipeTest::recipeFrom(soupJson()));
    ASSERT_NE(screen, nullptr);
    screen->header()->saveButton()->click();
    settle();
    QList<QWidget*> choices;
    // The rows may come after the sheet itself. The search is repeated on each try, and the last
    // result is kept for the clicks below.
    ASSERT_TRUE(waitUntil([&] {
        choices = m_window->findChildren<QWidget*>(QStringLiteral("communityCookbookRow"));
        return choices.size() == 2;
    }));
    QLabel* title = m_window->findChild<QLabel*>(QStringLiteral("communitySavePickerTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Save \"Roasted tomato soup\" to...");
    // Fixes which row is clicked: "Baking" is cb_b, the id expected in the saved row.
    EXPECT_EQ(choices[0]->accessibleName(), "Baking");
    QTest::mouseClick(choices[0], Qt::LeftButton);
    // The snackbar first reports that the save is running. Waiting until it stops loading makes
    // sure that the message and the database row are final.
    ASSERT_TRUE(waitUntil([] { return AppSnackbar::current() && !AppSnackbar::current()->isLoading(); }));
    EXPECT_EQ(AppSnackbar::current()->message(), "\"Roasted tomato soup\" saved!");
    const QStringList saved = rows(QStringLiteral("SELECT cookbook_id, image_path IS NOT NULL FROM recipes WHERE id LIKE 'cr_%'"));
    // One copy, in the chosen cookbook; the 1 says that a path to its picture was stored too.
    EXPECT_EQ(saved, QStringList{"cb_b|1"});
    // Saving from the full page reports no download to the service, unlike a save from the feed's
    // preview.
    EXPECT_EQ(m_account.fake.callCount("POST", u"/v1/community/recipes/r1/download"), 0);
}

// With no cookbook to offer, the sheet holds a note in place of the rows. Tapping the note does
// nothing and leaves the sheet open, whereas the feed's picker offers a way to the cookbooks page.
TEST_F(CommunityRecipePage, WithoutACookbookThePickerOnlySaysSo)
{
    run(QStringLiteral("DELETE FROM cookbooks"), {QStringLiteral("cookbooks")});
    ASSERT_TRUE(cookbooksLoaded(0));
    CommunityRecipeFullScreen* screen = openRecipe(CommunityRecipeTest::recipeFrom(soupJson()));
    screen->showSavePicker();
    settle();
    auto* note = m_window->findChild<TouchRow*>(QStringLiteral("communitySaveNoCookbooks"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->titleLabel()->text(), "No cookbooks yet");
    QTest::mouseClick(note, Qt::LeftButton);
    settle();
    EXPECT_NE(m_window->findChild<TouchRow*>(QStringLiteral("communitySaveNoCookbooks")), nullptr);
    EXPECT_EQ(m_window->findChildren<QWidget*>(QStringLiteral("communityCookbookRow")).size(), 0);
}

// Takes four shots for each of two widths and two themes, 16 in total. Width and theme are part of
// the file name, so no shot overwrites another.
TEST_F(CommunityRecipePage, Screenshots)
{
    CommunityRecipe plain = CommunityRecipeTest::recipeFrom(soupJson());
    // Without a picture path the header shows its plain form. The id goes as well, so this variant
    // also stands for a recipe the service can't identify.
    plain.imagePath.reset();
    plain.id.reset();
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        const QString theme = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        for (const int width : {390, 1280}) {
            CommunityRecipeFullScreen* screen = openRecipe(CommunityRecipeTest::recipeFrom(soupJson()), width);
            ASSERT_NE(screen, nullptr);
            // The picture is loaded after the page has opened; a shot taken at once would show the
            // header before it arrives.
            waitUntil([screen] { return screen->header()->picture()->state() == CommunityPicturePaint::State::shown; });
            settle();
            saveScreenshot(m_window.get(), QStringLiteral("community_recipe_%1_%2").arg(width).arg(theme));
            // Far enough down to bring the lower sections into view; the scroll bar cuts the value
            // to its own maximum.
            screen->scroller()->verticalScrollBar()->setValue(420);
            settle();
            saveScreenshot(m_window.get(), QStringLiteral("community_recipe_scrolled_%1_%2").arg(width).arg(theme));
            m_router.back();
            openRecipe(plain, width);
            saveScreenshot(m_window.get(), QStringLiteral("community_recipe_no_picture_%1_%2").arg(width).arg(theme));
            m_router.back();
            // Index 9 lies beyond the three recipes, which brings up the error page.
            openLink(QStringLiteral("9"));
            saveScreenshot(m_window.get(), QStringLiteral("community_recipe_error_%1_%2").arg(width).arg(theme));
            m_router.back();
            settle();
        }
    }
}

} // namespace quillmere::test
