/*
 * Drives the craving wizard through the real router and a real database: moods at step 0,
 * categories at 1, the source at 2 and the results at 3. The helpers press each step's own buttons
 * and carry the slide between pages to its end, so a test can check the next page at once. The
 * search finishes later, so its outcome has to be waited for. Recipes are inserted before the
 * search that should find them. A fixed random seed makes the shuffled orders repeatable.
 */
#include "../../shell_fixture.h"

#include "database/app_database.h"
#include "providers/database_providers.h"
#include "router/route_table.h"
#include "services/craving/craving_service.h"
#include "support/paused_animation_clock.h"
#include "support/screenshot.h"
#include "theme/theme_context.h"
#include "ui/screens/cooking/cooking_step_pager.h"
#include "ui/screens/craving/craving_category_chip.h"
#include "ui/screens/craving/craving_filter_chip.h"
#include "ui/screens/craving/craving_mood_tile.h"
#include "ui/screens/craving/craving_result_card.h"
#include "ui/screens/craving/craving_result_list.h"
#include "ui/screens/craving/craving_screen.h"
#include "ui/screens/craving/craving_source_card.h"
#include "ui/screens/craving/craving_step_bar.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace quillmere::test {

namespace craving_screen_test {

// Keeps the order of the results, since the paging and reshuffle tests compare positions as well
// as contents.
QStringList idsOf(const QList<CravingResult>& results)
{
    QStringList ids;
    for (const CravingResult& result : results)
        ids << result.id;
    return ids;
}

// The chips offered at this moment, in their order on the screen; a change of mood can change the
// list.
QStringList chipIds(const CravingScreen* screen)
{
    QStringList ids;
    for (const CravingCategoryChip* chip : screen->categoryChips())
        ids << chip->id();
    return ids;
}

// The wizard over the shell, on a real library file, with a seeded shuffle.
class CravingScreenTest : public ShellTest {
protected:
    // `count` live recipes c1..cN (mains, 15 minutes, serving "4", three ingredients under a
    // heading, three steps), and a trashed one the search never offers.
    void addLibrary(int count)
    {
        // All the statements are gathered in one string and cut apart at the semicolons below, so
        // no text in them may contain a semicolon.
        QString sql;
        for (int i = 1; i <= count; ++i) {
            // Preparation and cooking take 10 + 5 = 15 minutes. The bracketed tag and the markup
            // in the title are there for the card test, which expects the first gone and the
            // second shown as typed.
            sql += QStringLiteral("INSERT INTO recipes (id, cookbook_id, title, course_id, category_id, prep_time_minutes, "
                                  "cook_time_minutes, servings, description, created_at, updated_at) VALUES ('c%1', "
                                  "'starter', '[Tag] Recipe <b>%1</b>', 'main', 'pasta', 10, 5, '4', "
                                  "'A <i>plain</i> description', 1, 1);")
                       .arg(i);
            // The heading is a row in the ingredients table, told apart by its notes, and sorts
            // before the real ingredients at position 0.
            sql += QStringLiteral("INSERT INTO ingredients (id, recipe_id, sort_order, name, notes) VALUES "
                                  "('h%1', 'c%1', 0, 'For the sauce', '__header__');")
                       .arg(i);
            // Six ingredients at positions 1 to 6. The first arg() fills %1 and the second %2, so
            // recipe 3 and ingredient 2 give the id "i3_2", the amount "2" and the name "Thing 2".
            for (int n = 1; n <= 6; ++n)
                sql += QStringLiteral("INSERT INTO ingredients (id, recipe_id, sort_order, amount, unit, name) VALUES "
                                      "('i%1_%2', 'c%1', %2, '%2', 'cup', 'Thing %2');")
                           .arg(i)
                           .arg(n);
            for (int n = 1; n <= 3; ++n)
                sql += QStringLiteral("INSERT INTO steps (id, recipe_id, sort_order, instruction) VALUES "
                                      "('s%1_%2', 'c%1', %2, 'Stir step %2 until it looks right.');")
                           .arg(i)
                           .arg(n);
        }
        // This one has deleted_at set, so a search that ignored the column would return one recipe
        // too many.
        sql += QStringLiteral("INSERT INTO recipes (id, cookbook_id, title, created_at, updated_at, deleted_at) VALUES "
                              "('gone', 'starter', 'Trashed', 1, 1, 1706774450);");
        // Run one by one and in order, so a recipe's row exists before its ingredients and steps.
        // The empty piece after the last semicolon is dropped.
        for (const QString& statement : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            run(statement);
    }

    // Waits for the statement to finish, so whatever the test does next sees its effect.
    void run(const QString& sql) { await(m_context->database().database().customStatement(sql)); }

    // Resizes the window first, so the wizard is laid out at its final size from the start. If the
    // page does not appear the check fails without stopping the test, and the result may be null,
    // which is why callers assert on it.
    CravingScreen* open(int width = 1280, int height = 800)
    {
        m_window->resize(width, height);
        settle();
        // The seed is fixed: the first order and each reshuffle come out the same on every run.
        // The page goes through the router, so leaving and returning work as in the application.
        m_router.pushPage([this](QWidget* parent) { return new CravingScreen(*m_context, QRandomGenerator(5), parent); });
        settle();
        CravingScreen* screen = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            screen = m_window->findChild<CravingScreen*>();
            return screen && screen->isVisible();
        }));
        return screen;
    }

    // Jumps the page slide to its end and so saves waiting for it in real time. When no slide is
    // running, only the settling remains.
    void finishSlide(CravingScreen* screen)
    {
        QVariantAnimation* slide = screen->pager()->animation();
        if (slide->state() == QAbstractAnimation::Running)
            slide->setCurrentTime(slide->duration());
        settle();
    }

    // The step has to be the one on show, as each step has its own bar and button. From step 2
    // this also starts the search, which may still be loading on return.
    void primary(CravingScreen* screen, int step)
    {
        screen->stepBar(step)->primaryButton()->click();
        finishSlide(screen);
    }

    // From the moods to the results, choosing only the source.
    void findFromMyRecipes(CravingScreen* screen)
    {
        primary(screen, 0);
        primary(screen, 1);
        screen->sourceCard(CravingSource::MyRecipes)->click();
        primary(screen, 2);
        // Any outcome ends the wait: shown, empty or failed. A failed assertion here leaves this
        // helper and not the calling test, so callers check the outcome themselves.
        ASSERT_TRUE(waitUntil([&] { return screen->results() != CravingScreen::Results::Loading; }));
        settle();
    }

    // Looked up afresh by id at each call, because the chips on offer depend on the moods. Null
    // means that the category is not offered now.
    CravingCategoryChip* chip(CravingScreen* screen, const QString& id)
    {
        for (CravingCategoryChip* chip : screen->categoryChips())
            if (chip->id() == id)
                return chip;
        return nullptr;
    }
};

