/*
 * Drives the mobile home through a real window, router and database, and checks what its sections
 * show and where clicks lead. Most tests store rows, open the page, wait for content and then wait
 * again for the section they examine, because sections fill from their own queries after the page
 * appears. Several then write to the database or settings while the page is open and expect it to
 * follow without being reopened. Dates and greetings rest on the fixed test clock.
 */
#include "mobile_home_fixture.h"

#include "database/custom_taxonomy_dao.h"
#include "platform/preference_store.h"
#include "ui/screens/craving/craving_screen.h"
#include "providers/settings_notifier.h"
#include "router/route_table.h"
#include "ui/screens/home/empty_cookbook_state.h"
#include "ui/screens/home/home_panel.h"
#include "ui/screens/home/home_section_title.h"
#include "ui/screens/home/home_text_button.h"
#include "ui/screens/home/mobile/cookbook_switcher_sheet.h"
#include "ui/screens/home/mobile/mobile_browse_section.h"
#include "ui/screens/home/mobile/mobile_cookbook_shelf.h"
#include "ui/screens/home/mobile/mobile_home.h"
#include "ui/screens/home/mobile/mobile_home_header.h"
#include "ui/screens/home/mobile/mobile_home_rules.h"
#include "ui/screens/home/mobile/mobile_recipe_carousel.h"
#include "ui/screens/home/mobile/mobile_week_card.h"
#include "ui/screens/home/mobile/pill_chip.h"
#include "ui/screens/home/mobile/sideways_row.h"
#include "ui/screens/home/shelf_cover.h"
#include "ui/screens/home/shopping_glance_card.h"
#include "ui/screens/recipe/recipe_screen.h"
#include "ui/widgets/accent_fab.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/recipe_cards/recipe_list_model.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace mobile_home_test {

class MobileHomePage : public MobileHomeTest {};

TEST_F(MobileHomePage, HomeSwitchesBetweenMobileAndDesktopByWindowWidth)
{
    // One recipe is enough to get the content view; without it the page would stay on the empty
    // one and have no panels to measure.
    addRecipe(QStringLiteral("a"));
    struct Case {
        int width;
        bool desktop;
        bool wide;
        int inset;
        bool sideBySide;
        double card;
        int cover;
    };
    // The last four values of the 1280 case are never compared, since the desktop branch moves on
    // to the next case before them.
    for (const Case& c : {Case{390, false, false, 16, false, 156, 112}, Case{599, false, false, 16, false, 156, 112},
             Case{700, false, true, 24, true, 196, 132}, Case{1280, true, false, 0, false, 0, 0}}) {
        SCOPED_TRACE(c.width);
        HomeScreen* screen = openHome(c.width, 844);
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->isDesktop(), c.desktop);
        if (c.desktop) {
            EXPECT_TRUE(screen->desktopHome()->isVisible());
            EXPECT_FALSE(screen->mobileHome()->isVisible());
            continue;
        }
        MobileHome* home = screen->mobileHome();
        ASSERT_TRUE(waitContent(home));
        settle();
        EXPECT_TRUE(home->isVisible());
        EXPECT_EQ(home->isWide(), c.wide);
        EXPECT_EQ(home->pageInset(), c.inset);
        EXPECT_EQ(home->panelsSideBySide(), c.sideBySide);
        EXPECT_EQ(home->favoritesRow()->cardWidth(), c.card);
        EXPECT_EQ(home->shelf()->coverWidth(), c.cover);
        EXPECT_GE(home->shelf()->sizeHint().height(), int(MobileHomeRules::shelfCoverHeight(c.wide)))
            << "the shelf row holds its covers";
        if (c.sideBySide) {
            EXPECT_EQ(home->weekPanel()->y(), home->shoppingPanel()->y());
            EXPECT_EQ(home->weekPanel()->height(), home->shoppingPanel()->height());
            // The week panel takes three parts of the width to shopping's two. The tolerance
            // covers rounding to whole pixels.
            EXPECT_NEAR(double(home->weekPanel()->width()) / home->shoppingPanel()->width(), 1.5, 0.05);
        } else {
            // A rectangle's bottom() is its last row of pixels, so adding 1 gives the first row
            // below the panel, and 12 is the gap between the stacked panels.
            EXPECT_EQ(home->shoppingPanel()->y(), home->weekPanel()->geometry().bottom() + 1 + 12);
        }
    }
}