TEST_F(CravingScreenTest, NextWithoutAMoodOffersEveryCategoryAndTheFrameFollowsTheStep)
{
    CravingScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->titleLabel()->text(), QStringLiteral("What are you feeling?"));
    EXPECT_EQ(screen->moodStatus()->text(), QStringLiteral("We'll find something you'll love"));
    // The bar counts from one: step 0 shows 1 and step 1 shows 2.
    EXPECT_EQ(screen->progressBar()->value(), 1);
    // The first step has nothing before it, so its bar is made without a back button.
    EXPECT_EQ(screen->stepBar(0)->backButton(), nullptr);
    ASSERT_NE(screen->stepBar(0)->skipLink(), nullptr);
    primary(screen, 0);
    EXPECT_EQ(screen->currentStep(), 1);
    EXPECT_EQ(screen->titleLabel()->text(), QStringLiteral("Anything more specific?"));
    // With no mood to narrow them, all 19 categories are offered, the built-in filters with the
    // leading underscores included.
    EXPECT_EQ(screen->categoryChips().size(), 19);
    EXPECT_EQ(chip(screen, QStringLiteral("main"))->label(), QStringLiteral("Dinner"));
    EXPECT_EQ(chip(screen, QStringLiteral("__favorites"))->label(), QStringLiteral("Favorites"));
    EXPECT_EQ(screen->categoryStatus()->text(), QStringLiteral("Narrow it down or skip ahead"));
    EXPECT_EQ(screen->progressBar()->value(), 2);
    // Inside the wizard the leading button goes back one step and does not leave the page. The
    // step number and the pager have to agree afterwards.
    screen->leadingButton()->click();
    finishSlide(screen);
    EXPECT_EQ(screen->currentStep(), 0);
    EXPECT_EQ(screen->pager()->current(), 0);
}

TEST_F(CravingScreenTest, SkipLinksClearOnlyTheirOwnStep)
{
    CravingScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->moodTile(CravingMood::Sweet)->click();
    screen->moodTile(CravingMood::Quick)->click();
    EXPECT_EQ(screen->chosenMoods(), (QList<CravingMood>{CravingMood::Sweet, CravingMood::Quick}));
    EXPECT_EQ(screen->moodStatus()->text(), QStringLiteral("2 selected"));
    EXPECT_TRUE(screen->moodTile(CravingMood::Quick)->isSelected());
    primary(screen, 0);
    // Sweet and Quick together bring the 19 categories down to these seven, and the order is
    // checked too.
    EXPECT_EQ(chipIds(screen),
        (QStringList{"dessert", "muffin", "bread", "breakfast", "__under20", "__under30", "__5ings"}));
    chip(screen, QStringLiteral("__under20"))->click();
    EXPECT_EQ(screen->categoryStatus()->text(), QStringLiteral("1 selected"));
    // Skipping at step 1 drops the chip just chosen and moves on to the source, leaving the two
    // moods alone.
    screen->stepBar(1)->skipLink()->click();
    finishSlide(screen);
    EXPECT_EQ(screen->currentStep(), 2);
    EXPECT_TRUE(screen->chosenCategoryIds().isEmpty());
    EXPECT_EQ(screen->chosenMoods().size(), 2) << "the category skip keeps the moods";
    // Two steps back, with the second press made before the first slide has been run to its end.
    // One finishSlide() then has to bring the pager to rest.
    screen->stepBar(2)->backButton()->click();
    screen->stepBar(1)->backButton()->click();
    finishSlide(screen);
    chip(screen, QStringLiteral("dessert"));
    // The mood skip clears both tiles, and so all 19 categories must be offered again.
    screen->stepBar(0)->skipLink()->click();
    finishSlide(screen);
    EXPECT_EQ(screen->currentStep(), 1);
    EXPECT_TRUE(screen->chosenMoods().isEmpty());
    EXPECT_FALSE(screen->moodTile(CravingMood::Sweet)->isSelected());
    EXPECT_EQ(screen->categoryChips().size(), 19);
}

TEST_F(CravingScreenTest, FindStaysDisabledUntilASourceAndBackFromTheResultsKeepsIt)
{
    addLibrary(3);
    CravingScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    primary(screen, 0);
    primary(screen, 1);
    QPushButton* find = screen->stepBar(2)->primaryButton();
    EXPECT_EQ(find->text(), QStringLiteral("Find recipes"));
    EXPECT_FALSE(find->isEnabled());
    EXPECT_EQ(screen->stepBar(2)->skipLink(), nullptr);
    // Pressed twice on purpose: a source card does not toggle, so the second press must not leave
    // the search without a source.
    screen->sourceCard(CravingSource::Both)->click();
    screen->sourceCard(CravingSource::Both)->click();
    EXPECT_EQ(screen->chosenSource(), CravingSource::Both) << "tapping the chosen card keeps it";
    // One source at a time: choosing this card takes the mark off the other.
    screen->sourceCard(CravingSource::MyRecipes)->click();
    EXPECT_TRUE(screen->sourceCard(CravingSource::MyRecipes)->isSelected());
    EXPECT_FALSE(screen->sourceCard(CravingSource::Both)->isSelected());
    ASSERT_TRUE(find->isEnabled());
    primary(screen, 2);
    ASSERT_TRUE(waitUntil([&] { return screen->results() == CravingScreen::Results::Shown; }));
    EXPECT_EQ(screen->titleLabel()->text(), QStringLiteral("Here's what we found"));
    // The results come after the counted steps, so the progress bar is hidden there.
    EXPECT_FALSE(screen->progressBar()->isVisible());
    screen->leadingButton()->click();
    finishSlide(screen);
    EXPECT_EQ(screen->currentStep(), 2);
    EXPECT_EQ(screen->chosenSource(), CravingSource::MyRecipes);
    // The same button as before the search: its bar was kept, and with the source still chosen it
    // is ready for another search.
    EXPECT_TRUE(find->isEnabled());
}