TEST_F(MobileHomePage, EmptyCookbookShowsOnlyTheHeaderAndTheEmptyView)
{
    MobileHome* home = openMobile();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitUntil([&] { return home->shown() == MobileHome::Shown::Empty; }));
    EXPECT_TRUE(home->emptyState()->isVisible());
    EXPECT_EQ(home->header()->switcherText(), QStringLiteral("My Recipes")) << "no count without recipes";
    EXPECT_FALSE(home->header()->cravingButton()->isVisible());
    // The button does not exist at all in this state, whereas the panels, chips and shelf exist
    // but are hidden. Code that uses fab() must allow for null.
    EXPECT_EQ(home->fab(), nullptr);
    EXPECT_FALSE(home->weekPanel()->isVisible());
    EXPECT_FALSE(home->libraryChips()->isVisible());
    EXPECT_FALSE(home->shelf()->isVisible());
}

TEST_F(MobileHomePage, HeaderShortcutsAndFabFollowTheLibrary)
{
    // Two recipes, one of them a favorite, and a second cookbook beside the starter one give the
    // chips the counts 2, 1 and 2.
    addRecipe(QStringLiteral("a"), QStringLiteral("starter"), {}, true);
    addRecipe(QStringLiteral("b"));
    await(m_context->database().cookbookDao().insertCookbook(
        CookbooksCompanion::insert(QStringLiteral("cb1"), QStringLiteral("Weeknights"))));
    MobileHome* home = openMobile();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitContent(home));
    // 12:00 on the test clock.
    EXPECT_EQ(home->header()->greetingLabel()->text(), QStringLiteral("Good afternoon"));
    EXPECT_EQ(home->header()->switcherText(), QStringLiteral("My Recipes · 2 recipes"));
    EXPECT_TRUE(home->header()->cravingButton()->isVisible());
    EXPECT_TRUE(home->header()->cravingButton()->isEnabled());
    EXPECT_FALSE(home->header()->cravingButton()->toolTip().contains(QStringLiteral("Not available")))
        << home->header()->cravingButton()->toolTip().toStdString();
    // The wizard is pushed on top of home instead of replacing it, so the stack grows by one and
    // the same home object is used again after going back.
    const qsizetype pages = m_router.stack().size();
    home->header()->cravingButton()->click();
    settle();
    ASSERT_EQ(m_router.stack().size(), pages + 1) << "the wizard opens over the window";
    EXPECT_TRUE(waitUntil([&] { return m_window->findChild<CravingScreen*>() != nullptr; }));
    m_router.back();
    settle();
    // The chip may not be there yet, so it is tested for null before its count is read.
    ASSERT_TRUE(waitUntil([&] { return home->libraryChip(2) && home->libraryChip(2)->parts().count == 2; }));
    EXPECT_EQ(home->libraryChip(0)->parts().count, 2);
    EXPECT_EQ(home->libraryChip(1)->parts().count, 1);
    ASSERT_NE(home->fab(), nullptr);
    EXPECT_TRUE(home->fab()->isExtended());

    // This row is stored while the page is open. Both the chip and the header must pick it up by
    // themselves.
    addRecipe(QStringLiteral("c"));
    EXPECT_TRUE(waitUntil([&] { return home->libraryChip(0)->parts().count == 3; })) << "live counts";
    EXPECT_TRUE(waitUntil([&] { return home->header()->switcherText() == QStringLiteral("My Recipes · 3 recipes"); }));

    // The setting removes the shortcut from a page that is already showing. The result is checked
    // first, so a failed save is not mistaken for a page that ignores the change.
    ASSERT_TRUE(m_context->settings().setShowSurpriseMe(false).ok);
    EXPECT_TRUE(waitUntil([&] { return !home->header()->cravingButton()->isVisible(); }));
}