TEST_F(CravingScreenTest, ChipsStayChosenAfterTheirMoodLeftAndAdjustFiltersKeepsEverything)
{
    addLibrary(4);
    // A recipe of another course beside the four mains, so that the search at the end has
    // something to refuse under each filter.
    run(QStringLiteral("INSERT INTO recipes (id, cookbook_id, title, course_id, created_at, updated_at) VALUES "
                       "('salad', 'starter', 'Green salad', 'salad', 1, 1)"));
    CravingScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->moodTile(CravingMood::Savory)->click();
    primary(screen, 0);
    chip(screen, QStringLiteral("main"))->click();
    screen->stepBar(1)->backButton()->click();
    finishSlide(screen);
    // A second press on a chosen tile takes the mood away, leaving Light alone.
    screen->moodTile(CravingMood::Savory)->click();
    screen->moodTile(CravingMood::Light)->click();
    primary(screen, 0);
    EXPECT_EQ(chipIds(screen), (QStringList{"salad", "snack", "breakfast"}));
    // "main" has no chip under Light, yet it remains chosen. The status goes on counting it, which
    // tells the user that a filter is still at work.
    EXPECT_EQ(screen->chosenCategoryIds(), QStringList{"main"});
    EXPECT_EQ(screen->categoryStatus()->text(), QStringLiteral("1 selected"));
    primary(screen, 1);
    screen->sourceCard(CravingSource::MyRecipes)->click();
    primary(screen, 2);
    // Light refuses mains and "main" refuses the salad: the hidden choice still narrows.
    ASSERT_TRUE(waitUntil([&] { return screen->results() == CravingScreen::Results::Empty; }));
    ASSERT_NE(screen->emptyState(), nullptr);
    EXPECT_TRUE(screen->emptyState()->isVisible());
    EXPECT_EQ(screen->emptyState()->titleLabel()->text(), QStringLiteral("Nothing found for these filters"));
    ASSERT_NE(screen->emptyState()->actionButton(), nullptr);
    EXPECT_EQ(screen->emptyState()->actionButton()->text(), QStringLiteral("Adjust filters"));
    // Returns to the first step and not the last one, with the mood, the hidden category and the
    // source as they were.
    screen->emptyState()->actionButton()->click();
    finishSlide(screen);
    EXPECT_EQ(screen->currentStep(), 0);
    EXPECT_EQ(screen->chosenMoods(), QList<CravingMood>{CravingMood::Light});
    EXPECT_EQ(screen->chosenCategoryIds(), QStringList{"main"});
    EXPECT_EQ(screen->chosenSource(), CravingSource::MyRecipes);
}

TEST_F(CravingScreenTest, TwentyThreeResultsPageTenTenThreeThenReshuffleTheWholeList)
{
    addLibrary(23);
    CravingScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    findFromMyRecipes(screen);
    ASSERT_EQ(screen->results(), CravingScreen::Results::Shown);
    // A copy of the full order before any press; the pages below are compared with slices of it.
    const QList<CravingResult> all = screen->allResults();
    ASSERT_EQ(all.size(), 23);
    // The trashed recipe would have made 24.
    EXPECT_FALSE(idsOf(all).contains(QStringLiteral("gone")));
    EXPECT_EQ(screen->countLabel()->text(), QStringLiteral("Found 23 recipes matching your vibe"));
    EXPECT_EQ(idsOf(screen->shownPage()), idsOf(all.mid(0, 10)));
    // While unseen results remain, a press turns the page and leaves the order alone: positions 0
    // to 9, then 10 to 19, then 20 to 22.
    screen->reshuffleButton()->click();
    EXPECT_EQ(idsOf(screen->shownPage()), idsOf(all.mid(10, 10)));
    screen->reshuffleButton()->click();
    EXPECT_EQ(idsOf(screen->shownPage()), idsOf(all.mid(20, 3)));
    EXPECT_EQ(screen->resultList()->count(), 3);
    // The label counts the whole result and not the three cards on this page.
    EXPECT_EQ(screen->countLabel()->text(), QStringLiteral("Found 23 recipes matching your vibe"));
    // The list is used up, so this press shuffles all 23 and starts again from the front.
    screen->reshuffleButton()->click();
    const QList<CravingResult> shuffled = screen->allResults();
    // A shuffle could by chance return the old order; the fixed seed keeps this check from
    // depending on luck.
    EXPECT_NE(idsOf(shuffled), idsOf(all));
    QStringList before = idsOf(all);
    QStringList after = idsOf(shuffled);
    before.sort();
    after.sort();
    EXPECT_EQ(after, before) << "the same 23, in a new order";
    EXPECT_EQ(idsOf(screen->shownPage()), idsOf(shuffled.mid(0, 10)));
    // The cursor is the position where the next page starts, so it stands at 10 once the first ten
    // are shown.
    EXPECT_EQ(screen->pageCursor(), 10);
}

TEST_F(CravingScreenTest, WithExactlyTenEveryReshuffleShowsTheSameTenInANewOrder)
{
    // Ten results fill exactly one page, so the list is used up at once and every press has to
    // shuffle.
    addLibrary(10);
    CravingScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    findFromMyRecipes(screen);
    QStringList previous = idsOf(screen->shownPage());
    QStringList sorted = previous;
    sorted.sort();
    ASSERT_EQ(previous.size(), 10);
    int reordered = 0;
    for (int press = 0; press < 3; ++press) {
        screen->reshuffleButton()->click();
        const QStringList shown = idsOf(screen->shownPage());
        QStringList same = shown;
        same.sort();
        EXPECT_EQ(same, sorted);
        // Adds 1 when this order differs from the one just before it. Three presses must therefore
        // give 3, while the sorted ids show that no recipe was lost or repeated.
        reordered += shown != previous;
        previous = shown;
    }
    EXPECT_EQ(reordered, 3);
}

TEST_F(CravingScreenTest, AFailingLibraryReadShowsTheErrorAndTryAgainSearchesAgain)
{
    addLibrary(12);
    // With the table renamed, reading the steps fails although the recipes themselves can still be
    // read. The failure has to reach the screen as an error and end the loading state.
    run(QStringLiteral("ALTER TABLE steps RENAME TO steps_away"));
    CravingScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    findFromMyRecipes(screen);
    ASSERT_EQ(screen->results(), CravingScreen::Results::Failed) << "not a spinner for ever";
    ASSERT_NE(screen->errorState(), nullptr);
    EXPECT_TRUE(screen->errorState()->isVisible());
    EXPECT_EQ(screen->errorState()->titleLabel()->text(), QStringLiteral("Something went wrong"));
    ASSERT_NE(screen->errorState()->actionButton(), nullptr);
    EXPECT_EQ(screen->errorState()->actionButton()->text(), QStringLiteral("Try Again"));
    // The table is back before the button is pressed, so the second search can succeed. It repeats
    // the earlier choices, since none is made again here.
    run(QStringLiteral("ALTER TABLE steps_away RENAME TO steps"));
    screen->errorState()->actionButton()->click();
    ASSERT_TRUE(waitUntil([&] { return screen->results() == CravingScreen::Results::Shown; }));
    EXPECT_EQ(screen->allResults().size(), 12);
}