TEST_F(MobileHomePage, ScrollingDownFarFromTheTopFoldsTheFabAndScrollingUpExtendsIt)
{
    addRecipes(30);
    // The low window makes the page much longer than its viewport. The scroll bar limits values to
    // its maximum, so without that room the positions below would not be reached.
    MobileHome* home = openMobile(390, 500);
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitContent(home));
    settle();
    QScrollBar* bar = home->scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 400);
    bar->setValue(300); // a gesture from the top keeps the label
    EXPECT_TRUE(home->fab()->isExtended());
    // Staying still long enough ends the gesture, so the next one starts at 300, well past the
    // first 40 pixels. Moving down to 350 then folds the label, and going back just 10 pixels
    // restores it. Without the pause, 350 would still belong to the gesture that began at the top.
    QTest::qWait(250); // the gesture ends
    bar->setValue(350);
    EXPECT_FALSE(home->fab()->isExtended());
    bar->setValue(340);
    EXPECT_TRUE(home->fab()->isExtended());
}

TEST_F(MobileHomePage, WeekStripBucketsMealsByDayAndShowsTheChosenDay)
{
    // The meals sit at the edges of the week: one at 23:00 today, five on day 3 from 8:00 to
    // 12:00, and one at 1:00 on day 7, just past the last shown day, which has index 6.
    addRecipe(QStringLiteral("Pad Thai"));
    plan(QStringLiteral("late"), 0, 23, QStringLiteral("Pad Thai"));
    for (int i = 0; i < 5; ++i)
        plan(QStringLiteral("d3_%1").arg(i), 3, 8 + i);
    plan(QStringLiteral("beyond"), 7, 1);
    MobileHome* home = openMobile();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitContent(home));
    MobileWeekCard* card = week(home);
    ASSERT_NE(card, nullptr);
    // The number of days is checked before day 3 is read, because the list may still be empty
    // while the meals load.
    ASSERT_TRUE(waitUntil([&] { return card->days().size() == 7 && card->days()[3].meals.size() == 5; }));
    EXPECT_EQ(card->days()[0].meals.size(), 1) << "late tonight is still today";
    EXPECT_EQ(card->dotCount(3), 3) << "at most three dots";
    int meals = 0;
    // Adding up all days shows that the meal on day 7 was left out and not put into some other
    // day: 1 + 5 = 6.
    for (const WeekGlanceDay& day : card->days())
        meals += int(day.meals.size());
    EXPECT_EQ(meals, 6) << "seven days on is not in the strip";
    EXPECT_EQ(card->caption(), QStringLiteral("TODAY"));

    // Clicks go to the card itself at the centre of a cell, since the cells are areas of one
    // widget and not widgets of their own.
    QTest::mouseClick(card, Qt::LeftButton, {}, card->cellRect(3).center().toPoint());
    EXPECT_EQ(card->selectedIndex(), 3);
    // Monday 15 December 2025 on the test clock.
    EXPECT_EQ(card->caption(), QStringLiteral("THU, DEC 18"));
    // Choosing a day animates the card's height. Jumping to the end of that motion makes the size
    // hint final, where it would otherwise be some value in between.
    card->heightMotion()->setCurrentTime(MobileWeekCard::kHeightMs);
    // Every one of the five meals gets a row here, although the strip shows only three dots for
    // them.
    EXPECT_EQ(card->sizeHint().height(),
        MobileWeekCard::kStripHeight + 1 + MobileWeekCard::kCaptionHeight + 5 * MobileWeekCard::kMealRowHeight);

    QTest::mouseClick(card, Qt::LeftButton, {}, card->cellRect(1).center().toPoint());
    EXPECT_TRUE(card->planButtonRect().isValid()) << "an empty day offers to plan a meal";
    // The meal is added to the day being shown, so its dot has to appear and the plan button has
    // to go without another click.
    plan(QStringLiteral("new"), 1, 18);
    EXPECT_TRUE(waitUntil([&] { return card->dotCount(1) == 1 && !card->planButtonRect().isValid(); }));
}