TEST_F(CravingScreenTest, ASecondExpandedCardClosesTheFirstAndANewPageClosesAny)
{
    addLibrary(12);
    // Tall enough for the first two cards to be built, as the list makes cards only when they come
    // near the view.
    CravingScreen* screen = open(1280, 1400);
    ASSERT_NE(screen, nullptr);
    findFromMyRecipes(screen);
    CravingResultList* list = screen->resultList();
    ASSERT_NE(list->card(0), nullptr);
    ASSERT_NE(list->card(1), nullptr);
    const auto tapSummary = [&](CravingResultCard* card) {
        // Clicks 30 pixels below the card's top edge, which is in the summary. The middle of an
        // expanded card could fall on the part below it, whose controls do something else.
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 30));
        settle();
    };
    tapSummary(list->card(0));
    EXPECT_EQ(screen->expandedResultId(), list->card(0)->result().id);
    EXPECT_TRUE(list->card(0)->isExpanded());
    ASSERT_NE(list->card(0)->expandedPart(), nullptr);
    // The screen remembers a single expanded id, so opening the second card has to fold the first
    // without a tap on it.
    tapSummary(list->card(1));
    EXPECT_EQ(screen->expandedResultId(), list->card(1)->result().id);
    EXPECT_FALSE(list->card(0)->isExpanded());
    EXPECT_TRUE(list->card(1)->isExpanded());
    tapSummary(list->card(1));
    EXPECT_EQ(screen->expandedResultId(), std::nullopt) << "the expanded card's tap folds it";
    // Opened once more, so that the page change has an expanded card to close. Of the 12 results
    // the press then shows the last two.
    tapSummary(list->card(1));
    screen->reshuffleButton()->click();
    EXPECT_EQ(screen->expandedResultId(), std::nullopt);
}

TEST_F(CravingScreenTest, ACardShowsItsFeedTextsPlainlyAndALocalOneOpensItsRecipe)
{
    addLibrary(1);
    CravingScreen* screen = open(1280, 1400);
    ASSERT_NE(screen, nullptr);
    findFromMyRecipes(screen);
    CravingResultCard* card = screen->resultList()->card(0);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->titleLabel()->text(), QStringLiteral("Recipe <b>1</b>")) << "the tag goes, the markup stays text";
    ASSERT_NE(card->metaLabel(), nullptr);
    // 10 minutes of preparation and 5 of cooking make 15, followed by the servings.
    EXPECT_EQ(card->metaLabel()->text(), QStringLiteral("15 min · 4"));
    // Expands through the screen and not with a click, so the position of the summary does not
    // matter here.
    screen->toggleResult(card->result().id);
    ASSERT_NE(card->expandedPart(), nullptr);
    const QLabel* more = card->expandedPart()->findChild<QLabel*>(QStringLiteral("cravingMoreIngredients"));
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->text(), QStringLiteral("+ 2 more"));
    const QLabel* steps = card->expandedPart()->findChild<QLabel*>(QStringLiteral("cravingMoreSteps"));
    ASSERT_NE(steps, nullptr);
    // The recipe has three steps, so one left over means that two are written out on the card.
    EXPECT_EQ(steps->text(), QStringLiteral("+ 1 more step"));
    ASSERT_NE(card->openButton(), nullptr);
    EXPECT_EQ(card->openButton()->text(), QStringLiteral("Cook this recipe"));
    card->openButton()->click();
    settle();
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/recipe/c1"));
    // The wizard stayed alive under the recipe page: the expanded card and the results are still
    // there without a second search.
    m_router.back();
    settle();
    EXPECT_EQ(screen->expandedResultId(), QStringLiteral("c1")) << "the wizard keeps its state beneath";
    EXPECT_EQ(screen->allResults().size(), 1);
}

TEST_F(CravingScreenTest, ACommunityResultCannotBeOpenedUntilItsPageExists)
{
    CravingScreen* screen = open(1280, 1000);
    ASSERT_NE(screen, nullptr);
    // Built by hand and converted by the service, so the test needs neither the network nor a
    // library.
    CommunityRecipeFeedItem item;
    item.id = QStringLiteral("f1");
    item.title = QStringLiteral("Shared <script>stew</script>");
    item.cookbook.id = QStringLiteral("pub/1");
    CravingResult result = CravingService::fromCommunity(item);
    // Goes straight to the results page, and the list is then handed over without a search. Moods
    // and source stay unchosen.
    screen->goToStep(3);
    finishSlide(screen);
    screen->showResults({result});
    settle();
    CravingResultCard* card = screen->resultList()->card(0);
    ASSERT_NE(card, nullptr);
    EXPECT_NE(card->findChild<QLabel*>(QStringLiteral("cravingCommunityBadge")), nullptr);
    screen->toggleResult(result.id);
    ASSERT_NE(card->openButton(), nullptr);
    EXPECT_EQ(card->openButton()->text(), QStringLiteral("View recipe"));
    // The button is present but disabled, and its tooltip gives the user the reason.
    EXPECT_FALSE(card->openButton()->isEnabled());
    EXPECT_EQ(card->openButton()->toolTip(), QStringLiteral("Not available in this version yet"));
}

TEST_F(CravingScreenTest, TheHeaderNamesEveryChoice)
{
    addLibrary(2);
    CravingScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->moodTile(CravingMood::Filling)->click();
    primary(screen, 0);
    // Chosen while Filling is the only mood; the second mood is added afterwards, and the choice
    // has to last through that.
    chip(screen, QStringLiteral("pasta"))->click();
    screen->stepBar(1)->backButton()->click();
    screen->moodTile(CravingMood::Special)->click();
    primary(screen, 0);
    chip(screen, QStringLiteral("__crowd"))->click();
    primary(screen, 1);
    screen->sourceCard(CravingSource::Both)->click();
    primary(screen, 2);
    ASSERT_TRUE(waitUntil([&] { return screen->results() != CravingScreen::Results::Loading; }));
    // The header is wanted whatever the search returned, so an empty result is replaced by a
    // single made-up one to bring the results view up.
    screen->showResults(screen->allResults().isEmpty() ? QList<CravingResult>{CravingResult{.id = QStringLiteral("x"),
                                                             .title = QStringLiteral("X")}}
                                                       : screen->allResults());
    QStringList texts;
    for (const CravingFilterChip* chip : screen->filterChips())
        texts << chip->text();
    // Moods come first, then categories, then the source, and within each group the order is the
    // one they were chosen in here.
    EXPECT_EQ(texts, (QStringList{"Filling", "Something Special", "Pasta", "__crowd", "Both"}));
}

TEST_F(CravingScreenTest, CardsComeInFortyMillisecondsApartAndOnlyThoseInViewAreMade)
{
    addLibrary(10);
    // Made before the screen, so that no animation moves by itself. The test sets the times, which
    // keeps the counts below free of the machine's speed.
    PausedAnimationClock clock;
    CravingScreen* screen = open(390, 700);
    ASSERT_NE(screen, nullptr);
    findFromMyRecipes(screen);
    CravingResultList* list = screen->resultList();
    // The card at position 0 has no delay, so it is in view before the animation has moved at all.
    EXPECT_EQ(list->revealedCards(), QSet<int>{0}) << "the first at once";
    // Cards start at 0, 40, 80 and 120 ms. At 85 ms the first three have begun, since 85 / 40 is 2
    // and a remainder, and the fourth has not.
    list->entryAnimation()->setCurrentTime(85);
    EXPECT_EQ(list->revealedCards(), (QSet<int>{0, 1, 2}));
    list->entryAnimation()->setCurrentTime(list->entryAnimation()->duration());
    EXPECT_EQ(list->revealedCards().size(), 10);
    // Revealed and built are separate counts: all ten may have had their entry while those below
    // the small window have no widget yet.
    EXPECT_GT(list->builtCount(), 0);
    EXPECT_LT(list->builtCount(), 10) << "cards below the view wait";
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    settle();
    // Scrolled to the end again, because cards built on the way can change the height of the list
    // and with it the maximum.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    settle();
    EXPECT_EQ(list->builtCount(), 10);

    // Expanding grows the card's place over 200 ms rather than at once.
    list->verticalScrollBar()->setValue(0);
    settle();
    // The card sits in a holder that keeps its place in the list; it is the holder's height that
    // is animated.
    QWidget* place = list->card(0)->parentWidget();
    const int collapsed = place->height();
    screen->toggleResult(list->card(0)->result().id);
    settle();
    // With the clock paused the growth has not begun, so a height set at once would show up here.
    EXPECT_EQ(place->height(), collapsed);
    // Direct children only: this ends the holder's own growth and leaves alone the animations
    // deeper in the card.
    for (QVariantAnimation* grow : place->findChildren<QVariantAnimation*>(Qt::FindDirectChildrenOnly))
        grow->setCurrentTime(grow->duration());
    settle();
    EXPECT_GT(place->height(), collapsed + 150);
}