TEST_F(MobileHomePage, MealWithARecipeOpensTheRecipe)
{
    addRecipe(QStringLiteral("Pad Thai"));
    plan(QStringLiteral("m"), 0, 19, QStringLiteral("Pad Thai"));
    MobileHome* home = openMobile();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitContent(home));
    MobileWeekCard* card = week(home);
    ASSERT_TRUE(waitUntil([&] { return card->dotCount(0) == 1; }));
    // The meal rows must be laid out before the click, as its position is taken from the first
    // row's rectangle.
    settle();
    QTest::mouseClick(card, Qt::LeftButton, {}, card->mealRect(0).center().toPoint());
    settle();
    EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::Recipe, {QStringLiteral("Pad Thai")}));
    // Let the recipe page finish its load before the library goes away.
    auto* recipe = qobject_cast<RecipeScreen*>(m_routerView->currentPage());
    ASSERT_NE(recipe, nullptr);
    EXPECT_TRUE(waitUntil([&] { return !recipe->isLoadRunning(); }));
}

TEST_F(MobileHomePage, ShoppingGlanceShowsFourOpenItemsThenAMoreLine)
{
    addRecipe(QStringLiteral("a"));
    // Five items are one more than the card shows, so the line below the rows reads 5 - 4 = 1
    // more.
    for (int i = 0; i < 5; ++i)
        addItem(QStringLiteral("item%1").arg(i), i);
    MobileHome* home = openMobile();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitContent(home));
    ShoppingGlanceCard* card = shopping(home);
    ASSERT_NE(card, nullptr);
    // openItems() holds every open item, not just the visible ones, which is why five are expected
    // here but four rows below.
    ASSERT_TRUE(waitUntil([&] { return card->openItems().size() == 5; }));
    EXPECT_EQ(card->rowsShown(), 4);
    EXPECT_EQ(card->moreText(), QStringLiteral("+1 more"));
    settle();
    // Ticking the first item leaves four, which fit exactly, so the extra line becomes empty while
    // the total still counts all of them.
    QTest::mouseClick(card, Qt::LeftButton, {}, card->itemRect(0).center().toPoint());
    ASSERT_TRUE(waitUntil([&] { return card->openItems().size() == 4; })) << "a ticked item leaves the panel";
    EXPECT_EQ(card->moreText(), QString());
    EXPECT_EQ(card->countText(), QStringLiteral("4 items to buy"));
}

TEST(ShoppingGlanceAmount, JoinsTheQuantityAndUnitThatAreNotBlank)
{
    struct Case {
        std::optional<QString> quantity;
        std::optional<QString> unit;
        const char* expected;
    };
    // A quantity of only spaces counts as missing, so "kg" comes out without a leading space. With
    // both parts missing the text is empty, and the single space appears only between two real
    // parts.
    for (const Case& c : {Case{QStringLiteral("2"), {}, "2"}, Case{QStringLiteral("  "), QStringLiteral("kg"), "kg"},
             Case{{}, {}, ""}, Case{QStringLiteral("1.5"), QStringLiteral("l"), "1.5 l"}}) {
        SCOPED_TRACE(c.expected);
        ShoppingListItem item;
        item.quantity = c.quantity;
        item.unit = c.unit;
        EXPECT_EQ(ShoppingGlanceCard::amountText(item), QString::fromLatin1(c.expected));
    }
}