TEST_F(CravingScreenTest, ItsTextsFollowAThemeChange)
{
    apply(AppColorTheme::quillmere, ThemeMode::light);
    CravingScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    // Kept from the light theme, so the check below proves that the open screen was restyled and
    // not merely styled right when it was built.
    const QString light = screen->moodStatus()->styleSheet();
    apply(AppColorTheme::quillmere, ThemeMode::dark);
    settle();
    const QString dark = screen->moodStatus()->styleSheet();
    EXPECT_NE(dark, light);
    // The colour is looked up after the change and written with its alpha, the form in which the
    // style sheet has to contain it.
    EXPECT_TRUE(dark.contains(appColors(screen).inkMuted.name(QColor::HexArgb))) << dark.toStdString();
    EXPECT_TRUE(screen->progressBar()->styleSheet().contains(appColors(screen).accent.name(QColor::HexArgb)));
}

// Pictures of every step and result state in both themes at a phone's and a desktop's width.
TEST_F(CravingScreenTest, EveryStepInEveryThemeAndWidth)
{
    addLibrary(12);
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        for (const int width : {390, 1280}) {
            SCOPED_TRACE(width);
            const QString suffix = QStringLiteral("%1_%2").arg(width).arg(mode == ThemeMode::light ? "light" : "dark");
            CravingScreen* screen = open(width, 820);
            ASSERT_NE(screen, nullptr);
            // Brings the slide and then whatever else is running to its end before taking the
            // picture, so that no picture catches a half-way state. An empty return from
            // saveScreenshot counts as a failure.
            const auto shoot = [&](const char* view) {
                finishSlide(screen);
                // Every fade, turn and entry at its end.
                for (QAbstractAnimation* animation : screen->findChildren<QAbstractAnimation*>())
                    if (animation->state() == QAbstractAnimation::Running)
                        animation->setCurrentTime(animation->totalDuration());
                settle();
                EXPECT_FALSE(
                    saveScreenshot(m_window.get(), QStringLiteral("craving_%1_%2").arg(QLatin1String(view), suffix)).isEmpty());
            };
            screen->moodTile(CravingMood::Savory)->click();
            screen->moodTile(CravingMood::Quick)->click();
            shoot("moods");
            primary(screen, 0);
            chip(screen, QStringLiteral("main"))->click();
            shoot("categories");
            primary(screen, 1);
            screen->sourceCard(CravingSource::MyRecipes)->click();
            shoot("source");
            screen->stepBar(1)->skipLink();
            // Back to the start to drop the choices made for the pictures: the two skip links
            // clear the moods and the category, while the source stays, so the search can begin at
            // once and find recipes.
            screen->goToStep(0);
            screen->stepBar(0)->skipLink()->click();
            screen->stepBar(1)->skipLink()->click();
            primary(screen, 2);
            ASSERT_TRUE(waitUntil([&] { return screen->results() == CravingScreen::Results::Shown; }));
            shoot("results");
            // The second card, so that the picture shows a folded one above the expanded one. The
            // twelve recipes make sure that it exists.
            screen->toggleResult(screen->shownPage().at(1).id);
            shoot("results_expanded");
            // An empty list brings up the empty state without a search.
            screen->showResults({});
            shoot("empty");
            // Breaks the reading of steps, and the retry button then starts a real search that
            // fails. The button is pressed from code, so it need not be the one on show.
            run(QStringLiteral("ALTER TABLE steps RENAME TO steps_away"));
            screen->errorState()->actionButton()->click();
            ASSERT_TRUE(waitUntil([&] { return screen->results() == CravingScreen::Results::Failed; }));
            // Renamed back at once, because the four passes share one database and the next needs
            // a working search.
            run(QStringLiteral("ALTER TABLE steps_away RENAME TO steps"));
            shoot("error");
            m_router.back();
            settle();
            // The page that was left may still be waiting for its deferred deletion. It has to be
            // gone before the next open(), whose search of the window for a wizard could otherwise
            // find the old one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

} // namespace craving_screen_test

} // namespace quillmere::test