TEST_F(MobileHomePage, JumpBackInListsAPinnedRecipeOnceWithItsBadge)
{
    addRecipes(3);
    RecipeDao& dao = m_context->database().recipeDao();
    // Recipe 001 is both viewed and pinned, so it qualifies twice, while 002 is neither. Two cards
    // therefore mean that 001 was listed once and 002 was left out.
    view(QStringLiteral("Recipe 000"));
    view(QStringLiteral("Recipe 001"));
    await(dao.togglePin(QStringLiteral("Recipe 001"), true));
    MobileHome* home = openMobile();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitContent(home));
    MobileRecipeCarousel* row = home->jumpBackInRow();
    ASSERT_TRUE(waitUntil([&] { return row->cardsShown() == 2; }));
    const QList<RecipeSummary>& shown = row->model()->recipes();
    EXPECT_EQ(shown[0].id, QStringLiteral("Recipe 001")) << "pinned first";
    EXPECT_EQ(shown[1].id, QStringLiteral("Recipe 000"));
    // The badge marks the pinned card only. For the other one the model returns an invalid value,
    // not an empty badge.
    EXPECT_TRUE(row->model()->data(row->model()->index(0), RecipeListModel::BadgeRole).isValid());
    EXPECT_FALSE(row->model()->data(row->model()->index(1), RecipeListModel::BadgeRole).isValid());

    ASSERT_TRUE(m_context->settings().setQuickAccessShowPinned(false).ok);
    ASSERT_TRUE(m_context->settings().setQuickAccessShowHistory(false).ok);
    // isHidden() tells whether the row itself was hidden, whatever the state of its parents.
    EXPECT_TRUE(waitUntil([&] { return row->isHidden(); })) << "both switches off: no row";
}

TEST_F(MobileHomePage, FavoritesCarouselShowsTwelveOfFifteen)
{
    // Three more favorites than the row takes, to show that it is cut at twelve.
    for (int i = 0; i < 15; ++i)
        addRecipe(QStringLiteral("f%1").arg(i), QStringLiteral("starter"), {}, true);
    MobileHome* home = openMobile();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitContent(home));
    EXPECT_TRUE(waitUntil([&] { return home->favoritesRow()->cardsShown() == 12; }));
}

TEST_F(MobileHomePage, BrowseCountsCoursesAndCategoriesIncludingTheCookbooksOwn)
{
    RecipeDao& dao = m_context->database().recipeDao();
    // Rows are built here because addRecipe has no argument for categories.
    const auto add = [&](const char* id, std::optional<QString> course, std::optional<QString> category) {
        RecipesCompanion row = RecipesCompanion::insert(QString::fromLatin1(id), QStringLiteral("starter"),
            QString::fromLatin1(id));
        row.courseId = course;
        row.categoryId = category;
        await(dao.insertRecipe(row));
    };
    // The first two recipes name the same course in different spellings and must count together.
    // "nonsense" matches no course and is dropped, while "brunchy" counts only because the
    // cookbook defines it below. That leaves two courses, with 2 and 1 recipes.
    add("r1", QStringLiteral("Main Dish"), QStringLiteral("soup,salad"));
    // The space after the comma matters: categories are split at commas without trimming, so this
    // recipe counts for "soup" but not for "salad". The expected counts are 2 and 1.
    add("r2", QStringLiteral("main"), QStringLiteral("soup, salad"));
    add("r3", QStringLiteral("nonsense"), {});
    add("r4", QStringLiteral("brunchy"), {});
    CustomCoursesCompanion custom = CustomCoursesCompanion::insert(QStringLiteral("brunchy"),
        QStringLiteral("starter"), QStringLiteral("Brunchy"));
    await(m_context->database().customTaxonomyDao().insertEntry<TaxonomyKind::Course>(custom));
    MobileHome* home = openMobile();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitContent(home));
    MobileBrowseSection* browse = home->browseSection();
    ASSERT_TRUE(waitUntil([&] { return browse->courses().size() == 2; }));
    EXPECT_EQ(browse->courses()[0].count.id, QStringLiteral("main"));
    EXPECT_EQ(browse->courses()[0].count.count, 2);
    // The name comes from the custom entry, with its capital letter, and not from the id stored in
    // the recipe.
    EXPECT_EQ(browse->courses()[1].name, QStringLiteral("Brunchy"));
    ASSERT_EQ(browse->categories().size(), 2);
    EXPECT_EQ(browse->categories()[0].count.id, QStringLiteral("soup"));
    EXPECT_EQ(browse->categories()[0].count.count, 2);
    EXPECT_EQ(browse->categories()[1].count.count, 1) << "\" salad\" matches nothing";
    EXPECT_EQ(browse->coursePills().size(), 2);
    // A pill leads to the recipe list limited to the current cookbook and this category, and
    // passes the display name along as the list's title.
    EXPECT_EQ(browse->pillLocation(QStringLiteral("category"), browse->categories()[0]),
        routeLocation(Route::RecipeList, {},
            {{QStringLiteral("cookbook"), QStringLiteral("starter")}, {QStringLiteral("category"), QStringLiteral("soup")},
                {QStringLiteral("title"), QStringLiteral("Soup")}}));
}

TEST_F(MobileHomePage, PickerSelectsACookbookAndClosesAndTheShelfRingsIt)
{
    addRecipe(QStringLiteral("a"));
    CookbookDao& cookbooks = m_context->database().cookbookDao();
    await(cookbooks.insertCookbook(CookbooksCompanion::insert(QStringLiteral("cb1"), QStringLiteral("Baking"))));
    await(cookbooks.insertCookbook(CookbooksCompanion::insert(QStringLiteral("cb2"), QStringLiteral("Weeknights"))));
    addRecipe(QStringLiteral("b"), QStringLiteral("cb2"));
    // The selection points to an id that no cookbook has. The page must still reach its content
    // and leave every cover on the shelf without a ring.
    m_context->cookbooks().selectedCookbookId().set(QStringLiteral("gone"));
    MobileHome* home = openMobile();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitContent(home));
    EXPECT_EQ(home->header()->switcherText(), QStringLiteral("Quillmere · 1 recipe")) << "the product's name";
    // Baking, My Recipes, Weeknights.
    ASSERT_TRUE(waitUntil([&] { return home->shelf()->covers().size() == 3; }));
    // The tile for adding a cookbook is held apart from the covers, so the three covers stand for
    // the three cookbooks alone.
    EXPECT_NE(home->shelf()->addTile(), nullptr);
    for (ShelfCover* cover : home->shelf()->covers())
        EXPECT_FALSE(cover->isSelected()) << "the selected id names no cookbook";

    QTest::mouseClick(home->header()->switcher(), Qt::LeftButton);
    settle();
    ASSERT_EQ(m_window->findChildren<CookbookSwitcherSheet*>().size(), 1);
    // Closing may delete the sheet while the test still holds it. The guarded pointer then turns
    // null, and the wait below accepts either that or a hidden sheet.
    QPointer<CookbookSwitcherSheet> picker = m_window->findChild<CookbookSwitcherSheet*>();
    ASSERT_EQ(picker->rows().size(), 3);
    // The third row is Weeknights, whose id is cb2. The click lands near the row's left edge.
    QTest::mouseClick(picker->rows()[2], Qt::LeftButton, {}, QPoint(40, 20));
    settle();
    EXPECT_EQ(m_context->cookbooks().selectedCookbookId().value(), std::optional<QString>(QStringLiteral("cb2")));
    EXPECT_TRUE(waitUntil([&] { return picker.isNull() || !picker->isVisible(); })) << "the sheet closes";
    // Home is fetched from the router again, because the page opened earlier may have been
    // replaced after the new selection.
    HomeScreen* screen = currentHome();
    ASSERT_NE(screen, nullptr);
    MobileHome* now = screen->mobileHome();
    // Content alone is not enough, as it could still belong to the previous selection, so the
    // cookbook id has to match as well.
    ASSERT_TRUE(waitUntil([&] { return now->cookbookId() == QStringLiteral("cb2") && now->shown() == MobileHome::Shown::Content; }));
    EXPECT_TRUE(waitUntil([&] { return now->header()->switcherText() == QStringLiteral("Weeknights · 1 recipe"); }));
    // The size is checked before the third cover is read, since the shelf may still be filling.
    ASSERT_TRUE(waitUntil([&] { return now->shelf()->covers().size() == 3 && now->shelf()->covers()[2]->isSelected(); }));
}

} // namespace mobile_home_test
